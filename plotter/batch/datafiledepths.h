#pragma once
// The top and bottom depth of a log data file: the first two words of its
// SETUP line, as the batch list and kernav-compile take them.

#include <QString>
#include <QStringList>

namespace plot {

struct DataFileDepths {
    float topDepth = 0.0f;
    float bottomDepth = -100.0f;
    // "Invalid top depth [..] in data file." and the like (the default
    // stays), and the line number of a SETUP line whose TAB field holds a
    // value with a blank in it, as the data editor's load reports it.
    QStringList warnings;
};

// Throws base::IoError with "I/0 Error <code>: Unable to open the data file
// [<path>]." when the file cannot be opened.
DataFileDepths ReadDataFileDepths(const QString& fileName);

}  // namespace plot
