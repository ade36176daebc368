// Cells and formulas in the native binary form, and damaged data.
#include <gtest/gtest.h>

#include <vector>

#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/link_cells.h"
#include "model/cells/ref_cells.h"
#include "storage/bin_arch.h"
#include "tests/support/memory_archive.h"

namespace {

// Reads bytes back under a chosen archive version. The version is set after opening and before the
// callback runs, since the cells decide by it what to expect. ASSERT_TRUE leaves the function on a
// failed open, which is why it returns void.
template <class Read>
void Load(const std::vector<uint8_t>& bytes, Read read, int32_t version = kArchiveCurrentVersion) {
  CKVBinArch archive;
  ASSERT_TRUE(archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()),
                                        kArchiveLoad, nullptr));
  archive.SetVersion(version);
  read(archive);
  archive.Close();
}

KVFormulaValue Value(int16_t tag) {
  KVFormulaValue value;
  value.ConvertTo(tag);
  return value;
}

TEST(CellStorage, ADoubleCellWithoutFormulaIsNineBytes) {
  CKVDoubleProp cell;
  cell.SetDouble(2.5);
  cell.SetReferenced();  // inline marks are not stored
  std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { cell.Serialize(a); });
  // One byte says that there is no formula, and the double takes the other eight.
  ASSERT_EQ(bytes.size(), 9u);
  EXPECT_EQ(bytes[0], 0);
  CKVDoubleProp loaded;
  Load(bytes, [&](CKVBinArch& a) { loaded.Serialize(a); });
  EXPECT_EQ(loaded.GetDouble(), 2.5);
  EXPECT_FALSE(loaded.IsReferenced());
}

TEST(CellStorage, ValuesOfEveryKindRoundTrip) {
  CKVBoolProp b;
  b.SetBool(true);
  CKVByteProp byte;
  byte.SetByte(200);
  CKVShortProp s;
  s.SetShort(-300);
  CKVLongProp l;
  l.SetLong(-70000);
  CKVFloatProp f;
  f.SetFloat(1.25f);
  CKVStringProp text;
  text.SetText(u"h\u00e9llo");
  CKVQuickStringProp quick;
  quick.SetText(u"quick");
  CKVColorProp color;
  color.SetColor(KV_COLOR(0x20193200));
  CKVRefStringProp refText;
  refText.SetText(u"name");
  CKVRefBoolProp refBool;
  refBool.SetBool(true);
  // The stream is read back by position, so this list and the loaded one need the same order of
  // types.
  std::vector<CKVProperty*> cells = {&b, &byte, &s, &l, &f, &text, &quick, &color, &refText, &refBool};
  std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) {
    for (CKVProperty* cell : cells) cell->Serialize(a);
  });

  CKVBoolProp b2;
  CKVByteProp byte2;
  CKVShortProp s2;
  CKVLongProp l2;
  CKVFloatProp f2;
  CKVStringProp text2;
  CKVQuickStringProp quick2;
  CKVColorProp color2;
  CKVRefStringProp refText2;
  CKVRefBoolProp refBool2;
  std::vector<CKVProperty*> loaded = {&b2, &byte2, &s2, &l2, &f2, &text2, &quick2, &color2, &refText2, &refBool2};
  Load(bytes, [&](CKVBinArch& a) {
    for (CKVProperty* cell : loaded) cell->Serialize(a);
  });
  for (size_t i = 0; i < cells.size(); ++i) {
    // Comparing texts lets one loop cover cells with different value types; the index names the
    // pair that failed.
    EXPECT_EQ(loaded[i]->GetText(), cells[i]->GetText()) << i;
  }
}

