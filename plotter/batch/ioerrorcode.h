#pragma once
// The run-time library's error numbers (base::IoError) for a file that could
// not be opened, as the batch messages quote them.

#include <QString>

namespace plot {

// 2 when the file is missing, 3 when its folder is, 5 otherwise.
int openErrorCode(const QString& fileName);

}  // namespace plot
