// Where each kind keeps its fields, typed in from the format file's tables
// (offset, width, how it is stored) rather than taken from the code: the
// offsets in the code follow from the order of a kind's fields, so a field
// left out, put in the wrong place or given the wrong width moves every
// field after it, and this test says which.

#include "designfile/entitykind.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using namespace designfile;
using T = FieldType;

// One field as the format file's table gives it; the test turns each FieldInfo into this shape so
// both sides compare alike.
struct Row {
    const char* name;  // the field's name in the dump listing
    int offset;
    int width;
    FieldType type;
};

// Names are compared by their text through QByteArray, since two pointers to equal text need not
// be equal; EXPECT_EQ on vectors of Row needs this operator.
bool operator==(const Row& a, const Row& b)
{
    return QByteArray(a.name) == QByteArray(b.name) && a.offset == b.offset && a.width == b.width && a.type == b.type;
}

// Lets gtest print a Row in a failure message: name, offset, width, and the type as its integer.
void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.name << " at " << r.offset << " (" << r.width << " bytes, type " << int(r.type) << ")";
}

// The rows start at offset 25, after the 25 bytes every kind shares (kind byte at 0, then x1, y1,
// x2, y2 of six bytes each); the test puts those in front.
struct Kind {
    TEntityKind kind;
    std::vector<Row> rows;  // after the kind byte and the box
};

// Takes the left vector by value, so it returns a copy with b appended and leaves the named table
// unchanged.
std::vector<Row> operator+(std::vector<Row> a, const Row& b)
{
    a.push_back(b);
    return a;
}

// Built once on first call as function-local statics and returned by reference. Within a kind each
// offset is the previous offset plus its width, e.g. static text's font at 38 plus 33 puts size at
// 71.
const std::vector<Kind>& formatTables()
{
    static const std::vector<Row> staticText = {{"area", 25, 1, T::U8},
                                                {"anchorx", 26, 6, T::Real6},
                                                {"anchory", 32, 6, T::Real6},
                                                {"font", 38, 33, T::Text},
                                                {"size", 71, 2, T::I16},
                                                {"angle", 73, 2, T::I16},
                                                {"style", 75, 1, T::U8},
                                                {"text", 76, 64, T::Text}};
    // Edit text is static text plus a name at 140, which is the text's 76 plus its 64 bytes.
    static const std::vector<Row> editText = staticText + Row{"name", 140, 21, T::Text};
    // Curve and histogram share min, max and linear at 25, 31 and 37, but the histogram has no
    // filled byte, pen style or thickness, so its grids lie at 43 and 59 rather than 46 and 62.
    static const std::vector<Kind> kinds = {
        {ekStaticText, staticText},
        {ekEditText, editText},
        {ekHeaderLine,
         {{"area", 25, 1, T::U8},
          {"lx1", 26, 6, T::Real6},
          {"ly1", 32, 6, T::Real6},
          {"lx2", 38, 6, T::Real6},
          {"ly2", 44, 6, T::Real6},
          {"thickness", 50, 2, T::I16},
          {"color", 52, 4, T::Color},
          {"penstyle", 56, 1, T::U8},
          {"direction", 57, 1, T::U8}}},
        {ekHeaderRect,
         {{"area", 25, 1, T::U8}, {"thickness", 26, 2, T::I16}, {"penstyle", 28, 1, T::U8}, {"color", 29, 4, T::Color}}},
        {ekHeaderPicture,
         {{"area", 25, 1, T::U8}, {"count", 26, 4, T::I32}, {"form", 30, 1, T::U8}, {"handle", 31, 4, T::I32}}},
        {ekLithology, {{"name", 25, 21, T::Text}}},
        {ekDescription,
         {{"font", 25, 33, T::Text},
          {"size", 58, 2, T::I16},
          {"style", 60, 1, T::U8},
          {"name", 61, 21, T::Text},
          {"offset", 82, 1, T::U8}}},
        {ekScaleBar,
         {{"elevation", 25, 1, T::U8},
          {"barx", 26, 6, T::Real6},
          {"majorleft", 32, 6, T::Real6},
          {"majorright", 38, 6, T::Real6},
          {"minorleft", 44, 6, T::Real6},
          {"minorright", 50, 6, T::Real6},
          {"major", 56, 6, T::Real6},
          {"minor", 62, 6, T::Real6},
          {"labeloffset", 68, 6, T::Real6},
          {"font", 74, 33, T::Text},
          {"size", 107, 2, T::I16},
          {"style", 109, 1, T::U8},
          {"decimals", 110, 2, T::I16},
          {"angle", 112, 2, T::I16},
          {"absolute", 114, 1, T::U8}}},
        {ekCurve,
         {{"min", 25, 6, T::Real6},
          {"max", 31, 6, T::Real6},
          {"linear", 37, 1, T::U8},
          {"filled", 38, 1, T::U8},
          {"color", 39, 4, T::Color},
          {"penstyle", 43, 1, T::U8},
          {"thickness", 44, 2, T::I16},
          {"valuegrid", 46, 16, T::ValueGrid},
          {"depthgrid", 62, 23, T::DepthGrid},
          {"name", 85, 21, T::Text},
          {"outofrange", 106, 1, T::U8},
          {"curvestyle", 107, 1, T::U8},
          {"symbolsize", 108, 1, T::U8},
          {"symbol", 109, 2, T::I16},
          {"symbolcolor", 111, 4, T::Color}}},
        {ekHistogram,
         {{"min", 25, 6, T::Real6},
          {"max", 31, 6, T::Real6},
          {"linear", 37, 1, T::U8},
          {"color", 38, 4, T::Color},
          {"brushstyle", 42, 1, T::U8},
          {"valuegrid", 43, 16, T::ValueGrid},
          {"depthgrid", 59, 23, T::DepthGrid},
          {"name", 82, 21, T::Text}}},
        {ekFillBar, {{"color", 25, 4, T::Color}, {"brushstyle", 29, 1, T::U8}, {"name", 30, 21, T::Text}}},
        {ekTextColumn,
         {{"font", 25, 33, T::Text},
          {"size", 58, 2, T::I16},
          {"style", 60, 1, T::U8},
          {"frame", 61, 1, T::U8},
          {"name", 62, 21, T::Text}}},
        {ekPercent, {{"name", 25, 21, T::Text}}},
        {ekSymbolColumn, {{"frame", 25, 1, T::U8}, {"name", 26, 21, T::Text}}},
        {ekBodyLine,
         {{"x", 25, 6, T::Real6}, {"thickness", 31, 2, T::I16}, {"color", 33, 4, T::Color}, {"penstyle", 37, 1, T::U8}}},
        {ekBitmapColumn, {{"stretch", 25, 1, T::U8}, {"border", 26, 1, T::U8}, {"name", 27, 21, T::Text}}},
        {ekWellColumn, {{"border", 25, 1, T::U8}, {"name", 26, 21, T::Text}, {"maxdiameter", 47, 4, T::F32}}},
        {ekHeaderSymbol,
         {{"frame", 25, 1, T::U8}, {"symbol", 26, 4, T::I32}, {"color", 30, 4, T::Color}, {"area", 34, 1, T::U8}}},
        {ekHeaderPattern,
         {{"frame", 25, 1, T::U8},
          {"pattern", 26, 4, T::I32},
          {"density", 30, 4, T::F32},
          {"color", 34, 4, T::Color},
          {"colormode", 38, 1, T::U8},
          {"area", 39, 1, T::U8}}},
    };
    return kinds;
}

