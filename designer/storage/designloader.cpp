#include "designer/storage/designloader.h"

#include "designer/design/designstate.h"
#include "designer/design/entityrecords.h"
#include "base/error.h"
#include "designfile/designformat.h"
#include "designfile/entityviews.h"
#include "kit/status.h"
#include "platform/codecs/bmpio.h"
#include "platform/prompter.h"
#include "platform/codecs/wmfplayer.h"

#include <QStringList>

#include <vector>

namespace designer {

namespace {

QString recordError(int i, const QString& why = QString())
{
    QString text = QStringLiteral("Error on rec ") + QString::number(i);
    if (!why.isEmpty())
        text += QStringLiteral(": ") + why;
    return text;
}

// Why a picture cannot join the design; empty when it can.
QString pictureProblem(const designfile::TDesignEntity& e)
{
    if (!e.picture.isEmpty()) {
        // A picture that would not draw stops here, before it is saved again unseen.
        try {
            const std::uint8_t form = designfile::PictureView(e).form();
            if (form == 0)
                platform::decodeBmp(e.picture);
            else if (form == 1)
                platform::readMetafileInfo(e.picture);
        } catch (const base::Error& err) {
            return err.message();
        }
    }
    return QString();
}

}  // namespace

LoadReport LoadDesignEntities(const QString& path, DesignState& state)
{
    const designfile::DesignReadResult read = designfile::readDesignFilePartial(path);
    state.ClearDesign();
    state.EntityCounter.Clear();

    LoadReport report;
    const designfile::TDesignHeader& header = read.design.header;
    if (read.damage == designfile::DesignDamage::HeaderShort)
        report.problem = QStringLiteral("Error in the design header: the file ends after %1 bytes.").arg(read.dataSize);
    kit::WriteStatusLine(QStringLiteral("Loading ") + QString::number(header.count) + QStringLiteral(" entities."));
    if (header.count < 0)
        report.problem = QStringLiteral("Error in the design header: the entity count %1 is negative.").arg(header.count);

    // The whole records, then the one where the file stopped the reader.
    const std::vector<designfile::TDesignEntity>& whole = read.design.entities;
    const int available = int(whole.size()) + (read.cutShort ? 1 : 0);
    // Each limit that the file goes beyond, named once, in the order met.
    QStringList limitsPassed;
    for (int i = 1; report.problem.isEmpty() && i <= available; ++i) {
        if (i > TEntityCnt::MaxEntities) {
            report.problem = recordError(i, QStringLiteral("a design holds at most %1 entities; the file says %2.")
                                                .arg(TEntityCnt::MaxEntities)
                                                .arg(header.count));
            break;
        }
        const bool cut = i > int(whole.size());
        const designfile::TDesignEntity& e = cut ? *read.cutShort : whole[std::size_t(i - 1)];
        const designfile::EntityKindInfo* info = designfile::entityKindInfo(e.kind());
        if (cut && read.damage == designfile::DesignDamage::RecordShort) {
            // The bytes that arrived still make an entity; nothing follows it.
            report.problem = recordError(i);
        } else if (info && info->areaOffset >= 0 && e.area() > designfile::daFooter) {
            report.problem = recordError(i, QStringLiteral("its page area %1 is not one of 0 to 3.").arg(e.area()));
            break;
        } else if (e.kind() == designfile::ekHeaderPicture) {
            const QString why =
                cut ? QStringLiteral("its picture of %1 bytes runs past the end of the file.").arg(designfile::PictureView(e).byteCount())
                    : pictureProblem(e);
            if (!why.isEmpty()) {
                report.problem = recordError(i, why);
                break;
            }
        }
        if (info)
            kit::WriteStatusLine(QString::number(i) + QString::fromLatin1(info->statusText));
        // Every box on the page counts, also one beyond its column limit
        // and one of a kind without a category: otherwise later additions
        // would take the design past the 1000 entities the next load takes.
        const designfile::TEntityCategory category = info ? info->category : designfile::ecOther;
        const TEntityCnt::AddResult added = state.EntityCounter.AddLoaded(category);
        if (added != TEntityCnt::AddResult::Counted) {
            ++report.overLimit;
            const QString limit = TEntityCnt::LimitMessage(added, category);
            if (!limitsPassed.contains(limit))
                limitsPassed << limit;
        }
        state.EntityList.push_back(BoxOfRecord(e, state.ScreenPpi));
    }
    report.loaded = state.EntityCount();
    kit::HideStatus();
    // One message for the whole load rather than one per entity: a file can
    // hold hundreds of entities beyond a limit, and a box for each would have
    // to be answered hundreds of times before the design shows. The message
    // still names every limit passed and how many entities went beyond them.
    if (report.overLimit > 0)
        platform::prompter().warning(limitsPassed.join(QLatin1Char('\r')) + QLatin1Char('\r')
                                     + QStringLiteral("Entities loaded beyond these limits: %1.").arg(report.overLimit));
    if (!report.problem.isEmpty())
        platform::prompter().error(report.problem);
    return report;
}

}  // namespace designer
