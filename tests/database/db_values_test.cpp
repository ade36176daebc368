// The tagged value's conversions, comparisons and bound buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "database/db_value.h"

namespace {

using kvdb::CKVBValue;

struct ValueReading {
  const char* label;
  CKVBValue value;
  bool asBool;
  int32_t asLong;
  double asDouble;
  const char16_t* asText;  // null for no text
};

TEST(DbValue, EachKindReadsAsEveryType) {
  const ValueReading cases[] = {
      {"empty", CKVBValue(), false, 0, 0.0, nullptr},
      {"true", CKVBValue(true), true, 1, 1.0, u"TRUE"},
      {"false", CKVBValue(false), false, 0, 0.0, u"FALSE"},
      {"byte", CKVBValue(uint8_t{200}), true, 200, 200.0, u"200"},
      {"short", CKVBValue(int16_t{-7}), true, -7, -7.0, u"-7"},
      {"long 4", CKVBValue(int32_t{123456}, false), true, 123456, 123456.0, u"123456"},
      {"long 5", CKVBValue(int32_t{-5}, true), true, -5, -5.0, u"-5"},
      {"float 2.5 rounds up", CKVBValue(2.5f), true, 3, 2.5, u"2.500000"},
      {"double -2.5 rounds up", CKVBValue(-2.5), true, -2, -2.5, u"-2.500000"},
      {"double zero", CKVBValue(0.0), false, 0, 0.0, u"0.000000"},
      {"text number", CKVBValue(u"  -42xyz"), true, -42, -42.0, u"  -42xyz"},
      {"text zero is true", CKVBValue(u"0"), true, 0, 0.0, u"0"},
      {"text FALSE", CKVBValue(u"FALSE"), false, 0, 0.0, u"FALSE"},
      {"text false", CKVBValue(u"false"), false, 0, 0.0, u"false"},
      {"empty text", CKVBValue(u""), false, 0, 0.0, u""},
      {"text with exponent", CKVBValue(u"1.5e3"), true, 1, 1500.0, u"1.5e3"},
      {"text without digits", CKVBValue(u"abc"), true, 0, 0.0, u"abc"},
  };
  for (const ValueReading& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.value.AsBool(), c.asBool);
    EXPECT_EQ(c.value.AsLong(), c.asLong);
    EXPECT_DOUBLE_EQ(c.value.AsDouble(), c.asDouble);
    const std::optional<std::u16string> text = c.value.AsText();
    if (c.asText == nullptr) {
      EXPECT_FALSE(text.has_value());
      EXPECT_EQ(c.value.AsString(), u"");
    } else {
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(*text, c.asText);
    }
  }
}

TEST(DbValue, IntegerTextReadsAtMostNineteenCharacters) {
  // Long digit runs are cut, never overflow; the short width truncates.
  EXPECT_EQ(kvdb::ReadDbInteger(u"99999999999999999999999"), INT64_MAX);
  EXPECT_EQ(kvdb::ReadDbInteger(u"-99999999999999999999"), -999999999999999999);
  EXPECT_EQ(CKVBValue(u"70000").AsShort(), static_cast<int16_t>(70000));
  EXPECT_EQ(kvdb::ReadDbInteger(u"+12"), 12);
  EXPECT_EQ(kvdb::ReadDbInteger(u"-"), 0);
  EXPECT_EQ(CKVBValue(1e300).AsLong(), 0);
  EXPECT_EQ(CKVBValue(std::nan("")).AsLong(), 0);
  EXPECT_TRUE(std::isinf(kvdb::ReadDbNumber(u"1e999")));
}

TEST(DbValue, EqualsComparesKindFirst) {
  EXPECT_TRUE(CKVBValue().Equals(CKVBValue()));
  EXPECT_FALSE(CKVBValue(int32_t{1}, false).Equals(CKVBValue(int32_t{1}, true)));
  EXPECT_TRUE(CKVBValue(u"Abc").Equals(CKVBValue(u"Abc")));
  EXPECT_FALSE(CKVBValue(u"Abc").Equals(CKVBValue(u"abc")));
  EXPECT_FALSE(CKVBValue(true).Equals(CKVBValue(int16_t{1})));
}

TEST(DbValue, AssignTakesTheOtherKindUnlessBoundOrLocked) {
  CKVBValue value(u"text");
  value.Assign(CKVBValue(int32_t{5}, true));
  EXPECT_EQ(value.Kind(), kvdb::kKindLong2);
  EXPECT_EQ(value.AsLong(), 5);

  CKVBValue locked(int16_t{1});
  locked.SetLocked(true);
  locked.Assign(CKVBValue(u"9"));
  EXPECT_EQ(locked.AsShort(), 1);

  CKVBValue bound;
  auto* number = static_cast<int32_t*>(bound.BindBuffer(kvdb::kKindLong, 4));
  ASSERT_NE(number, nullptr);
  bound.Assign(CKVBValue(u"77"));
  EXPECT_EQ(bound.Kind(), kvdb::kKindLong);
  EXPECT_EQ(*number, 77);
}

TEST(DbValue, BoundTextBufferKeepsWhatFitsAndATerminator) {
  CKVBValue bound;
  auto* text = static_cast<char16_t*>(bound.BindBuffer(kvdb::kKindTextBuffer, 8));  // four characters
  ASSERT_NE(text, nullptr);
  bound.Assign(CKVBValue(u"abcdefgh"));
  EXPECT_EQ(bound.AsString(), u"abcd");
  bound.Clear();
  EXPECT_EQ(bound.Kind(), kvdb::kKindTextBuffer);
  EXPECT_EQ(bound.AsString(), u"");
  EXPECT_EQ(bound.BindBuffer(0, 4), nullptr);
  EXPECT_EQ(bound.BindBuffer(10, 4), nullptr);
}

TEST(DbValue, BorrowedTextIsReadNotOwned) {
  const std::u16string owner = u"shared";
  CKVBValue borrowed = CKVBValue::Borrow(owner);
  EXPECT_EQ(borrowed.AsString(), u"shared");
  CKVBValue copy;
  copy.Assign(borrowed);
  borrowed.Clear();
  EXPECT_EQ(copy.AsString(), u"shared");
  EXPECT_EQ(owner, u"shared");
  // A value assigned from itself keeps its text.
  copy.Assign(copy);
  EXPECT_EQ(copy.AsString(), u"shared");
}

}  // namespace
