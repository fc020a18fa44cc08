#pragma once
// A readable listing of a compiled log, one line per record, for checking
// compiled output against reviewed golden files. The format is stable:
//
//   <Name> field=value field=value ...
//
// - Names are the Knv record names; a code outside the tables prints as
//   "code=<n> length=<n> skipped".
// - Reals print in full: the shortest decimal text that reads back as the
//   same double ("0.1" is not printed for a six-byte real that is not 0.1).
// - Integers in decimal; colours as 0x00BBGGRR in 8 hex digits.
// - Texts in double quotes; '"' and '\' are escaped with '\', carriage
//   return as \r, other bytes outside 32..126 as \xNN.
// - Bodies are read with the sizes of the tables, as the replay reads
//   them; a length field that differs is shown as "(length field <n>)".
// - The string after a text block prints as its own KnvString line; a
//   picture line ends with the byte count and the SHA-1 of the bytes.
// - A damaged file ends the listing with "damaged at byte <n>: <reason>".

#include <QByteArray>
#include <QStringList>

namespace plot {

QStringList dumpKnv(const QByteArray& file);

}  // namespace plot
