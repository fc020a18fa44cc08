#pragma once
// The lines of the entity list: each entity's kind, its name or text where
// it has one, and its rectangle in area pixels.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace designer {

class TWDComp;

// "Lithology: entity3,  10,4,75,204"; a header line shows the line's ends,
// 2 pixels in from its box.
QString EntityListLine(const TWDComp& box);

// The text file of a listing: a title, the column heads and the lines in
// the order given, in the system's code page.
QByteArray EntityListText(const QStringList& lines);

}  // namespace designer
