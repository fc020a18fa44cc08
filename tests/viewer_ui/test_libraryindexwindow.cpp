// The printable index of the symbol and pattern pickers opens in a viewer
// window while the picker is still up, modal to the whole application as
// the user meets it. The index is there to be printed: its window has to
// take input at once, and stays when the picker closes.

#include "../viewer/viewerfixture.h"

#include "viewer/ui/openviewerwindow.h"
#include "viewer/ui/tvistrelform.h"

#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/tpatterndlg.h"
#include "graphics/ui/tsymboldialog.h"
#include "graphics/viewerwindowhook.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <functional>

namespace {

class LibraryIndexWindow : public viewertest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        kit::AppSettings().setPromptToSave(false);
        viewer::InstallViewerWindows();
    }
    void TearDown() override
    {
        gfx::SetViewerWindowOpener({});
        ProgramFolderTest::TearDown();
    }

    static QPointer<viewer::TVistrelForm> newestViewerWindow()
    {
        QPointer<viewer::TVistrelForm> found;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<viewer::TVistrelForm*>(top); f && f->isVisible())
                found = f;
        return found;
    }

    // A click on the Zoom button, delivered as the window system delivers
    // it, which drops it when the window is blocked by a modal one.
    static void clickZoom(viewer::TVistrelForm& w)
    {
        QWidget* button = w.Panel1->widgetForAction(w.ZoomButton);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, button->mapTo(&w, button->rect().center()));
        QCoreApplication::processEvents();
    }
};

TEST_F(LibraryIndexWindow, TakesInputWhileThePickerIsUpAndStaysAfterIt)
{
    struct Case {
        const char* name;
        std::function<void()> openPicker;
    };
    const Case cases[] = {
        {"symbols",
         [] {
             int symbol = 1;
             platform::ColorRef color = 0;
             gfx::PickSymbol(symbol, color, true);
         }},
        {"patterns",
         [this] {
             QString library = path(QStringLiteral("Kelvane.Pat"));
             std::int16_t pattern = 1;
             double density = 3.0;
             platform::ColorRef color = 0;
             gfx::PickPattern(library, pattern, density, 0, 0, 50, 50, true, nullptr, color);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<viewer::TVistrelForm> index;
        const gfx::LibraryDialogRunner previous = gfx::SetLibraryDialogRunner([&](QDialog& picker) {
            // As exec() shows it, without waiting in its loop.
            picker.setWindowModality(Qt::ApplicationModal);
            picker.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::activeModalWidget(), &picker);
            for (QPushButton* b : picker.findChildren<QPushButton*>())
                if (b->text() == QLatin1String("Create &Printable Index"))
                    b->click();
            QCoreApplication::processEvents();
            index = newestViewerWindow();
            if (!index) {
                ADD_FAILURE() << "no index window";
                return int(QDialog::Rejected);
            }
            EXPECT_EQ(QApplication::activeModalWidget(), &picker);
            EXPECT_TRUE(index->Activated());
            EXPECT_TRUE(index->Drawn());
            clickZoom(*index);
            EXPECT_TRUE(index->ZoomButton->isChecked()) << "the index window took no click";
            picker.reject();
            return picker.result();
        });
        c.openPicker();
        gfx::SetLibraryDialogRunner(previous);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_TRUE(index) << "the index window went with the picker";
        EXPECT_TRUE(index->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        clickZoom(*index);
        EXPECT_FALSE(index->ZoomButton->isChecked());
        const QString file = index->FileName();
        index->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(index);
        EXPECT_FALSE(QFile::exists(file));
    }
}

}  // namespace
