// A paint's text block read back from what it stored: the text, its runs and paragraphs, the
// block format with its tab stops, and formulas bound to the read paint; every cut of the data
// ends in the read error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/property_ids.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "tests/support/memory_archive.h"

namespace {

struct TextShape {
  TextShape() : shape(nullptr) {}
  // Clear runs while the shape is still whole, ahead of the member's own destructor.
  ~TextShape() { shape.Clear(false); }
  CKVShape shape;
};

const std::u16string kStoredText = u"Bold\tplain\nsecond";

// Gives the block two character rows, two paragraph rows and two tab stops. The row counts add up
// to the 17 UTF-16 units of the text: 4 + 13 for the characters, 11 + 6 for the paragraphs.
// DamagedCountsGiveTheReadErrorBeforeAllocating searches the stored bytes for these counts of 2
// and for the first tab at 50, so changing them here breaks it.
void FillFormattedText(CKVShape& shape) {
  shape.SetId(7);
  shape.GetWidthCell().SetDouble(300.0);
  CKVText& text = *shape.GetTextBlock();
  text.SetTextDirect(kStoredText.data(), static_cast<int32_t>(kStoredText.size()));
  text.GetPinXCell().SetDouble(120.0);
  // Row 0 is already there once the text is set and is edited in place; only the second row is
  // inserted.
  CKVCharacterRow& bold = *text.GetCharacterRow(0);
  bold.SetCount(4);
  bold.SetStyle(1);
  auto plain = std::make_unique<CKVCharacterRow>();
  plain->SetCount(static_cast<int32_t>(kStoredText.size()) - 4);
  plain->SetSize(14);
  plain->SetSpacing(1.5f);
  plain->m_alpha.SetValue(40);
  text.InsertCharacterRow(1, std::move(plain), nullptr);
  // The line feed belongs to the paragraph it ends: "Bold", the tab, "plain" and the feed make 11.
  text.GetParagraphRow(0)->SetCount(11);
  auto second = std::make_unique<CKVParagraphRow>();
  second->SetCount(6);
  second->m_hAlign.SetValue(2);
  second->m_leftIndent.SetValue(25.0f);
  text.InsertParagraphRow(1, std::move(second), nullptr);
  CKVTextBlockFormat& format = text.GetFormat();
  format.m_verticalAlign.SetValue(2);
  format.m_topMargin.SetValue(8.0f);
  format.AddTabStop().m_pos.SetValue(50.0f);
  CKVTabStop& right = format.AddTabStop();
  right.m_align.SetValue(1);
  right.m_pos.SetValue(90.0f);
}

std::vector<uint8_t> FormattedTextBytes() {
  TextShape source;
  FillFormattedText(source.shape);
  return StoreToBytes([&](CKVBinArch& a) { source.shape.Serialize(a); });
}

// A formula that is one reference to `cell`.
std::unique_ptr<KVFormula> FormulaReferring(CKVProperty* cell, KVPropertyId id) {
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue value;
  value.SetCellRef(kTagCellRef, cell, id);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(value));
  return formula;
}

// Looks at the first token only. A missing formula, token or value gives null, so a reference that
// did not come back fails the caller's comparison instead of crashing.
CKVProperty* CellReferredTo(const CKVProperty& cell) {
  if (!cell.HasFormula() || cell.GetFormula()->Tokens().empty()) return nullptr;
  const KVFormulaValue* value = cell.GetFormula()->Tokens()[0].GetValue();
  return value != nullptr ? value->GetCell() : nullptr;
}

