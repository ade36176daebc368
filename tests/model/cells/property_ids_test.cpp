/*
 * Formats property ids into cell names and compares the text for ids that use a row, a section,
 * both or neither, for ids without a name and for a negative row.
 */
#include "model/cells/property_ids.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
  KVPropertyId id;
  int32_t row;
  int32_t section;
  const char16_t* expected;
};

TEST(FormatPropertyName, FillsIndexesByTheIdsForm) {
  // The section follows the group name and the row ends the text, so row 3 in section 2 gives
  // Geometry2.X3. Indexes a form does not use are ignored: Width stays bare despite 8 and 9.
  const NameCase cases[] = {
      {kPropGeometryX, 3, 2, u"Geometry2.X3"},
      {kPropGeometryD, 1, 12, u"Geometry12.D1"},
      {kPropGeometryVisible, 7, 2, u"Geometry2.Visible"},
      {kPropCharFont, 4, 9, u"Char.Font4"},
      {kPropTabPos, 5, 0, u"Tab.Pos5"},
      {kPropCustomPropVerify, 2, 0, u"CustomProp.Verify2"},
      {kPropCharAlpha, 3, 1, u"Char.Alpha3"},
      {kPropWidth, 8, 9, u"Width"},
      {kPropNone, 1, 1, u"0"},
      {kPropObjDescription, 0, 0, u"ObjDescription"},
      {kPropTextBkgndAlpha, 0, 0, u"TextBkgndAlpha"},
  };
  for (const NameCase& c : cases) {
    // The old content shows that the name replaces the text and is not appended.
    std::u16string out = u"stale";
    FormatPropertyName(out, c.id, c.row, c.section);
    EXPECT_EQ(out, c.expected) << "id " << c.id;
  }
}

TEST(FormatPropertyName, IdsWithoutANameGiveEmptyText) {
  for (KVPropertyId id : {KVPropertyId{-1}, KVPropertyId{166}, KVPropertyId{209}, KVPropertyId{kPropStyleFirst}, KVPropertyId{kPropStyleLast}, KVPropertyId{249}}) {
    std::u16string out = u"stale";
    FormatPropertyName(out, id, 1, 1);
    EXPECT_TRUE(out.empty()) << id;
  }
}

TEST(FormatPropertyName, NegativeIndexesAreWrittenAsNumbers) {
  std::u16string out;
  FormatPropertyName(out, kPropConnectX, -1, 0);
  EXPECT_EQ(out, u"Connect.X-1");
}

}  // namespace
