// New entities, their names, the copy buffer, the entity list's lines and
// the stacking order, without a window.

#include "designer/design/designstate.h"
#include "designer/design/entitydefaults.h"
#include "designer/design/entitylisting.h"
#include "designer/design/entityorder.h"
#include "designer/design/tcopybuffer.h"
#include "designer/design/tdesigntool.h"
#include "designer/paint/headerpictureload.h"
#include "designfile/entityviews.h"
#include "platform/codecs/bmpio.h"
#include "platform/codecs/wmfwriter.h"
#include "platform/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using designer::TWDComp;

namespace {

// Builds a box named entity1 and lets SetNewEntityDefaults fill its rectangle and record from the
// tool, drop point, band end and area. Callers that omit the area get header page 1. The font and
// the trailing 16 are passed as they stand.
TWDComp newEntity(int tool, QPoint drop, QPoint bandEnd, int area = designfile::daHeader1)
{
    TWDComp box;
    box.name = QStringLiteral("entity1");
    designer::SetNewEntityDefaults(box, tool, designer::NewEntityPlace{drop, bandEnd, area}, designer::DesignFont(), 16);
    return box;
}

// Returns an owning pointer because DesignState::EntityList takes unique_ptrs. The kind defaults
// to lithology, so the record has a kind even when the test does not care which.
std::unique_ptr<TWDComp> named(const QString& name, int kind = designfile::ekLithology)
{
    auto b = std::make_unique<TWDComp>();
    b->name = name;
    b->record.setKind(kind);
    return b;
}

}  // namespace

