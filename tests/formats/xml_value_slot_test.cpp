// Value slots of the XML reader.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formats/xml/xml_value_slot.h"

namespace {

TEST(XmlValueSlot, KeepsTwelveExtrasAndNoEmptyStrings) {
  KVXmlValueSlot slot;
  // AddExtra returns the number of extras now held, so the first call gives 1; a thirteenth is
  // refused with -1.
  for (int32_t i = 1; i <= 12; ++i) EXPECT_EQ(slot.AddExtra("x"), i);
  EXPECT_EQ(slot.AddExtra("x"), -1);
  EXPECT_FALSE(slot.GetExtra(12).has_value());
  slot.SetValueTrimmed(" \t\r\n");
  // Blank text still marks the slot as set, but stores no value.
  EXPECT_TRUE(slot.isSet);
  EXPECT_FALSE(slot.value.has_value());
  slot.SetValueTrimmed("\n  a b ");
  // Only leading white space is trimmed; the trailing blank stays.
  EXPECT_EQ(slot.value, "a b ");
  slot.InitSlot("", "s", "", "MM");
  EXPECT_FALSE(slot.isSet);
  EXPECT_TRUE(slot.extra.empty());
}

TEST(XmlSlotTable, ClearsFilledSlotsAndMovesWholeSlots) {
  CKVXmlSlotTable table;
  table.MarkSlot(5)->SetFormula("A;B");
  table.GetSlot(6)->SetValueAsIs("kept");
  // The target comes first, then the source, which is left unset.
  table.MoveSlot(CKVXmlSlotTable::kIndexSlot, 5);
  EXPECT_EQ(table.GetSlot(CKVXmlSlotTable::kIndexSlot)->formula, "A;B");
  EXPECT_FALSE(table.GetSlot(5)->isSet);
  table.MarkSlot(CKVXmlSlotTable::kIndexSlot);
  table.ClearFilledSlots();
  EXPECT_FALSE(table.GetSlot(CKVXmlSlotTable::kIndexSlot)->isSet);
  // Slot 6 was filled through GetSlot and never marked, so clearing passes it by.
  EXPECT_EQ(table.GetSlot(6)->value, "kept");
  EXPECT_EQ(table.MarkSlot(CKVXmlSlotTable::kSlotCount), nullptr);
}

}  // namespace
