// How the editor fits the screen: tabs in rows, columns as wide as what
// they show, edit texts held to their room.

#include "platform/scriptedprompter.h"
#include "platform/ui/multirowtabbar.h"
#include "plotter/datafile/keyfile.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/tlogeditorfrm.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Copies the global editor settings on construction and writes them back on destruction, so a
// test's changes do not reach later tests; declared first, it is destroyed after the editor.
struct SettingsGuard {
    plot::TLogEdSettings saved = plot::LogEdSettings;
    ~SettingsGuard() { plot::LogEdSettings = saved; }
};

struct Prompts {
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
};

// Falls back to the primary screen for a widget not yet placed; the available geometry leaves out
// what the desktop reserves for its panels.
QRect workArea(const QWidget& w)
{
    const QScreen* s = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return s->availableGeometry();
}

// Showing is not enough for focus and clicks: the window must also be activated, and the wait
// fails if it never is.
void showActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

TEST(EditorLayout, ManyTabsWrapIntoRowsAndTheWindowFitsTheScreen)
{
    SettingsGuard keep;
    Prompts p;
    // Tabs wrap into rows instead of one scrolling row.
    plot::LogEdSettings.scrollingTabs = false;
    // A rectangle saved on a larger screen.
    plot::LogEdSettings.editorRect = plot::LogEdRect{0, 0, 5000, 4000};
    // A format file name of more than 300 characters, to check that a long name does not widen the
    // window past the screen.
    plot::LogEdSettings.formatFile = QStringLiteral("/a/very/long/folder/name/that/goes/on/") + QString(300, QLatin1Char('x'))
                                     + QStringLiteral(".wdf");
    plot::TLogEditorFrm w;
    // Sixteen long tab names cannot fit in one row, so the bar must wrap.
    for (int i = 0; i < 16; ++i)
        w.document().addDataPage(plot::PageKind::Curve, QStringLiteral("Gamma Ray Long Name %1").arg(i));
    w.document().setActivePage(0);
    // Pages and caption are built before showing, so the first layout already holds every tab.
    w.RebuildPages();
    w.UpdateCaptionAndStatus();
    showActive(w);
    const QRect area = workArea(w);
    EXPECT_LE(w.minimumSizeHint().width(), area.width());
    EXPECT_TRUE(area.contains(w.frameGeometry()));

    platform::MultiRowTabBar* bar = w.TabPC->rowTabBar();
    ASSERT_TRUE(w.TabPC->multiLine());
    EXPECT_GT(bar->rowCount(), 1);
    for (int i = 0; i < w.TabPC->count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(bar->rect().contains(bar->wrappedTabRect(i)));
    }
    // The page lies below every row of tabs.
    const QWidget* page = w.TabPC->currentWidget();
    // With 3 rows of 24-pixel tabs, for example, the page must start at least 72 pixels down in
    // the tab widget.
    EXPECT_GE(page->mapTo(w.TabPC, QPoint(0, 0)).y(), bar->rowCount() * bar->wrappedTabRect(0).height());

    // A tab of a lower row is clicked where it is drawn.
    const int last = w.TabPC->count() - 1;
    // A top above 0 proves the last tab sits on a lower row, so the click tests where wrapped tabs
    // are hit, not the first row.
    ASSERT_GT(bar->wrappedTabRect(last).top(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->wrappedTabRect(last).center());
    EXPECT_EQ(w.TabPC->currentIndex(), last);
    EXPECT_EQ(w.document().activePage(), last);

    // Scrolling tabs: one row with scroll buttons, still within the screen.
    w.ScrollingTabs1Click();
    EXPECT_TRUE(plot::LogEdSettings.scrollingTabs);
    EXPECT_FALSE(w.TabPC->multiLine());
    EXPECT_EQ(bar->rowCount(), 1);
    EXPECT_TRUE(bar->usesScrollButtons());
    // Lets the relayout after the switch run before widths are measured.
    QCoreApplication::processEvents();
    EXPECT_LE(w.width(), area.width());
    EXPECT_LE(w.minimumSizeHint().width(), area.width());
    w.ScrollingTabs1Click();
    EXPECT_GT(bar->rowCount(), 1);
}

TEST(EditorLayout, ColumnsShowTheirHeaderAndTheLongestKeyword)
{
    SettingsGuard keep;
    Prompts p;
    QTemporaryDir dir;
    const QString longest = QStringLiteral("SANDSTONE WITH SHALE LAMINAE");
    // Three keywords go into a key file in a temporary folder, named in the settings before the
    // editor is built.
    std::vector<plot::TKeyRec> keys(3);
    keys[0].keyword = QStringLiteral("SAND");
    keys[1].keyword = longest;
    keys[2].keyword = QStringLiteral("SHALE");
    plot::LogEdSettings.keywordFile = dir.filePath(QStringLiteral("Kernavo.Key"));
    plot::writeKeyFile(plot::LogEdSettings.keywordFile, keys);

    plot::TLogEditorFrm w;
    const int lith = w.document().addDataPage(plot::PageKind::Lith, QStringLiteral("Lithology"));
    const int percent = w.document().addDataPage(plot::PageKind::Percent, QStringLiteral("Percent"));
    const int well = w.document().addDataPage(plot::PageKind::WellColumn, QStringLiteral("Well"));
    w.RebuildPages();
    showActive(w);
    for (int page : {0, lith, percent, well}) {
        QTableView* view = w.gridView(page);
        ASSERT_NE(view, nullptr);
        QHeaderView* header = view->horizontalHeader();
        // Twice the header margin: one for each side of the text.
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QString text = view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            SCOPED_TRACE(text.toStdString());
            // The last columns of some pages stretch to the page's width.
            if (c == view->model()->columnCount() - 1 && header->stretchLastSection())
                continue;
            EXPECT_GE(view->columnWidth(c), header->fontMetrics().horizontalAdvance(text) + margin);
        }
    }
    QTableView* lithView = w.gridView(lith);
    // Column 2 of the lithology page is wider than the longest keyword in the key file, so such a
    // keyword is shown whole.
    EXPECT_GT(lithView->columnWidth(2), lithView->fontMetrics().horizontalAdvance(longest));
}

