#pragma once
// Reading the format file for a compile: every item whose drawing does not
// depend on the data (header texts, lines, rectangles, pictures, symbols and
// patterns, scale bars, body lines, column frames and grids) is written into
// the compiled log at once, in format-file order; the entities that data
// blocks feed are kept in the compile's per-kind lists.

namespace designfile {
class TDesignEntity;
}

namespace plot {

struct CompileState;

// Reads the settings' format file. Returns false, with error code 12 and a
// detail naming the damage, when the file cannot be read or ends before its
// last record; nothing has been written then.
bool ReadDesignForCompile(CompileState& s);

// Resets the pen and writes the column's outline over the whole plot range.
void ColumnBox(CompileState& s, const designfile::TDesignEntity& e);

}  // namespace plot
