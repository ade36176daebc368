// References in stored formulas: every operand comes back, the short form older files hold still
// reads, and a cut reference fails the load with the archive's error.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/objects/kind.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/property_ids.h"
#include "model/drawables/shapes/shape.h"
#include "storage/bin_arch.h"
#include "tests/support/memory_archive.h"

namespace {

constexpr int16_t kDoubleCellRefId = kTagCellRefId + kTagDouble;

KVFormulaValue IdFormReference(int16_t tag, int32_t propertyId, KVIdPair ids) {
  KVFormulaValue value;
  if (tag == kTagObjectId) {
    value.SetObject(nullptr);
  } else {
    value.SetCellRef(static_cast<int16_t>(tag - kTagCellRefId + kTagCellRef), nullptr, propertyId);
  }
  value.ToIdForm(ids.first, ids.second);
  return value;
}

std::vector<uint8_t> StoreReferenceBytes(KVFormulaValue value, int32_t version) {
  return StoreToBytes([&](CKVBinArch& a) {
    a.SetVersion(version);
    value.Serialize(a);
  });
}

KVFormulaValue LoadReferenceBytes(const std::vector<uint8_t>& bytes, int32_t version) {
  KVFormulaValue value;
  EXPECT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    a.SetVersion(version);
    value.Serialize(a);
  }));
  return value;
}

struct StoredReferenceCase {
  const char* what;
  int16_t tag;
  int32_t propertyId;
  KVIdPair ids;
};

TEST(StoredReference, EveryOperandReadsBackInBothForms) {
  const StoredReferenceCase cases[] = {
      {"geometry row", kDoubleCellRefId, kPropGeometryX, {2, 3}},
      {"geometry section", kTagCellRefId + kTagBool, kPropGeometryVisible, {2, 1}},
      {"tab row", kDoubleCellRefId, kPropTabPos, {1, 4}},
      {"custom property row", kTagCellRefId + kTagText, kPropCustomPropLabel, {1, 5}},
      {"character alpha row", kDoubleCellRefId, kPropCharAlpha, {1, 3}},
      {"cell without indexes", kDoubleCellRefId, kPropWidth, {1, 1}},
      {"style cell", kDoubleCellRefId, kPropStyleFirst, {1, 1}},
      {"untyped cell", kTagCellRefId, kPropGPinX, {1, 1}},
      {"page", kTagObjectId, 0, {kKindPage, 7}},
      {"drawable", kTagObjectId, 0, {0, 12}},
  };
  for (int32_t version : {kArchiveCurrentVersion, 999}) {
    for (const StoredReferenceCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << ", version " << version);
      const KVFormulaValue read = LoadReferenceBytes(
          StoreReferenceBytes(IdFormReference(c.tag, c.propertyId, c.ids), version), version);
      EXPECT_EQ(read.GetTag(), c.tag);
      EXPECT_EQ(read.GetAux(), c.propertyId);
      EXPECT_EQ(read.GetIdPair(), c.ids);
    }
  }
}

struct ReferenceBytesCase {
  const char* what;
  int16_t tag;
  int32_t propertyId;
  KVIdPair ids;
  std::vector<uint8_t> bytes;
};

// The short form stays for references it holds whole, so such files keep their bytes; the others
// carry both operands behind the marked sub-kind.
TEST(StoredReference, StoredBytes) {
  const ReferenceBytesCase cases[] = {
      {"geometry row", kDoubleCellRefId, kPropGeometryX, {2, 3},
       {25, 14, 0, 2, 0, 0, 0, 3, 0, 0, 0}},
      {"geometry section", kDoubleCellRefId, kPropGeometryFilled, {2, 1}, {25, 21, 0, 2, 0, 0, 0}},
      {"custom property row", kDoubleCellRefId, kPropCustomPropLabel, {1, 4}, {25, 107, 0, 4, 0, 0, 0}},
      {"cell without indexes", kDoubleCellRefId, kPropWidth, {1, 1}, {25, kPropWidth, 0}},
      {"character alpha row", kDoubleCellRefId, kPropCharAlpha, {1, 3}, {25, 165, 0, 3, 0, 0, 0}},
      {"section given to a cell without one", kDoubleCellRefId, kPropTabPos, {2, 4},
       {25, 41, 0x40, 2, 0, 0, 0, 4, 0, 0, 0}},
      {"drawable", kTagObjectId, 0, {0, 12}, {28, 0, 0x40, 0, 0, 0, 0, 12, 0, 0, 0}},
  };
  for (const ReferenceBytesCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StoreReferenceBytes(IdFormReference(c.tag, c.propertyId, c.ids), kArchiveCurrentVersion),
              c.bytes);
  }
  // Before version 1000: int16 kind, int32 sub-kind, both operands.
  EXPECT_EQ(StoreReferenceBytes(IdFormReference(kTagObjectId, 0, {0, 12}), 999),
            (std::vector<uint8_t>{28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0}));
}