TEST(EditorLayout, EditTextsHoldSixtyCharacters)
{
    SettingsGuard keep;
    Prompts p;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("long.dat"));
    const QString seventy = QString(70, QLatin1Char('a'));
    // A minimal data file with CR LF line ends and one edit text of 70 characters, ten over its
    // room.
    const QByteArray content = QStringLiteral("SETUP:\t0\t-100\t0\t0\t0\r\n\r\nEDIT-TEXT: Client\r\n%1\r\n\r\nEND-LOG:\r\n")
                                   .arg(seventy)
                                   .toLatin1();
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    plot::TLogEditorFrm w;
    w.openCommandLine({file});
    ASSERT_EQ(w.document().editTextCount(), 1);
    // Shown cut to its room; the file stays as it is until the user saves.
    EXPECT_EQ(w.document().editTextText(1), seventy.left(60));
    EXPECT_FALSE(w.document().modified());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), content);
    }

    showActive(w);
    const int page = w.document().editTextPageIndex();
    w.TabPC->setCurrentIndex(page);
    QTableView* view = w.gridView(page);
    view->setFocus();
    // Column 1 holds the edit text; opening its edit puts the focus in a line edit.
    view->setCurrentIndex(view->model()->index(0, 1));
    view->edit(view->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->deselect();
    // The cursor goes to the end with nothing selected, so typed keys append instead of replacing.
    editor->end(false);
    ASSERT_EQ(editor->text().size(), 60);
    // Full: a typed character is refused with a beep; Backspace works.
    QTest::keyClick(editor, Qt::Key_X);
    EXPECT_EQ(editor->text().size(), 60);
    EXPECT_EQ(p.ui.beeps(), 1);
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text().size(), 59);
    // Backspace left room for one, so Y fills it back to 60 and Z beeps a second time.
    QTest::keyClick(editor, Qt::Key_Y);
    EXPECT_EQ(editor->text().size(), 60);
    QTest::keyClick(editor, Qt::Key_Z);
    EXPECT_EQ(p.ui.beeps(), 2);
    // A paste is held to the room as well.
    editor->insert(QStringLiteral("more"));
    EXPECT_EQ(editor->text().size(), 60);
    // The grid stores the text once control is back in the event loop.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Stored are the 59 kept characters and the y; the refused z and the cut paste left no trace.
    EXPECT_EQ(w.document().editTextText(1), seventy.left(59) + QLatin1Char('y'));
    EXPECT_TRUE(w.document().modified());
    // The name column has no such room.
    EXPECT_EQ(view->itemDelegateForColumn(0), nullptr);
}

}  // namespace
