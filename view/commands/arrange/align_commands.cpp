// Align, Distribute and Make Same: the selected drawables lined up against the first of them,
// spaced evenly between the two outermost, or given its size or look. Each command is one undo
// step; entries that are no drawable (guides) take no part.
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/document/document.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

// World bounds of one object. The alignment code reads x0 and y0 as the left and top edges and x1
// and y1 as the right and bottom ones.
struct KVAlignBox {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// Measures the object at the moment of the call; a box taken before a move has to be taken again
// to show the new place.
KVAlignBox AlignBoxOf(CKVPlaceObject& object) {
  KV_DPOINT topLeft, bottomRight;
  object.GetWorldBoundsCorners(topLeft, bottomRight);
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Keeps the selection's order, so front() is the first selected drawable, which Align and Make
// Same use as their reference. The pointers are borrowed from the selection.
std::vector<CKVPaint*> AlignedDrawables(KVEditingContext& context) {
  std::vector<CKVPaint*> drawables;
  for (KVSelectionEntry& entry : context.GetSelectionList()) {
    if (CKVPaint* paint = AsDrawable(entry.object)) drawables.push_back(paint);
  }
  return drawables;
}

// Shows the wait cursor for as long as it lives. Qt keeps override cursors on a stack, so each one
// set needs exactly one restore, also on an early return; without an application object neither
// call is made.
class KVAlignWaitCursor {
 public:
  KVAlignWaitCursor() {
    if (QApplication::instance() != nullptr) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~KVAlignWaitCursor() {
    if (QApplication::instance() != nullptr) QApplication::restoreOverrideCursor();
  }
  // A copy would restore the cursor a second time.
  KVAlignWaitCursor(const KVAlignWaitCursor&) = delete;
  KVAlignWaitCursor& operator=(const KVAlignWaitCursor&) = delete;
};

// Opens the command's undo step and closes it, with the formulas brought up to date, on leaving.
class KVAlignActionScope {
 public:
  explicit KVAlignActionScope(CKVDocument& document) : m_document(document) { m_document.BeginUserAction(true); }
  ~KVAlignActionScope() {
    // The flush comes before EndUserAction so that what the formulas change still belongs to the
    // open undo step.
    if (CKVChangeTracker* tracker = m_document.GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
    m_document.EndUserAction(true);
  }
  // A copy would end the same user action twice.
  KVAlignActionScope(const KVAlignActionScope&) = delete;
  KVAlignActionScope& operator=(const KVAlignActionScope&) = delete;

 private:
  CKVDocument& m_document;
};

// An object already in place is neither moved nor redrawn.
void MoveAlignedObject(KVEditingContext& context, CKVPlaceObject& object, double dx, double dy) {
  if (dx == 0.0 && dy == 0.0) return;
  // Called on both sides of the move, so that it meets the object first at its old place and then
  // at its new one.
  context.DrawObject(&object);
  object.MoveBy({dx, dy}, context.RecordingHistory());
  context.DrawObject(&object);
}

// ---- align ----

KV_DPOINT AlignOffset(uint32_t id, const KVAlignBox& ref, const KVAlignBox& box) {
  // The shift that brings box onto ref along one axis; the other axis stays 0. With ref from x 2
  // to 6 and box from 10 to 12, Left gives 2 - 10 = -8, Centre 4 - 11 = -7 and Right 6 - 12 = -6.
  // An unknown id gives no shift, which MoveAlignedObject ignores.
  switch (id) {
    case kCommandAlignLeft: return {ref.x0 - box.x0, 0.0};
    case kCommandAlignCentre: return {(ref.x0 + ref.x1) / 2.0 - (box.x0 + box.x1) / 2.0, 0.0};
    case kCommandAlignRight: return {ref.x1 - box.x1, 0.0};
    case kCommandAlignTop: return {0.0, ref.y0 - box.y0};
    case kCommandAlignMiddle: return {0.0, (ref.y0 + ref.y1) / 2.0 - (box.y0 + box.y1) / 2.0};
    case kCommandAlignBottom: return {0.0, ref.y1 - box.y1};
    default: return {0.0, 0.0};
  }
}

void RunAlign(KVEditingContext& context, uint32_t id) { kvcmd::AlignSelection(context, id); }

// ---- distribute ----

// One axis of a box: the horizontal family reads x, the vertical one y.
struct KVAlignSpan {
  double low = 0.0, high = 0.0;
  double Centre() const { return (low + high) / 2.0; }
};

KVAlignSpan AlignSpanOf(const KVAlignBox& box, bool horizontal) {
  return horizontal ? KVAlignSpan{box.x0, box.x1} : KVAlignSpan{box.y0, box.y1};
}

// The family's four kinds, in the order of their ids.
enum class KVDistribution { kSpacing, kLowEdges, kCentres, kHighEdges };

// The two end objects stay where they are and only those between them move, so fewer than three
// drawables leave nothing to do.
void Distribute(KVEditingContext& context, KVDistribution kind, bool horizontal) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  const std::vector<CKVPaint*> drawables = AlignedDrawables(context);
  if (drawables.size() < 3) return;
  // The ends are chosen by their low edge whatever the kind; ties keep the earlier object, so with
  // all low edges equal both ends are the first object.
  size_t lowEnd = 0, highEnd = 0;
  // All spans are measured before anything moves; the choice of the ends, the sorting and the
  // shifts work from these values.
  std::vector<KVAlignSpan> spans;
  spans.reserve(drawables.size());
  for (CKVPaint* paint : drawables) spans.push_back(AlignSpanOf(AlignBoxOf(*paint), horizontal));
  for (size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].low < spans[lowEnd].low) lowEnd = i;
    if (spans[i].low > spans[highEnd].low) highEnd = i;
  }
  // With at least three drawables and at most two ends, this holds one object or more.
  std::vector<std::pair<CKVPaint*, KVAlignSpan>> middle;
  double middleLength = 0.0;
  for (size_t i = 0; i < drawables.size(); ++i) {
    if (i == lowEnd || i == highEnd) continue;
    middle.emplace_back(drawables[i], spans[i]);
    middleLength += spans[i].high - spans[i].low;
  }
  const KVAlignSpan& first = spans[lowEnd];
  const KVAlignSpan& last = spans[highEnd];
  // The distance to share out. For equal spacing it is the free room: ends at 0 to 2 and 12 to 14
  // with objects at 4 to 5 and 6 to 9 between them leave 12 - 2 - 4 = 6. It turns negative when
  // the objects need more room than there is, and they then overlap by equal amounts.
  double span = 0.0;
  switch (kind) {
    case KVDistribution::kSpacing: span = last.low - first.high - middleLength; break;
    case KVDistribution::kLowEdges: span = last.low - first.low; break;
    case KVDistribution::kCentres: span = last.Centre() - first.Centre(); break;
    case KVDistribution::kHighEdges: span = last.high - first.high; break;
  }
  // n objects between the ends make n + 1 gaps, so the divisor is never zero. In the example above
  // 6 / 3 gives gaps of 2, and the objects land at 4 to 5 and 7 to 10.
  const double step = span / static_cast<double>(middle.size() + 1);
  // The right-edge kind places from the far end, so its order runs from high to low.
  auto before = [kind](const KVAlignSpan& a, const KVAlignSpan& b) {
    switch (kind) {
      case KVDistribution::kCentres: return a.Centre() < b.Centre();
      case KVDistribution::kHighEdges: return a.high > b.high;
      default: return a.low < b.low;
    }
  };
  // Stable, so objects with equal keys keep their selection order.
  std::stable_sort(middle.begin(), middle.end(), [&](const auto& a, const auto& b) { return before(a.second, b.second); });

  // Declared before the action and therefore destroyed after it: the cursor of a vertical
  // distribution stays through the closing flush of formulas.
  std::optional<KVAlignWaitCursor> wait;
  if (!horizontal) wait.emplace();
  KVAlignActionScope action(*document);
  // High edge of the object placed last; only equal spacing reads it.
  double running = first.high;
  for (size_t k = 0; k < middle.size(); ++k) {
    const KVAlignSpan& now = middle[k].second;
    // Distance from the fixed end for the three edge and centre kinds. For high edges with ends at
    // 2 and 14 and two objects between, the step is 4, so the first in order goes to 14 - 4 = 10
    // and the second to 6.
    const double place = static_cast<double>(k + 1) * step;
    double shift = 0.0;
    switch (kind) {
      case KVDistribution::kSpacing: shift = running + step - now.low; break;
      case KVDistribution::kLowEdges: shift = first.low + place - now.low; break;
      case KVDistribution::kCentres: shift = first.Centre() + place - now.Centre(); break;
      case KVDistribution::kHighEdges: shift = last.high - place - now.high; break;
    }
    CKVPaint& object = *middle[k].first;
    MoveAlignedObject(context, object, horizontal ? shift : 0.0, horizontal ? 0.0 : shift);
    // A locked object stays: the next gap starts from where it really is.
    if (kind == KVDistribution::kSpacing) running = AlignSpanOf(AlignBoxOf(object), horizontal).high;
  }
}

void RunDistribute(KVEditingContext& context, uint32_t id) {
  // Only the horizontal family is tested for; the command table sends no ids here but those of the
  // two families.
  if (id >= kCommandDistributeHorizontalSpacing && id <= kCommandDistributeRightEdges) {
    kvcmd::DistributeHorizontally(context, id);
  } else {
    kvcmd::DistributeVertically(context, id);
  }
}

// ---- make same ----

// A line keeps its midpoint and direction; its ends keep their order.
void SetAlignedLineLength(KVEditingContext& context, CKVPlaceObject& line, double length) {
  const KV_DPOINT begin = line.GetWorldBegin();
  const KV_DPOINT end = line.GetWorldEnd();
  const double dx = end.x - begin.x, dy = end.y - begin.y;
  const double now = std::hypot(dx, dy);
  // A line without length has no direction to keep, and the division below would be by zero.
  if (now == 0.0) return;
  // Half the new length as a fraction of the present one. A line from (0,0) to (6,8) is 10 long;
  // for length 5 this is 0.25, and around the middle (3,4) the ends become (1.5,2) and (4.5,6).
  const double half = length / now / 2.0;
  const KV_DPOINT middle{(begin.x + end.x) / 2.0, (begin.y + end.y) / 2.0};
  CKVCommandHistory* history = context.RecordingHistory();
  line.SetBeginPoint(middle.x - dx * half, middle.y - dy * half, history);
  line.SetEndPoint(middle.x + dx * half, middle.y + dy * half, history);
}

// Works in two stages: the line part needs a draw paint on both sides, the line ends an arrow
// paint on both. Where only the first is met, the object takes the line and keeps its own ends.
void CopyLineLook(CKVCommandHistory* history, CKVPaint& reference, CKVPaint& object) {
  CKVDrawPaint* from = reference.AsDrawPaint();
  CKVDrawPaint* to = object.AsDrawPaint();
  if (from == nullptr || to == nullptr) return;
  to->SetLineFrom(history, from->GetLinePart());
  CKVArrowDrawPaint* fromEnds = reference.AsArrowDrawPaint();
  CKVArrowDrawPaint* toEnds = object.AsArrowDrawPaint();
  if (fromEnds == nullptr || toEnds == nullptr) return;
  toEnds->SetLineEndsSize(history, fromEnds->GetLineEndsSize());
  toEnds->SetLineBegin(history, fromEnds->GetLineBegin());
  toEnds->SetLineEnd(history, fromEnds->GetLineEnd());
}

// The shadow goes along with the fill; without a draw paint on both sides nothing changes.
void CopyFillLook(CKVCommandHistory* history, CKVPaint& reference, CKVPaint& object) {
  CKVDrawPaint* from = reference.AsDrawPaint();
  CKVDrawPaint* to = object.AsDrawPaint();
  if (from == nullptr || to == nullptr) return;
  to->SetFillFrom(history, from->GetFillPart());
  to->SetShadowFrom(history, from->GetShadowPart());
}

// The reference text's first character and paragraph formats and its block settings, over the
// whole of the object's text.
void CopyTextLook(CKVCommandHistory* history, CKVPaint& reference, CKVPaint& object) {
  CKVText* from = reference.FindTextBlock();
  // Through the object, so that its undo finds the text again.
  if (from == nullptr || object.FindTextBlock() == nullptr) return;
  // One request serves all three calls, each setting its own kind and data first. A reference
  // without character or paragraph rows skips that call, as there is no row 0 to read, but its
  // block settings are still applied.
  KVTextFormatRequest request;
  request.history = history;
  if (from->GetCharacterRowCount() > 0) {
    request.kind = CKVText::kCmdCharAll;
    request.charRow = from->GetCharacterRow(0);
    object.ApplyCharFormat(request);
  }
  if (from->GetParagraphRowCount() > 0) {
    request.kind = CKVText::kCmdParaAll;
    request.paraRow = from->GetParagraphRow(0);
    object.ApplyRangeFormat(request);
  }
  request.kind = CKVText::kCmdTextBlockAll;
  // Points into the reference's text instead of holding a copy, so that text has to outlive the
  // call.
  request.format = &from->GetFormat();
  object.ApplyTextBlockFormat(request);
}

void RunMakeSame(KVEditingContext& context, uint32_t id) { kvcmd::MakeSameAsFirst(context, id); }

// The same minimum at which AlignSelection and MakeSameAsFirst start to work.
void EnableWithTwoAligned(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(CountSelectedDrawables(context) >= 2); }
void EnableWithThreeAligned(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(CountSelectedDrawables(context) >= 3); }

}  // namespace

