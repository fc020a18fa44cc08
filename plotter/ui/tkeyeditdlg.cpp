/*
 * Edits a sorted list of keyword records (keyword, fill width, border, pattern index, density,
 * colour) read from a keyword file, and previews each record's pattern from the plotter's pattern
 * library. load() opens the library first and then reads the keyword file. The m_canSave flag it
 * sets gates every write command, so a list that could not be read is never written over the file.
 * Edits go straight into the current record, while m_showing keeps the widgets' own signals from
 * acting as user edits when the code fills the list or fields. Reading sorts the list
 * case-insensitively, and KeywordEDITExit moves an edited record back into place; the save,
 * pattern and export commands call it first so a pending keyword edit is committed.
 */
#include "plotter/ui/tkeyeditdlg.h"

#include "base/error.h"
#include "graphics/drawlibrary.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/tpatterndlg.h"
#include "platform/paintercanvas.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/savefile.h"
#include "plotter/datafile/keywordlist.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/ui/dialogparts.h"
#include "plotter/ui/tfindkeydlg.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace plot {

namespace {
// Size of the pattern preview in pixels; the same rectangle is handed to the pattern picker.
constexpr int PreviewW = 120, PreviewH = 80;
// Written as "description|pattern" pairs, the form the platform::prompter() file dialogs take.
const QString KeyFilter = QStringLiteral("KeyWord file (*.key)|*.key|All Files (*.*)|*.*");

QString missingText(const QString& path)
{
    return QStringLiteral("File [") + path + QStringLiteral("] is missing.");
}
}  // namespace

