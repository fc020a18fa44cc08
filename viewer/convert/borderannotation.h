#pragma once
// Border annotation: a frame, ticks and coordinate labels on the chosen
// sides, dividers across the map, axis titles and an outer frame around a
// TSY drawing, with the options of the program-wide settings record.

#include <QString>
#include <optional>

namespace gfx {
class g_object;
}
namespace kit {
class TAppSettings;
}

namespace viewer {

// Writes the annotation through an open writer whose extents are those of
// the drawing to annotate. In automatic mode the chosen intervals are
// stored back into the settings, so the dialog shows them next time.
// Throws base::Error, before any tick is written, when an interval cannot
// step across the box (a drawing far from zero, a needlessly fine interval).
void WriteBorderAnnotation(gfx::g_object& writer, kit::TAppSettings& settings);

// Why the options cannot be used (a manual interval of zero or less would
// never end the tick loop); nothing when they are sound.
std::optional<QString> borderOptionsProblem(const kit::TAppSettings& settings);

// Adds the annotation to the drawing in place; false when the file is no
// drawing (the numbered error has been shown). Throws base::Error.
bool AnnotateGraphicFile(const QString& file, kit::TAppSettings& settings);

// Writes source with its annotation to target (source itself is allowed).
// The target is replaced only by the completed file: a failure leaves it
// whole and nothing beside it; false when source is no drawing.
bool AnnotateToFile(const QString& source, const QString& target, kit::TAppSettings& settings);

}  // namespace viewer