// Header tools take their box from the drop point and the band's end; body tools ignore the band
// and the drop's y. For a line dragged from (50,60) to (90,40), the expected box spans x 48 to 92
// and y 38 to 62. A rectangle dragged backwards is normalised, so its top-left is the band end
// (40,30).
TEST(NewEntity, BoxesFromTheDropPointAndTheBand)
{
    const struct {
        const char* what;
        int tool;
        QPoint drop, end;
        // QRect's width and height, not x2 and y2.
        QRect box;  // x1, y1, width, height
    } cases[] = {
        {"line by a click: 20 right and down", dtHeaderLine, {50, 60}, {50, 60}, {48, 58, 24, 24}},
        {"line dragged up to the right", dtHeaderLine, {50, 60}, {90, 40}, {48, 38, 44, 24}},
        {"rectangle dragged backwards", dtHeaderRect, {100, 80}, {40, 30}, {40, 30, 60, 50}},
        {"rectangle by a click", dtHeaderRect, {100, 80}, {100, 80}, {100, 80, 20, 15}},
        {"symbol by a click", dtHeaderSymbol, {10, 10}, {10, 10}, {10, 10, 30, 30}},
        {"pattern dragged", dtHeaderPattern, {10, 10}, {50, 20}, {10, 10, 40, 10}},
        {"static text at the drop point", dtStaticText, {33, 44}, {33, 44}, {33, 44, 65, 16}},
        // Body columns start 4 below the body's top, whatever is scrolled into view.
        {"lithology", dtLithology, {120, 97}, {}, {120, 4, 65, 200}},
        {"scale bar", dtScaleBar, {120, 97}, {}, {120, 4, 20, 210}},
        {"fill bar", dtFillBar, {120, 97}, {}, {120, 4, 25, 200}},
        {"body line", dtBodyLine, {120, 97}, {}, {119, 4, 4, 200}},
        {"bitmap column", dtBitmapColumn, {120, 97}, {}, {120, 4, 50, 200}},
        {"well column", dtWellColumn, {120, 97}, {}, {120, 4, 50, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Body tools need the body area and header tools a header page, so the area is chosen from
        // the tool. The test then checks that it reaches the record unchanged.
        const int area = designer::IsBodyTool(c.tool) ? designfile::daBody : designfile::daHeader2;
        const TWDComp b = newEntity(c.tool, c.drop, c.end, area);
        EXPECT_EQ(b.rect(), c.box);
        EXPECT_EQ(b.kind(), designer::KindOfTool(c.tool));
        EXPECT_EQ(b.record.area(), area);
    }
    // Direction 1 is expected for a click and for a drag up to the left, and 0 for a drag up to
    // the right.
    EXPECT_EQ(designfile::HeaderLineView(newEntity(dtHeaderLine, {50, 60}, {50, 60}).record).direction(), 1);
    EXPECT_EQ(designfile::HeaderLineView(newEntity(dtHeaderLine, {50, 60}, {90, 40}).record).direction(), 0);
    EXPECT_EQ(designfile::HeaderLineView(newEntity(dtHeaderLine, {50, 60}, {10, 20}).record).direction(), 1);
}

// Each kind's record is filled with its own defaults at creation, before any dialog sees it.
TEST(NewEntity, RecordDefaultsOfTheKinds)
{
    const TWDComp text = newEntity(dtStaticText, {0, 0}, {0, 0});
    const designfile::TextView textView(text.record);
    EXPECT_EQ(textView.text(), "Static Text");
    EXPECT_EQ(textView.fontName(), "Courier New");
    EXPECT_EQ(textView.fontSize(), 10);
    EXPECT_EQ(designfile::TextView(newEntity(dtEditText, {0, 0}, {0, 0}).record).text(), "Default Listing");

    const TWDComp curve = newEntity(dtCurve, {10, 0}, {}, designfile::daBody);
    const designfile::CurveView curveView(curve.record);
    EXPECT_EQ(curveView.maximum(), 100);
    EXPECT_TRUE(curveView.linear());
    EXPECT_EQ(curveView.symbolSize(), 2);
    EXPECT_EQ(curveView.symbolColor(), 0xFF0000);
    EXPECT_EQ(curveView.valueGrid().minorDivisions, 10);
    EXPECT_EQ(curveView.valueGrid().minorPenStyle, 2);
    EXPECT_EQ(curveView.depthGrid().majorInterval, 50);
    // The curve's record carries the entity's name as well as the box.
    EXPECT_EQ(curve.record.name(), "entity1");

    const TWDComp hist = newEntity(dtHistogram, {10, 0}, {}, designfile::daBody);
    EXPECT_EQ(designfile::HistogramView(hist.record).fillColor(), 0x800000);
    EXPECT_EQ(designfile::HistogramView(hist.record).depthGrid().minorInterval, 10);

    // The scale bar's bar sits 2 pixels inside its right edge.
    const TWDComp bar = newEntity(dtScaleBar, {120, 0}, {}, designfile::daBody);
    const designfile::ScaleBarView scaleBarView(bar.record);
    // Dropped at x 120 with a box 20 wide, the right edge is 140, so the bar sits at 138.
    EXPECT_EQ(scaleBarView.barX(), 138);
    EXPECT_EQ(scaleBarView.labelOffset(), 15);
    EXPECT_EQ(scaleBarView.minorIncrement(), 20);

    // An area of 0 is passed here; only the record default is checked.
    EXPECT_EQ(designfile::WellColumnView(newEntity(dtWellColumn, {0, 0}, {}, 0).record).maxDiameter(), 12.0f);
    EXPECT_EQ(designfile::FillBarView(newEntity(dtFillBar, {0, 0}, {}, 0).record).color(), 0x000080);
    EXPECT_EQ(designfile::HeaderPatternView(newEntity(dtHeaderPattern, {0, 0}, {0, 0}).record).density(), 3.0f);
    EXPECT_TRUE(designfile::HeaderPatternView(newEntity(dtHeaderPattern, {0, 0}, {0, 0}).record).colorMode());
    EXPECT_EQ(designfile::HeaderSymbolView(newEntity(dtHeaderSymbol, {0, 0}, {0, 0}).record).symbol(), 1);
}

// NextEntityName starts from the given number and skips names already used by entities in the
// list. The match ignores case, as ENTITY3 blocks entity3. Starting at 2 walks past entity2 and
// ENTITY3 to entity4; starting at 1 finds entity1 free.
TEST(NewEntity, NamesSkipTheNamesOfLiveEntities)
{
    designer::DesignState state;
    EXPECT_EQ(designer::NextEntityName(state, 1), "entity1");
    state.EntityList.push_back(named("entity2"));
    state.EntityList.push_back(named("ENTITY3"));
    // Two entities: the next would be entity3, which is taken.
    EXPECT_EQ(designer::NextEntityName(state, 3), "entity4");
    EXPECT_EQ(designer::NextEntityName(state, 2), "entity4");
    EXPECT_EQ(designer::NextEntityName(state, 1), "entity1");
}

// The copied header rectangle spans (100,80) to (140,100), a 40 by 20 box. Pasting on header 1
// shifts it by 10 both ways and uses the new name. The first paste on header 2 keeps its place and
// its old name, and updates both the box's area and the record's area.
TEST(CopyBuffer, PastesBesideTheCopyOrOnTheOtherHeaderPage)
{
    TWDComp header = newEntity(dtHeaderRect, {100, 80}, {140, 100});
    header.name = "frame";
    designer::TCopyBuffer buffer;
    buffer.Copy(header);
    ASSERT_TRUE(buffer.full);

    // Header 1 shown: 10 right and down, a new name.
    TWDComp a = buffer.Paste(1, "entity7");
    EXPECT_EQ(a.rect(), QRect(110, 90, 40, 20));
    EXPECT_EQ(a.name, "entity7");
    EXPECT_EQ(a.area, designfile::daHeader1);
    // Header 2 shown: the same place on the other page, the same name.
    TWDComp b = buffer.Paste(2, "entity8");
    EXPECT_EQ(b.rect(), header.rect());
    EXPECT_EQ(b.name, "frame");
    EXPECT_EQ(b.area, designfile::daHeader2);
    EXPECT_EQ(b.record.area(), designfile::daHeader2);
    // Once on header 2, pasting there again offsets it.
    EXPECT_EQ(buffer.Paste(2, "entity9").rect(), QRect(110, 90, 40, 20));

    // A body column moves sideways only, and its record takes the new name.
    designer::TCopyBuffer body;
    // A body curve dropped at x 10 pastes at x 20, still at y 4 and still 65 by 200.
    body.Copy(newEntity(dtCurve, {10, 0}, {}, designfile::daBody));
    const TWDComp c = body.Paste(2, "entity2");
    EXPECT_EQ(c.rect(), QRect(20, 4, 65, 200));
    EXPECT_EQ(c.area, designfile::daBody);
    EXPECT_EQ(c.record.name(), "entity2");

    // A scale bar's bar stays where it was in its box.
    designer::TCopyBuffer scale;
    // The copied scale bar sits at x 100 with its bar at 118. Pasted at 110, the bar moves by the
    // same 10 to 128.
    scale.Copy(newEntity(dtScaleBar, {100, 0}, {}, designfile::daBody));
    const TWDComp d = scale.Paste(1, "entity3");
    EXPECT_EQ(d.x1, 110);
    EXPECT_EQ(designfile::ScaleBarView(d.record).barX(), 128);
}

// Copy takes the picture at the moment of the call: later edits to the source do not reach the
// paste. Copying a second entity replaces the buffer's picture without touching the first
// entity's.
TEST(CopyBuffer, HoldsAPictureOfItsOwn)
{
    TWDComp first = newEntity(dtHeaderPicture, {0, 0}, {0, 0});
    first.record.picture = "first";
    designer::TCopyBuffer buffer;
    buffer.Copy(first);
    first.record.picture = "changed";
    TWDComp second = first;
    second.record.picture = "second";
    EXPECT_EQ(buffer.Paste(1, "e").record.picture, "first");
    buffer.Copy(second);
    EXPECT_EQ(first.record.picture, "changed");
    EXPECT_EQ(buffer.Paste(1, "e").record.picture, "second");
}

// Each kind gets a label, for some kinds a name, and then four coordinates.
TEST(EntityListing, LinesOfTheKinds)
{
    TWDComp lith = newEntity(dtLithology, {10, 0}, {}, designfile::daBody);
    lith.name = "entity3";
    lith.x2 = 75;
    lith.y2 = 204;
    // Lithology lists its name and its stored box as it stands.
    EXPECT_EQ(designer::EntityListLine(lith), "Lithology: entity3,  10,4,75,204");

    TWDComp line = newEntity(dtHeaderLine, {}, {});
    line.x1 = 10, line.y1 = 20, line.x2 = 110, line.y2 = 44;
    // A header line stored as (10,20)-(110,44) lists as 12,22,108,42, two pixels in on every side,
    // the same two-pixel margin the box gets at creation.
    EXPECT_EQ(designer::EntityListLine(line), "Header Line: 12,22,108,42");

    TWDComp text = newEntity(dtStaticText, {5, 6}, {5, 6});
    // Static text lists its text rather than the entity name; x2 and y2 are 5+65 and 6+16 from the
    // default box.
    EXPECT_EQ(designer::EntityListLine(text), "Static Text: Static Text,  5,6,70,22");
    TWDComp bar = newEntity(dtScaleBar, {1, 0}, {}, designfile::daBody);
    EXPECT_EQ(designer::EntityListLine(bar), "Scalebar: 1,4,21,214");

    // EntityListText puts a fixed four-line header, including a blank line, before the given lines
    // and ends every line with a newline.
    const QByteArray file = designer::EntityListText({"Curve: a,  1,2,3,4"});
    EXPECT_EQ(file, "Kernavo Entity List\n-------------------\nEntity Type: Entity Name (optional), x1, y1, x2, y2\n\n"
                    "Curve: a,  1,2,3,4\n");
}

// Three bitmap columns, each counted as it is added, so removal can be checked against the
// counter.
TEST(EntityOrder, RemoveUncountsAndSendToBackReorders)
{
    designer::DesignState state;
    for (const char* n : {"a", "b", "c"}) {
        state.EntityList.push_back(named(n, designfile::ekBitmapColumn));
        ASSERT_TRUE(state.EntityCounter.Add(designfile::ecBitmapColumn));
    }
    // Sending index 2 to the back moves c to the front of the list and shifts a and b up by one.
    designer::SendEntityToBack(state, 2);
    EXPECT_EQ(state.EntityList[0]->name, "c");
    EXPECT_EQ(state.EntityList[1]->name, "a");
    designer::SendEntityToBack(state, 0);  // already at the bottom
    EXPECT_EQ(state.EntityList[0]->name, "c");

    // RemoveEntityAt hands back ownership of the removed entity and takes it off the counter's
    // per-category count and total. An index past the end returns null.
    const auto removed = designer::RemoveEntityAt(state, 1);
    EXPECT_EQ(removed->name, "a");
    EXPECT_EQ(state.EntityCount(), 2);
    EXPECT_EQ(state.EntityCounter.Count(designfile::ecBitmapColumn), 2);
    EXPECT_EQ(state.EntityCounter.Total(), 2);
    EXPECT_EQ(designer::RemoveEntityAt(state, 5), nullptr);
}

// Only files that decode into a picture of usable size become entities. Each failure leaves the
// picture empty and shows one message whose text depends on the cause.
TEST(HeaderPicture, UsablePicturesOnlyBecomeEntities)
{
    QTemporaryDir dir;
    QImage image(12, 7, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString bmp = dir.filePath("pic.BMP");
    // The upper-case extension still has to be read as a bitmap.
    platform::writeBmp(bmp, image, 24);

    platform::MetafileCanvas meta(platform::Size{40, 20}, 96);
    meta.rectangle(0, 0, 40, 20);
    const QString wmf = dir.filePath("pic.wmf");
    meta.writeFile(wmf);
    // 32 Mpx: the picture is kept at the largest size of its shape within 16 Mpx.
    platform::MetafileCanvas big(platform::Size{8000, 4000}, 96);
    big.rectangle(0, 0, 4000, 4000);
    const QString bigWmf = dir.filePath("big.wmf");
    // 8000 by 4000 is 32,000,000 pixels. The expected 5792 by 2896 keeps the 2:1 shape at
    // 16,773,632 pixels, just under 16 × 1024 × 1024.
    big.writeFile(bigWmf);
    // A zero-size metafile yields the conversion message rather than the bitmap one.
    platform::MetafileCanvas empty(platform::Size{0, 0}, 96);
    const QString emptyWmf = dir.filePath("empty.wmf");
    empty.writeFile(emptyWmf);

    const QString broken = dir.filePath("broken.bmp");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM not really a bitmap");
    }
    // A bitmap header that declares 100000 x 100000 pixels over a few bytes.
    const QString huge = dir.filePath("huge.bmp");
    {
        // A 54-byte header followed by 16 bytes of pixel data, far too few for the declared size.
        // put writes v little-endian across n bytes at offset at. The fields written are the file
        // size, the pixel-data offset, the 40-byte info header size, width, height, plane count
        // and bits per pixel.
        QByteArray h(54 + 16, '\0');
        auto put = [&h](int at, quint32 v, int n) {
            for (int i = 0; i < n; ++i)
                h[at + i] = char((v >> (8 * i)) & 0xFF);
        };
        h[0] = 'B';
        h[1] = 'M';
        put(2, quint32(h.size()), 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, 100000, 4);
        put(22, 100000, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(h);
    }

    const struct {
        QString file;
        bool made;
        QString message;
        QSize size;
    } cases[] = {
        {bmp, true, {}, {12, 7}},
        {wmf, true, {}, {40, 20}},
        {bigWmf, true, {}, {5792, 2896}},
        {emptyWmf, false, "Unable to convert this Window's metafile (wmf).", {}},
        {broken, false, "Invalid graphics format in " + broken + ".", {}},
        {huge, false, "Invalid graphics format in " + huge + ".", {}},
        {dir.filePath("missing.bmp"), false, "Invalid graphics format in " + dir.filePath("missing.bmp") + ".", {}},
        {dir.filePath("pic.png"), false, "Invalid graphics file.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        platform::ScriptedPrompter ui;
        platform::ScopedPrompter scope(ui);
        TWDComp box = newEntity(dtHeaderPicture, {5, 6}, {5, 6});
        // On success the box keeps its drop point, takes the picture's size, is stored as form 0,
        // and its picture decodes back as a bitmap of that size. On failure the record's picture
        // stays empty.
        EXPECT_EQ(designer::LoadHeaderPicture(c.file, box), c.made);
        if (c.made) {
            EXPECT_EQ(box.rect(), QRect(QPoint(5, 6), c.size));
            EXPECT_EQ(designfile::PictureView(box.record).form(), 0);
            EXPECT_EQ(platform::decodeBmp(box.record.picture).size(), c.size);
            EXPECT_TRUE(ui.messages().empty());
        } else {
            EXPECT_TRUE(box.record.picture.isEmpty());
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages().front().text, c.message);
        }
    }
}
