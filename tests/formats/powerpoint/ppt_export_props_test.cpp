// The shape property table, the connector rules and the style properties of exported shapes.
#include <gtest/gtest.h>

#include "formats/powerpoint/export/ppt_shape_props.h"
#include "formats/powerpoint/export/ppt_style_props.h"
#include "formats/powerpoint/records/ppt_stream.h"
#include "tests/formats/powerpoint/ppt_export_bytes.h"

namespace {

// The 3 goes into the low four bits of the header's first word; the entry count fills the twelve
// bits above it.
std::vector<uint8_t> PptExportWrittenTable(const CPptShapeProps& props) {
  CPptStream stream;
  props.Write(stream, 3);
  return stream.Bytes();
}

// Absence has its own value because 0 is a valid property value. Find takes the bare number,
// without the flag bits that an entry's id carries.
uint32_t PptExportPropValue(const CPptShapeProps& props, uint16_t number) {
  const CPptShapeProps::Entry* entry = props.Find(number);
  return entry != nullptr ? entry->value : 0xDEADBEEF;
}

}  // namespace

TEST(PptShapeProps, WritesSortedReplacingRepeatsWithComplexDataLast) {
  CPptShapeProps props;
  props.SetSimple(0x1C0, 7);
  props.SetSimple(0x181, 1);
  props.SetSimple(0x004, 9);
  props.SetSimple(0x181, 2);
  // For a property with complex data the table entry holds the data's length, here 12, and the
  // bytes themselves follow the last entry.
  props.Set(0x145, 12, false, std::vector<uint8_t>(12, 0xAB));
  props.SetSimple(0x104, 3, true);
  const std::vector<uint8_t> bytes = PptExportWrittenTable(props);
  const PptExportBytes b{bytes};
  // Six calls leave five entries, since the second 0x181 replaces the first: 8 header bytes, 5 * 6
  // for the table and 12 of data make 50.
  ASSERT_EQ(bytes.size(), 8u + 5 * 6 + 12);
  EXPECT_EQ(b.U16(0), 3u | (5u << 4));
  EXPECT_EQ(b.U16(2), 0xF00Bu);
  EXPECT_EQ(b.U32(4), 5u * 6 + 12);
  // The order goes by the bare number. 0x4104 is 0x104 with the flag 0x4000 from SetSimple's third
  // argument, and 0x8145 is 0x145 with 0x8000 for complex data. Sorting by the flagged ids would
  // put both of them last.
  const uint32_t ids[] = {0x004, 0x4104, 0x8145, 0x181, 0x1C0};
  const uint32_t values[] = {9, 3, 12, 2, 7};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(b.U16(8 + 6 * i), ids[i]) << i;
    EXPECT_EQ(b.U32(10 + 6 * i), values[i]) << i;
  }
  // The data starts right after the table, at 8 + 30 = 38, and runs to the last byte.
  EXPECT_EQ(b.U8(8 + 30), 0xABu);
  EXPECT_EQ(b.U8(bytes.size() - 1), 0xABu);
}

TEST(PptShapeProps, ReplacingASimplePropertyByComplexDataMovesItAfterTheTable) {
  CPptShapeProps props;
  props.SetSimple(0x146, 1);
  props.Set(0x146, 4, false, {1, 2, 3, 4});
  const std::vector<uint8_t> bytes = PptExportWrittenTable(props);
  const PptExportBytes b{bytes};
  // Only one entry remains, now flagged with 0x8000, so the data follows at 8 + 6 = 14. Read as a
  // little-endian number, the bytes 1, 2, 3, 4 are 0x04030201.
  ASSERT_EQ(bytes.size(), 8u + 6 + 4);
  EXPECT_EQ(b.U16(8), 0x8146u);
  EXPECT_EQ(b.U32(14), 0x04030201u);
}

TEST(PptShapeProps, EmptyTableIsItsHeaderAlone) {
  const std::vector<uint8_t> bytes = PptExportWrittenTable(CPptShapeProps());
  const PptExportBytes b{bytes};
  ASSERT_EQ(bytes.size(), 8u);
  // With no entries the count bits are zero and only the version 3 is left.
  EXPECT_EQ(b.U16(0), 3u);
  EXPECT_EQ(b.U32(4), 0u);
}

// The input is in hundredths of a degree and the result has whole degrees in its upper 16 bits:
// 4500 gives 45, or 0x2D. Negative angles are brought into one turn, so -9000 becomes 270, or
// 0x10E, and -36000 becomes 0.
TEST(PptShapeProps, RotationIsWholeDegreesInFixedPoint) {
  const struct {
    int32_t hundredths;
    uint32_t value;
  } cases[] = {{4500, 0x002D0000}, {-9000, 0x010E0000}, {4600, 0x002E0000}, {100, 0x00010000}, {-36000, 0}};
  for (const auto& c : cases) EXPECT_EQ(PptRotationValue(c.hundredths), c.value) << c.hundredths;
  CPptShapeProps props;
  props.SetRotation(0);
  // A rotation of zero adds no entry at all.
  EXPECT_TRUE(props.Entries().empty());
}