// Checks both that the table covers every kind the code knows and that each kind's field list
// matches it field by field.
TEST(EntityFields, EveryKindKeepsItsFieldsWhereTheFileDoes)
{
    // The kind byte is listed with an empty name; a FieldInfo with a null name is turned into ""
    // below so the two match.
    const std::vector<Row> box = {{"", 0, 1, T::U8},
                                  {"x1", 1, 6, T::Real6},
                                  {"y1", 7, 6, T::Real6},
                                  {"x2", 13, 6, T::Real6},
                                  {"y2", 19, 6, T::Real6}};
    // Every byte value that entityKindInfo knows counts once; the total must equal the number of
    // kinds typed in, so a kind the code has but the table lacks fails here.
    int kinds = 0;
    for (int code = 0; code < 256; ++code)
        kinds += entityKindInfo(code) != nullptr;
    EXPECT_EQ(kinds, int(formatTables().size()));

    for (const Kind& k : formatTables()) {
        // Tags any failure in this pass with the kind's number.
        SCOPED_TRACE(int(k.kind));
        const EntityKindInfo* info = entityKindInfo(k.kind);
        // ASSERT returns from the whole test, so one unknown kind ends it without checking the
        // rest.
        ASSERT_NE(info, nullptr);
        std::vector<Row> expected = box;
        expected.insert(expected.end(), k.rows.begin(), k.rows.end());
        std::vector<Row> got;
        for (const FieldInfo& f : info->fields)
            got.push_back({f.name ? f.name : "", f.offset, f.width, f.type});
        // Vector equality compares length and each Row in order, so one field left out or
        // misplaced shows as a difference from that row onward.
        EXPECT_EQ(got, expected);
        // No field may end past byte 161; the edit text name, 140 plus 21, ends exactly there.
        for (const FieldInfo& f : info->fields)
            EXPECT_LE(f.offset + f.width, 161) << f.name;
    }
}

// The area offset is set only for header kinds and the name offset only for kinds with a name
// field.
TEST(EntityFields, TheKindTableFindsNamesAndAreas)
{
    struct Case {
        TEntityKind kind;
        // For area, -1 means a body kind; for name, a kind without a name.
        int area, name;  // -1: a body kind, or no name
    } cases[] = {
        {ekStaticText, 25, -1},
        {ekEditText, 25, 140},
        {ekHeaderLine, 25, -1},
        {ekHeaderRect, 25, -1},
        {ekHeaderPicture, 25, -1},
        {ekLithology, -1, 25},
        {ekDescription, -1, 61},
        {ekScaleBar, -1, -1},
        {ekCurve, -1, 85},
        {ekHistogram, -1, 82},
        {ekFillBar, -1, 30},
        {ekTextColumn, -1, 62},
        {ekPercent, -1, 25},
        {ekSymbolColumn, -1, 26},
        {ekBodyLine, -1, -1},
        {ekBitmapColumn, -1, 27},
        {ekWellColumn, -1, 26},
        {ekHeaderSymbol, 34, -1},
        {ekHeaderPattern, 39, -1},
    };
    // For each kind, both offsets must match the table, including the header symbol and pattern,
    // whose area byte is their last field at 34 and 39 rather than 25.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const EntityKindInfo* info = entityKindInfo(c.kind);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->areaOffset, c.area);
        EXPECT_EQ(info->nameOffset, c.name);
    }
}

}  // namespace
