#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kernavo98"));
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Kernavo98"));
    auto* label = new QLabel(QStringLiteral("Kernavo98: the data editor is being built."), &w);
    label->setAlignment(Qt::AlignCenter);
    w.setCentralWidget(label);
    w.resize(640, 480);
    w.show();
    return app.exec();
}
