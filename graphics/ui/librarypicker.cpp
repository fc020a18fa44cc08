/*
 * Lets a dialog show every record of a pattern or symbol library as a tile in a grid, with one of
 * them current. Subclasses assemble their form from addLibraryButtons, addGrid and addButtonRow,
 * then call openLibrary. Each opened library is read once into m_records. The grid draws from that
 * cache through the virtual drawCell. A click runs select, which moves the grid's mark and
 * refreshes the subclass's widgets through showSelection. Open, Save As and Edit all end in
 * openLibrary, so the title, the cache, the selection and the grid stay in step with the file.
 */
#include "graphics/ui/librarypicker.h"

#include "graphics/patternlib.h"
#include "graphics/symbollib.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/librarygrid.h"
#include "kit/fileutil.h"
#include "platform/prompter.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace gfx {

namespace {
// canonicalFilePath is empty for a file that does not exist yet, so a new save target never counts
// as the open library, and two empty paths never match.
bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}
}  // namespace

template <class Lib>
LibraryPicker<Lib>::LibraryPicker(Setup setup, QWidget* parent)
    : QDialog(parent), m_setup(std::move(setup)), m_libraryFile(m_setup.defaultLibrary)
{
}

template <class Lib>
LibraryPicker<Lib>::~LibraryPicker()
{
    // The library is the picker's own and closes with it.
    m_lib.Close();
}

template <class Lib>
void LibraryPicker<Lib>::addLibraryButtons(QBoxLayout* row)
{
    // Made in the order they appear, so the tab order runs Color, Edit, File.
    ColorButton = new QPushButton(QStringLiteral("&Color"), this);
    EditButton = new QPushButton(QStringLiteral("&Edit"), this);
    FileEB = new QToolButton(this);
    FileEB->setText(QStringLiteral("File"));
    FileEB->setPopupMode(QToolButton::InstantPopup);
    FilePU = new QMenu(this);
    Open1 = FilePU->addAction(QStringLiteral("&Open"));
    SaveAs1 = FilePU->addAction(m_setup.saveAsCaption);
    FileEB->setMenu(FilePU);
    row->addWidget(ColorButton);
    row->addWidget(EditButton);
    row->addWidget(FileEB);
    connect(ColorButton, &QPushButton::clicked, this, [this] { ColorButtonClick(); });
    connect(EditButton, &QPushButton::clicked, this, [this] { EditButtonClick(); });
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
}

template <class Lib>
void LibraryPicker<Lib>::addGrid(QVBoxLayout* layout)
{
    Grid = new LibraryGrid(m_setup.cellSize, m_setup.itemCount, this);
    // The grid has no picker type, so its callback forwards to the virtual drawCell.
    Grid->drawCell = [this](platform::Canvas& c, const platform::Rect& r, int n) { drawCell(c, r, n); };
    layout->addWidget(Grid, 1);
    connect(Grid, &LibraryGrid::cellSelected, this, [this](int n) { select(n); });
    connect(Grid, &LibraryGrid::resized, this, [this] { FormResize(); });
    connect(Grid, &LibraryGrid::hovered, this, [this](int n) {
        // m_panel is made later, by addButtonRow, so a hover before then shows nothing.
        if (m_panel)
            m_panel->setText(QString::asprintf("%d", n));
    });
}

