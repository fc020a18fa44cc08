/*
 * Maps a 16-bit metafile record function number to a readable label, for listing or reporting
 * records. Each Function enumerator maps to its own name in upper case, in the same order as the
 * enum. Any other number falls back to hexadecimal text, so records with unknown or damaged
 * function words still get a label rather than an empty string.
 */
#include "platform/codecs/wmfrecords.h"

namespace platform::wmf {

// Takes a plain std::uint16_t rather than Function, so a function word read straight from the data
// can be passed without a cast. Values that match no enumerator reach the default branch instead
// of being rejected.
QString functionName(std::uint16_t function)
{
    // Each case returns at once, so no case falls through and exactly one string comes back for
    // any input.
    switch (function) {
    // Eof is zero, so a record whose function word is 0 is labelled "EOF" whatever its size or
    // parameters.
    case Eof: return QStringLiteral("EOF");
    case SaveDc: return QStringLiteral("SAVEDC");
    case RealizePalette: return QStringLiteral("REALIZEPALETTE");
    case SetPalEntries: return QStringLiteral("SETPALENTRIES");
    case CreatePalette: return QStringLiteral("CREATEPALETTE");
    case SetBkMode: return QStringLiteral("SETBKMODE");
    case SetMapMode: return QStringLiteral("SETMAPMODE");
    case SetRop2: return QStringLiteral("SETROP2");
    case SetRelAbs: return QStringLiteral("SETRELABS");
    case SetPolyFillMode: return QStringLiteral("SETPOLYFILLMODE");
    case SetStretchBltMode: return QStringLiteral("SETSTRETCHBLTMODE");
    case SetTextCharExtra: return QStringLiteral("SETTEXTCHAREXTRA");
    // RestoreDc and SaveDc are separate numbers, so a dump shows save and restore records under
    // distinct labels even though they work as a pair.
    case RestoreDc: return QStringLiteral("RESTOREDC");
    case InvertRegion: return QStringLiteral("INVERTREGION");
    case PaintRegion: return QStringLiteral("PAINTREGION");
    case SelectClipRegion: return QStringLiteral("SELECTCLIPREGION");
    case SelectObject: return QStringLiteral("SELECTOBJECT");
    case SetTextAlign: return QStringLiteral("SETTEXTALIGN");
    case ResizePalette: return QStringLiteral("RESIZEPALETTE");
    case DibCreatePatternBrush: return QStringLiteral("DIBCREATEPATTERNBRUSH");
    case SetLayout: return QStringLiteral("SETLAYOUT");
    case DeleteObject: return QStringLiteral("DELETEOBJECT");
    case CreatePatternBrush: return QStringLiteral("CREATEPATTERNBRUSH");
    case SetBkColor: return QStringLiteral("SETBKCOLOR");
    case SetTextColor: return QStringLiteral("SETTEXTCOLOR");
    case SetTextJustification: return QStringLiteral("SETTEXTJUSTIFICATION");
    case SetWindowOrg: return QStringLiteral("SETWINDOWORG");
    case SetWindowExt: return QStringLiteral("SETWINDOWEXT");
    case SetViewportOrg: return QStringLiteral("SETVIEWPORTORG");
    case SetViewportExt: return QStringLiteral("SETVIEWPORTEXT");
    case OffsetWindowOrg: return QStringLiteral("OFFSETWINDOWORG");
    case OffsetViewportOrg: return QStringLiteral("OFFSETVIEWPORTORG");
    case LineTo: return QStringLiteral("LINETO");
    case MoveTo: return QStringLiteral("MOVETO");
    case OffsetClipRgn: return QStringLiteral("OFFSETCLIPRGN");
    case FillRegion: return QStringLiteral("FILLREGION");
    case SetMapperFlags: return QStringLiteral("SETMAPPERFLAGS");
    case SelectPalette: return QStringLiteral("SELECTPALETTE");
    case CreatePenIndirect: return QStringLiteral("CREATEPENINDIRECT");
    case CreateFontIndirect: return QStringLiteral("CREATEFONTINDIRECT");
    case CreateBrushIndirect: return QStringLiteral("CREATEBRUSHINDIRECT");
    case Polygon: return QStringLiteral("POLYGON");
    case Polyline: return QStringLiteral("POLYLINE");
    case ScaleWindowExt: return QStringLiteral("SCALEWINDOWEXT");
    case ScaleViewportExt: return QStringLiteral("SCALEVIEWPORTEXT");
    case ExcludeClipRect: return QStringLiteral("EXCLUDECLIPRECT");
    case IntersectClipRect: return QStringLiteral("INTERSECTCLIPRECT");
    case Ellipse: return QStringLiteral("ELLIPSE");
    case FloodFill: return QStringLiteral("FLOODFILL");
    case Rectangle: return QStringLiteral("RECTANGLE");
    case SetPixel: return QStringLiteral("SETPIXEL");
    case FrameRegion: return QStringLiteral("FRAMEREGION");
    case AnimatePalette: return QStringLiteral("ANIMATEPALETTE");
    case TextOut: return QStringLiteral("TEXTOUT");
    case PolyPolygon: return QStringLiteral("POLYPOLYGON");
    case ExtFloodFill: return QStringLiteral("EXTFLOODFILL");
    case RoundRect: return QStringLiteral("ROUNDRECT");
    case PatBlt: return QStringLiteral("PATBLT");
    case Escape: return QStringLiteral("ESCAPE");
    case CreateRegion: return QStringLiteral("CREATEREGION");
    case Arc: return QStringLiteral("ARC");
    case Pie: return QStringLiteral("PIE");
    case Chord: return QStringLiteral("CHORD");
    case BitBlt: return QStringLiteral("BITBLT");
    case DibBitBlt: return QStringLiteral("DIBBITBLT");
    case ExtTextOut: return QStringLiteral("EXTTEXTOUT");
    case StretchBlt: return QStringLiteral("STRETCHBLT");
    case DibStretchBlt: return QStringLiteral("DIBSTRETCHBLT");
    case SetDibToDev: return QStringLiteral("SETDIBTODEV");
    case StretchDib: return QStringLiteral("STRETCHDIB");
    // Pads to four lowercase hex digits with '0' fill, so 0x0001 becomes "0x0001" and 0x0ABC
    // becomes "0x0abc". Four digits cover the whole 16-bit range, so no label is ever wider than
    // six characters.
    default: return QStringLiteral("0x%1").arg(function, 4, 16, QLatin1Char('0'));
    }
}

}  // namespace platform::wmf
