// What the user typed or opened is never lost on the way out of a cell or
// a file: a text the cell refuses stays in its open editor on every way out
// of the cell, with one message; Escape changes nothing; a file read with
// lines dropped is not saved over without asking.

#include "platform/codecs/jpegio.h"
#include "platform/scriptedprompter.h"
#include "platform/ui/multirowtabbar.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/datagridview.h"
#include "plotter/ui/tlogeditorfrm.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

using plot::PageKind;

struct SettingsGuard {
    plot::TLogEdSettings saved = plot::LogEdSettings;
    ~SettingsGuard() { plot::LogEdSettings = saved; }
};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QAction* toolAction(plot::TLogEditorFrm& w, const char* name)
{
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar"));
    return bar ? bar->findChild<QAction*>(QLatin1String(name)) : nullptr;
}

// Presses the tool bar's button with the mouse, as the user does.
void clickToolButton(plot::TLogEditorFrm& w, const char* name)
{
    auto* bar = w.findChild<QToolBar*>(QStringLiteral("ToolBar"));
    ASSERT_NE(bar, nullptr);
    QAction* action = toolAction(w, name);
    ASSERT_NE(action, nullptr);
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

QAction* menuAction(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An editor on a data file with an edit text, a lithology and a curve page
// (pages 1, 2 and 3 after the setup page), shown and active as the user has
// it.
struct Editor {
    SettingsGuard keep;
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("well.dat"));
    QByteArray saved;
    platform::ScriptedPrompter ui;
    platform::ScopedPrompter scope{ui};
    plot::TLogEditorFrm w;
    int depthAsked = 0;

    Editor()
    {
        writeFile(path, "SETUP:\t0\t-100\t0\t0\t0\r\n\r\n"
                        "EDIT-TEXT: Well Name\r\nQuarry Ridge\r\n\r\n"
                        "LITH: Lith\r\n0\t-10\tSAND\r\n old text^\r\nEND-DATA:\r\n\r\n"
                        "CURVE: Gamma\r\n0\t50\r\nEND-DATA:\r\n\r\nEND-LOG:\r\n");
        saved = fileBytes(path);
        w.openCommandLine({path});
        w.dialogs().depth = [this](int) {
            ++depthAsked;
            return false;
        };
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    plot::DataGridView* view(int page) { return qobject_cast<plot::DataGridView*>(w.gridView(page)); }
    QString cell(int page, int row, int column) { return w.document().page(page).grid().cell(row, column); }
    // The cell editor open in the grid: a closed one is hidden until Qt
    // deletes it.
    QLineEdit* editor(int page)
    {
        for (QLineEdit* e : view(page)->viewport()->findChildren<QLineEdit*>())
            if (!e->isHidden() && view(page)->isEditing())
                return e;
        return nullptr;
    }

    // Types text into the cell with keys, as the user does: the first key
    // starts the edit, the others go to the cell's editor.
    QLineEdit* type(int page, int row, int column, const QString& text)
    {
        w.TabPC->setCurrentIndex(page);
        plot::DataGridView* v = view(page);
        v->setFocus();
        v->setCurrentIndex(v->model()->index(row - 1, column));
        QTest::keyClicks(v, text.left(1));
        QLineEdit* e = editor(page);
        if (e)
            QTest::keyClicks(e, text.mid(1));
        return e;
    }
    QPoint cellCentre(int page, int row, int column)
    {
        return view(page)->visualRect(view(page)->model()->index(row - 1, column)).center();
    }
    // Another cell than row 1's typed ones: row 4 of a data grid, the first
    // column of the setup and edit-text grids, which have a single row.
    int otherRow(int page) { return view(page)->model()->rowCount() >= 4 ? 4 : 1; }
    QPoint otherCellCentre(int page) { return cellCentre(page, otherRow(page), 0); }
};

TEST(RefusedCell, EveryWayOutOfTheCellKeepsTheTextWithOneMessage)
{
    struct Way {
        const char* name;
        std::function<void(Editor&, int page)> leave;
    };
    const Way ways[] = {
        {"click on another cell",
         [](Editor& e, int page) { QTest::mouseClick(e.view(page)->viewport(), Qt::LeftButton, {}, e.otherCellCentre(page)); }},
        {"double click on another cell",
         [](Editor& e, int page) {
             QTest::mouseDClick(e.view(page)->viewport(), Qt::LeftButton, {}, e.otherCellCentre(page));
         }},
        {"right click on another cell",
         [](Editor& e, int page) { QTest::mouseClick(e.view(page)->viewport(), Qt::RightButton, {}, e.otherCellCentre(page)); }},
        {"click on a column header",
         [](Editor& e, int page) {
             QHeaderView* h = e.view(page)->horizontalHeader();
             QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
         }},
        {"Down key", [](Editor& e, int page) { QTest::keyClick(e.editor(page), Qt::Key_Down); }},
        {"tab of another page",
         [](Editor& e, int page) {
             platform::MultiRowTabBar* bar = e.w.TabPC->rowTabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->wrappedTabRect(page == 0 ? 1 : 0).center());
         }},
        {"tool bar Save", [](Editor& e, int) { clickToolButton(e.w, "SaveTBtn"); }},
        {"tool bar Compile", [](Editor& e, int) { clickToolButton(e.w, "CompileBtn"); }},
        {"tool bar New", [](Editor& e, int) { clickToolButton(e.w, "NewTBtn"); }},
        {"menu File Save", [](Editor& e, int) { menuAction(e.w.FileMenu, QStringLiteral("&Save"))->trigger(); }},
        {"menu Delete Data Page", [](Editor& e, int) { e.w.DeletePageItem->trigger(); }},
        {"menu Log Compile",
         [](Editor& e, int) {
             for (QAction* m : e.w.menuBar()->actions())
                 if (m->menu() && m->text() == QStringLiteral("&Log"))
                     menuAction(m->menu(), QStringLiteral("&Compile a Log..."))->trigger();
         }},
        {"closing the window", [](Editor& e, int) { EXPECT_FALSE(e.w.close()); }},
    };
    struct Typed {
        int page;
        int column;
        const char* text;
        const char* named;
    };
    // The setup line and the edit texts are cut at "{" as the data rows are:
    // every grid refuses it alike. A blank inside a setup value or a data
    // page's number, an edit text or a data row read as a comment, a block
    // heading in an edit text or on a row's line go the same way.
    for (const Typed& t : {Typed{2, 3, "coal with ^ caret", "\"^\""}, Typed{3, 1, "60{1", "\"{\""},
                           Typed{0, 3, "60{1", "\"{\""}, Typed{1, 1, "Quarry Ridge {No. 1}", "\"{\""},
                           Typed{0, 3, "60 1", "blank"}, Typed{1, 1, ":note", "\":\""},
                           Typed{1, 1, "LITH: Sand", "\"LITH:\""}, Typed{3, 0, ":5", "\":\""},
                           Typed{3, 1, "83 .904", "blank"}, Typed{2, 2, "SAND, see LITH: x", "\"LITH:\""}}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << t.text << " / " << way.name);
            Editor e;
            const QString before = e.cell(t.page, 1, t.column);
            QLineEdit* editor = e.type(t.page, 1, t.column, QString::fromLatin1(t.text));
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(editor->text(), QString::fromLatin1(t.text));
            way.leave(e, t.page);
            settle();

            // One warning that says why; the editor is open on its cell
            // with the typing, on its page, and nothing else happened.
            EXPECT_EQ(e.ui.messages().size(), 1u);
            if (!e.ui.messages().empty()) {
                EXPECT_EQ(e.ui.messages()[0].kind, platform::MessageKind::Warning);
                EXPECT_TRUE(e.ui.messages()[0].text.contains(QLatin1String(t.named)))
                    << qPrintable(e.ui.messages()[0].text);
            }
            EXPECT_TRUE(e.w.isVisible());
            EXPECT_EQ(e.w.TabPC->currentIndex(), t.page);
            EXPECT_EQ(e.editor(t.page), editor);
            if (e.editor(t.page) != editor)
                continue;
            EXPECT_EQ(editor->text(), QString::fromLatin1(t.text));
            EXPECT_TRUE(editor->hasFocus());
            EXPECT_EQ(e.view(t.page)->currentIndex().row(), 0);
            EXPECT_EQ(e.cell(t.page, 1, t.column), before);
            EXPECT_EQ(e.w.document().pageCount(), 4);
            EXPECT_EQ(e.depthAsked, 0);
            EXPECT_TRUE(e.ui.fileRequests().empty());
            EXPECT_TRUE(e.ui.unexpected().isEmpty());
            EXPECT_EQ(fileBytes(e.path), e.saved);

            // Mended, the same way out stores it.
            editor->setText(QStringLiteral("mended"));
            if (QString::fromLatin1(way.name).startsWith(QLatin1String("click on another cell"))) {
                way.leave(e, t.page);
                settle();
                EXPECT_EQ(e.cell(t.page, 1, t.column), QStringLiteral("mended"));
                EXPECT_EQ(e.view(t.page)->currentIndex().row(), e.otherRow(t.page) - 1);
                EXPECT_EQ(e.ui.messages().size(), 1u);
            }
            // Escape gives the typing up: the document is as it was.
            if (e.view(t.page)->isEditing()) {
                QTest::keyClick(editor, Qt::Key_Escape);
                settle();
                EXPECT_FALSE(e.view(t.page)->isEditing());
            }
        }
    }
}

