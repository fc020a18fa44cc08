/*
 * Turns the design state into a format file and writes it, then writes the JPEG preview.
 * designFileOf converts the header extents to inch heights and each entity box back to its record.
 * Text entities get the line height measured in their own font on a 1 x 1 offscreen image at the
 * screen resolution. EncodeDesignState and SaveDesign both encode that file. SaveDesign refuses
 * clashing names first and keeps the prompter busy while encoding and writing. It marks the design
 * saved only after the file is written, and writes the preview last, so a failed preview becomes a
 * warning, not an exception.
 */
#include "designer/storage/designsaver.h"

#include "designer/design/boxunits.h"
#include "designer/design/designstate.h"
#include "designer/design/entityrecords.h"
#include "designer/design/headerextents.h"
#include "designer/paint/designprinting.h"
#include "designer/paint/rotatedtext.h"
#include "base/error.h"
#include "designfile/designformat.h"
#include "designfile/entityviews.h"
#include "kit/fileutil.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"
#include "platform/savefile.h"

#include <QImage>

namespace designer {

namespace {

// The line height of a text entity's text in its font on the screen, the
// measure the text anchor is written with.
class ScreenTextMeasure {
public:
    // The image only gives the canvas a device to measure on; no pixels are drawn.
    explicit ScreenTextMeasure(int ppi) : m_image(1, 1, QImage::Format_RGB32), m_canvas(&m_image), m_ppi(ppi)
    {
        // Measuring at the screen ppi matches the resolution the boxes are held in.
        m_canvas.setResolution(ppi, ppi);
    }
    int height(const TWDComp& box)
    {
        // Each text entity carries its own font, so the font is set again for every box.
        m_canvas.setFont(TextEntityFont(box, m_ppi));
        return m_canvas.textExtent(designfile::TextView(box.record).text()).cy;
    }

private:
    QImage m_image;
    platform::PainterCanvas m_canvas;
    int m_ppi;
};

designfile::DesignFile designFileOf(const DesignState& state, int& emptyPictures)
{
    designfile::DesignFile file;
    // The header extents are screen pixels; the file holds the heights in inches, converted with
    // the screen ppi.
    const HeaderExtents e = GetHeaderExtents(state);
    file.header.header1Height = PixelsToInches(e.header1Bottom, state.ScreenPpi);
    file.header.header2Height = PixelsToInches(e.header2Bottom, state.ScreenPpi);
    ScreenTextMeasure measure(state.ScreenPpi);
    file.entities.reserve(state.EntityList.size());
    for (const auto& box : state.EntityList) {
        // Only static and edit texts are measured; every other kind gets 0.
        const bool text = box->kind() == designfile::ekStaticText || box->kind() == designfile::ekEditText;
        file.entities.push_back(RecordOfBox(*box, state.ScreenPpi, text ? measure.height(*box) : 0));
        // A header picture without bytes is still written through RecordOfBox; it is only counted
        // here.
        if (box->kind() == designfile::ekHeaderPicture && box->record.picture.isEmpty())
            ++emptyPictures;
    }
    return file;
}

}  // namespace

QByteArray EncodeDesignState(const DesignState& state)
{
    // The count of empty pictures is not used here, so no message is shown for them.
    int empty = 0;
    return designfile::encodeDesign(designFileOf(state, empty));
}

std::optional<QString> DesignSaveClash(const QString& path, const QStringList& inputs)
{
    const QString preview = DesignPreviewPath(path);
    // The preview takes the path with ".jpg" as its extension, so a path that already ends in
    // ".jpg" names the same file.
    if (kit::SameFile(preview, path))
        return QStringLiteral("The design cannot be saved as %1: its JPEG preview has that same name and would be "
                              "written over it. Choose a name with another extension, such as \".wdf\".")
            .arg(path);
    // The first input file that the preview would overwrite decides the message.
    for (const QString& in : inputs)
        if (kit::SameFile(preview, in))
            return QStringLiteral("The design cannot be saved as %1: its JPEG preview %2 would be written over %3, "
                                  "which the design was made from. Choose another name.")
                .arg(path, preview, in);
    return std::nullopt;
}

SaveReport SaveDesign(const QString& path, DesignState& state)
{
    // The check comes before the busy state and before any encoding, so a refused name leaves
    // everything as it was.
    if (const std::optional<QString> clash = DesignSaveClash(path))
        throw base::Error(*clash);
    SaveReport report;
    platform::prompter().setBusy(true);
    try {
        // emptyPictures is filled while encoding, so the error boxes show, one per picture, before
        // the file is written.
        const QByteArray bytes = designfile::encodeDesign(designFileOf(state, report.emptyPictures));
        for (int i = 0; i < report.emptyPictures; ++i)
            platform::prompter().error(
                QStringLiteral("Unable to save the Header Picture. Invalid BMP format or out of resources."));
        platform::saveFile(path, bytes, QStringLiteral("the format file"));
    } catch (...) {
        platform::prompter().setBusy(false);
        throw;
    }
    // The design counts as saved only once saveFile has returned.
    state.DesignSaved = true;
    // The preview comes after the design, so that its failure never costs
    // the design.
    try {
        WriteDesignPreview(path, state);
    } catch (const base::Error& e) {
        report.previewProblem = QStringLiteral("The design was saved, but its preview %1 could not be written: %2")
                                    .arg(DesignPreviewPath(path), e.message());
    }
    // The busy state ends before the preview warning box opens.
    platform::prompter().setBusy(false);
    if (!report.previewProblem.isEmpty())
        platform::prompter().warning(report.previewProblem);
    return report;
}

}  // namespace designer
