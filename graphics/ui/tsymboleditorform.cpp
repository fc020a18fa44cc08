/*
 * Specializes the stroke editor for symbols: editorSetup gives a 210 x 210 design template with a
 * marked centre and a 30 x 30 preview. plot_sym redraws that preview, drawing each stroke at a
 * tenth of its grid coordinates around the image centre. ShowSymbolEditor checks the file, loads
 * the symbol and runs the form modally.
 */
#include "graphics/ui/tsymboleditorform.h"

#include "graphics/drawlibrary.h"
#include "graphics/librarystrokes.h"
#include "graphics/ui/librarydialogsupport.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <exception>

namespace gfx {

namespace {
constexpr int PreviewSize = 30;

gfx::StrokeEditorForm<gfx::TSymbolLib>::Setup editorSetup()
{
    gfx::StrokeEditorForm<gfx::TSymbolLib>::Setup s;
    s.titlePrefix = QStringLiteral("Symbol #");
    s.gridCaption = QStringLiteral("Design Template");
    s.previewCaption = QStringLiteral("Symbol");
    s.gridSize = {210, 210};
    s.origin = {10, 10};  // the centre, marked with a cross
    s.markOrigin = true;
    s.previewSize = {PreviewSize, PreviewSize};
    s.previewAlignment = Qt::AlignTop;
    s.cancelCaption = QStringLiteral("&Cancel");
    s.helpContext = 142;
    s.importQuestion = QStringLiteral("Index number for symbol to be imported ...");
    return s;
}

int roundHalfEven(double v)
{
    return gfx::roundToPixel(v);
}
}  // namespace

TSymbolEditorForm::TSymbolEditorForm(QWidget* parent) : StrokeEditorForm(editorSetup(), parent)
{
    setFixedSize(284 + 40, 313 + 40);
    buildForm(nullptr);
    // The alias takes the base's PreviewImage once buildForm has run, and plot_sym draws through
    // it.
    SymbolPreviewImage = PreviewImage;
}

void TSymbolEditorForm::plot_sym()
{
    QImage& img = preview();
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(0, 0, PreviewSize - 1, PreviewSize - 1);
        for (const EditStroke& s : strokes()) {
            // The grid is centred on pixel 15 with y flipped: a stroke end at (50, 30) maps to (5
            // + 15, 15 - 3) = (20, 12).
            const int ax = roundHalfEven(s.x1 * 0.1) + 15, ay = 15 - roundHalfEven(s.y1 * 0.1);
            const int bx = roundHalfEven(s.x2 * 0.1) + 15, by = 15 - roundHalfEven(s.y2 * 0.1);
            if (ax == bx && ay == by)
                img.setPixelColor(ax, ay, Qt::black);
            else
                p.drawLine(ax, ay, bx, by);
        }
    }
    SymbolPreviewImage->setPixmap(QPixmap::fromImage(img));
}

void ShowSymbolEditor(int symbol, const QString& libraryFile)
{
    // An empty name means the default library; a missing file is reported and no form is created.
    const QString file = libraryFile.isEmpty() ? DefaultSymbolLibrary() : libraryFile;
    if (!QFileInfo::exists(file)) {
        platform::prompter().error(QStringLiteral("The symbol file [%1] does not exist.").arg(file));
        return;
    }
    try {
        TSymbolEditorForm form;
        // A failed load has already been reported, so it returns quietly.
        if (!form.load(file, symbol))
            return;
        ExecLibraryDialog(form);
    } catch (const std::exception& e) {
        platform::prompter().error(QString::fromUtf8(e.what()));
    }
}

}  // namespace gfx
