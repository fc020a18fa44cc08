/*
 * Edits AGL command files as a SavedDocumentDialog. Text is read and written as Windows-1252, with
 * CR LF line ends when written. The Add menu inserts command lines at the cursor; its Symbol,
 * Color and Line Type entries go through the pickSymbol, pickColor and pickLineType functions set
 * in the constructor. The last symbol, colour and line type chosen become the starting values of
 * the next pick. documentModified and saveQuestion supply what the inherited confirmSave uses, and
 * New and Open call confirmSave before they discard the text.
 */
#include "viewer/ui/tqgleditfrm.h"

#include "viewer/ui/colorchoice.h"
#include "viewer/ui/tlinetypedialog.h"

#include "graphics/ui/tsymboldialog.h"
#include "platform/codepage.h"
#include "platform/exceptionreport.h"
#include "platform/filenames.h"
#include "platform/prompter.h"
#include "platform/savefile.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

namespace viewer {

namespace {

const QString AglFilter = QStringLiteral("Ascii Graphics Language (*.agl)|*.agl|All files (*.*)|*.*");

void showHelp()
{
    platform::prompter().information(QStringLiteral("No help file is installed with this program (help topic 52)."));
}

}  // namespace

TQGLEditFrm::TQGLEditFrm(QWidget* parent) : SavedDocumentDialog(parent)
{
    resize(560, 420);
    Editor = new QPlainTextEdit(this);
    // "Fixedsys" is not here; the system's fixed-pitch font stands in.
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSize(10);
    Editor->setFont(f);
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* bar = new QMenuBar(this);
    // Actions made by this helper run their handler inside platform::runGuarded; Save and Save As
    // are connected directly instead.
    auto action = [this](QMenu* m, const QString& text, void (TQGLEditFrm::*handler)()) {
        QAction* a = m->addAction(text);
        connect(a, &QAction::triggered, this, [this, handler] {
            platform::runGuarded([&] {
                (this->*handler)();
                return true;
            });
        });
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    New1 = action(file, QStringLiteral("&New"), &TQGLEditFrm::NewClick);
    Open1 = action(file, QStringLiteral("&Open"), &TQGLEditFrm::OpenClick);
    Save1 = file->addAction(QStringLiteral("&Save"));
    connect(Save1, &QAction::triggered, this, [this] { SaveClick(); });
    SaveAs1 = file->addAction(QStringLiteral("Save &As"));
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAsClick(); });
    Close1 = action(file, QStringLiteral("&Close"), &TQGLEditFrm::CloseClick);
    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    auto editAction = [this, edit](const QString& text, QKeySequence key, void (QPlainTextEdit::*slot)()) {
        QAction* a = edit->addAction(text);
        a->setShortcut(key);
        // Edit actions call the editor's own slots, with no guard.
        connect(a, &QAction::triggered, Editor, slot);
    };
    editAction(QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), &QPlainTextEdit::cut);
    editAction(QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), &QPlainTextEdit::copy);
    editAction(QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), &QPlainTextEdit::paste);
    editAction(QStringLiteral("&Select All"), QKeySequence(), &QPlainTextEdit::selectAll);
    QMenu* add = bar->addMenu(QStringLiteral("&Add"));
    Label1 = action(add, QStringLiteral("&Label"), &TQGLEditFrm::AddLabelClick);
    Symbol1 = action(add, QStringLiteral("&Symbol"), &TQGLEditFrm::AddSymbolClick);
    Polyline1 = action(add, QStringLiteral("&Polyline"), &TQGLEditFrm::AddPolylineClick);
    Polygon1 = action(add, QStringLiteral("&Polygon"), &TQGLEditFrm::AddPolygonClick);
    Color1 = action(add, QStringLiteral("&Color..."), &TQGLEditFrm::AddColorClick);
    LineType1 = action(add, QStringLiteral("Li&ne Width + Style..."), &TQGLEditFrm::AddLineTypeClick);
    connect(bar->addAction(QStringLiteral("&Help")), &QAction::triggered, this, [] { showHelp(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(Editor);

    // The SYMBOL command draws from the default library and takes its
    // colour from COLOR, so the picker offers no colour.
    pickSymbol = [](int& symbol) {
        // The colour the symbol picker returns is discarded.
        platform::ColorRef unused = 0;
        return gfx::PickSymbol(symbol, unused, false);
    };
    pickColor = [this](std::uint32_t& c) { return viewer::ChooseColor(c, this); };
    pickLineType = [this](std::uint8_t& s, int& w) { return viewer::SelectLineType(s, w, this); };
}

void TQGLEditFrm::start(const QString& givenPath)
{
    // An empty path starts an untitled document through NewClick.
    if (givenPath.isEmpty()) {
        NewClick();
        return;
    }
    const QString path = platform::absoluteFileName(givenPath);
    setWindowTitle(QStringLiteral("AGL Editor: ") + path);
    // Edit/Create on a name that is not there yet creates it: the text
    // starts empty and Save writes it under that name.
    if (!QFileInfo::exists(path)) {
        Editor->clear();
        Editor->document()->setModified(false);
        m_fileName = path;
        return;
    }
    // load reports an error and keeps the current text if the file cannot be opened.
    load(path);
}

void TQGLEditFrm::load(const QString& givenPath)
{
    const QString path = platform::absoluteFileName(givenPath);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        platform::prompter().error(QStringLiteral("Cannot open the file ") + path);
        return;
    }
    // Loaded text starts unmodified, so only later edits prompt for saving.
    Editor->setPlainText(platform::fromWindows1252(f.readAll()));
    Editor->document()->setModified(false);
    m_fileName = path;
}

void TQGLEditFrm::NewClick()
{
    if (!confirmSave())
        return;
    Editor->clear();
    Editor->document()->setModified(false);
    m_fileName.clear();
    setWindowTitle(QStringLiteral("AGL Editor: Untitled"));
}

void TQGLEditFrm::OpenClick()
{
    if (!confirmSave())
        return;
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open");
    req.filter = AglFilter;
    req.defaultExtension = QStringLiteral("agl");
    req.mustExist = true;
    const std::optional<QString> chosen = platform::prompter().openFileName(req);
    if (!chosen || chosen->isEmpty())
        return;
    load(*chosen);
    // The title here shows only the file name, while start shows the full path.
    setWindowTitle(QStringLiteral("AGL Editor: ") + QFileInfo(*chosen).fileName());
}

bool TQGLEditFrm::writeTo(const QString& path)
{
    // The editor's lines end in CR LF, as the files it reads.
    QString text = Editor->toPlainText();
    // A text such as "a\nb" is written as "a\r\nb".
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // Returns runGuarded's result; the text is marked unmodified only after saveFile returns.
    return platform::runGuarded([&] {
        platform::saveFile(path, platform::toWindows1252(text), QStringLiteral("the AGL file"));
        Editor->document()->setModified(false);
        return true;
    });
}

bool TQGLEditFrm::SaveClick()
{
    // An untitled document is saved through Save As.
    if (m_fileName.isEmpty())
        return SaveAsClick();
    return writeTo(m_fileName);
}

bool TQGLEditFrm::SaveAsClick()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Save As");
    req.filter = AglFilter;
    req.defaultExtension = QStringLiteral("agl");
    req.mustExist = false;
    req.overwritePrompt = true;
    // An untitled document is offered the name Untitled.qgl; a named one is offered its own name
    // and folder.
    req.initialName = m_fileName.isEmpty() ? QStringLiteral("Untitled.qgl") : QFileInfo(m_fileName).fileName();
    if (!m_fileName.isEmpty())
        req.initialDir = QFileInfo(m_fileName).absolutePath();
    const std::optional<QString> chosen = platform::prompter().saveFileName(req);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString path = platform::absoluteFileName(*chosen);
    if (!writeTo(path))
        return false;
    // The file name and title change only after a successful write.
    m_fileName = path;
    setWindowTitle(QStringLiteral("AGL Editor: ") + QFileInfo(path).fileName());
    return true;
}