TEST(TextStorage, FormattedTextReadsBackWithRunsParagraphsAndTabs) {
  TextShape read;
  ASSERT_TRUE(
      LoadFromBytes(FormattedTextBytes(), [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  CKVText* text = read.shape.FindTextBlock();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), kStoredText);
  EXPECT_EQ(text->GetPinXCell().GetDouble(), 120.0);
  ASSERT_EQ(text->GetCharacterRowCount(), 2);
  EXPECT_EQ(text->GetCharacterRow(0)->GetCount(), 4);
  EXPECT_EQ(text->GetCharacterRow(0)->GetStyle(), 1);
  const CKVCharacterRow& plain = *text->GetCharacterRow(1);
  EXPECT_EQ(plain.GetCount(), static_cast<int32_t>(kStoredText.size()) - 4);
  EXPECT_EQ(plain.GetStyle(), 0);
  EXPECT_EQ(plain.GetSize(), 14);
  EXPECT_EQ(plain.GetSpacing(), 1.5f);
  EXPECT_EQ(plain.m_alpha.GetValue(), 40);
  ASSERT_EQ(text->GetParagraphRowCount(), 2);
  EXPECT_EQ(text->GetParagraphRow(0)->GetCount(), 11);
  EXPECT_EQ(text->GetParagraphRow(1)->GetCount(), 6);
  EXPECT_EQ(text->GetParagraphRow(1)->m_hAlign.GetValue(), 2);
  EXPECT_EQ(text->GetParagraphRow(1)->m_leftIndent.GetValue(), 25.0f);
  CKVTextBlockFormat& format = text->GetFormat();
  EXPECT_EQ(format.m_verticalAlign.GetValue(), 2);
  EXPECT_EQ(format.m_topMargin.GetValue(), 8.0f);
  ASSERT_EQ(format.GetTabStopCount(), 2);
  // Tab stops are numbered from 1, unlike the character and paragraph rows, which start at 0.
  EXPECT_EQ(format.GetTabStop(1)->m_pos.GetValue(), 50.0f);
  EXPECT_EQ(format.GetTabStop(2)->m_align.GetValue(), 1);
  EXPECT_EQ(format.GetTabStop(2)->m_pos.GetValue(), 90.0f);
}

TEST(TextStorage, StoringTwiceGivesTheSameBytes) {
  const std::vector<uint8_t> bytes = FormattedTextBytes();
  TextShape read;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  // Comparing bytes also covers stored fields that the test above does not read one by one.
  EXPECT_EQ(StoreToBytes([&](CKVBinArch& a) { read.shape.Serialize(a); }), bytes);
}

TEST(TextStorage, ReadingOverAnotherTextReplacesItsRowsAndTabs) {
  TextShape read;
  CKVText& old = *read.shape.GetTextBlock();
  // Five stops are more than the stored two, so a read that appended would leave 7 and one that
  // only overwrote would leave 5.
  for (int i = 0; i < 5; ++i) old.GetFormat().AddTabStop();
  ASSERT_TRUE(
      LoadFromBytes(FormattedTextBytes(), [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  EXPECT_EQ(read.shape.FindTextBlock()->GetFormat().GetTabStopCount(), 2);
  EXPECT_EQ(read.shape.FindTextBlock()->GetCharacterRowCount(), 2);
}

TEST(TextStorage, EveryTruncationGivesTheReadError) {
  const std::vector<uint8_t> bytes = FormattedTextBytes();
  // Tries each proper prefix, from no bytes to one short of the whole. The whole record is left
  // out because it loads.
  for (size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(length));
    // A fresh shape each time keeps whatever a failed read left behind out of the next one.
    TextShape read;
    EXPECT_FALSE(LoadFromBytes(cut, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  }
}

TEST(TextStorage, TextFormulasAreBoundToTheReadBlockAndPaint) {
  TextShape source;
  FillFormattedText(source.shape);
  CKVText& text = *source.shape.FindTextBlock();
  CKVTabStop& stop = *text.GetFormat().GetTabStop(1);
  // The three references differ in reach: a tab stop to its own format, one character row to
  // another, and the text's width out of the block to the shape's.
  stop.m_pos.SetFormula(FormulaReferring(&text.GetFormat().m_topMargin, kPropTopMargin));
  text.GetCharacterRow(1)->m_size.SetFormula(
      FormulaReferring(&text.GetCharacterRow(0)->m_size, kPropCharSize));
  text.GetWidthCell().SetFormula(FormulaReferring(&source.shape.GetWidthCell(), kPropWidth));
  const auto bytes = StoreToBytes([&](CKVBinArch& a) { source.shape.Serialize(a); });

  TextShape read;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  CKVText& back = *read.shape.FindTextBlock();
  // The pointers must be those of the read shape. The source is still alive here, so a reference
  // into it would be a valid but different address.
  EXPECT_EQ(CellReferredTo(back.GetFormat().GetTabStop(1)->m_pos), &back.GetFormat().m_topMargin);
  EXPECT_EQ(CellReferredTo(back.GetCharacterRow(1)->m_size), &back.GetCharacterRow(0)->m_size);
  EXPECT_EQ(CellReferredTo(back.GetWidthCell()), &read.shape.GetWidthCell());
}

// The position of the int32 `count` that the bytes `next` follow.
size_t FindCountBefore(const std::vector<uint8_t>& bytes, int32_t count,
                       const std::vector<uint8_t>& next) {
  // Steps byte by byte because a count may start at any offset. The bound leaves room for the
  // count and all of next, so neither the copy nor the comparison runs past the end.
  for (size_t i = 0; i + 4 + next.size() <= bytes.size(); ++i) {
    int32_t value = 0;
    std::memcpy(&value, &bytes[i], 4);
    const auto after = bytes.begin() + static_cast<ptrdiff_t>(i + 4);
    if (value == count && std::equal(next.begin(), next.end(), after)) {
      return i;
    }
  }
  // Zero stands for not found, which the caller asserts against; a count at offset 0 would look
  // the same.
  return 0;
}

TEST(TextStorage, DamagedCountsGiveTheReadErrorBeforeAllocating) {
  // A tab stop stores its align cell (no formula, 0) and its position cell (no formula, 50).
  std::vector<uint8_t> firstTab = {0, 0, 0};
  const float position = 50.0f;
  const auto* positionBytes = reinterpret_cast<const uint8_t*>(&position);
  firstTab.insert(firstTab.end(), positionBytes, positionBytes + 4);
  struct DamagedTextCount {
    const char* what;
    std::vector<uint8_t> next;
    int32_t damaged;
  } cases[] = {{"runs overstated", {113}, 0x7FFFFFFF},
               {"runs negative", {113}, -1},
               {"paragraphs overstated", {114}, 0x10000000},
               {"paragraphs negative", {114}, INT32_MIN},
               {"tab stops overstated", firstTab, 0x7FFFFFFF},
               {"tab stops negative", firstTab, -2}};
  const std::vector<uint8_t> bytes = FormattedTextBytes();
  for (const DamagedTextCount& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> damaged = bytes;
    // All three counts are 2, so the bytes behind them tell them apart. The first match is
    // overwritten in place, which leaves the record's length as it was and only the count wrong.
    const size_t at = FindCountBefore(damaged, 2, c.next);
    ASSERT_NE(at, 0u);
    std::memcpy(&damaged[at], &c.damaged, 4);
    TextShape read;
    EXPECT_FALSE(LoadFromBytes(damaged, [&](CKVBinArch& a) { read.shape.Serialize(a); }));
  }
}

}  // namespace
