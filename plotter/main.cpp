#include "graphics/drawlibrary.h"
#include "graphics/ui/tsymboldialog.h"
#include "kit/programdirs.h"
#include "kit/ui/tricksui.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"
#include "platform/paintercanvas.h"
#include "platform/singleinstance.h"
#include "platform/unattendedprompter.h"
#include "platform/ui/eventguard.h"
#include "platform/ui/qtprompter.h"
#include "platform/ui/windowactivation.h"

#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/kernavstart.h"
#include "plotter/ui/printerbatchoutput.h"
#include "plotter/ui/tentnamefrm.h"
#include "plotter/ui/tkeyselectfrm.h"
#include "plotter/ui/tkernavofrm.h"
#include "plotter/ui/tlogeditorfrm.h"
#include "plotter/ui/tpatpercfrm.h"
#include "plotter/ui/toptionsfrm.h"
#include "viewer/ui/openviewerwindow.h"

#include <QLocale>

#include <new>
#include <QPrinter>

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kernavo98"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    // The screenshot aid runs unattended: nothing may wait for a click, so
    // its messages are answered with their first button.
    const QString shots = qEnvironmentVariable("KERNAV98_SCREENSHOTS");
    platform::QtPrompter interactive;
    platform::UnattendedPrompter unattended;
    platform::ScopedPrompter usePrompter(shots.isEmpty() ? static_cast<platform::Prompter&>(interactive)
                                                         : static_cast<platform::Prompter&>(unattended));
    // Memory refused outside the event loop (whose handlers report it and
    // go on) ends the program, with a word to the user.
    try {

        kit::InstallTricksUi();
        try {
            kit::InitTricks();
        } catch (...) {
            // A settings file that cannot be written does not come here: the
            // start says that once and goes on with the defaults in memory.
            platform::reportCurrentException();
        }

        // Number texts are read and written with "." whatever the user's locale.
        QLocale::setDefault(QLocale::c());

        platform::SingleInstance instance(QStringLiteral("TLogEditorFrm"));
        if (!plot::SettleInstance(instance))
            return 0;

        try {
            plot::LogEdSettings = plot::LoadLogEdSettings(kit::ProgramDir());
        } catch (...) {
            platform::reportCurrentException();
        }

        // The symbol and pattern libraries' printable indexes open in viewer windows.
        viewer::InstallViewerWindows();

        // The windows that live for the whole run.
        plot::TLogEditorFrm editor;
        plot::TEntNameFrm entityName(&editor);
        plot::SetEntNameFrm(&entityName);
        plot::TKernavoFrm plotWindow;
        // The keyword selector lives beside the editor for the whole run.
        plot::TKeySelectFrm keySelector(&editor);
        plot::SetPercentKeywordSelector([&keySelector](plot::TPatPercFrm* target) { keySelector.ShowKeySelector(QString(), target); });
        // The data grids' pickers: the keyword selector and the symbol library.
        editor.dialogs().showKeySelector = [&keySelector, &editor](const QString& keyword, int,
                                                                   std::function<void(const QString&)> take) {
            keySelector.ShowKeySelector(keyword, &editor, std::move(take));
        };
        editor.dialogs().closeKeySelector = [&keySelector] { keySelector.close(); };
        editor.dialogs().selectSymbol = [](QString& library, int& number) {
            platform::ColorRef black = 0;
            return gfx::SelectSymbol(library, number, black, false);
        };
        editor.dialogs().drawSymbol = [](QPainter& painter, const QRect& rect, const QString& library, int number) {
            platform::PainterCanvas canvas(&painter);
            gfx::DrawLibrarySymbol(library, number, 0, canvas, rect.left(), rect.top(), rect.right(), rect.bottom(), 20);
        };
        // The editor is the main window: the program ends when it closes.
        plotWindow.setAttribute(Qt::WA_QuitOnClose, false);
        plotWindow.backToEditor = [&editor] { platform::bringToFront(&editor); };
        editor.setPlotWindowLink(&plotWindow);
        plot::PrinterBatchOutput batchOutput(plotWindow);
        editor.setBatchOutput(&batchOutput);
        // The printer set-up of the editor's menu and of the options dialog is
        // the plot window's: it remakes the page image for the new printer.
        editor.dialogs().printSetup = [&plotWindow] { plotWindow.PrintSetup1Click(); };
        editor.dialogs().printPageLayout = [&plotWindow] {
            return plotWindow.hasPrinter() ? plotWindow.currentPrinter().pageLayout() : plotWindow.pdfLayout();
        };
        plot::SetPrinterSetupHandler([&plotWindow] { plotWindow.PrintSetup1Click(); });
        editor.setPlotWindow(&plotWindow, [&plotWindow](const QRect& g) { plotWindow.placeBelowEditor(g); });
        platform::raiseOnActivation(instance, &editor);

        editor.openCommandLine(argc, argv);
        if (plot::LogEdSettings.showTutorial && shots.isEmpty())
            editor.Tutorial1Click();
        editor.show();
        if (!shots.isEmpty())
            plot::ScheduleScreenshots(editor, plotWindow, shots);
        const int rc = app.exec();
        plot::SetEntNameFrm(nullptr);
        plot::SetPrinterSetupHandler({});
        plot::SetPercentKeywordSelector({});
        return rc;
    } catch (const std::bad_alloc&) {
        platform::prompter().error(platform::outOfMemoryMessage());
        return 1;
    }
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("Kernav98");
}
