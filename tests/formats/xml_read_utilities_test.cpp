// The native reader's small text rules: which blanks are skipped before a value, which texts are
// truth values, and which value slots an element's end clears.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formats/xml/xml_value_slot.h"

namespace {

// Exercises the text and slot rules of the value slots directly, with no parser or document behind
// them. The first two tests run tables of texts against an expected optional, where nullopt means
// that the text gives no value at all. The third fills slots of one table through GetSlot and
// MarkSlot and looks at what ClearFilledSlots leaves.
TEST(XmlReadUtilities, OnlyBlanksTabsAndLineEndsAreSkippedBeforeAValue) {
  struct TrimCase {
    const char* text;
    std::optional<std::string> value;
  };
  // A text of blanks alone leaves the slot without a value, not with an empty one. The no-break
  // space stands in a literal of its own because a digit right after it would be read as part of
  // the hex escape.
  const std::vector<TrimCase> cases = {
      {" \t\r\n12", "12"},
      {"   ", std::nullopt},
      {"\v1", "\v1"},
      {"\f1", "\f1"},
      {"\xC2\xA0" "1", "\xC2\xA0" "1"},
  };
  for (const TrimCase& trim : cases) {
    KVXmlValueSlot slot;
    slot.SetValueTrimmed(trim.text);
    EXPECT_EQ(slot.value, trim.value) << trim.text;
  }
}

TEST(XmlReadUtilities, TruthValuesAreTheWholeWordsInAnyCaseOneZeroAndNothing) {
  struct BoolCase {
    const char* text;
    std::optional<bool> value;
  };
  // Empty text counts as true, and a text that is no truth value gives nullopt, which callers must
  // keep apart from false.
  const std::vector<BoolCase> cases = {
      {"1", true},        {"true", true},       {"TRUE", true},       {"True", true},
      {"0", false},       {"false", false},     {"FALSE", false},     {"False", false},
      {"", true},         {"yes", std::nullopt}, {"T", std::nullopt}, {"TR", std::nullopt},
      {"TRUEX", std::nullopt}, {"TRUE ", std::nullopt}, {" 1", std::nullopt},
      {"10", std::nullopt}, {"-1", std::nullopt}, {"01", std::nullopt},
  };
  for (const BoolCase& truth : cases) {
    EXPECT_EQ(XmlBoolValue(truth.text), truth.value) << '"' << truth.text << '"';
  }
}

TEST(XmlReadUtilities, AnElementsEndClearsEverySlotItMarkedAndNoOther) {
  CKVXmlSlotTable table;
  table.GetSlot(6)->SetValueAsIs("kept");
  // Slot 5 is marked twice, as when an element repeats a child; one clear must still empty it.
  for (int32_t id : {5, 7, 5}) table.MarkSlot(id)->SetValueAsIs("filled");
  table.ClearFilledSlots();
  EXPECT_FALSE(table.GetSlot(5)->isSet);
  EXPECT_FALSE(table.GetSlot(7)->isSet);
  EXPECT_EQ(table.GetSlot(6)->value, "kept");
  // The next element marks afresh: only what it marked goes at its end.
  table.MarkSlot(7)->SetValueAsIs("next");
  // Slot 5 was marked in the first round, so its text surviving the next clear shows that
  // ClearFilledSlots forgets the old marks too.
  table.GetSlot(5)->SetValueAsIs("unmarked");
  table.ClearFilledSlots();
  EXPECT_FALSE(table.GetSlot(7)->isSet);
  EXPECT_EQ(table.GetSlot(5)->value, "unmarked");
  EXPECT_EQ(table.MarkSlot(-1), nullptr);
  // Ids run from 0 to 514, so kSlotCount is 515; an id below the range gives null.
  EXPECT_EQ(table.MarkSlot(CKVXmlSlotTable::kSlotCount - 1), table.GetSlot(514));
}

}  // namespace
