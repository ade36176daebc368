// Draw paints following a named style: the attribute cells get style-reference formulas, and
// lose exactly those when the style is released.
#include <string>

#include "model/cells/formulas/formula.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/paint/paint.h"

namespace {

// Style flags of the attribute groups.
constexpr int32_t kStyleLine = 0x01;
// The flags are single bits, so one style can name several groups: a style with flags 0x05 binds
// line and fill cells and leaves line ends and shadow as they are.
constexpr int32_t kStyleLineEnds = 0x02;
constexpr int32_t kStyleFill = 0x04;
constexpr int32_t kStyleShadow = 0x08;

// The style is referenced by name, as a quoted argument: _STYLED_LINECOLOR and a style named Wall
// give _STYLED_LINECOLOR("Wall").
std::u16string StyleFormulaText(const char16_t* function, const std::u16string& styleName) {
  return std::u16string(function) + u"(\"" + styleName + u"\")";
}

// A cell without a formula counts as not following a style.
bool HasStyleReference(const CKVLinkProperty& cell) {
  const KVFormula* formula = cell.GetFormula();
  return formula != nullptr && formula->IsStyleReference();
}

}  // namespace

void CKVDrawPaint::BindStyledCells(const CKVAttributeStyle* style, CKVCommandHistory* history,
                                   int32_t flag, std::initializer_list<StyledCellRef> cells) {
  for (const StyledCellRef& entry : cells) {
    CKVLinkProperty& cell = *entry.cell;
    // Tested before both branches, so a locked cell neither takes a new style nor loses the
    // reference it already has.
    if (cell.IsValueLocked()) continue;
    if (style == nullptr) {
      // Releasing ignores the group flag and removes style references only, so a formula of
      // another kind survives.
      if (HasStyleReference(cell)) RemoveFormulaRecorded(history, &cell, entry.id);
      continue;
    }
    // A group the new style does not name is skipped, not released: its cells keep whatever
    // formula they had, even a reference to an earlier style.
    if ((style->GetFlags() & flag) == 0) continue;
    std::u16string text = StyleFormulaText(entry.function, style->GetName());
    // The new text is set over any formula the cell had, and only then is the cell queued, so that
    // the recalculation works from the style reference.
    SetFormula(history, &cell, entry.id, &text, true);
    QueueRecalc(&cell);
  }
}

// Handles one group per call. In each entry the cell, its property id and the function name must
// describe the same attribute, because the id is what goes with the formula change.
void CKVDrawPaint::ApplyStyle(const CKVAttributeStyle* style, CKVCommandHistory* history) {
  BindStyledCells(style, history, kStyleLine,
                  {{&m_line.color, kPropLineColor, u"_STYLED_LINECOLOR"},
                   {&m_line.weight, kPropLineWeight, u"_STYLED_LINEWEIGHT"},
                   {&m_line.pattern, kPropLinePattern, u"_STYLED_LINEPATTERN"}});
  BindStyledCells(style, history, kStyleFill,
                  {{&m_fill.patternColor, kPropFillPatColor, u"_STYLED_FILLPATCOLOR"},
                   {&m_fill.color, kPropFillColor, u"_STYLED_FILLCOLOR"},
                   {&m_fill.pattern, kPropFillPattern, u"_STYLED_FILLPATTERN"}});
  BindStyledCells(style, history, kStyleShadow,
                  {{&m_shadow.patternColor, kPropShadowPatColor, u"_STYLED_SHADOWPATCOLOR"},
                   {&m_shadow.color, kPropShadowColor, u"_STYLED_SHADOWCOLOR"},
                   {&m_shadow.pattern, kPropShadowPattern, u"_STYLED_SHADOWPATTERN"}});
}

// The base call covers line, fill and shadow; only the line ends are added here. A null style
// passes through both steps and releases all four groups.
void CKVArrowDrawPaint::ApplyStyle(const CKVAttributeStyle* style, CKVCommandHistory* history) {
  CKVDrawPaint::ApplyStyle(style, history);
  BindStyledCells(style, history, kStyleLineEnds,
                  {{&m_lineBegin, kPropLineBegin, u"_STYLED_LINEBEGIN"},
                   {&m_lineEnd, kPropLineEnd, u"_STYLED_LINEEND"},
                   {&m_lineEndsSize, kPropLineEndsSize, u"_STYLED_ENDSSIZE"}});
}
