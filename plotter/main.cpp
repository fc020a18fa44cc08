#include "kit/programdirs.h"
#include "kit/ui/tricksui.h"
#include "platform/exceptionreport.h"
#include "platform/ui/eventguard.h"
#include "platform/ui/qtprompter.h"

#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kernavo98"));
    platform::QtPrompter prompter;
    platform::ScopedPrompter usePrompter(prompter);

    kit::InstallTricksUi();
    try {
        kit::InitTricks();
    } catch (...) {
        // A settings file that cannot be written: said once, then the
        // program runs on the defaults it holds in memory.
        platform::reportCurrentException();
    }

    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Kernavo98"));
    auto* label = new QLabel(QStringLiteral("Kernavo98: the data editor is being built."), &w);
    label->setAlignment(Qt::AlignCenter);
    w.setCentralWidget(label);
    w.resize(640, 480);
    w.show();
    return app.exec();
}