TEST(StoredReference, ShortFormOfOlderFilesStillReads) {
  const ReferenceBytesCase cases[] = {
      {"geometry row", kDoubleCellRefId, kPropGeometryY, {2, 3}, {25, 15, 0, 2, 0, 0, 0, 3, 0, 0, 0}},
      {"tab row", kDoubleCellRefId, kPropTabAlign, {1, 6}, {25, 40, 0, 6, 0, 0, 0}},
      {"character alpha row in the marked form", kDoubleCellRefId, kPropCharAlpha, {1, 3},
       {25, 165, 0x40, 1, 0, 0, 0, 3, 0, 0, 0}},
      {"object without its id", kTagObjectId, 0, {0, 0}, {28, 0, 0}},
  };
  for (const ReferenceBytesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const KVFormulaValue read = LoadReferenceBytes(c.bytes, kArchiveCurrentVersion);
    EXPECT_EQ(read.GetTag(), c.tag);
    EXPECT_EQ(read.GetAux(), c.propertyId);
    EXPECT_EQ(read.GetIdPair(), c.ids);
  }
}

TEST(StoredReference, CutOperandsGiveTheReadError) {
  KVFormula formula;
  formula.Tokens().emplace_back(kvformula::kOpPush,
                                IdFormReference(kDoubleCellRefId, kPropTabPos, {2, 4}));
  const std::vector<uint8_t> good = StoreToBytes([&](CKVBinArch& a) { formula.Serialize(a); });
  // Section header, flags, count, opcode, kind, then the sub-kind and 8 bytes of operands.
  const size_t subKindAt = 5 + 1 + 4 + 1 + 1;
  ASSERT_EQ(good.size(), subKindAt + 2 + 8);
  for (uint8_t subKindHigh : {0x40, 0x7F, 0xFF}) {
    // The same section holding only the short form's room: the marked sub-kind asks for more.
    std::vector<uint8_t> cut(good.begin(), good.begin() + subKindAt + 2 + 4);
    cut[1] = static_cast<uint8_t>(cut.size());
    cut[subKindAt + 1] = subKindHigh;
    KVFormula read;
    CKVBinArch archive;
    ASSERT_TRUE(archive.ConstructOnMemory(cut.data(), static_cast<int64_t>(cut.size()),
                                          kArchiveLoad, nullptr));
    try {
      read.Serialize(archive);
      ADD_FAILURE() << "a cut reference was read, sub-kind high byte " << int{subKindHigh};
    } catch (const KVArchiveException& e) {
      EXPECT_EQ(e.code(), kArchiveErrorReadPastEnd);
    }
  }
}

// A drawable that clears itself before it goes, as every owner does.
struct ReferringShape {
  ReferringShape() : shape(nullptr) {}
  ~ReferringShape() { shape.Clear(false); }
  CKVShape shape;
};

TEST(StoredReference, AShapesReferenceToItselfIsBoundAgainAfterLoading) {
  ReferringShape source;
  source.shape.SetId(12);
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue self;
  self.SetObject(&source.shape);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(self));
  source.shape.GetPinXCell().SetFormula(std::move(formula));
  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& a) { source.shape.Serialize(a); });

  ReferringShape read;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  ASSERT_TRUE(read.shape.GetPinXCell().HasFormula());
  const KVFormulaValue* value = read.shape.GetPinXCell().GetFormula()->Tokens()[0].GetValue();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetTag(), kTagObject);
  EXPECT_EQ(value->GetObject(), static_cast<CKVSIOwner*>(&read.shape));
  // Storing the read shape gives the same bytes.
  EXPECT_EQ(StoreToBytes([&](CKVBinArch& a) { read.shape.Serialize(a); }), bytes);
}

