/*
 * Finds the value a fill or line control shows by walking a fixed chain: drawable, current style,
 * document defaults. Two constant tables, one for colours and one for integer codes, hold for each
 * control id the getter to call at each step. The same tables decide whether an id is a colour or
 * a code control, so recognition and lookup cannot drift apart. The value functions write their
 * result through a reference and return false only for an id without a row.
 */
#include "documents/panels/fill_line_sources.h"

#include "model/cells/objects/document_defaults.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"

namespace {

// A drawable's colour and its transparency; a null colour passes on to the next source.
struct PanelObjectColor {
  // Borrowed from the drawable, not owned here; it is read at once and never kept.
  const KV_COLOR* colour = nullptr;
  uint8_t transparency = 0;
};

// One control's three sources. The style getter is called only when the current style has
// styleGroup; the object getter needs a drawable. Lambdas without captures convert to plain
// function pointers, which lets the table be constexpr.
struct PanelColorRow {
  uint32_t id;
  int32_t styleGroup;
  PanelObjectColor (*object)(const CKVPaint&);
  KV_COLOR (*style)(const CKVStyle&);
  KV_COLOR (*fallback)(const CKVDocumentDefaults&);
};

// The integer counterpart. With no pointer to be null, the object getter signals "pass on" with
// kMixedAttributeValue.
struct PanelCodeRow {
  uint32_t id;
  int32_t styleGroup;
  int32_t (*object)(const CKVPaint&);
  int32_t (*style)(const CKVStyle&);
  int32_t (*fallback)(const CKVDocumentDefaults&);
};

// A new colour control needs a row here, and IsPanelColorControl then accepts its id. Each row
// must keep its getters on the same attribute, or the panel would show a different property once
// the selection changes.
constexpr PanelColorRow kPanelColorRows[] = {
    {kFillColorId, CKVStyle::kFill,
     [](const CKVPaint& p) { return PanelObjectColor{p.GetFillColor(), p.GetFillAlpha()}; },
     [](const CKVStyle& s) { return s.fill.GetFillColor(); },
     [](const CKVDocumentDefaults& d) { return d.GetFill().GetFillColor(); }},
    {kFillPatternColorId, CKVStyle::kFill,
     [](const CKVPaint& p) { return PanelObjectColor{p.GetFillPatColor(), p.GetFillPatAlpha()}; },
     [](const CKVStyle& s) { return s.fill.GetPatColor(); },
     [](const CKVDocumentDefaults& d) { return d.GetFill().GetPatColor(); }},
    {kShadowColorId, CKVStyle::kShadow,
     [](const CKVPaint& p) { return PanelObjectColor{p.GetShadowColor(), p.GetShadowAlpha()}; },
     [](const CKVStyle& s) { return s.shadow.GetFillColor(); },
     [](const CKVDocumentDefaults& d) { return d.GetShadow().GetFillColor(); }},
    // A style with both groups shows its fill pattern colour here, as the program always did; a
    // style with the shadow group alone shows its own shadow pattern colour.
    {kShadowPatternColorId, CKVStyle::kShadow,
     [](const CKVPaint& p) { return PanelObjectColor{p.GetShadowPatColor(), p.GetShadowPatAlpha()}; },
     [](const CKVStyle& s) { return s.HasGroup(CKVStyle::kFill) ? s.fill.GetPatColor() : s.shadow.GetPatColor(); },
     [](const CKVDocumentDefaults& d) { return d.GetShadow().GetPatColor(); }},
    // The line panel shows the colour word alone.
    {kLineColorId, CKVStyle::kLine, [](const CKVPaint& p) { return PanelObjectColor{p.GetLineColor(), 0}; },
     [](const CKVStyle& s) { return s.line.GetColor(); },
     [](const CKVDocumentDefaults& d) { return d.GetLine().GetColor(); }},
};

// The arrow rows ask for the kLineEnds group, not kLine, so a style that defines only the line
// leaves the arrows to the defaults.
constexpr PanelCodeRow kPanelCodeRows[] = {
    {kFillPatternId, CKVStyle::kFill, [](const CKVPaint& p) { return p.GetFillPattern(); },
     [](const CKVStyle& s) { return s.fill.GetPattern(); },
     [](const CKVDocumentDefaults& d) { return d.GetFill().GetPattern(); }},
    {kShadowPatternId, CKVStyle::kShadow, [](const CKVPaint& p) { return p.GetShadowPattern(); },
     [](const CKVStyle& s) { return s.shadow.GetPattern(); },
     [](const CKVDocumentDefaults& d) { return d.GetShadow().GetPattern(); }},
    {kLinePatternId, CKVStyle::kLine, [](const CKVPaint& p) { return p.GetLinePattern(); },
     [](const CKVStyle& s) { return s.line.GetPattern(); },
     [](const CKVDocumentDefaults& d) { return d.GetLine().GetPattern(); }},
    {kLineWeightId, CKVStyle::kLine, [](const CKVPaint& p) { return p.GetLineWeight(); },
     [](const CKVStyle& s) { return s.line.GetWeight(); },
     [](const CKVDocumentDefaults& d) { return d.GetLine().GetWeight(); }},
    {kBeginArrowId, CKVStyle::kLineEnds, [](const CKVPaint& p) { return p.GetLineBegin(); },
     [](const CKVStyle& s) { return s.lineBegin.GetValue(); },
     [](const CKVDocumentDefaults& d) { return d.GetBeginArrow(); }},
    {kEndArrowId, CKVStyle::kLineEnds, [](const CKVPaint& p) { return p.GetLineEnd(); },
     [](const CKVStyle& s) { return s.lineEnd.GetValue(); },
     [](const CKVDocumentDefaults& d) { return d.GetEndArrow(); }},
    {kArrowSizeId, CKVStyle::kLineEnds, [](const CKVPaint& p) { return p.GetLineEndsSize(); },
     [](const CKVStyle& s) { return s.lineEndsSize.GetValue(); },
     [](const CKVDocumentDefaults& d) { return d.GetLineEndSize(); }},
};

// N is deduced from the array, so rows can be added without keeping a count. The pointer returned
// points into a constant table and stays valid; null means no row has the id.
template <class Row, size_t N>
const Row* FindPanelRow(const Row (&rows)[N], uint32_t id) {
  for (const Row& row : rows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// The current style when it defines the group; null otherwise (no current style, an index
// outside the list).
const CKVStyle* StyleDefining(CKVDocument& document, int32_t group) {
  CKVStyleList& styles = document.GetStyles();
  // The result is tested for null before the group is asked for.
  const CKVStyle* style = styles.GetAt(styles.GetCurrentIndex());
  return style != nullptr && style->HasGroup(group) ? style : nullptr;
}

}  // namespace

bool IsPanelColorControl(uint32_t id) { return FindPanelRow(kPanelColorRows, id) != nullptr; }
bool IsPanelCodeControl(uint32_t id) { return FindPanelRow(kPanelCodeRows, id) != nullptr; }

bool PanelColorValue(uint32_t id, const CKVPaint* first, CKVDocument& document, KV_COLOR_WA& value) {
  const PanelColorRow* row = FindPanelRow(kPanelColorRows, id);
  if (row == nullptr) return false;
  // Starts from a fresh value, since the style and default branches set only the word and would
  // otherwise leave the caller's old transparency in place.
  value = KV_COLOR_WA();
  if (first != nullptr) {
    const PanelObjectColor colour = row->object(*first);
    // A null colour ends the drawable's turn, and its transparency is dropped with it.
    if (colour.colour != nullptr) {
      value.SetWord(colour.colour->GetWord());
      value.transparency = colour.transparency;
      return true;
    }
  }
  if (const CKVStyle* style = StyleDefining(document, row->styleGroup)) {
    value.SetWord(row->style(*style).GetWord());
    return true;
  }
  value.SetWord(row->fallback(document.GetDefaults()).GetWord());
  return true;
}

// For example, with kLineWeightId and a drawable answering -2, a current style that has kLine and
// weight 3 gives 3; if the style lacks kLine, the document's default weight is used.
bool PanelCodeValue(uint32_t id, const CKVPaint* first, CKVDocument& document, int32_t& value) {
  const PanelCodeRow* row = FindPanelRow(kPanelCodeRows, id);
  if (row == nullptr) return false;
  if (first != nullptr) {
    value = row->object(*first);
    // The marker may sit in value for a moment, but both later branches overwrite it, so a
    // drawable's -2 never reaches the caller.
    if (value != kMixedAttributeValue) return true;
  }
  if (const CKVStyle* style = StyleDefining(document, row->styleGroup)) {
    value = row->style(*style);
    return true;
  }
  // The defaults are taken without a test, which is why a known id always gets a value.
  value = row->fallback(document.GetDefaults());
  return true;
}
