#pragma once
// Lines of a text printed on a page of fixed width: a line too wide is cut
// at a separator and the rest printed on the following line.

#include <QString>
#include <QStringList>
#include <functional>

namespace plot {

// The printed lines of lines. A line wider than the page (fits says false)
// is cut before its last TAB, blank, ",", ".", ":" or ";"; a cut at one of
// the four marks moves one character right, keeping the mark on the line,
// unless the mark is one of the line's last two characters. The cut-off
// part goes in front of what is carried over to the next printed line, and
// the cutting repeats until the line fits or no cut after the first
// character is left (the line is then printed as it is).
QStringList printWrappedLines(const QStringList& lines, const std::function<bool(const QString&)>& fits);

}  // namespace plot
