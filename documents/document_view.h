// What a drawing document asks of the views of its windows: the page a view shows, and the hints
// it sends them when the drawing changed (the views' OnUpdate acts on them).
#pragma once

#include <cstdint>

class CKVPage;

// Update hints of a drawing document.
inline constexpr int64_t kHintRedrawAll = 1;     // draw everything again
inline constexpr int64_t kHintFlushUpdates = 2;  // paint the pending changes now
inline constexpr int64_t kHintRedrawRulers = 3;  // the scale or unit changed
inline constexpr int64_t kHintRulersShown = 4;   // show or hide the rulers as the document says
inline constexpr int64_t kHintSelectTool = 5;    // take the select tool
inline constexpr int64_t kHintRulerZeroPoint = 11;  // the transforms take the new ruler zero point

class CKVDocumentPageView {
 public:
  virtual ~CKVDocumentPageView() = default;
  // The page the view shows; null when it shows none.
  virtual CKVPage* GetShownPage() const = 0;
  // Turns the view to the page: in-place text editing ends, the selection is dropped and the
  // page is painted now.
  virtual void ShowPage(CKVPage* page) = 0;
};
