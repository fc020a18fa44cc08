#pragma once
// The eight brush swatches of the fill bar and histogram dialogs, in the
// order solid, backward diagonal, forward diagonal, cross, diagonal cross,
// horizontal, vertical, clear, and the record's brush style codes.

namespace designer {

// The swatch 1..8 of a brush style code; 9 (no swatch) for a code outside 0..7.
int SwatchOfBrushStyle(int style);
// The brush style code of swatch 1..8, -1 for any other swatch.
int BrushStyleOfSwatch(int swatch);

}  // namespace designer
