// Value slots and the base64 decoder of the XML reader.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formats/xml/xml_value_slot.h"

namespace {

struct Base64DecodeCase {
  const char* label;
  std::string text;
  std::optional<std::vector<uint8_t>> bytes;
};

TEST(XmlBase64, DecodesTheGatheredText) {
  const std::vector<Base64DecodeCase> cases = {
      {"whitespace anywhere", "\n\tQUJD\n\t\t", std::vector<uint8_t>{0x41, 0x42, 0x43}},
      {"two padded", "QQ==", std::vector<uint8_t>{0x41}},
      {"one padded", "QUI=", std::vector<uint8_t>{0x41, 0x42}},
      {"unfinished group", "QUI", std::vector<uint8_t>{0x41, 0x42}},
      {"lone digit gives nothing", "QUJDR", std::vector<uint8_t>{0x41, 0x42, 0x43}},
      {"whole alphabet", "+/9z", std::vector<uint8_t>{0xFB, 0xFF, 0x73}},
      {"foreign character", "QU*D", std::nullopt},
      {"whitespace only", " \n\t ", std::vector<uint8_t>{}},
      {"no text", "", std::vector<uint8_t>{}},
      {"single byte", "Q", std::nullopt},
  };
  for (const Base64DecodeCase& decode : cases) {
    SCOPED_TRACE(decode.label);
    EXPECT_EQ(DecodeXmlBase64Text(decode.text), decode.bytes);
  }
}

TEST(XmlValueSlot, KeepsTwelveExtrasAndNoEmptyStrings) {
  KVXmlValueSlot slot;
  for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(slot.AddExtra("x"), i);
  EXPECT_EQ(slot.AddExtra("x"), -1);
  EXPECT_FALSE(slot.GetExtra(12).has_value());
  slot.SetValueTrimmed(" \t\r\n");
  EXPECT_TRUE(slot.isSet);
  EXPECT_FALSE(slot.value.has_value());
  slot.SetValueTrimmed("\n  a b ");
  EXPECT_EQ(slot.value, "a b ");
  slot.InitSlot("", "s", "", "MM");
  EXPECT_FALSE(slot.isSet);
  EXPECT_TRUE(slot.extra.empty());
}

TEST(XmlSlotTable, ClearsFilledSlotsAndMovesWholeSlots) {
  CKVXmlSlotTable table;
  table.MarkSlot(5)->SetFormula("A;B");
  table.GetSlot(6)->SetValueAsIs("kept");
  table.MoveSlot(CKVXmlSlotTable::kIndexSlot, 5);
  EXPECT_EQ(table.GetSlot(CKVXmlSlotTable::kIndexSlot)->formula, "A;B");
  EXPECT_FALSE(table.GetSlot(5)->isSet);
  table.MarkSlot(CKVXmlSlotTable::kIndexSlot);
  table.ClearFilledSlots();
  EXPECT_FALSE(table.GetSlot(CKVXmlSlotTable::kIndexSlot)->isSet);
  EXPECT_EQ(table.GetSlot(6)->value, "kept");
  EXPECT_EQ(table.MarkSlot(CKVXmlSlotTable::kSlotCount), nullptr);
}

}  // namespace