// Builds the widgets and wires the signals only; the list stays empty until load() is called.
// openDocument defaults to the platform opener and can be replaced, for example by tests.
TKeyEditDlg::TKeyEditDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Keyword/Attribute Editor - ") + plot::LogEdSettings.keywordFile);
    resize(560, 420);
    openDocument = [](const QString& path) { return platform::openDocument(path); };

    auto* layout = new QHBoxLayout(this);
    ListBox1 = new QListWidget(this);
    layout->addWidget(ListBox1, 1);

    auto* right = new QVBoxLayout;
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Keyword"), this), 0, 0);
    KeywordEDIT = new QLineEdit(this);
    KeywordEDIT->setMaxLength(plot::KeywordMaxChars);
    fields->addWidget(KeywordEDIT, 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Fill Width (%)"), this), 1, 0);
    FillEDIT = new QLineEdit(this);
    FillEDIT->setMaxLength(3);
    FillEDIT->installEventFilter(this);
    fields->addWidget(FillEDIT, 1, 1);
    FillSPINUp = new QToolButton(this);
    FillSPINUp->setArrowType(Qt::UpArrow);
    FillSPINDown = new QToolButton(this);
    FillSPINDown->setArrowType(Qt::DownArrow);
    fields->addWidget(FillSPINUp, 1, 2);
    fields->addWidget(FillSPINDown, 1, 3);
    BorderCB = new QCheckBox(QStringLiteral("Plot Border"), this);
    fields->addWidget(BorderCB, 2, 1, 1, 3);
    right->addLayout(fields);
    PatLBL = new QLabel(this);
    right->addWidget(PatLBL);
    Image1 = new QLabel(this);
    Image1->setFixedSize(PreviewW, PreviewH);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QStringLiteral("Click to choose the pattern."));
    Image1->installEventFilter(this);
    right->addWidget(Image1);
    PatternBTN = new QPushButton(QStringLiteral("&Pattern..."), this);
    right->addWidget(PatternBTN);
    auto* listButtons = new QHBoxLayout;
    NewBTN = new QPushButton(QStringLiteral("&New"), this);
    DeleteBTN = new QPushButton(QStringLiteral("&Delete"), this);
    FindBTN = new QPushButton(QStringLiteral("&Find..."), this);
    listButtons->addWidget(NewBTN);
    listButtons->addWidget(DeleteBTN);
    listButtons->addWidget(FindBTN);
    right->addLayout(listButtons);
    FileMb = new QToolButton(this);
    FileMb->setText(QStringLiteral("File"));
    FileMb->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    Open1 = menu->addAction(QStringLiteral("&Open"));
    Save1 = menu->addAction(QStringLiteral("&Save"));
    SaveAs1 = menu->addAction(QStringLiteral("Save &As"));
    Append1 = menu->addAction(QStringLiteral("&Append To Current File"));
    ViewAsText1 = menu->addAction(QStringLiteral("&View as text..."));
    FileMb->setMenu(menu);
    right->addWidget(FileMb);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    right->addLayout(buttons);
    layout->addLayout(right);

    // Row changes made by rebuildList or setCurrent arrive while m_showing is set and are ignored,
    // so only a selection by the user moves m_current here.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_showing && row >= 0) {
            m_current = row;
            showCurrent();
        }
    });
    connect(KeywordEDIT, &QLineEdit::textEdited, this, [this](const QString& t) { KeywordEDITChange(t); });
    connect(KeywordEDIT, &QLineEdit::editingFinished, this, [this] { KeywordEDITExit(); });
    // textEdited fires for typing only, not for setText, so showCurrent and the spin buttons do
    // not write back through FillEDITChange.
    connect(FillEDIT, &QLineEdit::textEdited, this, [this] { FillEDITChange(); });
    connect(FillSPINUp, &QToolButton::clicked, this, [this] { FillSPINUpClick(); });
    connect(FillSPINDown, &QToolButton::clicked, this, [this] { FillSPINDownClick(); });
    connect(BorderCB, &QCheckBox::clicked, this, [this] { BorderCBClick(); });
    connect(PatternBTN, &QPushButton::clicked, this, [this] { PatternBTNClick(); });
    connect(NewBTN, &QPushButton::clicked, this, [this] { NewBTNClick(); });
    connect(DeleteBTN, &QPushButton::clicked, this, [this] { DeleteBTNClick(); });
    connect(FindBTN, &QPushButton::clicked, this, [this] { FindBTNClick(); });
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(Save1, &QAction::triggered, this, [this] { Save1Click(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
    connect(Append1, &QAction::triggered, this, [this] { Append1Click(); });
    connect(ViewAsText1, &QAction::triggered, this, [this] { ViewAsText1Click(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { plot::showHelpContext(425); });
    // Sets the enabled state of the save commands from m_canSave before load() has run.
    updateSaveCommands();
}

// Closes the pattern library that load() may have opened.
TKeyEditDlg::~TKeyEditDlg()
{
    m_patterns.Close();
}

// The order matters: readKeywordFile refuses to read unless the pattern library is open. A missing
// or unopenable library leaves m_canSave false, so nothing can be saved. A missing keyword file
// still allows saving, so a new one can be created.
void TKeyEditDlg::load()
{
    m_keys.clear();
    m_current = -1;
    m_canSave = false;
    const QString library = plot::LogEdSettings.patternLibrary;
    if (!QFileInfo::exists(library)) {
        platform::prompter().error(missingText(library));
    } else if (m_patterns.Open(library)) {
        const QString keyFile = plot::LogEdSettings.keywordFile;
        if (!QFileInfo::exists(keyFile)) {
            platform::prompter().error(missingText(keyFile));
            m_canSave = true;  // a new keyword file may be made
        } else {
            m_canSave = readKeywordFile(keyFile, false);
        }
    }
    rebuildList();
    // Selects the first record, or none (-1) for an empty list, which blanks the fields.
    setCurrent(m_keys.empty() ? -1 : 0);
    updateSaveCommands();
}

void TKeyEditDlg::updateSaveCommands()
{
    // Without the pattern library the list could not be read: writing it
    // would put an empty keyword file in place of a good one.
    OKBtn->setEnabled(m_canSave);
    Save1->setEnabled(m_canSave);
    SaveAs1->setEnabled(m_canSave);
    Append1->setEnabled(m_canSave);
    // Picking a pattern needs only the library, not a readable keyword file.
    PatternBTN->setEnabled(m_patterns.isOpen());
    NewBTN->setEnabled(m_canSave);
}

// With append false the file's records replace the list; with true they are added after the
// existing ones, and duplicates are not merged. The whole list is re-sorted either way. On a read
// error the list is left untouched, because clearing happens only after readKeyFile returns, and
// false is returned.
bool TKeyEditDlg::readKeywordFile(const QString& path, bool append)
{
    if (!m_patterns.isOpen()) {
        platform::prompter().error(QStringLiteral("the Pattern file [") + plot::LogEdSettings.patternLibrary
                                   + QStringLiteral("] isn't open.") + QStringLiteral("\r")
                                   + QStringLiteral("Go to the Options / Program Files menu and select a Pattern file."));
        return false;
    }
    try {
        const std::vector<plot::TKeyRec> recs = plot::readKeyFile(path);
        if (!append)
            m_keys.clear();
        for (const plot::TKeyRec& r : recs)
            m_keys.emplace_back(r);
        plot::sortKeys(m_keys);
        return true;
    } catch (const std::exception& e) {
        platform::prompter().error(QString::fromUtf8(e.what()));
        return false;
    }
}

// Refuses while m_canSave is false, and also when keyListSaveProblem reports a problem. The
// records are copied out of their TKey wrappers in list order.
bool TKeyEditDlg::writeKeywordFile(const QString& path)
{
    if (!m_canSave)
        return false;
    const QString problem = plot::keyListSaveProblem(m_keys);
    if (!problem.isEmpty()) {
        platform::prompter().error(problem);
        return false;
    }
    std::vector<plot::TKeyRec> recs;
    recs.reserve(m_keys.size());
    for (const plot::TKey& k : m_keys)
        recs.push_back(k.rec());
    try {
        plot::writeKeyFile(path, recs);
        return true;
    } catch (const std::exception& e) {
        platform::prompter().error(QString::fromUtf8(e.what()));
        return false;
    }
}

// With m_showing set, the clear and the adds do not drive the row-changed handler through
// intermediate rows.
void TKeyEditDlg::rebuildList()
{
    m_showing = true;
    ListBox1->clear();
    for (const plot::TKey& k : m_keys)
        ListBox1->addItem(k.keyword());
    m_showing = false;
}

// An out-of-range index, such as -1 or size(), becomes -1, meaning no current record. The list
// selection follows without firing the row handler, and then the fields are refreshed.
void TKeyEditDlg::setCurrent(int index)
{
    m_current = (index >= 0 && index < int(m_keys.size())) ? index : -1;
    m_showing = true;
    ListBox1->setCurrentRow(m_current);
    m_showing = false;
    showCurrent();
}

// Points into m_keys, so it is invalid after any insert or erase. That is why callers fetch it
// again after KeywordEDITExit.
plot::TKeyRec* TKeyEditDlg::currentRec()
{
    return m_current >= 0 && m_current < int(m_keys.size()) ? &m_keys[size_t(m_current)].rec() : nullptr;
}

// Fills the fields under m_showing, so that KeywordEDITExit and the row handler do not treat the
// change as user input.
void TKeyEditDlg::showCurrent()
{
    const plot::TKeyRec* r = currentRec();
    m_showing = true;
    KeywordEDIT->setText(r ? r->keyword : QString());
    FillEDIT->setText(r ? QString::number(r->fillWidth) : QString());
    BorderCB->setChecked(r && r->border);
    // For example, pattern 3 with density 0.5 shows "Index: 3, Density: 0.5".
    PatLBL->setText(r ? QString::asprintf("Index: %d, Density: %2.1f", r->pattern, r->density) : QString());
    m_showing = false;
    drawPreview();
}

// The preview stays a plain window-coloured box unless there is a current record whose pattern
// index lies inside the open library and that pattern loads.
void TKeyEditDlg::drawPreview()
{
    QImage img(PreviewW, PreviewH, QImage::Format_RGB32);
    img.fill(palette().color(QPalette::Window));
    const plot::TKeyRec* r = currentRec();
    if (r && m_patterns.isOpen() && r->pattern >= 0 && r->pattern < m_patterns.count() && m_patterns.Get(r->pattern)) {
        platform::PainterCanvas canvas(&img);
        gfx::drawPatternRecord(canvas, m_patterns.rec(), r->density, r->color, true, {0, 0, PreviewW, PreviewH},
                               r->border, true);
    }
    Image1->setPixmap(QPixmap::fromImage(img));
}

// In FillEDIT, printable non-digit keys such as "a" or "-" are swallowed. Digits and keys with
// empty or non-printable text, such as Backspace and the arrows, pass through. A press on the
// preview opens the pattern picker.
bool TKeyEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FillEDIT && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const QString text = k->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit())
            return true;
    }
    if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        PatternBTNClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Forces upper case as the user types and keeps the cursor in place. The list item shows the new
// text at once, but the record's keyword and its place in the sort change only in KeywordEDITExit.
void TKeyEditDlg::KeywordEDITChange(const QString& text)
{
    const QString upper = text.toUpper();
    if (upper != text) {
        const int pos = KeywordEDIT->cursorPosition();
        KeywordEDIT->setText(upper);
        KeywordEDIT->setCursorPosition(pos);
    }
    if (m_current >= 0 && ListBox1->item(m_current))
        ListBox1->item(m_current)->setText(upper);
}

// Commits the keyword, trimmed and cut to KeywordMaxChars, then moves the record to its sorted
// place; nothing happens while m_showing is set. upper_bound puts it after equal keywords. Editing
// CLAY to SAND in [CLAY, SAND, SILT] gives [SAND, SILT] after the erase, then index 1, then [SAND,
// SAND, SILT].
void TKeyEditDlg::KeywordEDITExit()
{
    plot::TKeyRec* r = currentRec();
    if (!r || m_showing)
        return;
    r->keyword = KeywordEDIT->text().trimmed().left(plot::KeywordMaxChars);
    // Put the item back into its sorted place; it stays the current one.
    const plot::TKey moved = m_keys[size_t(m_current)];
    m_keys.erase(m_keys.begin() + m_current);
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), moved, [](const plot::TKey& a, const plot::TKey& b) {
        return a.keyword().compare(b.keyword(), Qt::CaseInsensitive) < 0;
    });
    const int index = int(at - m_keys.begin());
    m_keys.insert(at, moved);
    rebuildList();
    setCurrent(index);
}