struct KeptReferenceCase {
  const char* what;
  int cellReferences;
};

// Storing turns a formula's references into ids for the file; afterwards the formula holds the
// very cells and objects it held before, however many references it has.
TEST(StoredReference, StoringLeavesTheFormulasReferencesAsTheyWere) {
  const KeptReferenceCase cases[] = {
      {"one reference", 1},
      {"a few references", 5},
      {"more references than a formula usually has", 40},
  };
  constexpr auto kDoubleCellRef = static_cast<int16_t>(kTagCellRef + kTagDouble);
  for (const KeptReferenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    ReferringShape source;
    source.shape.SetId(12);
    CKVProperty* width = &source.shape.GetWidthCell();
    auto formula = std::make_unique<KVFormula>();
    KVFormulaValue self;
    self.SetObject(&source.shape);
    formula->Tokens().emplace_back(kvformula::kOpPush, std::move(self));
    for (int i = 0; i < c.cellReferences; ++i) {
      KVFormulaValue reference;
      reference.SetCellRef(kDoubleCellRef, width, kPropWidth);
      formula->Tokens().emplace_back(kvformula::kOpPush, std::move(reference));
    }
    source.shape.GetPinXCell().SetFormula(std::move(formula));
    const std::vector<uint8_t> bytes =
        StoreToBytes([&](CKVBinArch& a) { source.shape.Serialize(a); });

    const KVFormula* kept = source.shape.GetPinXCell().GetFormula();
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->HasFlag(kFormulaIdForm));
    ASSERT_EQ(kept->Tokens().size(), static_cast<size_t>(c.cellReferences) + 1);
    EXPECT_EQ(kept->Tokens()[0].GetValue()->GetTag(), kTagObject);
    EXPECT_EQ(kept->Tokens()[0].GetValue()->GetObject(), static_cast<CKVSIOwner*>(&source.shape));
    for (size_t i = 1; i < kept->Tokens().size(); ++i) {
      const KVFormulaValue* value = kept->Tokens()[i].GetValue();
      EXPECT_EQ(value->GetTag(), kDoubleCellRef) << "reference " << i;
      EXPECT_EQ(value->GetCell(), width) << "reference " << i;
    }
    // A second store writes the same bytes, and the file holds the formula.
    EXPECT_EQ(StoreToBytes([&](CKVBinArch& a) { source.shape.Serialize(a); }), bytes);
    ReferringShape read;
    ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
    ASSERT_TRUE(read.shape.GetPinXCell().HasFormula());
    EXPECT_EQ(read.shape.GetPinXCell().GetFormula()->Tokens().size(), kept->Tokens().size());
  }
}

// A store writes a bound formula's references as the formula turned into ids holds them, in the
// compact form and in the wide one of older files, and for however many references it has.
TEST(StoredReference, ABoundFormulaIsStoredAsItsIdFormIs) {
  struct Case {
    const char* what;
    int32_t version;
    int cellReferences;
  } cases[] = {
      {"compact, one reference", kArchiveCurrentVersion, 1},
      {"compact, more references than a formula usually has", kArchiveCurrentVersion, 40},
      {"wide opcodes and value headers", 900, 3},
  };
  constexpr auto kDoubleCellRef = static_cast<int16_t>(kTagCellRef + kTagDouble);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReferringShape source;
    source.shape.SetId(12);
    auto made = std::make_unique<KVFormula>();
    KVFormulaValue self;
    self.SetObject(&source.shape);
    made->Tokens().emplace_back(kvformula::kOpPush, std::move(self));
    for (int i = 0; i < c.cellReferences; ++i) {
      KVFormulaValue reference;
      reference.SetCellRef(kDoubleCellRef, &source.shape.GetWidthCell(), kPropWidth);
      made->Tokens().emplace_back(kvformula::kOpPush, std::move(reference));
    }
    made->Tokens().emplace_back(kvformula::kOpMultiply);
    KVFormula* formula = &source.shape.GetPinXCell().SetFormula(std::move(made));
    auto store = [&] {
      return StoreToBytes([&](CKVBinArch& a) {
        a.SetVersion(c.version);
        source.shape.Serialize(a);
      });
    };
    const std::vector<uint8_t> bound = store();
    ASSERT_TRUE(source.shape.UnbindFormula(formula));
    const std::vector<uint8_t> inIdForm = store();
    source.shape.BindFormula(formula);
    EXPECT_EQ(bound, inIdForm);
  }
}

}  // namespace

