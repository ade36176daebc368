// A window for the planning grid without a display: scroll bars that clamp their positions as
// the desktop's do, and a record of what the grid asked of it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "model/base/draw/font_spec.h"
#include "wizards/planning/grid_cross.h"

namespace kvwiz {

// Stands in for the window the planning grid draws on, so that a test can drive the grid and then
// read what it did. Drawing requests go into public lists and counters, in call order. Scroll
// settings go into two bars, which hold positions within range, and the position getters hand the
// result back to the grid. The client rectangle is public, so a test can resize the window between
// calls.
class GridFakeWindow : public IDraw, public IScrollBroadcaster {
 public:
  explicit GridFakeWindow(RECT client = {0, 0, 300, 200}) : client(client) { font.faceName = u"Sans"; }

  bool GetClientRect(RECT* rect) override {
    *rect = client;
    return true;
  }
  COLORREF GetSysColor(int index) override { return 0x010101u * static_cast<COLORREF>(index); }
  const FontSpec& GetFontSpec() override { return font; }
  void InvalidateRect(const RECT* rect) override { invalidated.push_back(*rect); }
  void InvalidateAll() override { ++fullInvalidations; }
  void SetCursorKind(int kind) override { cursor = kind; }
  int GetTextWidth(const std::u16string& text) override { return 4 * static_cast<int>(text.size()); }
  void SetFocus() override { ++focusTaken; }
  void InvertRect(const RECT* rect) override { inverted.push_back(*rect); }

  int GetVertPos() override { return vert.pos; }
  int GetHorzPos() override { return horz.pos; }
  void SetHorzPos(int p) override { horz.Set(p); }
  void SetVertPos(int p) override { vert.Set(p); }
  // The position is set again to itself because a larger page lowers the last position allowed.
  void SetHorzPage(int n) override { horz.page = n; horz.Set(horz.pos); }
  void SetVertPage(int n) override { vert.page = n; vert.Set(vert.pos); }
  void SetHorzMin(int n) override { horz.min = n; }
  void SetVertMin(int n) override { vert.min = n; }
  void SetHorzMax(int n) override { horz.max = n; horz.Set(horz.pos); }
  void SetVertMax(int n) override { vert.max = n; vert.Set(vert.pos); }
  void Scroll(int dx, int dy, const RECT* rect) override { scrolls.push_back({dx, dy, *rect}); }

  struct Bar {
    int pos = 0, page = 0, min = 0, max = 0;
    // The last position leaves one full page in view: min 0, max 99 and page 20 stop at 80. Page 0
    // counts as 1, so max itself can then be reached. A page longer than the range would put the
    // upper bound below min, which std::clamp does not permit, hence the inner max.
    void Set(int p) { pos = std::clamp(p, min, std::max(min, max - std::max(page, 1) + 1)); }
  };
  struct Scrolled {
    int dx, dy;
    RECT rect;
  };

  RECT client;
  FontSpec font;
  Bar horz, vert;
  std::vector<RECT> invalidated, inverted;
  std::vector<Scrolled> scrolls;
  int fullInvalidations = 0;
  int cursor = 0;
  int focusTaken = 0;
  CPPMouseListeners mouse;
  CPPKeyListeners keys;
};

}  // namespace kvwiz