void TKeyEditDlg::FillEDITChange()
{
    plot::TKeyRec* r = currentRec();
    if (!r)
        return;
    bool ok = false;
    const int v = FillEDIT->text().toInt(&ok);
    // An empty, non-numeric or out-of-range entry such as "0" or "150" stores 100, while the field
    // keeps showing what was typed.
    r->fillWidth = std::int16_t(ok && v >= 1 && v <= 100 ? v : 100);
}

void TKeyEditDlg::FillSPINUpClick()
{
    plot::TKeyRec* r = currentRec();
    if (!r)
        return;
    // The spin buttons keep fillWidth within 1..100 and beep at either bound.
    if (r->fillWidth >= 100) {
        platform::prompter().beep();
        return;
    }
    ++r->fillWidth;
    FillEDIT->setText(QString::number(r->fillWidth));
}

void TKeyEditDlg::FillSPINDownClick()
{
    plot::TKeyRec* r = currentRec();
    if (!r)
        return;
    if (r->fillWidth <= 1) {
        platform::prompter().beep();
        return;
    }
    --r->fillWidth;
    FillEDIT->setText(QString::number(r->fillWidth));
}

void TKeyEditDlg::BorderCBClick()
{
    if (plot::TKeyRec* r = currentRec()) {
        r->border = BorderCB->isChecked();
        drawPreview();
    }
}