void TQGLEditFrm::CloseClick()
{
    close();
}

bool TQGLEditFrm::documentModified() const
{
    return Editor->document()->isModified();
}

QString TQGLEditFrm::saveQuestion() const
{
    return QStringLiteral("Do you want to save the modified QGL file?");
}

void TQGLEditFrm::insertCommand(const QString& item)
{
    QTextCursor c = Editor->textCursor();
    const QString line = c.block().text();
    // On an empty line the item goes in place. At the end of a non-empty line it goes on a new
    // line below. Anywhere else it is placed on its own line above the current one.
    if (line.isEmpty()) {
        c.insertText(item);
    } else if (c.positionInBlock() == line.size()) {
        c.insertText(QStringLiteral("\n") + item);
    } else {
        c.movePosition(QTextCursor::StartOfBlock);
        c.insertText(item + QStringLiteral("\n"));
    }
    // Puts the editor's cursor just after the inserted text.
    Editor->setTextCursor(c);
}

void TQGLEditFrm::AddLabelClick()
{
    insertCommand(QStringLiteral("LABEL: "));
}

void TQGLEditFrm::AddSymbolClick()
{
    int symbol = m_lastSymbol;
    if (!pickSymbol(symbol))
        return;
    m_lastSymbol = symbol;
    insertCommand(QStringLiteral("SYMBOL: X Y Size ") + QString::number(symbol));
}

void TQGLEditFrm::AddPolylineClick()
{
    // The trailing newline leaves the cursor on a fresh line below the command.
    insertCommand(QStringLiteral("POLYLINE:\n"));
}

void TQGLEditFrm::AddPolygonClick()
{
    insertCommand(QStringLiteral("POLYGON:\n"));
}

void TQGLEditFrm::AddColorClick()
{
    std::uint32_t c = m_lastColor;
    if (!pickColor(c))
        return;
    m_lastColor = c;
    // The colour's bytes, low to high, are written as red, green and blue.
    insertCommand(QString::asprintf("COLOR: %d %d %d", int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
}

void TQGLEditFrm::AddLineTypeClick()
{
    std::uint8_t style = m_lastStyle;
    int width = m_lastWidth;
    if (!pickLineType(style, width))
        return;
    m_lastStyle = style;
    m_lastWidth = width;
    // Solid lines write their width and styles 1 to 4 write the negated style. For example, style
    // 0 at width 3 writes 3, style 2 writes -2, and any other style writes 0.
    const int n = style == 0 ? width : (style >= 1 && style <= 4 ? -int(style) : 0);
    insertCommand(QString::asprintf("LINESTYLE: %d", n));
}

bool ShowAglEditor(QString& path, QWidget* parent)
{
    TQGLEditFrm f(parent);
    f.start(path);
    f.exec();
    // path receives the editor's final file name, which is empty if the document ended untitled;
    // the function returns true in every case.
    path = f.fileName();
    return true;
}

}  // namespace viewer
