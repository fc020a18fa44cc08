/*
 * Specializes the library picker for symbol libraries. pickerSetup supplies 325 items in 34-pixel
 * cells, the default library, the file texts and the hooks to the symbol editor and the symbol
 * index. The constructor places the number, the library buttons and a 40 x 40 preview above the
 * grid, with an OK row below. showSelection draws the preview in the chosen colour and drawCell
 * draws grid cells with colour 0, both through drawSymbolRecord. runSymbolDialog serves the three
 * public entry points, which differ in what they preset and return.
 */
#include "graphics/ui/tsymboldialog.h"

#include "graphics/drawlibrary.h"
#include "graphics/libraryindex.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/tsymboleditorform.h"
#include "kit/numbertext.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace gfx {

namespace {
constexpr int PreviewSize = 40;

gfx::LibraryPicker<gfx::TSymbolLib>::Setup pickerSetup()
{
    gfx::LibraryPicker<gfx::TSymbolLib>::Setup s;
    s.itemCount = TSymbolDialog::SymbolCount;
    s.cellSize = TSymbolDialog::CellSize;
    s.defaultLibrary = gfx::DefaultSymbolLibrary();
    s.titlePrefix = QStringLiteral("Select Symbol - ");
    s.saveAsCaption = QStringLiteral("&Save As");
    s.openTitle = QStringLiteral("Open a Symbol File");
    s.saveTitle = QStringLiteral("Save the Symbol File As");
    s.extension = QStringLiteral("sym");
    s.filter = QStringLiteral("Symbol File (*.sym)|*.sym|All Files (*.*)|*.*");
    s.copyFailedText = QStringLiteral("Unable to copy the symbol file [%1] to [%2] (error %3).");
    s.helpContext = 141;
    // The picker reaches the editor and the index only through these callbacks, passing the
    // current number and library file.
    s.edit = [](int n, const QString& file) { gfx::ShowSymbolEditor(n, file); };
    s.showIndex = [] { gfx::ShowSymbolIndex(); };
    return s;
}
}  // namespace

TSymbolDialog::TSymbolDialog(QWidget* parent) : LibraryPicker(pickerSetup(), parent)
{
    resize(687, 379);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    upper->addWidget(new QLabel(QStringLiteral("Symbol #"), this));
    SymbolNumber = new QLabel(this);
    SymbolNumber->setMinimumWidth(30);
    upper->addWidget(SymbolNumber);
    addLibraryButtons(upper);
    upper->addStretch();
    PreviewImage = new QLabel(this);
    PreviewImage->setFixedSize(PreviewSize, PreviewSize);
    upper->addWidget(PreviewImage);
    layout->addLayout(upper);
    addGrid(layout);
    OkBTN = addButtonRow(layout, QStringLiteral("&OK"), false);
    Panel1 = hoverPanel();
    connect(OkBTN, &QPushButton::clicked, this, &QDialog::accept);
    FormResize();
}

void TSymbolDialog::showSelection()
{
    // The number is shown with separators.
    SymbolNumber->setText(kit::IntToStrSep(symbol()));
    QImage img(PreviewSize, PreviewSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    // When record gives nothing for the number, the preview stays a blank white square.
    if (const gfx::TSymbolRec* rec = record(symbol())) {
        platform::PainterCanvas canvas(&img);
        gfx::drawSymbolRecord(canvas, *rec, color(), {0, 0, PreviewSize, PreviewSize}, 20);
    }
    PreviewImage->setPixmap(QPixmap::fromImage(img));
}

void TSymbolDialog::drawCell(platform::Canvas& c, const platform::Rect& r, int number)
{
    // Cells are drawn with colour 0 whatever colour is picked; a number without a record leaves
    // its cell as the grid drew it.
    if (const gfx::TSymbolRec* rec = record(number))
        gfx::drawSymbolRecord(c, *rec, 0, r, 20);
}

namespace {
// One message for any exception while the dialog is built or run.
const QString UnableText = QStringLiteral("Unable to create or display the Symbol dialog.");

bool runSymbolDialog(QString& libraryFile, int* symbol, platform::ColorRef* color, bool showColor)
{
    try {
        TSymbolDialog dlg;
        // SelectSymbolLibrary passes true, so only SelectSymbol and PickSymbol can hide the colour
        // button.
        dlg.ColorButton->setVisible(showColor);
        // A missing file falls back to the default library; the library is opened before the
        // number is set, so setSymbol selects within it.
        dlg.openLibrary(QFileInfo::exists(libraryFile) ? libraryFile : DefaultSymbolLibrary());
        if (color)
            dlg.setColor(*color);
        if (symbol)
            dlg.setSymbol(*symbol);
        // On cancel nothing passed in is changed, not even the library file.
        if (ExecLibraryDialog(dlg) != QDialog::Accepted)
            return false;
        // This may differ from the file passed in when the user switched libraries in the dialog.
        libraryFile = dlg.libraryFile();
        if (symbol)
            *symbol = dlg.symbol();
        if (color)
            *color = dlg.color();
        return true;
    } catch (const std::exception&) {
        platform::prompter().warning(UnableText);
        return false;
    }
}
}  // namespace

bool SelectSymbolLibrary(QString& libraryFile)
{
    return runSymbolDialog(libraryFile, nullptr, nullptr, true);
}

bool SelectSymbol(QString& libraryFile, int& symbol, platform::ColorRef& color, bool showColor)
{
    return runSymbolDialog(libraryFile, &symbol, &color, showColor);
}

bool PickSymbol(int& symbol, platform::ColorRef& color, bool showColor)
{
    // The file is local here, so a library switched in the dialog is not returned to the caller.
    QString file = DefaultSymbolLibrary();
    return runSymbolDialog(file, &symbol, &color, showColor);
}

}  // namespace gfx
