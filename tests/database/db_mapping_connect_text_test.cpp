// The connect-text reader, the data-type map and the sizes and declarations of column types.
#include <gtest/gtest.h>

#include <string>

#include "database/db_connection.h"
#include "database/db_type_mapping.h"

namespace {

using namespace kvdb;

TEST(DbConnectText, KeysAreFoundAnywhereAndRunToTheNextSemicolon) {
  const struct {
    const char16_t* text;
    const char16_t* key;
    const char16_t* value;  // null: not found
  } cases[] = {
      {u"DSN=Books;UID=ann", u"DSN=", u"Books"},
      {u"DSN=Books;UID=ann", u"UID=", u"ann"},
      {u"UID= \t ann;PWD=x", u"UID=", u"ann"},
      {u"DSN=;UID=a", u"DSN=", u""},
      {u"DSN=Books", u"PWD=", nullptr},
      // Case matters, and a key is found inside a longer one.
      {u"dsn=Books", u"DSN=", nullptr},
      {u"DBPWD=secret;DSN=B", u"PWD=", u"secret"},
      {u"UID=a b c", u"UID=", u"a b c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key, c.key + 3));
    const std::optional<std::u16string> value = FindConnectKey(c.text, c.key);
    if (c.value == nullptr) {
      EXPECT_FALSE(value.has_value());
    } else {
      ASSERT_TRUE(value.has_value());
      EXPECT_EQ(*value, c.value);
    }
  }
  EXPECT_FALSE(FindConnectKey(std::u16string_view(), u"DSN=").has_value());
  EXPECT_FALSE(FindConnectKey(u"DSN=x", u"").has_value());
}

TEST(DbTypeMap, LookupsTakeTheFirstRowThatMeetsTheMask) {
  const struct {
    uint8_t selector;
    int16_t value;
    uint8_t mask;
    int16_t expected;
  } cases[] = {
      {0x10, 3, 15, 20},    // DECIMAL reads as kvdbDecimal, never kvdbCurrency
      {0x12, 12, 3, 1},     // VARCHAR binds as CHAR
      {0x12, 12, 15, 1},
      {0x12, 12, 4, -8},    // the wide rows only: WCHAR
      {0x12, 12, 8, -8},
      {0x01, 10, 15, -9},   // kvdbText declares as WVARCHAR
      {0x01, 4, 15, 4},     // kvdbLong as INTEGER
      {0x10, 4, 15, 3},     // INTEGER reads as kvdbInteger (row 5 before row 7)
      {0x13, -7, 15, 1},    // BIT holds a boolean
      {0x31, 8, 15, 3},     // value kind 8 searches as 9
      {0x10, 999, 15, 0},   // a type the map lacks
      {0x10, 12, 0, 0},     // no row meets an empty mask
      {0x54, 1, 15, 0},     // a column outside the map
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.selector) << " " << std::dec << c.value);
    EXPECT_EQ(MapDataType(c.selector, c.value, c.mask), c.expected);
  }
}

TEST(DbTypeMap, BufferSizesAreCapped) {
  EXPECT_EQ(ColumnBufferSize(-8, 100000, 1), 10240);
  EXPECT_EQ(ColumnBufferSize(1, 50, TypeTextExtra(12)), 51);
  EXPECT_EQ(ColumnBufferSize(-8, 50, TypeTextExtra(12)), 102);
  EXPECT_EQ(ColumnBufferSize(-16, 50, 11), 5);  // a long C type: its width and a byte
  EXPECT_EQ(ColumnBufferSize(1, -5, 0), 0);
  EXPECT_EQ(ColumnBufferSize(1, INT64_MAX, 11), 10240);
  EXPECT_EQ(TypeTextExtra(3), 3);
  EXPECT_EQ(TypeTextExtra(-5), 2);
  EXPECT_EQ(TypeTextExtra(0), 11);
  EXPECT_EQ(TypeTextExtra(-99), 11);
  EXPECT_EQ(TypeTextExtra(-9), 1);
  EXPECT_EQ(CTypeSize(99, 7), 7);
}

TEST(DbTypeMap, DeclarationsFillTheTypeNamesParameters) {
  EXPECT_EQ(FormatTypeDeclaration(u"varchar", true, false, 50, 0), u"varchar(50)");
  EXPECT_EQ(FormatTypeDeclaration(u"decimal", true, true, 10, 2), u"decimal(10,2)");
  EXPECT_EQ(FormatTypeDeclaration(u"nvarchar(max) collate x", true, false, 20, 0), u"nvarchar(20) collate x");
  EXPECT_EQ(FormatTypeDeclaration(u"integer", false, false, 10, 0), u"integer");
  EXPECT_EQ(FormatTypeDeclaration(u"odd(", true, false, 5, 0), u"odd(5)");
}

}  // namespace
