// The resize drag of placed objects: the dragged edges follow the pointer, the opposite edges
// stay, the pin keeps its relative place, and sizes never cross zero. One-dimensional objects
// change only their thickness.
#include <algorithm>
#include <cmath>
#include <utility>

#include "model/cells/objects/commands/command_history.h"
#include "model/placed/place_object.h"

namespace {

bool IsCornerHandle(int32_t handle) { return handle >= 0 && handle <= 7 && handle % 2 == 0; }
// Near is the side at local 0 and far the opposite one. A corner is in one x group and one y
// group, such as handle 0 in both near groups; an edge middle moves a single axis.
bool MovesNearX(int32_t h) { return h == 0 || h == 6 || h == 7; }
bool MovesFarX(int32_t h) { return h == 2 || h == 3 || h == 4; }
bool MovesNearY(int32_t h) { return h == 0 || h == 1 || h == 2; }
bool MovesFarY(int32_t h) { return h == 4 || h == 5 || h == 6; }

bool IsSizeFree(const CKVDoubleProp& size, bool locked) {
  return !size.HasUserFormula() && !size.IsValueLocked() && !locked;
}

// One axis of a resize step.
struct ResizeAxis {
  bool near = false;
  bool far = false;
  bool free = false;
  double total = 0.0;  // the total displacement along the axis, local
  double start = 0.0;  // the size when the drag began
  double ratio = 0.0;  // local pin / size
  double shift = 0.0;  // how far the pin moves along the axis, local
  bool changed = false;

  bool Moves() const { return near || far; }
  // What is still to be applied of the total, limited so that the edge stops at the other.
  double Increment(double size) const {
    // The total counts from the start of the drag, so the part already applied is taken off. A far
    // edge that started at 4, stands at 5 and has a total of 3 still gets 2. For a near edge a
    // negative increment enlarges.
    double i = near ? total - (start - size) : total - (size - start);
    // The limit lets the size reach 0 but not cross it: from a size of 5, a far increment of -8
    // becomes -5.
    if (size >= 0) i = near ? std::min(i, size) : std::max(i, -size);
    return i;
  }
};

}  // namespace

// Frees the cells that the drag will write and passes the history, so that formulas lost here are
// recorded. It returns 1 in each case, and locked values are skipped.
int32_t CKVPlaceObject::BeginResize(CKVCommandHistory* history, const KVResizeRequest& request) {
  for (auto [cell, id] : {std::pair{&m_pinX, kPropGPinX}, std::pair{&m_pinY, kPropGPinY}}) {
    if (cell->IsValueLocked()) continue;
    ReleaseCell(cell, id, 1, history);
    NoteCellChanging(cell);
  }
  const int32_t handle = request.hit.index;
  if (handle > 7) return 1;
  const bool text = AsText() != nullptr;
  CKVPaint* paint = AsPaint();
  // For a paint object with behaviour code 1 the size cells are not released here; EndResize does
  // that.
  const bool releases = text || (paint != nullptr && GetResizeBehaviourCode() != 1);
  auto release = [&](CKVDoubleProp& cell, bool width) {
    if (releases) ReleaseCell(&cell, text ? (width ? kPropTextWidth : kPropTextHeight) : (width ? kPropWidth : kPropHeight), 1, history);
  };
  // With a modifier or an aspect lock an edge handle also changes the other size, so that cell
  // must be freed as well.
  const bool both = (request.modifiers & 3) != 0 || IsLocked(kLockAspect);
  auto releaseSide = [&](bool widthAxis) {
    CKVDoubleProp& own = widthAxis ? m_width : m_height;
    CKVDoubleProp& other = widthAxis ? m_height : m_width;
    if (!own.IsValueLocked()) {
      release(own, widthAxis);
      NoteCellChanging(&own);
    }
    if (both && !other.IsValueLocked()) {
      release(other, !widthAxis);
      NoteCellChanging(&other);
    }
  };
  if (handle == 1 || handle == 5) {
    releaseSide(false);
  } else if (handle == 3 || handle == 7) {
    releaseSide(true);
  } else {
    for (auto [cell, width] : {std::pair{&m_width, true}, std::pair{&m_height, false}}) {
      if (cell->IsValueLocked()) continue;
      NoteCellChanging(cell);
      if (!text) release(*cell, width);
    }
  }
  return 1;
}

