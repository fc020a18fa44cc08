#pragma once
// The checks of the batch item editor's OK, in the order the user meets
// them. The depth rule is the depth dialog's (plot::checkDepths): the top
// may not lie below the bottom; equal depths are accepted by both.

#include <QString>
#include <optional>

namespace plot {

struct TBatchObj;

enum class BatchItemField { Scale, DataFile, FormatFile, Depths, Outputs };

struct BatchItemProblem {
    BatchItemField field;
    QString message;  // empty for a scale not above 0: a beep says it
};

// saveChecked: "Save as KNV file" is ticked (the item's output path may
// still be empty then).
std::optional<BatchItemProblem> checkBatchItem(const TBatchObj& item, bool saveChecked);

}  // namespace plot