TEST(CellStorage, FormulaRoundTripsWithItsFlags) {
  CKVDoubleProp cell;
  cell.SetDouble(1.5);
  auto formula = std::make_unique<KVFormula>();
  formula->SetFlags(kFormulaGuarded | kFormulaIdForm);
  KVFormulaValue text;
  text.SetText(u"Style \u00e9");
  KVFormulaValue reference;
  // References are stored here as id pairs, so they are turned to id form before saving and need
  // no live object.
  reference.SetCellRef(16, nullptr, 14);
  reference.ToIdForm(2, 3);
  KVFormulaValue row;
  row.SetCellRef(16, nullptr, 107);
  row.ToIdForm(1, 4);
  KVFormulaValue color;
  color.SetColor(KV_COLOR(0x10030201));
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(text));
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(reference));
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(row));
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(color));
  formula->Tokens().emplace_back(kvformula::kOpMultiply);
  cell.SetFormula(std::move(formula));
  // With a formula present the mark is kept in the formula's flags and gets stored, unlike the
  // inline mark of a plain cell.
  cell.SetReferenced();
  std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { cell.Serialize(a); });

  CKVDoubleProp loaded;
  loaded.SetRowMark();  // a row mark survives the load
  Load(bytes, [&](CKVBinArch& a) { loaded.Serialize(a); });
  ASSERT_TRUE(loaded.HasFormula());
  const KVFormula& read = *loaded.GetFormula();
  // Three of these flags come from the stored bytes; the row mark was set on the receiving cell
  // and is merged in.
  EXPECT_EQ(read.GetFlags(), kFormulaGuarded | kFormulaIdForm | kFormulaReferenced | kFormulaRowMark);
  ASSERT_EQ(read.Tokens().size(), 5u);
  EXPECT_EQ(*read.Tokens()[0].GetValue()->GetText(), u"Style \u00e9");
  const KVFormulaValue& id = *read.Tokens()[1].GetValue();
  EXPECT_EQ(id.GetTag(), 25);
  EXPECT_EQ(id.GetAux(), 14);
  EXPECT_EQ(id.GetIdPair(), (KVIdPair{2, 3}));
  EXPECT_EQ(read.Tokens()[2].GetValue()->GetIdPair(), (KVIdPair{1, 4}));
  EXPECT_EQ(read.Tokens()[3].GetValue()->GetColor()->GetWord(), 0x10030201u);
  // An operator token carries no value.
  EXPECT_EQ(read.Tokens()[4].GetValue(), nullptr);
  EXPECT_EQ(loaded.GetDouble(), 1.5);
}

TEST(CellStorage, ACellWithoutStoredFormulaKeepsItsOwn) {
  CKVDoubleProp plain;
  std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { plain.Serialize(a); });
  CKVDoubleProp cell;
  // The stored byte for no formula means nothing to read, not a formula to delete, so a cell that
  // already has one keeps it.
  cell.SetFormula(std::make_unique<KVFormula>());
  Load(bytes, [&](CKVBinArch& a) { cell.Serialize(a); });
  EXPECT_TRUE(cell.HasFormula());
}

TEST(CellStorage, EventCellsStoreTheFormulaOnly) {
  CKVEventProp event;
  std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { event.Serialize(a); });
  // The has-formula byte is the whole record; no value follows it.
  EXPECT_EQ(bytes.size(), 1u);
}

TEST(CellStorage, OldFilesUseWideOpcodesAndValueHeaders) {
  CKVDoubleProp cell;
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue reference;
  reference.SetCellRef(16, nullptr, 1);
  reference.ToIdForm(1, 1);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(reference));
  cell.SetFormula(std::move(formula));
  std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) {
    // The version is set inside the callback, before the first byte is written, and the load below
    // has to name the same 999 or it would expect the newer layout.
    a.SetVersion(999);
    cell.Serialize(a);
  });
  CKVDoubleProp loaded;
  Load(bytes, [&](CKVBinArch& a) { loaded.Serialize(a); }, 999);
  ASSERT_TRUE(loaded.HasFormula());
  EXPECT_EQ(loaded.GetFormula()->Tokens()[0].GetValue()->GetAux(), 1);
  EXPECT_EQ(loaded.GetFormula()->Tokens()[0].GetValue()->GetTag(), 25);
}

TEST(CellStorage, ColourWordForms) {
  std::vector<uint8_t> rgb = StoreToBytes([](CKVBinArch& a) { KV_COLOR(0x10030201).Serialize(a); });
  // The first byte is the colour form, 0xFF 0xFF follows, then the three components as 16-bit
  // numbers with the low byte first, starting from the lowest byte of the word: 1, 2, 3.
  EXPECT_EQ(rgb, (std::vector<uint8_t>{0x10, 0xFF, 0xFF, 1, 0, 2, 0, 3, 0}));
  std::vector<uint8_t> none = StoreToBytes([](CKVBinArch& a) { KV_COLOR(0x80000007).Serialize(a); });
  KV_COLOR loaded;
  Load(none, [&](CKVBinArch& a) { loaded.Serialize(a); });
  EXPECT_EQ(loaded.GetWord(), 0x80000007u);
  // A CMYK component stored as 150 reads back as 49.
  std::vector<uint8_t> cmyk = {0x20, 0xFF, 0xFF, 150, 0, 0, 0, 0, 0, 0, 0};
  // 49 is 150 - 101, and as 0x31 it lands in the lowest byte of the CMYK word.
  Load(cmyk, [&](CKVBinArch& a) { loaded.Serialize(a); });
  EXPECT_EQ(loaded.GetWord(), 0x20000031u);
}