int32_t CKVPlaceObject::ResizeStep(const KVResizeRequest& request, KV_DPOINT totalDelta) {
  const int32_t handle = request.hit.index;
  // The world delta is converted as the difference of two points, which cancels the object's
  // position and leaves the movement along its own axes.
  KV_DPOINT origin = WorldToLocalPoint({0.0, 0.0});
  KV_DPOINT moved = WorldToLocalPoint(totalDelta);
  const double w = m_width.GetDouble();
  const double h = m_height.GetDouble();
  ResizeAxis ax, ay;
  ax.near = MovesNearX(handle), ax.far = MovesFarX(handle);
  ay.near = MovesNearY(handle), ay.far = MovesFarY(handle);
  ax.total = moved.x - origin.x, ay.total = moved.y - origin.y;
  ax.start = request.startWidth, ay.start = request.startHeight;
  // The pin's share of the size is taken before the size changes. A size near 0 gives no usable
  // share, so 0 stands in for the division.
  ax.ratio = std::fabs(w) > 1e-6 ? m_locPinX.GetDouble() / w : 0.0;
  ay.ratio = std::fabs(h) > 1e-6 ? m_locPinY.GetDouble() / h : 0.0;
  ax.free = IsSizeFree(m_width, IsLocked(kLockWidth));
  ay.free = IsSizeFree(m_height, IsLocked(kLockHeight));
  const bool modifiers = (request.modifiers & 3) != 0;
  const bool aspect = IsLocked(kLockAspect);
  const bool corner = IsCornerHandle(handle);

  // The free rule of one axis: the size takes the increment at its edge, the pin follows by the
  // share of the increment on its side.
  auto applyFree = [&](ResizeAxis& a, CKVDoubleProp& size, CKVDoubleProp& locPin) {
    if (!a.Moves() || !a.free) return;
    NoteCellChanging(&size);
    const double s = size.GetDouble();
    const double i = a.Increment(s);
    if (s != 0.0) {
      size.SetDouble(a.near ? s - i : s + i);
      // The shift keeps the opposite edge still. With width 4, a share of 0.5 and a far increment
      // of 2, the local pin goes from 2 to 3, so the pin must move by 1. For a near edge the share
      // on the other side of the pin counts.
      a.shift = a.near ? (1.0 - a.ratio) * i : a.ratio * i;
    } else if (a.near ? i < 0 : i > 0) {
      size.SetDouble(std::fabs(i));
      locPin.MarkStale();
      locPin.Recalculate();
      const double r = locPin.GetDouble() / size.GetDouble();
      a.shift = a.near ? (1.0 - r) * i : r * i;
    } else {
      return;
    }
    size.MarkEvaluated();
    a.changed = true;
  };
  // The other axis of a proportional step: its pin shift comes from the size change it made.
  auto shiftFromChange = [](ResizeAxis& a, double oldSize, double newSize) {
    if (!a.Moves()) return;
    a.shift = a.near ? (1.0 - a.ratio) * (oldSize - newSize) : a.ratio * (newSize - oldSize);
  };

  if (corner && (!modifiers || aspect)) {
    if (ax.free && ay.free && ax.start != 0.0 && ay.start != 0.0) {
      double fx = (ax.near ? ax.start - ax.total : ax.start + ax.total) / ax.start;
      double fy = (ay.near ? ay.start - ay.total : ay.start + ay.total) / ay.start;
      // The larger of the two factors wins and stops at 0. A 4 by 2 object pulled at its far
      // corner by (2, 0.5) has factors 1.5 and 1.25 and becomes 6 by 3. Scaling from the start
      // sizes keeps repeated steps from adding up.
      const double factor = std::max(fy >= fx ? fy : fx, 0.0);
      NoteCellChanging(&m_width);
      NoteCellChanging(&m_height);
      const double newW = factor * ax.start, newH = factor * ay.start;
      m_width.SetDouble(newW);
      m_height.SetDouble(newH);
      m_width.MarkEvaluated();
      m_height.MarkEvaluated();
      shiftFromChange(ax, w, newW);
      shiftFromChange(ay, h, newH);
    }
  } else if (!corner && (modifiers || aspect)) {
    ResizeAxis& own = ax.Moves() ? ax : ay;
    ResizeAxis& other = ax.Moves() ? ay : ax;
    CKVDoubleProp& ownSize = ax.Moves() ? m_width : m_height;
    CKVDoubleProp& otherSize = ax.Moves() ? m_height : m_width;
    CKVDoubleProp& ownPin = ax.Moves() ? m_locPinX : m_locPinY;
    if (own.start != 0.0 && other.free) {
      const bool wasZero = ownSize.GetDouble() == 0.0;
      applyFree(own, ownSize, ownPin);
      const double t = own.total;
      // The other size follows the same factor: start 4 by 2 with handle 3 pulled by 2 gives a
      // height of 2 * 1.5 = 3. That axis has no moving side and so no pin shift; it grows on both
      // sides of the pin.
      double scaled = other.start * (own.near ? 1.0 - t / own.start : 1.0 + t / own.start);
      if (wasZero && own.changed) scaled = other.start / own.start * ownSize.GetDouble();
      NoteCellChanging(&otherSize);
      otherSize.SetDouble(std::max(scaled, 0.0));
      otherSize.MarkEvaluated();
    } else {
      applyFree(own, ownSize, ownPin);
    }
  } else {
    applyFree(ax, m_width, m_locPinX);
    applyFree(ay, m_height, m_locPinY);
  }

  // The local pins follow their size links; the pin moves by the shift taken to the parent.
  for (CKVDoubleProp* pin : {&m_locPinX, &m_locPinY}) {
    pin->MarkStale();
    pin->Recalculate();
    NoteCellChanging(pin);
  }
  // The shift is along the object's own axes while the pin cells are in the parent's, so it is
  // converted as a difference of two points. In a turned object a pure x shift moves both pin
  // coordinates.
  KV_DPOINT a = LocalToParentPoint({0.0, 0.0});
  KV_DPOINT b = LocalToParentPoint({ax.shift, ay.shift});
  if (!m_pinX.IsValueLocked() && !IsLocked(kLockMoveX) && ax.free && b.x != a.x) {
    m_pinX.SetDouble(m_pinX.GetDouble() + (b.x - a.x));
    NoteCellChanging(&m_pinX);
  }
  if (!m_pinY.IsValueLocked() && !IsLocked(kLockMoveY) && ay.free && b.y != a.y) {
    m_pinY.SetDouble(m_pinY.GetDouble() + (b.y - a.y));
    NoteCellChanging(&m_pinY);
  }
  return 1;
}