// KeywordEDITExit may move the record, so the current record is fetched again after it. The colour
// is taken only when the picker reports success, and showCurrent redraws in either case.
void TKeyEditDlg::PatternBTNClick()
{
    if (!currentRec() || !m_patterns.isOpen())
        return;
    KeywordEDITExit();
    plot::TKeyRec* r = currentRec();
    if (!r)
        return;
    platform::ColorRef color = r->color;
    // The keywords name patterns of the plotter's library, whatever the
    // picker was switched to.
    QString library = plot::LogEdSettings.patternLibrary;
    if (gfx::PickPattern(library, r->pattern, r->density, 0, 0, PreviewW, PreviewH, true, nullptr, color))
        r->color = color;
    showCurrent();
}

// The new default record goes at the end and stays unsorted until KeywordEDITExit commits its
// keyword. The New button is enabled only while m_canSave is true.
void TKeyEditDlg::NewBTNClick()
{
    m_keys.emplace_back();
    rebuildList();
    setCurrent(int(m_keys.size()) - 1);
    KeywordEDIT->setFocus();
    KeywordEDIT->selectAll();
}

// Keeps the same position, or the new last one if the last record was deleted: deleting index 4 of
// 5 gives min(4, 3) = 3. An emptied list gives -1.
void TKeyEditDlg::DeleteBTNClick()
{
    if (m_current < 0)
        return;
    const int at = m_current;
    m_keys.erase(m_keys.begin() + at);
    rebuildList();
    setCurrent(std::min(at, int(m_keys.size()) - 1));
}

