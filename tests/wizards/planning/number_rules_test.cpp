// The number editor's typing rules, display and reading.
#include "wizards/planning/number_rules.h"

#include <gtest/gtest.h>

namespace kvwiz {
namespace {

PPNumberRules DurationNumberRules() {
  PPNumberRules rules;
  rules.SetNumberKind(false, 0);
  rules.SetLimits(0, 0);
  rules.EnableLimits(true, false);
  return rules;
}

PPNumberRules CompleteNumberRules() {
  PPNumberRules rules;
  rules.SetNumberKind(true, 2);
  rules.SetLimits(0, 100);
  rules.EnableLimits(true, true);
  rules.SetSuffix(u"%");
  return rules;
}

TEST(PlanningNumberRulesTest, TypedCharactersAgainstKindAndLimits) {
  const struct {
    bool complete;  // else the duration's rules
    const char16_t* text;
    size_t from, to;
    char16_t typed;
    bool accepted;
  } cases[] = {
      {false, u"12", 2, 2, u'3', true},
      {false, u"12", 0, 0, u'-', false},  // the minimum 0 allows no sign
      {false, u"12", 1, 1, u'-', false},
      {false, u"12", 2, 2, u'.', false},  // integers take no point
      {false, u"12", 2, 2, u'x', false},
      {false, u"12", 2, 2, u'\b', true},
      {true, u"1.5", 3, 3, u'.', false},  // a second point
      {true, u"15", 2, 2, u'.', true},
      {true, u"100", 3, 3, u'0', false},  // 1000 is past the maximum
      {true, u"10", 2, 2, u'0', true},
      {true, u"99", 0, 2, u'7', true},    // typed over the selection
      {true, u"5 %", 1, 1, u'0', true},   // the suffix ends the number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) + " " + char(c.typed));
    PPNumberRules rules = c.complete ? CompleteNumberRules() : DurationNumberRules();
    EXPECT_EQ(rules.AcceptChar(c.text, c.from, c.to, c.typed), c.accepted);
  }
  PPNumberRules free;
  EXPECT_TRUE(free.AllowsNegative());
  EXPECT_TRUE(free.AcceptChar(u"4", 0, 0, u'-'));
  EXPECT_EQ(free.GetValue(u"-4"), -4);
}

TEST(PlanningNumberRulesTest, DisplayClampsAndReadingKeepsTheLastNumber) {
  PPNumberRules complete = CompleteNumberRules();
  complete.SetValue(150);
  EXPECT_EQ(complete.DisplayText(), u"100.00");
  complete.SetValue(25);
  EXPECT_EQ(complete.DisplayText(), u"25.00");
  EXPECT_EQ(complete.GetValue(u"42.5%"), 42.5);
  EXPECT_EQ(complete.GetValue(u""), 42.5);
  EXPECT_EQ(complete.GetValue(u"abc"), 42.5);
  PPNumberRules duration = DurationNumberRules();
  duration.SetValue(7.9);
  EXPECT_EQ(duration.DisplayText(), u"7");
  duration.SetValue(1e300);
  EXPECT_EQ(duration.DisplayText(), u"2147483647");
  EXPECT_TRUE(duration.StartsText(u'5'));
  EXPECT_FALSE(duration.StartsText(u'-'));
  EXPECT_FALSE(duration.StartsText(u'a'));
  // Switching a limit on past the value moves the limit to it.
  PPNumberRules moved;
  moved.SetValue(-3);
  moved.SetLimits(0, -10);
  moved.EnableLimits(true, true);
  EXPECT_EQ(moved.Minimum(), -3);
  EXPECT_EQ(moved.Maximum(), -3);
}

}  // namespace
}  // namespace kvwiz