TEST(RefusedCell, TheToolBarSaveAndTheMenuSaveKeepARefusedTextAlike)
{
    const std::pair<const char*, std::function<void(Editor&)>> saves[] = {
        {"tool bar", [](Editor& e) { clickToolButton(e.w, "SaveTBtn"); }},
        {"menu", [](Editor& e) { menuAction(e.w.FileMenu, QStringLiteral("&Save"))->trigger(); }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        Editor e;
        QLineEdit* editor = e.type(2, 1, 3, QStringLiteral("second try ^ caret"));
        ASSERT_NE(editor, nullptr);
        save(e);
        settle();
        ASSERT_EQ(e.ui.messages().size(), 1u);
        EXPECT_EQ(e.ui.messages()[0].kind, platform::MessageKind::Warning);
        EXPECT_EQ(fileBytes(e.path), e.saved);
        ASSERT_EQ(e.editor(2), editor);
        EXPECT_EQ(editor->text(), QStringLiteral("second try ^ caret"));

        // Mended, the same command saves the typing.
        editor->setText(QStringLiteral("second try, no caret"));
        save(e);
        settle();
        EXPECT_EQ(e.ui.messages().size(), 1u);
        EXPECT_TRUE(fileBytes(e.path).contains("second try, no caret"));
        EXPECT_FALSE(e.w.document().modified());
        EXPECT_TRUE(e.ui.fileRequests().empty());
    }
}

TEST(RefusedCell, OnlyAChangeThatStaysMarksTheDocumentModified)
{
    struct Case {
        const char* name;
        std::function<void(QLineEdit*)> finish;
        bool modified;
    };
    const Case cases[] = {
        {"Escape", [](QLineEdit* ed) { QTest::keyClick(ed, Qt::Key_Escape); }, false},
        {"typed and taken back, Enter",
         [](QLineEdit* ed) {
             ed->selectAll();
             QTest::keyClick(ed, Qt::Key_Backspace);
             QTest::keyClick(ed, Qt::Key_Return);
         },
         false},
        {"Enter", [](QLineEdit* ed) { QTest::keyClick(ed, Qt::Key_Return); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e;
        // An empty cell of the curve page.
        QLineEdit* editor = e.type(3, 5, 1, QStringLiteral("12"));
        ASSERT_NE(editor, nullptr);
        c.finish(editor);
        settle();
        EXPECT_FALSE(e.view(3)->isEditing());
        EXPECT_EQ(e.w.document().modified(), c.modified);
        EXPECT_EQ(e.w.statusPanel(3)->text(), c.modified ? QStringLiteral("MODIFIED") : QString());
        if (!c.modified) {
            // Exit asks nothing: there is nothing to save.
            EXPECT_TRUE(e.w.close());
            EXPECT_TRUE(e.ui.messages().empty());
            EXPECT_EQ(fileBytes(e.path), e.saved);
        }
    }
}

TEST(RefusedCell, SaveAfterALoadThatDroppedLinesAsksBeforeReplacingTheFile)
{
    SettingsGuard keep;
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 255));
    platform::writeJpeg(photo, image, 75);
    const QByteArray bytes = fileBytes(photo);
    ASSERT_FALSE(bytes.isEmpty());

    const std::pair<const char*, std::function<void(plot::TLogEditorFrm&)>> saves[] = {
        {"tool bar", [](plot::TLogEditorFrm& w) { clickToolButton(w, "SaveTBtn"); }},
        {"menu", [](plot::TLogEditorFrm& w) { menuAction(w.FileMenu, QStringLiteral("&Save"))->trigger(); }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        platform::ScriptedPrompter ui;
        platform::ScopedPrompter scope(ui);
        plot::TLogEditorFrm w;
        w.openCommandLine({photo});
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // The warning names the file it could not read whole.
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].kind, platform::MessageKind::Warning);
        EXPECT_TRUE(ui.messages()[0].text.contains(photo)) << qPrintable(ui.messages()[0].text);
        EXPECT_TRUE(ui.messages()[0].text.contains(QString::fromLatin1(plot::UnreadInformationWarning)));

        // Save asks where to, preset with the file; Cancel leaves it whole.
        ui.queueFileName(std::nullopt);
        save(w);
        settle();
        ASSERT_EQ(ui.fileRequests().size(), 1u);
        EXPECT_EQ(ui.fileRequests()[0].initialName, photo);
        EXPECT_TRUE(ui.fileRequests()[0].overwritePrompt);
        EXPECT_EQ(fileBytes(photo), bytes);
        EXPECT_EQ(w.fileName(), photo);

        // A name given there (the dialog asked before replacing) is saved,
        // and from then on Save writes the file it holds without asking.
        const QString other = dir.filePath(QStringLiteral("%1.dat").arg(QLatin1String(name).left(4)));
        ui.queueFileName(other);
        save(w);
        settle();
        ASSERT_EQ(ui.fileRequests().size(), 2u);
        EXPECT_TRUE(QFile::exists(other));
        EXPECT_EQ(w.fileName(), other);
        save(w);
        settle();
        EXPECT_EQ(ui.fileRequests().size(), 2u);
        EXPECT_EQ(fileBytes(photo), bytes);
        EXPECT_TRUE(ui.unexpected().isEmpty());
    }
}

}  // namespace
