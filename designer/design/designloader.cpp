/*
 * Loads a format file into a DesignState. The whole file is read, the design and its counters are
 * cleared, and the header gives the record count. Each fixed-size record is then copied, checked,
 * counted by category and turned into a pixel box appended to EntityList. The first problem ends
 * the loop and is shown once as an error after the status line is hidden; entities read before it
 * stay in the design.
 */
#include "designer/design/designloader.h"

#include "designer/design/designstate.h"
#include "designer/design/entityrecords.h"
#include "base/byteio.h"
#include "base/error.h"
#include "designfile/designformat.h"
#include "kit/fileutil.h"
#include "kit/status.h"
#include "platform/bmpio.h"
#include "platform/prompter.h"


#include <cstring>

namespace designer {

namespace {

namespace off = design::off;

QString recordError(int i, const QString& why = QString())
{
    QString text = QStringLiteral("Error on rec ") + QString::number(i);
    if (!why.isEmpty())
        text += QStringLiteral(": ") + why;
    return text;
}

// Why a whole record cannot join the design; empty when it can. Reads the
// picture bytes that follow a header picture.
QString takePicture(design::TDesignEntity& e, kit::ByteReader& r)
{
    const std::int32_t count = e.i32(off::picture::ByteCount);
    // The count is checked against the bytes left before any are taken, so a damaged length cannot
    // read past the data.
    if (count < 0 || count > r.remaining())
        return QStringLiteral("its picture of %1 bytes runs past the end of the file.").arg(count);
    e.picture = r.bytes(count);
    // A form 0 picture is decoded only to test it; the decoded result is dropped, and a decoding
    // error's message becomes the record's reason.
    if (count > 0 && e.u8(off::picture::Form) == 0) {
        try {
            platform::decodeBmp(e.picture);
        } catch (const kit::Error& err) {
            return err.message();
        }
    }
    return QString();
}

}  // namespace

LoadReport LoadDesignEntities(const QString& path, DesignState& state)
{
    // The file is read before anything is cleared, so a read that throws leaves the current design
    // as it was.
    const QByteArray data = kit::ReadWholeFile(path, QStringLiteral("the format file"));
    state.ClearDesign();
    state.EntityCounter.Clear();

    LoadReport report;
    kit::ByteReader r(data, path);
    design::TDesignHeader header;
    if (r.remaining() >= design::DesignHeaderSize)
        header = kit::readFields<design::TDesignHeader>(r);
    else
        report.problem = QStringLiteral("Error in the design header: the file ends after %1 bytes.").arg(r.remaining());
    kit::WriteStatusLine(QStringLiteral("Loading ") + QString::number(header.count) + QStringLiteral(" entities."));
    if (header.count < 0)
        report.problem = QStringLiteral("Error in the design header: the entity count %1 is negative.").arg(header.count);

    bool limitShown = false;
    // The loop runs only while no problem is recorded. Cases that break leave their record out,
    // while a short record is still appended before the condition ends the loop.
    for (int i = 1; report.problem.isEmpty() && i <= header.count; ++i) {
        if (i > TEntityCnt::MaxEntities) {
            report.problem = recordError(i, QStringLiteral("a design holds at most %1 entities; the file says %2.")
                                                .arg(TEntityCnt::MaxEntities)
                                                .arg(header.count));
            break;
        }
        design::TDesignEntity e;
        // When less than a full record remains, only those bytes are copied, and the rest of e
        // keeps its default bytes.
        const qsizetype got = std::min<qsizetype>(r.remaining(), design::EntityRecordSize);
        if (got > 0)
            std::memcpy(e.bytes().data(), r.raw(got), std::size_t(got));
        const design::EntityKindInfo* info = design::entityKindInfo(e.kind());
        if (got < design::EntityRecordSize) {
            // The bytes that arrived still make an entity; nothing follows it.
            report.problem = recordError(i);
        } else if (info && info->areaOffset >= 0 && e.u8(info->areaOffset) > design::daFooter) {
            report.problem = recordError(i, QStringLiteral("its page area %1 is not one of 0 to 3.").arg(e.u8(info->areaOffset)));
            break;
        } else if (e.kind() == design::ekHeaderPicture) {
            const QString why = takePicture(e, r);
            if (!why.isEmpty()) {
                report.problem = recordError(i, why);
                break;
            }
        }
        // A kind without info gets no status line and is not counted, yet it is still appended
        // below.
        if (info) {
            kit::WriteStatusLine(QString::number(i) + QString::fromLatin1(info->statusText));
            const TEntityCnt::AddResult added = state.EntityCounter.TryAdd(info->category);
            if (added != TEntityCnt::AddResult::Counted) {
                ++report.overLimit;
                // limitShown lets the warning appear for the first entity over a limit only, while
                // overLimit still counts every one of them.
                if (!limitShown)
                    platform::prompter().warning(TEntityCnt::LimitMessage(added, info->category));
                limitShown = true;
            }
        }
        state.EntityList.push_back(BoxOfRecord(e, state.ScreenPpi));
    }
    report.loaded = state.EntityCount();
    kit::HideStatus();
    if (!report.problem.isEmpty())
        platform::prompter().error(report.problem);
    return report;
}

}  // namespace designer