template <class Lib>
QPushButton* LibraryPicker<Lib>::addButtonRow(QVBoxLayout* layout, const QString& okCaption, bool helpFirst)
{
    auto* row = new QHBoxLayout;
    // Help is made before OK when it comes first, or after Cancel otherwise, so its tab position
    // matches its place in the row.
    if (helpFirst)
        HelpButton = new QPushButton(QStringLiteral("&Help"), this);
    auto* ok = new QPushButton(okCaption, this);
    ok->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    if (!helpFirst)
        HelpButton = new QPushButton(QStringLiteral("&Help"), this);
    IndexButton = new QPushButton(QStringLiteral("Create &Printable Index"), this);
    m_panel = new QLabel(this);
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Sunken);
    m_panel->setMinimumWidth(40);
    if (helpFirst)
        row->addWidget(HelpButton);
    row->addWidget(ok);
    row->addWidget(CancelButton);
    if (!helpFirst)
        row->addWidget(HelpButton);
    row->addWidget(IndexButton);
    row->addStretch();
    row->addWidget(m_panel);
    layout->addLayout(row);
    // The help context is captured by value, so the lambda does not depend on m_setup later.
    connect(HelpButton, &QPushButton::clicked, this, [help = m_setup.helpContext] { ShowLibraryHelp(help); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(IndexButton, &QPushButton::clicked, this, [this] { IndexButtonClick(); });
    return ok;
}

template <class Lib>
void LibraryPicker<Lib>::openLibrary(const QString& file)
{
    // The old file is closed before the name changes, and the cache is rebuilt before
    // showSelection and the repaint read it.
    m_lib.Close();
    m_libraryFile = file;
    m_lib.Open(file);
    setWindowTitle(m_setup.titlePrefix + file);
    readRecords();
    showSelection();
    Grid->viewport()->update();
}

template <class Lib>
void LibraryPicker<Lib>::readRecords()
{
    // There is one slot per number from 0 to itemCount, all default records at first, so record()
    // has an entry for every grid cell even when the library is closed or short.
    m_records.assign(size_t(m_setup.itemCount) + 1, typename Lib::Record());
    if (!m_lib.isOpen())
        return;
    // For example, with itemCount 100 and a library of 40 records, numbers 0 to 39 are read and 40
    // to 100 keep default records; a record whose Get fails also stays default.
    const int last = std::min(m_setup.itemCount, m_lib.count() - 1);
    for (int n = 0; n <= last; ++n)
        if (m_lib.Get(n))
            m_records[size_t(n)] = m_lib.rec();
}

template <class Lib>
const typename Lib::Record* LibraryPicker<Lib>::record(int n) const
{
    // A number in range always gets a record, possibly a default one; null only means out of
    // range.
    return n >= 0 && size_t(n) < m_records.size() ? &m_records[size_t(n)] : nullptr;
}

template <class Lib>
void LibraryPicker<Lib>::select(int n)
{
    // The grid reports 0 for a cell past the last item, and this check ignores it.
    if (n < 1 || n > m_setup.itemCount)
        return;
    m_number = n;
    Grid->setCurrent(n);
    showSelection();
}

template <class Lib>
void LibraryPicker<Lib>::setColor(platform::ColorRef c)
{
    m_color = c;
    showSelection();
}

template <class Lib>
void LibraryPicker<Lib>::FormResize()
{
    // Each cell takes one more pixel for its grid line. With cellSize 40 and a 400-pixel viewport
    // that gives 400 / 41 = 9 columns, and one is dropped while the dialog is narrower than 9 * 40
    // + 10 = 370.
    const int pitch = m_setup.cellSize + 1;
    int columns = Grid->viewport()->width() / pitch;
    if (width() < columns * m_setup.cellSize + 10)
        --columns;
    Grid->setColumns(columns);
}

template <class Lib>
void LibraryPicker<Lib>::resizeEvent(QResizeEvent* event)
{
    // The base class runs first so the viewport has its new size before the columns are fitted.
    QDialog::resizeEvent(event);
    FormResize();
}

template <class Lib>
void LibraryPicker<Lib>::ColorButtonClick()
{
    // Works on a copy, so a cancelled colour dialog leaves m_color untouched.
    platform::ColorRef c = m_color;
    if (ChooseLibraryColor(c, this))
        setColor(c);
}

template <class Lib>
void LibraryPicker<Lib>::EditButtonClick()
{
    // The editor writes the library itself; it is read again afterwards.
    m_lib.Close();
    m_setup.edit(m_number, m_libraryFile);
    openLibrary(m_libraryFile);
}

template <class Lib>
void LibraryPicker<Lib>::Open1Click()
{
    platform::FileDialogRequest req;
    req.title = m_setup.openTitle;
    req.defaultExtension = m_setup.extension;
    req.filter = m_setup.filter;
    req.mustExist = true;
    const auto name = platform::prompter().openFileName(req);
    if (!name)
        return;
    // An empty missingFileText skips this check and leaves the existence check to the file dialog.
    if (!m_setup.missingFileText.isEmpty() && !QFileInfo::exists(*name)) {
        platform::prompter().warning(m_setup.missingFileText.arg(*name));
        return;
    }
    openLibrary(*name);
}

template <class Lib>
void LibraryPicker<Lib>::SaveAs1Click()
{
    platform::FileDialogRequest req;
    req.title = m_setup.saveTitle;
    req.defaultExtension = m_setup.extension;
    req.filter = m_setup.filter;
    req.mustExist = false;
    req.overwritePrompt = true;
    const auto name = platform::prompter().saveFileName(req);
    if (!name)
        return;
    // Copying the open library onto itself would gain nothing and could only
    // lose it.
    if (sameFile(*name, m_libraryFile))
        return;
    // The library is closed before the copy. On failure the old file is reopened so the picker is
    // not left without a library; on success the copy becomes the open library.
    m_lib.Close();
    int result = kit::CopyOk;
    kit::CopyFileTo(m_libraryFile, *name, result);
    if (result != kit::CopyOk) {
        // The first arg fills %1 and %2 with the two names, the second fills %3 with the error
        // code.
        platform::prompter().error(m_setup.copyFailedText.arg(m_libraryFile, *name).arg(result));
        openLibrary(m_libraryFile);
        return;
    }
    openLibrary(*name);
}

template <class Lib>
void LibraryPicker<Lib>::IndexButtonClick()
{
    m_setup.showIndex();
}

// The member templates are defined only here, so both library types must be instantiated here for
// the pickers to link.
template class LibraryPicker<TPatternLib>;
template class LibraryPicker<TSymbolLib>;

}  // namespace gfx