TEST(PptConnectorRules, RulesGetRunningIdsAndTranslatedShapeIds) {
  CPptConnectorRules rules;
  rules.SetShapeId(10, 1025);
  rules.SetShapeId(11, 1026);
  rules.SetShapeId(12, 1027);
  rules.SetShapeId(10, 1030);  // overwritten
  rules.AddRule(10, 11, 12, 0x104, 2);
  // The rule for an unknown object is kept, with 0 in that object's place, so the number of rules
  // and their running ids do not change.
  rules.AddRule(11, 99, 12, 0, 0);  // 99 was never written
  rules.AddRule(10, 11, 12, 1, 3);
  CPptStream stream;
  rules.Write(stream);
  const std::vector<uint8_t> bytes = stream.Bytes();
  const PptExportBytes b{bytes};
  // Each rule takes 32 bytes, 8 of header and 24 of body, so the bodies start at 16, 48 and 80.
  ASSERT_EQ(bytes.size(), 8u + 3 * 32);
  EXPECT_EQ(b.U16(0), 0xFu | (3u << 4));
  EXPECT_EQ(b.U16(2), 0xF005u);
  EXPECT_EQ(b.U32(4), 96u);
  EXPECT_EQ(b.U16(8), 1u);
  EXPECT_EQ(b.U16(10), 0xF012u);
  EXPECT_EQ(b.U32(12), 24u);
  // A body is the rule id, which runs from 2, the three translated shape ids and the two
  // connection values. Object 10 comes out as 1030, the later of its two ids, and 0x104 comes out
  // as 4.
  const uint32_t first[] = {2, 1030, 1026, 1027, 4, 2};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(b.U32(16 + 4 * i), first[i]) << i;
  EXPECT_EQ(b.U32(48), 3u);
  EXPECT_EQ(b.U32(56), 0u) << "an object that was not written is named as no shape";
  EXPECT_EQ(b.U32(80), 4u);
}

TEST(PptConnectorRules, DrawingWithoutConnectionsWritesNothing) {
  CPptConnectorRules rules;
  rules.SetShapeId(1, 1024);
  CPptStream stream;
  rules.Write(stream);
  // Registered shape ids alone do not count as connections, and not even an empty container header
  // is written.
  EXPECT_EQ(stream.GetSize(), 0u);
}

TEST(PptStyleProps, FillColoursAndTypesByPattern) {
  const struct {
    int32_t pattern;
    bool filled;
    uint32_t fillType;  // 0xFF: none written
    uint32_t fillColor;
    uint32_t backColor;
    bool notFilled;
  } cases[] = {
      {1, true, 0, 0xFFFFFF, 0x000000, false},  // solid: the fill colour over the pattern colour
      {0, true, 0, 0xFFFFFF, 0x000000, true},
      {1, false, 0, 0xFFFFFF, 0x000000, true},  // all sections unfilled
      {53, true, 7, 0x000000, 0xFFFFFF, false},  // gradients run from the pattern colour
      {45, true, 0xFF, 0xFFFFFF, 0x000000, false},
  };
  // Either pattern 0 or geometry without a filled section is enough to write 0x1BF; type and
  // colours are still written then. Pattern 53 swaps the two colours. Pattern 45 gets no type here
  // because no blip maker is passed.
  for (const auto& c : cases) {
    PptStyleValues style;
    style.fillPattern = c.pattern;
    style.filledGeometry = c.filled;
    style.fillColor = 0xFFFFFF;
    style.fillPatColor = 0x000000;
    CPptShapeProps props;
    SetPptFillProperties(style, props, nullptr);
    // 0xFF marks a missing type because 0 is the type of a solid fill.
    EXPECT_EQ(props.Find(0x180) != nullptr ? props.Find(0x180)->value : 0xFF, c.fillType) << c.pattern;
    EXPECT_EQ(PptExportPropValue(props, 0x181), c.fillColor) << c.pattern;
    EXPECT_EQ(PptExportPropValue(props, 0x183), c.backColor) << c.pattern;
    EXPECT_EQ(props.Find(0x1BF) != nullptr, c.notFilled) << c.pattern;
  }
}

TEST(PptStyleProps, GradientDetailsFollowThePattern) {
  PptStyleValues style;
  style.filledGeometry = true;
  style.fillPattern = 50;
  CPptShapeProps linear;
  SetPptFillProperties(style, linear, nullptr);
  // As a signed number with 16 fraction bits, the form rotations use, 0xFFA60000 is -90.
  EXPECT_EQ(PptExportPropValue(linear, 0x18B), 0xFFA60000u);
  EXPECT_EQ(PptExportPropValue(linear, 0x18C), 100u);
  style.fillPattern = 55;
  CPptShapeProps reversed;
  SetPptFillProperties(style, reversed, nullptr);
  EXPECT_EQ(PptExportPropValue(reversed, 0x18C), static_cast<uint32_t>(-50));
  // Pattern 55 has no 0x18B entry, so a fresh table for each pattern matters: an entry left by
  // pattern 50 would hide that.
  EXPECT_EQ(reversed.Find(0x18B), nullptr);
  style.fillPattern = 65;
  CPptShapeProps centred;
  SetPptFillProperties(style, centred, nullptr);
  EXPECT_EQ(PptExportPropValue(centred, 0x180), 6u);
  for (uint16_t id = 0x18D; id <= 0x190; ++id) EXPECT_EQ(PptExportPropValue(centred, id), 0x8000u) << id;
}

