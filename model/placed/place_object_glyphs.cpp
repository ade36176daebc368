// The handle glyphs of a placed object and the state each one shows.
#include <algorithm>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/placed/place_object.h"

namespace {

// Highlighted and selected handles share one glyph state.
constexpr int32_t kGlyphHighlighted = kGlyphSelected;
constexpr int32_t kGlyphAutomaticEnd = 9;

bool IsHighlighted(const std::vector<KVPlaceHandleHit>& list, int32_t kind, int32_t index) {
  return std::any_of(list.begin(), list.end(),
                     [&](const KVPlaceHandleHit& h) { return h.kind == kind && h.index == index; });
}

// The index is ignored because a line end is told by its kind alone: 2 for begin, 4 for end.
bool HasHighlightOfKind(const std::vector<KVPlaceHandleHit>& list, int32_t kind) {
  return std::any_of(list.begin(), list.end(), [&](const KVPlaceHandleHit& h) { return h.kind == kind; });
}

}  // namespace

// Sets 0, 1, 8, 10 and 19 depend on ShowsObjHandles, while 3, 12 and 18 are drawn regardless. Set
// 1 becomes mode 3 for an object that is not one-dimensional. Unlisted sets draw nothing.
void CKVPlaceObject::DrawHandles(CKVTool& tool, int32_t handleSet, int32_t defaultState,
                                 const std::vector<KVPlaceHandleHit>& highlights) {
  switch (handleSet) {
    case 0: case 8: case 10: case 19:
      if (ShowsObjHandles()) DrawHandleGlyphs(tool, defaultState, highlights, handleSet);
      return;
    case 1:
      if (ShowsObjHandles()) DrawHandleGlyphs(tool, defaultState, highlights, IsOneDimensional() ? 1 : 3);
      return;
    case 3: DrawHandleGlyphs(tool, defaultState, highlights, 3); return;
    case 12: case 18: DrawHandleGlyphs(tool, defaultState, highlights, handleSet); return;
    default: return;
  }
}