// The find dialog receives this dialog; afterwards showCurrent refreshes the fields for whichever
// record is then current.
void TKeyEditDlg::FindBTNClick()
{
    TFindKeyDlg find(this, this);
    gfx::ExecLibraryDialog(find);
    showCurrent();
}

// The settings' keyword file and the title change even if reading fails. m_canSave follows the
// read result, so a failed read disables saving.
void TKeyEditDlg::Open1Click()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open a Keyword File");
    req.filter = KeyFilter;
    req.mustExist = true;
    const auto name = platform::prompter().openFileName(req);
    if (!name)
        return;
    plot::LogEdSettings.keywordFile = *name;
    setWindowTitle(QStringLiteral("Keyword/Attribute Editor - ") + *name);
    m_canSave = readKeywordFile(*name, false);
    rebuildList();
    setCurrent(m_keys.empty() ? -1 : 0);
    updateSaveCommands();
}

// Writes to the keyword file named in the settings and returns false if nothing was written.
bool TKeyEditDlg::Save1Click()
{
    KeywordEDITExit();
    return writeKeywordFile(plot::LogEdSettings.keywordFile);
}

// The settings' keyword file and the title switch to the new name before writing, even if the
// write then fails.
bool TKeyEditDlg::SaveAs1Click()
{
    if (!m_canSave)
        return false;
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Save Keyword File As");
    req.filter = KeyFilter;
    req.defaultExtension = QStringLiteral("key");
    req.mustExist = false;
    req.overwritePrompt = true;
    const auto name = platform::prompter().saveFileName(req);
    if (!name)
        return false;
    KeywordEDITExit();
    plot::LogEdSettings.keywordFile = *name;
    setWindowTitle(QStringLiteral("Keyword/Attribute Editor - ") + *name);
    return writeKeywordFile(*name);
}

// A failed read leaves the list and m_canSave as they were. The current position is kept, or
// becomes 0 if there was none, and after re-sorting it may hold a different record.
void TKeyEditDlg::Append1Click()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Select File to Append Keywords From");
    req.filter = KeyFilter;
    req.mustExist = true;
    const auto name = platform::prompter().openFileName(req);
    if (!name)
        return;
    readKeywordFile(*name, true);
    rebuildList();
    setCurrent(m_keys.empty() ? -1 : std::max(0, m_current));
}

// Writes the whole list as text and opens the result through openDocument. A missing opener and a
// failed open are both reported the same way.
void TKeyEditDlg::ViewAsText1Click()
{
    KeywordEDITExit();
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Export Keyword File");
    req.filter = QStringLiteral("Text (*.txt)|*.txt|All files (*.*)|*.*");
    req.defaultExtension = QStringLiteral("txt");
    req.initialName = QStringLiteral("Keyword.txt");
    req.mustExist = false;
    req.overwritePrompt = true;
    const auto name = platform::prompter().saveFileName(req);
    if (!name)
        return;
    try {
        platform::saveFile(*name, plot::keywordExportText(m_keys));
    } catch (const std::exception& e) {
        platform::prompter().error(QString::fromUtf8(e.what()));
        return;
    }
    if (!openDocument || !openDocument(*name))
        platform::prompter().error(QStringLiteral("Unable to open the file."));
}

// The dialog closes only when the write succeeds; otherwise it stays open with the edits kept.
void TKeyEditDlg::OKBtnClick()
{
    KeywordEDITExit();
    if (writeKeywordFile(plot::LogEdSettings.keywordFile))
        accept();
}

// Exceptions from construction, load or the run are reported, and the result counts as not
// accepted.
bool ShowKeywordEditor(QWidget* parent)
{
    try {
        TKeyEditDlg dlg(parent);
        dlg.load();
        return gfx::ExecLibraryDialog(dlg) == QDialog::Accepted;
    } catch (const std::exception& e) {
        platform::prompter().error(QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace plot