namespace {

// A formula pushing one value of every stored kind.
void FillWithEveryKind(KVFormula& formula) {
  std::vector<KVFormulaValue> values(8);
  values[0].SetByte(200);
  values[1].SetBool(true);
  values[2].SetShort(-300);
  values[3].SetInt(-70000);
  values[4].SetFloat(1.25f);
  values[5].SetDouble(-2.5e10);
  values[6].SetText(u"Caf\u00e9 \u041c");
  values[7].SetColor(KV_COLOR(0x20000C85));
  for (KVFormulaValue& value : values) formula.Tokens().emplace_back(kvformula::kOpPush, std::move(value));
  formula.Tokens().emplace_back(kvformula::kOpPush,
                                IdFormReference(kDoubleCellRefId, kPropCharAlpha, {1, 3}));
  formula.Tokens().emplace_back(kvformula::kOpPush, IdFormReference(kTagObjectId, 0, {0, 12}));
  formula.Tokens().emplace_back(kvformula::kOpMultiply);
  formula.SetFlags(kFormulaGuarded | kFormulaIdForm);
}

std::vector<uint8_t> StoredFormulaBytes(KVFormula& formula, int32_t version) {
  return StoreToBytes([&](CKVBinArch& a) {
    a.SetVersion(version);
    formula.Serialize(a);
  });
}

TEST(StoredFormula, EveryValueKindRoundTripsInBothForms) {
  for (int32_t version : {kArchiveCurrentVersion, 999}) {
    SCOPED_TRACE(version);
    KVFormula source;
    FillWithEveryKind(source);
    const std::vector<uint8_t> bytes = StoredFormulaBytes(source, version);
    KVFormula read;
    ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
      a.SetVersion(version);
      read.Serialize(a);
    }));
    EXPECT_EQ(read.GetFlags(), source.GetFlags());
    ASSERT_EQ(read.Tokens().size(), source.Tokens().size());
    // Storing what was read gives the same bytes: every kind and operand came back.
    EXPECT_EQ(StoredFormulaBytes(read, version), bytes);
    EXPECT_EQ(*read.Tokens()[6].GetValue()->GetText(), u"Caf\u00e9 \u041c");
    EXPECT_EQ(read.Tokens()[9].GetValue()->GetIdPair(), (KVIdPair{0, 12}));
  }
}

// Damaged records: every byte changed in turn must end in a load or the read error, never in a
// crash or an allocation the data cannot back (the sanitizers watch). A load gives a whole record
// (it stores and reads back as itself); the read error leaves the record as it was.
TEST(StoredFormula, ChangedBytesLoadOrGiveTheReadError) {
  KVFormula source;
  FillWithEveryKind(source);
  const std::vector<uint8_t> good = StoredFormulaBytes(source, kArchiveCurrentVersion);
  int readErrors = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    for (uint8_t changed : {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
      SCOPED_TRACE(testing::Message() << "byte " << at << " set to " << int{changed});
      std::vector<uint8_t> bytes = good;
      bytes[at] = changed;
      KVFormula read;
      if (LoadFromBytes(bytes, [&](CKVBinArch& a) { read.Serialize(a); })) {
        const std::vector<uint8_t> stored = StoredFormulaBytes(read, kArchiveCurrentVersion);
        KVFormula reread;
        EXPECT_TRUE(LoadFromBytes(stored, [&](CKVBinArch& a) { reread.Serialize(a); }));
        EXPECT_EQ(StoredFormulaBytes(reread, kArchiveCurrentVersion), stored);
      } else {
        ++readErrors;
        EXPECT_TRUE(read.Tokens().empty());
        EXPECT_EQ(read.GetFlags(), KVFormula().GetFlags());
      }
    }
  }
  // A cut count or a section end past the data is seen as damage.
  EXPECT_GT(readErrors, 0);
}

}  // namespace