TEST(PptStyleProps, PatternFillAsksForOneBlipEach) {
  PptStyleValues style;
  style.filledGeometry = true;
  style.fillPattern = 20;
  int asked = 0;
  // The counter gives a new number on each call, which shows how often the fill code asks. Two
  // fills with the same pattern get 1 and 2, so nothing is remembered between calls; sharing a
  // blip is up to the maker.
  const PptPatternBlipMaker maker = [&](int32_t pattern) {
    EXPECT_EQ(pattern, 20);
    return static_cast<uint32_t>(++asked);
  };
  CPptShapeProps first, second;
  SetPptFillProperties(style, first, maker);
  SetPptFillProperties(style, second, maker);
  EXPECT_EQ(PptExportPropValue(first, 0x180), 1u);
  // The id carries the flag 0x4000, marking the value as a blip's number.
  EXPECT_EQ(first.Find(0x186)->id, 0x4186u);
  EXPECT_EQ(PptExportPropValue(second, 0x186), 2u);
  CPptShapeProps storeless;
  // Without a maker there is no blip to name, and 0x186 is left out instead of being written as 0.
  SetPptFillProperties(style, storeless, nullptr);
  EXPECT_EQ(storeless.Find(0x186), nullptr);
}

TEST(PptStyleProps, LineProperties) {
  PptStyleValues style;
  style.linePattern = 0;
  style.lineColor = 0x123456;
  style.lineWeight = 1;
  style.lineBegin = 9;
  style.lineEnd = 4;
  style.lineEndsSize = 3;
  CPptShapeProps none;
  SetPptLineProperties(style, none);
  EXPECT_EQ(PptExportPropValue(none, 0x1C0), 0x123456u);
  EXPECT_EQ(none.Find(0x1CB), nullptr) << "a weight of 1 writes no width";
  EXPECT_EQ(PptExportPropValue(none, 0x17F), 0x1001u);
  EXPECT_EQ(none.Find(0x1D0), nullptr) << "line-end kind 9 has no arrowhead";
  EXPECT_EQ(PptExportPropValue(none, 0x1D1), 1u);
  // The size 3 is written for the end that has an arrowhead, as 2.
  EXPECT_EQ(PptExportPropValue(none, 0x1D5), 2u);
  EXPECT_EQ(none.Find(0x1FF), nullptr);

  style.linePattern = 9;
  style.lineWeight = 5;
  CPptShapeProps dashed;
  SetPptLineProperties(style, dashed);
  // Weight 5 becomes 18000, which is 3600 for each unit.
  EXPECT_EQ(PptExportPropValue(dashed, 0x1CB), 18000u);
  EXPECT_EQ(PptExportPropValue(dashed, 0x1FF), 0x00080008u);
  // Line pattern 9 is written as dashing 10, the same pair that the map test below expects.
  EXPECT_EQ(PptExportPropValue(dashed, 0x1CE), 10u);
}

TEST(PptStyleProps, ArrowheadAndDashingMaps) {
  const int32_t arrowheads[][2] = {{1, 2}, {20, 2}, {17, 1}, {3, 5}, {13, 4}, {27, 3}, {9, 0}, {0, 0}};
  // Kinds 0 and 9 both map to 0, the result for which the line properties leave the arrowhead out.
  for (const auto& a : arrowheads) EXPECT_EQ(PptArrowheadOf(a[0]), a[1]) << a[0];
  const int32_t dashings[][2] = {{1, 0}, {2, 1}, {3, 3}, {13, 4}, {15, 5}, {6, 8}, {12, 2}, {9, 10}, {14, 7}, {16, 9}, {17, 0}};
  // The numbering is not in step: pattern 3 stays 3, but 12 becomes 2. Pattern 17 gives 0, like
  // pattern 1.
  for (const auto& d : dashings) EXPECT_EQ(PptDashingOf(d[0]), d[1]) << d[0];
}

TEST(PptStyleProps, ShadowOnlyWithAPattern) {
  PptStyleValues style;
  CPptShapeProps none;
  SetPptShadowProperties(style, none);
  // A style left at its defaults adds no entries, so a shape without a shadow costs nothing in its
  // table.
  EXPECT_TRUE(none.Entries().empty());
  style.shadowPattern = 1;
  style.shadowColor = 0x808080;
  style.shadowPatColor = 0x010203;
  CPptShapeProps shadow;
  SetPptShadowProperties(style, shadow);
  EXPECT_EQ(PptExportPropValue(shadow, 0x201), 0x808080u);
  EXPECT_EQ(PptExportPropValue(shadow, 0x202), 0x010203u);
  // The test sets nothing but the pattern and the two colours, so this value does not come from
  // them.
  EXPECT_EQ(PptExportPropValue(shadow, 0x205), 76200u);
  EXPECT_EQ(PptExportPropValue(shadow, 0x23F), 0x00020002u);
}