// Opens no undo step and flushes no formulas; AlignSelection does both around its loop.
void kvcmd::AlignObject(KVEditingContext& context, uint32_t id, CKVPlaceObject& reference, CKVPlaceObject& object) {
  const KV_DPOINT offset = AlignOffset(id, AlignBoxOf(reference), AlignBoxOf(object));
  MoveAlignedObject(context, object, offset.x, offset.y);
}

void kvcmd::AlignSelection(KVEditingContext& context, uint32_t id) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  const std::vector<CKVPaint*> drawables = AlignedDrawables(context);
  if (drawables.size() < 2) return;
  KVAlignActionScope action(*document);
  // Starts at 1 because the reference itself must not move.
  for (size_t i = 1; i < drawables.size(); ++i) AlignObject(context, id, *drawables.front(), *drawables[i]);
}

void kvcmd::DistributeHorizontally(KVEditingContext& context, uint32_t id) {
  // The offset from the family's first id is the kind, so the ids must run in the order of
  // KVDistribution and id must lie within the family.
  Distribute(context, static_cast<KVDistribution>(id - kCommandDistributeHorizontalSpacing), true);
}

void kvcmd::DistributeVertically(KVEditingContext& context, uint32_t id) {
  Distribute(context, static_cast<KVDistribution>(id - kCommandDistributeVerticalSpacing), false);
}

