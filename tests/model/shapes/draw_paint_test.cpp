/*
 * Drives the line, fill and shadow cells of paints through their setters, then reads back the
 * values, the bounds they add and the command types left in a history. Paints are built either
 * bare, with the parts' own defaults, or on a scene's page, where the document supplies the
 * defaults and the shadow offset. A history group is opened before recording setters run, and the
 * recorded types are compared in call order. A null history changes the cell without recording.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/command.h"
#include "model/command_history.h"
#include "model/containers.h"
#include "model/document.h"
#include "model/document_defaults.h"
#include "model/formula.h"
#include "model/paint.h"
#include "tests/model/recorded_commands.h"

namespace {

// A document whose shadow offset the test chooses.
class ShadowOffsetDocument : public CKVDocument {
 public:
  KV_DPOINT GetShadowOffset() override { return m_offset; }
  KV_DPOINT m_offset{20.0, 20.0};
};

// The document owns the page, so the page pointer is borrowed and valid only while the scene
// lives.
struct DrawPaintScene {
  DrawPaintScene() {
    document.AppendPage(std::make_unique<CKVPage>());
    page = document.GetPageAt(0);
  }
  ShadowOffsetDocument document;
  CKVPage* page = nullptr;
};

// A guarded formula makes the paint's setters leave the cell alone. The cast is unchecked, so the
// property passed in must really be a CKVLinkProperty.
void LockCell(CKVProperty& property) {
  auto& cell = static_cast<CKVLinkProperty&>(property);
  auto formula = std::make_unique<KVFormula>();
  formula->SetFlags(kFormulaGuarded);
  cell.SetFormula(std::move(formula));
}

}  // namespace

TEST(DrawPaint, TakesTheDocumentDefaultsOrThePartDefaults) {
  CKVDrawPaint loose;
  EXPECT_EQ(loose.GetLinePart().GetPattern(), 1);
  EXPECT_EQ(loose.GetLinePart().GetWeight(), 1);
  EXPECT_EQ(loose.GetLinePart().GetColor().GetWord(), 0u);
  EXPECT_EQ(loose.GetFillPart().GetFillColor().GetWord(), 15u);

  DrawPaintScene scene;
  CKVDocumentDefaults& defaults = scene.document.GetDefaults();
  defaults.SetLineWeight(nullptr, 7);
  defaults.SetFillPattern(nullptr, 3);
  defaults.SetShadowColor(nullptr, KV_COLOR(4));
  defaults.SetBeginArrow(nullptr, 0);
  defaults.SetEndArrow(nullptr, 4);
  defaults.SetLineEndSize(nullptr, 2);
  CKVArrowDrawPaint paint(scene.page, 3);
  EXPECT_EQ(paint.GetLinePart().GetWeight(), 7);
  EXPECT_EQ(paint.GetFillPart().GetPattern(), 3);
  EXPECT_EQ(paint.GetShadowPart().GetFillColor().GetWord(), 4u);
  EXPECT_EQ(paint.GetLineBegin(), 0);
  EXPECT_EQ(paint.GetLineEnd(), 4);
  EXPECT_EQ(paint.GetLineEndsSize(), 2);
  EXPECT_EQ(paint.GetCornersRounding(), 0.0);
  EXPECT_FALSE(paint.GetPropertyCell(kPropLineEnd, 0, 0, nullptr)->HasFormula());
  paint.Clear(false);
}

TEST(DrawPaint, PublishesItsCellsUnderTheirIds) {
  CKVArrowDrawPaint paint;
  // Addresses are compared, not values: the lookup has to return the part's own cell, because a
  // write to a copy would not reach the paint.
  const std::vector<std::pair<KVPropertyId, CKVProperty*>> cells = {
      {kPropLinePattern, &paint.GetLinePart().pattern},
      {kPropLineWeight, &paint.GetLinePart().weight},
      {kPropLineColor, &paint.GetLinePart().color},
      {kPropLineAlpha, &paint.GetLinePart().alpha},
      {kPropFillPatColor, &paint.GetFillPart().patternColor},
      {kPropFillColor, &paint.GetFillPart().color},
      {kPropFillPattern, &paint.GetFillPart().pattern},
      {kPropFillPatAlpha, &paint.GetFillPart().patternAlpha},
      {kPropFillAlpha, &paint.GetFillPart().alpha},
      {kPropShadowPatColor, &paint.GetShadowPart().patternColor},
      {kPropShadowColor, &paint.GetShadowPart().color},
      {kPropShadowPattern, &paint.GetShadowPart().pattern},
      {kPropShadowPatAlpha, &paint.GetShadowPart().patternAlpha},
      {kPropShadowAlpha, &paint.GetShadowPart().alpha},
  };
  for (const auto& [id, cell] : cells) EXPECT_EQ(paint.GetPropertyCell(id, 0, 0, nullptr), cell) << id;
  for (KVPropertyId id : {kPropLineBegin, kPropLineEnd, kPropLineEndsSize, kPropCornersRounding}) {
    EXPECT_NE(paint.GetPropertyCell(id, 0, 0, nullptr), nullptr) << id;
  }
  CKVDrawPaint plain;
  // A plain paint has no line begin cell and answers null, so callers must check the result before
  // using it.
  EXPECT_EQ(plain.GetPropertyCell(kPropLineBegin, 0, 0, nullptr), nullptr);
  EXPECT_NE(plain.GetPropertyCell(kPropWidth, 0, 0, nullptr), nullptr);
}

TEST(DrawPaint, ColourSettersStoreTheirKindOfWordAndRecordOnlyChanges) {
  CKVDrawPaint paint;
  CKVCommandHistory history;
  history.BeginGroup();
  paint.SetLineColorRGB(&history, 0x00FF0000);
  // The colour bits are kept and 0x10000000 is set on top. Setting the same colour again adds no
  // second 122 to the history.
  EXPECT_EQ(paint.GetLinePart().GetColor().GetWord(), 0x10FF0000u);
  paint.SetLineColorRGB(&history, 0x00FF0000);
  EXPECT_EQ(RecordedTypes(history), std::vector<int32_t>({122}));

  // A plain value such as 300 gets the same high bit, while the negative value below turns into no
  // colour.
  paint.SetFillColorValue(&history, 300);
  EXPECT_EQ(paint.GetFillPart().GetFillColor().GetWord(), 0x10000000u | 300u);
  paint.SetShadowPatColorValue(&history, -3);
  EXPECT_TRUE(paint.GetShadowPart().GetPatColor().IsNone());
  paint.SetFillPatAlpha(&history, 40);
  // With a null history the weight still changes, but the list below holds no entry for it.
  paint.SetLineWeight(nullptr, 12);
  EXPECT_EQ(paint.GetLinePart().GetWeight(), 12);
  EXPECT_EQ(RecordedTypes(history), std::vector<int32_t>({122, 136, 133, 262}));
}

TEST(DrawPaint, LockedCellsRefuseSettersAndCopiedPartsSkipAlphas) {
  CKVDrawPaint paint;
  LockCell(paint.GetLinePart().weight);
  CKVCommandHistory history;
  history.BeginGroup();
  paint.SetLineWeight(&history, 30);
  EXPECT_EQ(paint.GetLinePart().GetWeight(), 1);
  CKVPen pen;
  pen.SetPattern(4);
  pen.SetWeight(30);
  pen.SetColor(KV_COLOR(2));
  pen.SetAlpha(50);
  // The pen's pattern and colour go in and are recorded as 120 and 122. The locked weight stays 1,
  // and the pen's alpha of 50 is not taken over.
  paint.SetLineFrom(&history, pen);
  EXPECT_EQ(paint.GetLinePart().GetPattern(), 4);
  EXPECT_EQ(paint.GetLinePart().GetWeight(), 1);
  EXPECT_EQ(paint.GetLinePart().GetAlpha(), 0);
  EXPECT_EQ(RecordedTypes(history), std::vector<int32_t>({120, 122}));
  paint.GetLinePart().weight.ClearFormula();
}

TEST(DrawPaint, InflateBoundsAddsHalfTheLineAndTheShadowOffset) {
  DrawPaintScene scene;
  // Weight 10 adds 5 on each side. The offset then widens only the side it points to: min.y = 0 -
  // 5 - 30 = -35 and max.x = 100 + 5 + 20 = 125, while min.x and max.y move by just 5.
  scene.document.m_offset = {20.0, -30.0};
  CKVDrawPaint paint(scene.page, 4, {50, 25}, 100, 50);
  paint.GetLinePart().SetWeight(10);
  paint.GetShadowPart().SetPattern(1);
  KV_DPOINT min{0, 0}, max{100, 50};
  paint.InflateBounds(min, max);
  EXPECT_DOUBLE_EQ(min.x, -5);
  EXPECT_DOUBLE_EQ(min.y, -35);
  EXPECT_DOUBLE_EQ(max.x, 125);
  EXPECT_DOUBLE_EQ(max.y, 55);
  // No line and no shadow: nothing to widen.
  paint.GetLinePart().SetPattern(0);
  paint.GetShadowPart().SetPattern(0);
  // InflateBounds changes both points in place, so they are reset first. The weight and the offset
  // are still set; pattern 0 is what switches each of them off.
  min = {0, 0};
  max = {100, 50};
  paint.InflateBounds(min, max);
  EXPECT_DOUBLE_EQ(min.x, 0);
  EXPECT_DOUBLE_EQ(max.y, 50);
  paint.Clear(false);
}

TEST(ArrowDrawPaint, LineEndSettersRecordEvenUnchangedValues) {
  CKVArrowDrawPaint paint;
  CKVCommandHistory history;
  history.BeginGroup();
  // Setting 0 on a fresh paint still records 124. SetLineEnds then records the begin before the
  // end, as 123 and 124.
  paint.SetLineEnd(&history, 0);
  paint.SetLineEnds(&history, 3);
  EXPECT_EQ(paint.GetLineBegin(), 3);
  EXPECT_EQ(paint.GetLineEnd(), 3);
  paint.SetLineEndsSize(&history, 4);
  EXPECT_EQ(RecordedTypes(history), std::vector<int32_t>({124, 123, 124, 125}));

  LockCell(*paint.GetPropertyCell(kPropLineEnd, 0, 0, nullptr));
  // Only the end cell is locked, but SetLineEnds changes both ends or neither, so the begin stays
  // 3 too and the history keeps its four entries.
  paint.SetLineEnds(&history, 7);
  paint.SetLineEnd(&history, 7);
  EXPECT_EQ(paint.GetLineBegin(), 3);
  EXPECT_EQ(paint.GetLineEnd(), 3);
  EXPECT_EQ(RecordedTypes(history).size(), 4u);
  static_cast<CKVLinkProperty*>(paint.GetPropertyCell(kPropLineEnd, 0, 0, nullptr))->ClearFormula();

  // A negative rounding reads back as 0.
  paint.SetCornersRounding(&history, -5.0);
  EXPECT_EQ(paint.GetCornersRounding(), 0.0);
  paint.SetCornersRounding(&history, 12.5);
  EXPECT_EQ(paint.GetCornersRounding(), 12.5);
  EXPECT_EQ(RecordedTypes(history).back(), 247);
}

TEST(ArrowDrawPaint, AssignCopiesAttributesLineEndsAndRounding) {
  CKVArrowDrawPaint source;
  // Weight 9 and the fill value 300 differ from a bare paint's 1 and 15, so a part that Assign
  // passed over would show.
  source.GetLinePart().SetWeight(9);
  source.GetFillPart().SetFillColorValue(300);
  source.SetLineEnds(nullptr, 5);
  source.SetCornersRounding(nullptr, 8.0);
  CKVArrowDrawPaint copy;
  copy.Assign(source);
  EXPECT_EQ(copy.GetLinePart().GetWeight(), 9);
  EXPECT_EQ(copy.GetFillPart().GetFillColor().GetWord(), 0x10000000u | 300u);
  EXPECT_EQ(copy.GetLineBegin(), 5);
  EXPECT_EQ(copy.GetLineEnd(), 5);
  EXPECT_EQ(copy.GetCornersRounding(), 8.0);
}
