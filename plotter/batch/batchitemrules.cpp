/*
 * Runs the batch item editor's checks on one item and returns the first that fails, with the field
 * to point at and its message, or nothing when the item may be kept. Only one problem is ever
 * reported, so an item with a missing data file and bad depths shows only the data file.
 */
#include "plotter/batch/batchitemrules.h"

#include "plotter/batch/tbatchobj.h"
#include "plotter/datafile/dialogrules.h"

#include <QFileInfo>

namespace plot {

std::optional<BatchItemProblem> checkBatchItem(const TBatchObj& item, bool saveChecked)
{
    // A scale problem carries an empty message and is tested first, before the plot length check
    // below, which also uses the scale.
    if (scaleProblem(item.scale))
        return BatchItemProblem{BatchItemField::Scale, QString()};
    if (item.dataFile.isEmpty() || !QFileInfo(item.dataFile).isFile())
        return BatchItemProblem{BatchItemField::DataFile,
                                QStringLiteral("The data file [%1] doesn't exist.").arg(item.dataFile)};
    if (item.formatFile.isEmpty() || !QFileInfo(item.formatFile).isFile())
        return BatchItemProblem{BatchItemField::FormatFile,
                                QStringLiteral("The format file [%1] doesn't exist.").arg(item.formatFile)};
    // A true result from checkDepths is the problem: a top below the bottom, while equal depths
    // pass.
    if (checkDepths(item.topDepth, item.bottomDepth))
        return BatchItemProblem{BatchItemField::Depths,
                                QStringLiteral("The Top depth must be greater than the bottom depth.")};
    if (auto tooLong = plotLengthProblem(item.topDepth, item.bottomDepth, item.scale))
        return BatchItemProblem{BatchItemField::Scale, *tooLong};
    if (!item.print && !saveChecked)
        return BatchItemProblem{BatchItemField::Outputs,
                                QStringLiteral("No output has been selected. Nothing will be printed or saved.")};
    return std::nullopt;
}

}  // namespace plot