int32_t CKVPlaceObject::EndResize(const KVResizeRequest& request) {
  // BeginResize has already recorded the formulas it took, so these releases pass no history.
  if (!m_pinX.IsValueLocked()) ReleaseCell(&m_pinX, kPropGPinX, 1, nullptr);
  if (!m_pinY.IsValueLocked()) ReleaseCell(&m_pinY, kPropGPinY, 1, nullptr);
  const int32_t handle = request.hit.index;
  // A user formula still here is one the resize left to follow (BeginResize records every formula
  // it takes away); releasing it now would drop it without a record.
  auto release = [&](CKVDoubleProp& cell, KVPropertyId id) {
    if (!cell.IsValueLocked() && !cell.HasUserFormula()) ReleaseCell(&cell, id, 1, nullptr);
  };
  if (AsText() != nullptr) {
    release(m_width, kPropTextWidth);
    release(m_height, kPropTextHeight);
    return 1;
  }
  CKVPaint* paint = AsPaint();
  // These size cells were left unreleased by BeginResize, so both are released here whichever
  // handle was dragged.
  if (paint == nullptr || GetResizeBehaviourCode() == 1) {
    release(m_width, kPropWidth);
    release(m_height, kPropHeight);
    return 1;
  }
  if (handle > 7 || handle < 0) return 1;
  const bool modifiers = (request.modifiers & 3) != 0;
  if (handle == 1 || handle == 5) {
    release(m_height, kPropHeight);
    if (modifiers) release(m_width, kPropWidth);
  } else if (handle == 3 || handle == 7) {
    release(m_width, kPropWidth);
    if (modifiers) release(m_height, kPropHeight);
  } else {
    release(m_width, kPropWidth);
    release(m_height, kPropHeight);
  }
  return 1;
}

int32_t CKVPlaceObject::BeginResizeHeight(CKVCommandHistory* history) {
  // The height lock is the one refusal, and ResizeByHandle then stops before it records anything.
  // A locked value still gives 1, and the step leaves the height unchanged.
  if (IsLocked(kLockHeight)) return 0;
  if (!m_height.IsValueLocked()) {
    ReleaseCell(&m_height, kPropHeight, 1, history);
    NoteCellChanging(&m_height);
  }
  return 1;
}

int32_t CKVPlaceObject::ResizeHeightStep(const KVResizeRequest& request, KV_DPOINT totalDelta) {
  if (m_height.IsValueLocked()) return 1;
  const double dy = WorldToLocalPoint(totalDelta).y - WorldToLocalPoint({0.0, 0.0}).y;
  const double h = m_height.GetDouble();
  const double locPin = m_locPinY.GetDouble();
  // The pin stays on the line here, so an edge moves by just its share of the height change, and
  // the pointer's movement is divided by that share. With height 2 and the pin in the middle,
  // pulling the far edge by 0.5 gives 2 + 0.5 / 0.5 = 3, which puts that edge 1.5 from the pin
  // instead of 1.
  const double d = std::fabs(h) > 1e-6 ? locPin / h : 0.0;
  const double h0 = request.startHeight;
  const double w0 = request.startWidth;
  const bool top = request.hit.index == 1;
  if (h > 0) {
    if (top) {
      // An edge that lies on the pin cannot move away from it, and its share of 0 would be a
      // division by zero. The far edge has the same case when the local pin equals the height.
      if (locPin == 0.0) return 1;
      m_height.SetDouble(std::max(0.0, h0 - dy / d));
    } else {
      if (locPin == h) return 1;
      m_height.SetDouble(std::max(0.0, h0 + dy / (1.0 - d)));
    }
  } else if (h == 0.0) {
    if (top && dy < w0) {
      m_height.SetDouble(w0 - dy);
    } else if (!top && dy + h0 > w0) {
      m_height.SetDouble(dy + h0 - w0);
    }
  }
  m_height.MarkEvaluated();
  NoteCellChanging(&m_height);
  return 1;
}

int32_t CKVPlaceObject::EndResizeHeight() {
  // BeginResizeHeight took the history, so the closing release records nothing.
  if (!m_height.IsValueLocked()) ReleaseCell(&m_height, kPropHeight, 1, nullptr);
  return 1;
}
