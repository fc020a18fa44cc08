#include "viewer/ui/openviewerwindow.h"

#include "viewer/ui/tvistrelform.h"

#include "graphics/viewerwindowhook.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace viewer {

TVistrelForm* OpenViewerWindow(const QString& fileName, bool bestFit, double widthFraction, double heightFraction,
                               bool temporary)
{
    auto* w = new TVistrelForm;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // A viewer window never keeps the program running once its main window has gone.
    w->setAttribute(Qt::WA_QuitOnClose, false);
    w->setFile(fileName, temporary);
    w->setBestFit(bestFit);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize s = screen ? screen->size() : QSize(1024, 768);
    w->resize(std::max(100, int(std::nearbyint(s.width() * widthFraction))),
              std::max(100, int(std::nearbyint(s.height() * heightFraction))));
    w->show();
    return w;
}

void InstallViewerWindows()
{
    gfx::SetViewerWindowOpener([](const QString& file, bool bestFit, double wf, double hf, bool temporary) {
        OpenViewerWindow(file, bestFit, wf, hf, temporary);
    });
}

}  // namespace viewer
