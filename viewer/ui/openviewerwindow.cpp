#include "viewer/ui/openviewerwindow.h"

#include "viewer/ui/tvistrelform.h"

#include "graphics/viewerwindowhook.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace viewer {

namespace {

// A window opened while an application-modal dialog is up (the printable
// index of a library picker) would take no input until the dialog closed.
// As a transient of that dialog it counts as the dialog's own and stays
// usable, while it stays a window of the application that outlives the
// dialog; when the dialog goes, it hangs below the next modal window, if any.
void followModalWindow(QWidget* w)
{
    QWindow* handle = w->windowHandle();
    if (!handle)
        return;
    QWindow* modal = QGuiApplication::modalWindow();
    handle->setTransientParent(modal);
    if (modal)
        QObject::connect(modal, &QObject::destroyed, w, [w] { followModalWindow(w); });
}

}  // namespace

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
    w->winId();  // its window exists, so that it can hang below a modal one before it shows
    followModalWindow(w);
    w->show();
    return w;
}

bool CloseViewerWindows()
{
    QList<QPointer<TVistrelForm>> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TVistrelForm*>(top); f && f->isVisible())
            windows.append(f);
    for (const QPointer<TVistrelForm>& f : windows)
        if (f && f->isVisible() && !f->close())
            return false;
    return true;
}

void InstallViewerWindows()
{
    gfx::SetViewerWindowsCloser(CloseViewerWindows);
    gfx::SetViewerWindowOpener([](const QString& file, bool bestFit, double wf, double hf, bool temporary) {
        OpenViewerWindow(file, bestFit, wf, hf, temporary);
    });
}

}  // namespace viewer