TEST(CellStorage, WritingAPaletteColourMarksItsTableEntryUsed) {
  CKVDocument document;
  KVColorTable& table = document.GetColorTable();
  CKVBinArch archive;
  // The document is handed to the archive so that writing a colour can reach its table.
  ASSERT_TRUE(archive.ConstructOnMemory(nullptr, 0, kArchiveStore, &document));
  for (uint32_t word : {0x00000005u, 0x80000009u, 0x10000007u, 0x000001FFu}) {
    KV_COLOR(word).Serialize(archive);
  }
  archive.Close();
  EXPECT_EQ(table[5].usage, 1);
  EXPECT_EQ(table[9].usage, 1);  // a palette word without colour still names its entry
  EXPECT_EQ(table[7].usage, 0);  // RGB
  // Masking the index to a byte would have marked entry 255, so this pins the range check.
  EXPECT_EQ(table[255].usage, 0);  // 0x1FF is outside the table
}

// A formula section whose content is cut or wrong fails the load with the archive's error.
void ExpectDamaged(std::vector<uint8_t> bytes) {
  CKVDoubleProp cell;
  bool raised = false;
  Load(bytes, [&](CKVBinArch& a) {
    // The exception is caught inside the callback, so Load still reaches Close and the test can
    // check the error code.
    try {
      cell.Serialize(a);
    } catch (const KVArchiveException& e) {
      raised = true;
      EXPECT_EQ(e.code(), kArchiveErrorReadPastEnd);
    }
  });
  EXPECT_TRUE(raised);
}

TEST(CellStorage, DamagedFormulasAreRefused) {
  CKVDoubleProp cell;
  auto formula = std::make_unique<KVFormula>();
  formula->Tokens().emplace_back(kvformula::kOpPush, Value(kTagDouble));
  formula->Tokens().emplace_back(kvformula::kOpMultiply);
  cell.SetFormula(std::move(formula));
  const std::vector<uint8_t> good = StoreToBytes([&](CKVBinArch& a) { cell.Serialize(a); });
  // Layout: has-formula byte, section header (tag + end), flags, count, tokens, then the value.
  const size_t countAt = 1 + 5 + 1;

  std::vector<uint8_t> huge = good;
  // The count is four bytes, low byte first, so this is the top one: two tokens become 0x7F000002.
  huge[countAt + 3] = 0x7F;  // a token count no section can hold
  ExpectDamaged(huge);

  std::vector<uint8_t> negative = good;
  // The same byte as 0xFF makes the signed count negative.
  negative[countAt + 3] = 0xFF;
  ExpectDamaged(negative);

  std::vector<uint8_t> opcode = good;
  // The first token's opcode directly follows the count.
  opcode[countAt + 4] = 200;  // outside the evaluator's table
  ExpectDamaged(opcode);

  // Keeps 13 bytes, up to the opcode and kind byte of the first token, so the bytes of its double
  // are missing.
  std::vector<uint8_t> cut(good.begin(), good.begin() + countAt + 6);
  ExpectDamaged(cut);
}

TEST(CellStorage, UnknownValueKindsLoadEmpty) {
  CKVDoubleProp cell;
  auto formula = std::make_unique<KVFormula>();
  formula->Tokens().emplace_back(kvformula::kOpPush, Value(kTagEmpty));
  cell.SetFormula(std::move(formula));
  std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) { cell.Serialize(a); });
  // Offset 12, one past the opcode. An unknown kind is tolerated and gives an empty value, whereas
  // an unknown opcode fails the load.
  bytes[1 + 5 + 1 + 4 + 1] = 99;  // the value's kind byte
  CKVDoubleProp loaded;
  Load(bytes, [&](CKVBinArch& a) { loaded.Serialize(a); });
  ASSERT_TRUE(loaded.HasFormula());
  EXPECT_EQ(loaded.GetFormula()->Tokens()[0].GetValue()->GetTag(), kTagEmpty);
}

}  // namespace
