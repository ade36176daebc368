// A service object (and so a guide) in its stored section: identity, the three placement cells
// with their formulas, and the files that hold the id alone.
#include <gtest/gtest.h>

#include <vector>

#include "model/cells/objects/common_object.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/property_ids.h"
#include "storage/bin_arch.h"
#include "tests/support/memory_archive.h"

namespace {

// Each field gets a different value, so two cells swapped in the stored order would show up after
// reading.
void FillServiceObj(CKVServiceObj& object) {
  object.SetId(7);
  object.SetSubId(2);
  object.GetNameCell().SetText(u"Guide.2");
  object.GetPinXCell().SetDouble(120.0);
  object.GetPinYCell().SetDouble(45.0);
  object.GetAngleCell().SetDouble(0.25);
}

std::vector<uint8_t> StoredServiceObj(CKVServiceObj& object, int32_t version) {
  return StoreToBytes([&](CKVBinArch& a) {
    // The version has to be set before Serialize runs, because it decides which fields are
    // written.
    a.SetVersion(version);
    object.Serialize(a);
  });
}

TEST(ServiceObjStorage, ReadsBackItsIdentityCellsAndBoundFormulas) {
  CKVServiceObj source;
  FillServiceObj(source);
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue reference;
  // The formula in the pin Y cell refers to the pin X cell of the same object, which gives the
  // reader a reference to bind again.
  reference.SetCellRef(kTagCellRef + kTagDouble, &source.GetPinXCell(), kPropGPinX);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(reference));
  source.GetPinYCell().SetFormula(std::move(formula));
  const std::vector<uint8_t> bytes = StoredServiceObj(source, kArchiveCurrentVersion);
  EXPECT_EQ(bytes[0], 13);

  CKVServiceObj read;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read.Serialize(a); }));
  EXPECT_EQ(read.GetId(), 7);
  EXPECT_EQ(read.GetSubId(), 2);
  EXPECT_EQ(read.GetNameCell().GetText(), u"Guide.2");
  EXPECT_EQ(read.GetPinXCell().GetDouble(), 120.0);
  // The stored 45.0 comes back as it was; loading does not replace it with the 120.0 that the
  // formula refers to.
  EXPECT_EQ(read.GetPinYCell().GetDouble(), 45.0);
  EXPECT_EQ(read.GetAngleCell().GetDouble(), 0.25);
  ASSERT_TRUE(read.GetPinYCell().HasFormula());
  // The reference must point into the object just read. The source's cell would be the wrong
  // object, and its address would dangle once the source is gone.
  EXPECT_EQ(read.GetPinYCell().GetFormula()->Tokens()[0].GetValue()->GetCell(), &read.GetPinXCell());
}

TEST(ServiceObjStorage, FilesBeforeVersion202HoldTheIdAlone) {
  CKVServiceObj source;
  FillServiceObj(source);
  // The total is 13 + 4 + 27 = 44 bytes; each cell takes nine, the eight of its double and one
  // more.
  const std::vector<uint8_t> bytes = StoredServiceObj(source, 201);
  // Linked section header, the id, three double cells without formulas.
  EXPECT_EQ(bytes.size(), 13u + 4u + 3u * 9u);
  CKVServiceObj read;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    // The reader needs the same version as the writer, or it would look for a sub id and a name
    // that these bytes do not hold.
    a.SetVersion(201);
    read.Serialize(a);
  }));
  EXPECT_EQ(read.GetId(), 7);
  // The file carries no sub id, so the object keeps the one it was constructed with.
  EXPECT_EQ(read.GetSubId(), CKVServiceObj().GetSubId());
  EXPECT_EQ(read.GetNameCell().GetText(), u"");
  EXPECT_EQ(read.GetAngleCell().GetDouble(), 0.25);
}

TEST(ServiceObjStorage, EveryCutGivesTheReadError) {
  CKVServiceObj source;
  FillServiceObj(source);
  const std::vector<uint8_t> bytes = StoredServiceObj(source, kArchiveCurrentVersion);
  // The cuts run from no bytes at all to one byte short; the full length is left out because it
  // loads.
  for (size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    CKVServiceObj read;
    EXPECT_FALSE(LoadFromBytes(cut, [&](CKVBinArch& a) { read.Serialize(a); })) << length;
  }
}

}  // namespace
