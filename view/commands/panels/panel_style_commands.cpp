// The line, fill and shadow values of the panels and the object pages: each goes to every styled
// drawable of the selection (a group's members), then becomes the document's default for new
// objects as far as the record says.
#include "model/cells/objects/document_defaults.h"
#include "model/document/document.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "view/commands/editing_context.h"
#include "view/commands/panels/panel_value_support.h"
#include "view/commands/selection_rules.h"

namespace {

using PaintVisit = std::function<void(CKVDrawPaint&, CKVCommandHistory*)>;

// Runs `visit` on every styled drawable of the selection, then `defaults` on the document's
// defaults, within one edit; false without a document.
bool ApplyToSelection(KVEditingContext& context, bool ownAction, const PaintVisit& visit,
                      const std::function<void(CKVDocumentDefaults&, CKVCommandHistory*)>& defaults) {
  // All handlers of this file end up here. They check their record first, so a record of the wrong
  // type is refused before any edit is opened.
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return false;
  // One edit spans the objects and the defaults, so both go into the same history. With
  // `ownAction` true they form a step of their own; the page records pass false to join the step
  // that their sheet holds open.
  KVPanelEdit edit(context, *document, ownAction);
  CKVCommandHistory* history = edit.History();
  // With nothing selected the loop does nothing, but the defaults below are still set. Choosing a
  // colour on an empty selection therefore changes only what new objects will look like.
  for (CKVPaint* drawable : SelectedDrawables(context)) {
    // The edit is told of the selected drawable itself, for instance the group, while `visit`
    // receives the styled drawables found in it.
    edit.Touch(drawable);
    ForEachStyledPaint(*drawable, [&](CKVDrawPaint& paint) { visit(paint, history); });
  }
  // The function may be empty, for a value that has no document default, and calling an empty
  // std::function would throw.
  if (defaults) defaults(document->GetDefaults(), history);
  edit.Finish();
  return true;
}

// ---- one colour (its change mask says what of it) ----

struct KVColorTarget {
  // The id a panel sends for this colour. The four member pointers beside it let one handler serve
  // every colour, so a new one needs a table row and an id within a range registered in
  // PanelStyleDataRows.
  uint32_t id;
  void (CKVDrawPaint::*setColor)(CKVCommandHistory*, const KV_COLOR&);
  void (CKVDrawPaint::*setAlpha)(CKVCommandHistory*, uint8_t);
  // The defaults' counterparts of the two setters above. One side speaks of alpha and the other of
  // transparency, but both are given the same number without conversion.
  void (CKVDocumentDefaults::*setDefaultColor)(CKVCommandHistory*, const KV_COLOR&);
  void (CKVDocumentDefaults::*setDefaultAlpha)(CKVCommandHistory*, uint8_t);
};

// Each row has to keep its four setters on the same colour. They share their types across rows, so
// the compiler would accept a fill setter in a line row.
constexpr KVColorTarget kColorTargets[] = {
    {kLineColorId, &CKVDrawPaint::SetLineColor, &CKVDrawPaint::SetLineAlpha,
     &CKVDocumentDefaults::SetLineColor, &CKVDocumentDefaults::SetLineTransparency},
    {kFillPatternColorId, &CKVDrawPaint::SetFillPatColor, &CKVDrawPaint::SetFillPatAlpha,
     &CKVDocumentDefaults::SetFillPatternColor, &CKVDocumentDefaults::SetFillPatternTransparency},
    {kFillColorId, &CKVDrawPaint::SetFillColor, &CKVDrawPaint::SetFillAlpha,
     &CKVDocumentDefaults::SetFillColor, &CKVDocumentDefaults::SetFillTransparency},
    {kShadowPatternColorId, &CKVDrawPaint::SetShadowPatColor, &CKVDrawPaint::SetShadowPatAlpha,
     &CKVDocumentDefaults::SetShadowPatternColor, &CKVDocumentDefaults::SetShadowPatternTransparency},
    {kShadowColorId, &CKVDrawPaint::SetShadowColor, &CKVDrawPaint::SetShadowAlpha,
     &CKVDocumentDefaults::SetShadowColor, &CKVDocumentDefaults::SetShadowTransparency},
};

// Gives null for an id without a row, which ApplyColorValue turns into a refusal. The result
// points into the constant table and stays valid for the whole run.
const KVColorTarget* ColorTargetOf(uint32_t id) {
  for (const KVColorTarget& target : kColorTargets) {
    if (target.id == id) return &target;
  }
  return nullptr;
}

// The objects take only what the mask marks; the defaults take the colour and its transparency
// whatever the mask.
bool ApplyColorValue(KVEditingContext& context, uint32_t id, const KVPanelRecord& record) {
  const KV_COLOR_WA* color = record.Get<KV_COLOR_WA>();
  const KVColorTarget* target = ColorTargetOf(id);
  if (color == nullptr || target == nullptr) return false;
  return ApplyToSelection(
      context, true,
      [&](CKVDrawPaint& paint, CKVCommandHistory* history) {
        // The two bits are independent. If only the transparency is marked, a red and a blue
        // object keep their colours and both get the new transparency, while the document's
        // default takes both parts of the record.
        if ((color->changes & KV_COLOR_WA::kColorChanged) != 0) (paint.*target->setColor)(history, *color);
        if ((color->changes & KV_COLOR_WA::kTransparencyChanged) != 0) {
          (paint.*target->setAlpha)(history, color->transparency);
        }
      },
      [&](CKVDocumentDefaults& defaults, CKVCommandHistory* history) {
        (defaults.*target->setDefaultColor)(history, *color);
        (defaults.*target->setDefaultAlpha)(history, color->transparency);
      });
}

// ---- one number ----

bool ApplyFillPattern(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  // The functions below hold this pointer by reference. That works because ApplyToSelection runs
  // them before it returns; they must not be kept for later.
  const int32_t* pattern = record.Get<int32_t>();
  if (pattern == nullptr) return false;
  return ApplyToSelection(
      context, true, [&](CKVDrawPaint& paint, CKVCommandHistory* history) { paint.SetFillPattern(history, *pattern); },
      [&](CKVDocumentDefaults& defaults, CKVCommandHistory* history) { defaults.SetFillPattern(history, *pattern); });
}

// Same path as the fill pattern, but through the shadow setters on both sides. The number is
// handed on as it came, without a range check here.
bool ApplyShadowPattern(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  const int32_t* pattern = record.Get<int32_t>();
  if (pattern == nullptr) return false;
  return ApplyToSelection(
      context, true, [&](CKVDrawPaint& paint, CKVCommandHistory* history) { paint.SetShadowPattern(history, *pattern); },
      [&](CKVDocumentDefaults& defaults, CKVCommandHistory* history) { defaults.SetShadowPattern(history, *pattern); });
}

// This writes the pattern alone and leaves the weight untouched, whereas ApplyLineWeight can write
// both.
bool ApplyLinePattern(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  const int32_t* pattern = record.Get<int32_t>();
  if (pattern == nullptr) return false;
  return ApplyToSelection(
      context, true, [&](CKVDrawPaint& paint, CKVCommandHistory* history) { paint.SetLinePattern(history, *pattern); },
      [&](CKVDocumentDefaults& defaults, CKVCommandHistory* history) { defaults.SetLinePattern(history, *pattern); });
}

// kLineWeightOff also turns the line off: pattern none on the objects and as the default.
bool ApplyLineWeight(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  const int32_t* weight = record.Get<int32_t>();
  if (weight == nullptr) return false;
  // Worked out once so that objects and defaults follow the same decision. For any other weight
  // this handler writes only the weight, so a pattern set to none earlier is not brought back
  // here.
  const bool off = *weight == kLineWeightOff;
  return ApplyToSelection(
      context, true,
      [&](CKVDrawPaint& paint, CKVCommandHistory* history) {
        paint.SetLineWeight(history, *weight);
        if (off) paint.SetLinePattern(history, kLinePatternNone);
      },
      [&](CKVDocumentDefaults& defaults, CKVCommandHistory* history) {
        // The default gets the same pair as the objects. With the weight alone, new objects would
        // still be drawn with the default pattern.
        defaults.SetLineWeight(history, *weight);
        if (off) defaults.SetLinePattern(history, kLinePatternNone);
      });
}

// Drawables without line ends (text frames, pictures) have no rounding either.
bool ApplyCornerRounding(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  // Rounding is the one value in this file sent alone as a double, so a record holding an integer
  // is refused. No defaults function is passed, which leaves new objects unaffected by it.
  const double* rounding = record.Get<double>();
  if (rounding == nullptr) return false;
  return ApplyToSelection(
      context, true,
      [&](CKVDrawPaint& paint, CKVCommandHistory* history) {
        if (CKVArrowDrawPaint* arrows = paint.AsArrowDrawPaint()) arrows->SetCornersRounding(history, *rounding);
      },
      nullptr);
}

bool ApplyLineEnd(KVEditingContext& context, uint32_t id, const KVPanelRecord& record) {
  const int32_t* code = record.Get<int32_t>();
  if (code == nullptr) return false;
  return ApplyToSelection(
      context, true,
      [&](CKVDrawPaint& paint, CKVCommandHistory* history) {
        CKVArrowDrawPaint* arrows = paint.AsArrowDrawPaint();
        // This leaves only the current drawable out: the walk goes on to the next one and the
        // defaults are set afterwards. With just a text frame selected, choosing a begin arrow
        // changes no object but does change the default.
        if (arrows == nullptr) return;
        // The registered range runs from kBeginArrowId to kArrowSizeId, and whatever is neither
        // the begin nor the end arrow is taken as the size. A further id placed inside that range
        // would be written as a size, too.
        if (id == kBeginArrowId) {
          arrows->SetLineBegin(history, *code);
        } else if (id == kEndArrowId) {
          arrows->SetLineEnd(history, *code);
        } else {
          arrows->SetLineEndsSize(history, *code);
        }
      },
      [&](CKVDocumentDefaults& defaults, CKVCommandHistory* history) {
        // The same three-way choice as for the objects; the two have to stay in step, or the
        // default would record a different property from the one just applied.
        if (id == kBeginArrowId) {
          defaults.SetBeginArrow(history, *code);
        } else if (id == kEndArrowId) {
          defaults.SetEndArrow(history, *code);
        } else {
          defaults.SetLineEndSize(history, *code);
        }
      });
}

// ---- the object pages' records: every field not at its keep value ----

bool ApplyLineValues(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  const KVLineValues* values = record.Get<KVLineValues>();
  if (values == nullptr) return false;
  const KVLineValues& v = *values;
  return ApplyToSelection(
      context, false,
      [&](CKVDrawPaint& paint, CKVCommandHistory* history) {
        // Each number has its own keep value, which means that the page left the field alone.
        // Comparing with it matters when objects differ: a record that changes only the weight
        // must not level their patterns.
        if (v.linePattern != kKeepLinePattern) paint.SetLinePattern(history, v.linePattern);
        // An empty optional is the keep value of a colour. If one is present, its colour and
        // transparency are both written and its `changes` mask is not consulted, unlike in
        // ApplyColorValue.
        if (v.lineColor) {
          paint.SetLineColor(history, *v.lineColor);
          paint.SetLineAlpha(history, v.lineColor->transparency);
        }
        if (v.lineWeight != kKeepLineWeight) paint.SetLineWeight(history, v.lineWeight);
        CKVArrowDrawPaint* arrows = paint.AsArrowDrawPaint();
        // The fields above apply to every styled drawable, those below only to drawables with line
        // ends. A new field for all of them has to go above this return.
        if (arrows == nullptr) return;
        if (v.beginArrow != kKeepBeginArrow) arrows->SetLineBegin(history, v.beginArrow);
        if (v.endArrow != kKeepEndArrow) arrows->SetLineEnd(history, v.endArrow);
        if (v.lineEndsSize != kKeepLineEndsSize) arrows->SetLineEndsSize(history, v.lineEndsSize);
        if (v.cornerRounding != kKeepCornerRounding) arrows->SetCornersRounding(history, v.cornerRounding);
      },
      // Neither the transparency nor the rounding is a default.
      [&](CKVDocumentDefaults& defaults, CKVCommandHistory* history) {
        if (v.linePattern != kKeepLinePattern) defaults.SetLinePattern(history, v.linePattern);
        // A half-transparent red line makes red the default colour but leaves the default
        // transparency as it was. The same choice sent as a single colour through ApplyColorValue
        // would set both.
        if (v.lineColor) defaults.SetLineColor(history, *v.lineColor);
        if (v.lineWeight != kKeepLineWeight) defaults.SetLineWeight(history, v.lineWeight);
        if (v.beginArrow != kKeepBeginArrow) defaults.SetBeginArrow(history, v.beginArrow);
        if (v.endArrow != kKeepEndArrow) defaults.SetEndArrow(history, v.endArrow);
        if (v.lineEndsSize != kKeepLineEndsSize) defaults.SetLineEndSize(history, v.lineEndsSize);
      });
}

bool ApplyFillValues(KVEditingContext& context, uint32_t, const KVPanelRecord& record) {
  // The record carries the fill and its shadow together, so one page's changes reach each drawable
  // in a single visit.
  const KVFillValues* values = record.Get<KVFillValues>();
  if (values == nullptr) return false;
  const KVFillValues& v = *values;
  return ApplyToSelection(
      context, false,
      [&](CKVDrawPaint& paint, CKVCommandHistory* history) {
        if (v.fillPattern != kKeepFillPattern) paint.SetFillPattern(history, v.fillPattern);
        // Pattern colour and fill colour are separate optionals, and each brings its own
        // transparency. Setting one leaves the other as it is on every object.
        if (v.fillPatternColor) {
          paint.SetFillPatColor(history, *v.fillPatternColor);
          paint.SetFillPatAlpha(history, v.fillPatternColor->transparency);
        }
        if (v.fillColor) {
          paint.SetFillColor(history, *v.fillColor);
          paint.SetFillAlpha(history, v.fillColor->transparency);
        }
        // The shadow is tested field by field as well, so a new shadow colour does not switch on a
        // pattern: an object whose shadow pattern is none keeps it.
        if (v.shadowPattern != kKeepShadowPattern) paint.SetShadowPattern(history, v.shadowPattern);
        if (v.shadowPatternColor) {
          paint.SetShadowPatColor(history, *v.shadowPatternColor);
          paint.SetShadowPatAlpha(history, v.shadowPatternColor->transparency);
        }
        if (v.shadowColor) {
          paint.SetShadowColor(history, *v.shadowColor);
          paint.SetShadowAlpha(history, v.shadowColor->transparency);
        }
      },
      // The transparencies are no defaults here.
      [&](CKVDocumentDefaults& defaults, CKVCommandHistory* history) {
        // These tests mirror the ones for the objects, so a field left at its keep value changes
        // neither side. Without them the keep value itself would be stored as the default for new
        // objects.
        if (v.fillPattern != kKeepFillPattern) defaults.SetFillPattern(history, v.fillPattern);
        if (v.fillPatternColor) defaults.SetFillPatternColor(history, *v.fillPatternColor);
        if (v.fillColor) defaults.SetFillColor(history, *v.fillColor);
        if (v.shadowPattern != kKeepShadowPattern) defaults.SetShadowPattern(history, v.shadowPattern);
        if (v.shadowPatternColor) defaults.SetShadowPatternColor(history, *v.shadowPatternColor);
        if (v.shadowColor) defaults.SetShadowColor(history, *v.shadowColor);
      });
}

}  // namespace

// Each row gives the first and last id it covers and the handler for them. The colour rows span
// several ids, and ApplyColorValue finds the exact one in its table; a row with equal ids covers
// just one value.
std::vector<KVViewDataRow> PanelStyleDataRows() {
  return {
      {kLineValuesRecordId, kLineValuesRecordId, ApplyLineValues},
      {kFillValuesRecordId, kFillValuesRecordId, ApplyFillValues},
      {kFillPatternColorId, kFillColorId, ApplyColorValue},
      {kLineColorId, kLineColorId, ApplyColorValue},
      {kShadowColorId, kShadowPatternColorId, ApplyColorValue},
      {kFillPatternId, kFillPatternId, ApplyFillPattern},
      {kShadowPatternId, kShadowPatternId, ApplyShadowPattern},
      {kLinePatternId, kLinePatternId, ApplyLinePattern},
      {kLineWeightId, kLineWeightId, ApplyLineWeight},
      {kCornerRoundingId, kCornerRoundingId, ApplyCornerRounding},
      {kBeginArrowId, kArrowSizeId, ApplyLineEnd},
  };
}