// Changes one object inside an action opened by the caller. It is drawn here only before the
// change; MakeSameAsFirst draws it again afterwards.
void kvcmd::MakeSame(KVEditingContext& context, uint32_t id, CKVPaint& reference, CKVPaint& object) {
  KVAlignWaitCursor wait;
  CKVCommandHistory* history = context.RecordingHistory();
  context.DrawObject(&object);
  switch (id) {
    case kCommandMakeSameHeight: object.SetHeight(history, reference.GetHeightCell().GetDouble()); break;
    case kCommandMakeSameWidth:
      // A one-dimensional object gets its width through its two end points, so that it grows or
      // shrinks around its midpoint.
      if (object.IsOneDimensional()) {
        SetAlignedLineLength(context, object, reference.GetWidthCell().GetDouble());
      } else {
        object.SetWidth(history, reference.GetWidthCell().GetDouble());
      }
      break;
    case kCommandMakeSameSize:
      object.SetSize(history, {reference.GetWidthCell().GetDouble(), reference.GetHeightCell().GetDouble()});
      break;
    case kCommandMakeSameLine: CopyLineLook(history, reference, object); break;
    case kCommandMakeSameFill: CopyFillLook(history, reference, object); break;
    case kCommandMakeSameText: CopyTextLook(history, reference, object); break;
    case kCommandMakeSameStyle:
      CopyLineLook(history, reference, object);
      CopyFillLook(history, reference, object);
      CopyTextLook(history, reference, object);
      break;
    default: break;
  }
}

void kvcmd::MakeSameAsFirst(KVEditingContext& context, uint32_t id) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  const std::vector<CKVPaint*> drawables = AlignedDrawables(context);
  if (drawables.size() < 2) return;
  {
    // The inner block closes the action, and so updates the formulas, before the loop below draws
    // the objects in their final state.
    KVAlignActionScope action(*document);
    for (size_t i = 1; i < drawables.size(); ++i) MakeSame(context, id, *drawables.front(), *drawables[i]);
  }
  for (size_t i = 1; i < drawables.size(); ++i) context.DrawObject(drawables[i]);
}

// Each row covers a run of ids from its first to its last, so the ids of a family have to stay
// consecutive.
std::vector<KVViewCommandRow> AlignCommandRows() {
  return {
      {kCommandAlignLeft, kCommandAlignBottom, RunAlign, EnableWithTwoAligned},
      {kCommandDistributeHorizontalSpacing, kCommandDistributeBottomEdges, RunDistribute, EnableWithThreeAligned},
      {kCommandMakeSameHeight, kCommandMakeSameStyle, RunMakeSame, EnableWithTwoAligned},
  };
}
