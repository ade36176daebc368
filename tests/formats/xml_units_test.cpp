// Units and the object-id map of the XML reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "formats/xml/xml_units.h"
#include "model/cells/objects/object_ids.h"

namespace {

struct UnitConversionCase {
  double value;
  const char* unit;
  double expected;
};

// Lengths come out in tenths of a millimetre: 2 in is 2 * 254 = 508, 3 mm is 30, and a point is
// 254 / 72. Angles come out in radians. An unknown unit leaves the number as it is, and so does an
// empty one while no default unit is set.
TEST(XmlUnits, ConvertsNamedUnitsIgnoringCase) {
  const std::vector<UnitConversionCase> cases = {
      {2, "in", 508},
      {90, "deg", 90 * 0.01745329251994},
      {5, "PER", 0},
      {3, "mm", 30},
      {1, "Point", 3.52777777777778},
      {4, "furlong", 4},
      {7, "", 7},
  };
  CUnitsManager units;
  for (const UnitConversionCase& conversion : cases) {
    SCOPED_TRACE(conversion.unit);
    EXPECT_DOUBLE_EQ(units.ToInternal(conversion.value, conversion.unit), conversion.expected);
  }
  // An unknown name sets no default, and the index stays -1. Once MM is the default, an empty unit
  // means millimetres, so 7 becomes 70.
  units.SetDefaultUnit("furlong");
  EXPECT_EQ(units.GetDefaultUnit(), -1);
  units.SetDefaultUnit("MM");
  EXPECT_DOUBLE_EQ(units.ToInternal(7, ""), 70);
}

TEST(XmlUnits, NamesAndFamilies) {
  EXPECT_EQ(UnitIndexByName("ft"), 1);  // the second "FT" is never found by name
  EXPECT_STREQ(UnitNameByIndex(3), "FT");
  EXPECT_EQ(UnitNameByIndex(60), nullptr);
  const std::vector<std::pair<const char*, const char*>> families = {
      {"Yard", "YD"}, {"FootFractInch", "FT"}, {"Mile", "MI"}, {"NM", "MI"}, {"Degree", "DEG"},
      {"DT", "IN"},   {"AS", "DEG"},           {"DA", "RAD"},  {"CM", "CM"}};
  for (const auto& [unit, family] : families) {
    SCOPED_TRACE(unit);
    // Goes from name to index, to the index of the family's base unit, and back to a name.
    EXPECT_STREQ(UnitNameByIndex(BaseUnitIndex(UnitIndexByName(unit))), family);
  }
  // A unit without a length or angle family gives -1, so callers must check before using the
  // result as an index.
  EXPECT_EQ(BaseUnitIndex(UnitIndexByName("STR")), -1);
  EXPECT_EQ(LengthOrAngleUnitIndex(15), -1);
}

TEST(XmlSafeIds, DuplicatesAreFoundAndRenumbered) {
  // Owns the objects. It is declared before the manager, which is handed raw pointers, so the
  // objects are destroyed after it.
  std::vector<std::unique_ptr<CKVIdObj>> objects;
  for (int32_t id : {5, 3, 5, -1}) objects.push_back(std::make_unique<CKVIdObj>(id));
  CSafeIDManager ids;
  EXPECT_FALSE(ids.Register(objects[0].get(), 5));
  EXPECT_FALSE(ids.Register(objects[1].get(), 3));
  // True reports that the id was already taken. The first holder stays the one that Find returns.
  EXPECT_TRUE(ids.Register(objects[2].get(), 5));
  EXPECT_FALSE(ids.Register(objects[3].get(), -1));
  EXPECT_TRUE(ids.DuplicatesFound());
  EXPECT_EQ(ids.Find(5), objects[0].get());
  EXPECT_EQ(ids.Find(5, 1), nullptr);
  EXPECT_EQ(ids.Find(4), nullptr);
  // New ids follow the largest one registered, 5, so they start at 6. The first holder of 5 keeps
  // its id.
  ids.Renumber();
  // Ids are walked in ascending order: -1 first, then the second 5.
  EXPECT_EQ(objects[3]->GetId(), 6);
  EXPECT_EQ(objects[2]->GetId(), 7);
  EXPECT_EQ(objects[0]->GetId(), 5);
  ids.Reset();
  EXPECT_EQ(ids.GetMaxId(), -1);
  EXPECT_FALSE(ids.DuplicatesFound());
}

}  // namespace