// States are settled by overwriting: each handle starts from a default and the last matching test
// wins. The order of the tests is thus their priority, and it differs between kinds of handle.
void CKVPlaceObject::DrawHandleGlyphs(CKVTool& tool, int32_t defaultState,
                                      const std::vector<KVPlaceHandleHit>& highlights, int32_t mode) {
  const bool lockWidth = IsLocked(kLockWidth), lockHeight = IsLocked(kLockHeight);
  const bool widthRule = m_width.IsValueLocked() || lockWidth;
  const bool heightRule = m_height.IsValueLocked() || lockHeight;
  auto draw = [&](KV_DPOINT local, int32_t kind, int32_t state) {
    tool.DrawHandleGlyph(LocalToWorldPoint(local), kind, state, true);
  };
  // The width, height and corner rules of a size handle, applied last.
  auto sizeRules = [&](int32_t handle, int32_t state) {
    // Even handles are corners and odd ones sides; 3 and 7 answer to width, 1 and 5 to height. A
    // lock outranks a merely locked value: if the width cell is value-locked and kLockHeight is
    // set, handle 3 shows protected but corner 0 shows locked.
    const bool side = handle % 2 == 1;
    if (side && (handle == 3 || handle == 7) && widthRule) return lockWidth ? kGlyphLocked : kGlyphProtected;
    if (side && (handle == 1 || handle == 5) && heightRule) return lockHeight ? kGlyphLocked : kGlyphProtected;
    if (!side && (widthRule || heightRule)) return lockWidth || lockHeight ? kGlyphLocked : kGlyphProtected;
    return state;
  };
  auto sizeHandle = [&](int32_t handle, int32_t state) {
    // A highlight replaces glued, and the size rules replace both.
    if (IsSideGlued(handle)) state = kGlyphGlued;
    if (IsHighlighted(highlights, 1, handle)) state = kGlyphHighlighted;
    draw(GetHandlePoint(handle), 1, sizeRules(handle, state));
  };
  // A one-dimensional object without end points is drawn by the branches for ordinary shapes.
  const bool oneD = IsOneDimensional() && m_endPoints != nullptr;
  // An end of a line: highlighted, linked (automatic side 9, else 4), glued to a guide, then the
  // protected cell and the lock.
  auto endPoint = [&](bool begin, bool statesOfLocksOnly) {
    int32_t state = defaultState;
    // Modes 12 and 18 skip highlight and glue, leaving the default, protected and locked states.
    if (!statesOfLocksOnly) {
      if (HasHighlightOfKind(highlights, begin ? 2 : 4)) state = kGlyphHighlighted;
      // Without a glue record the link reads as kNoLink, so the type below is fetched only when
      // the record exists.
      const int32_t link = m_glueInfo ? (begin ? m_glueInfo->connectObjBegin : m_glueInfo->connectObjEnd).GetInt() : kNoLink;
      if (link != kNoLink) {
        const uint8_t type = (begin ? m_glueInfo->connectTypeBegin : m_glueInfo->connectTypeEnd).GetByte();
        state = type == kConnectAutomatic ? kGlyphAutomaticEnd : kGlyphGlued;
      } else if (IsSideGlued(begin ? 0 : 1)) {
        state = kGlyphGlued;
      }
    }
    if ((begin ? m_endPoints->beginX : m_endPoints->endX).IsValueLocked()) state = kGlyphProtected;
    if (IsLocked(begin ? kLockBegin : kLockEnd)) state = kGlyphLocked;
    tool.DrawHandleGlyph(begin ? GetWorldBegin() : GetWorldEnd(), 2, state, true);
  };
  auto pinAndRotation = [&] {
    // Here protected outranks locked, a highlight outranks both, and glue comes last and wins over
    // everything.
    for (int32_t corner : {0, 2, 4, 6}) {
      int32_t state = defaultState;
      if (IsLocked(kLockRotate)) state = kGlyphLocked;
      if (m_angle.IsValueLocked()) state = kGlyphProtected;
      if (IsHighlighted(highlights, 256, corner)) state = kGlyphHighlighted;
      if (IsSideGlued(corner)) state = kGlyphGlued;
      draw(GetHandlePoint(corner), 256, state);
    }
    int32_t pinState = defaultState;
    // The pin counts as protected only when both coordinates are value-locked.
    if (m_pinX.IsValueLocked() && m_pinY.IsValueLocked()) pinState = kGlyphProtected;
    // A pin hit is matched with index -1, not with a handle number.
    if (IsHighlighted(highlights, 8, -1)) pinState = kGlyphHighlighted;
    draw({m_locPinX.GetDouble(), m_locPinY.GetDouble()}, 8, pinState);
    // The sides show only the default state and the size rules; highlights and glue are not
    // consulted.
    for (int32_t side : {7, 3, 1, 5}) draw(GetHandlePoint(side), 1, sizeRules(side, defaultState));
  };

  switch (mode) {
    case 0: case 8: case 10: case 19:
      if (oneD) {
        // With the height locked the two height handles are left out altogether, whereas a
        // value-locked height keeps them, shown as protected.
        if (!lockHeight) {
          for (int32_t side : {1, 5}) {
            int32_t state = IsHighlighted(highlights, 1, side) ? kGlyphHighlighted : defaultState;
            if (m_height.IsValueLocked()) state = kGlyphProtected;
            draw(GetHandlePoint(side), 1, state);
          }
        }
        endPoint(true, false);
        endPoint(false, false);
        return;
      }
      {
        // An aspect lock ties the two sizes together. With kLockAspect and kLockWidth set, height
        // handle 1 also starts as locked, though sizeRules alone would leave it free. A highlight
        // or glue can still replace this starting state.
        const int32_t state = IsLocked(kLockAspect) && (lockWidth || lockHeight) ? kGlyphLocked : defaultState;
        for (int32_t handle : {0, 6, 4, 2, 7, 5, 3, 1}) {
          // Mode 19 shows corners only.
          if (mode == 19 && handle % 2 == 1) continue;
          sizeHandle(handle, state);
        }
      }
      return;
    case 1:
      if (oneD) {
        int32_t state = defaultState;
        if (IsLocked(kLockRotate)) state = kGlyphLocked;
        if (m_angle.IsValueLocked()) state = kGlyphProtected;
        // The ends are already in world coordinates, so they bypass the draw helper, which
        // converts from local ones.
        tool.DrawHandleGlyph(GetWorldBegin(), 256, state, true);
        tool.DrawHandleGlyph(GetWorldEnd(), 256, state, true);
        const KV_DPOINT pin{m_locPinX.GetDouble(), m_locPinY.GetDouble()};
        draw(pin, 8, kGlyphProtected);
        if (!lockHeight) {
          for (int32_t side : {1, 5}) {
            KV_DPOINT p = GetHandlePoint(side);
            // A height handle lying exactly on the pin is skipped, so the pin glyph is not
            // doubled. The comparison is exact, and the slightest difference draws both.
            if (p.x != pin.x || p.y != pin.y) draw(p, 1, defaultState);
          }
        }
        return;
      }
      // DrawHandles picks mode 1 only for one-dimensional objects, so from there this line serves
      // those without end points.
      pinAndRotation();
      return;
    case 3: pinAndRotation(); return;
    case 12: case 18:
      if (oneD) {
        endPoint(true, true);
        endPoint(false, true);
        return;
      }
      // Other shapes get their corners only, with the full highlight, glue and size rules.
      for (int32_t corner : {0, 2, 4, 6}) sizeHandle(corner, defaultState);
      return;
    default: return;
  }
}
