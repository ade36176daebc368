// The strip of four buttons below every page: to the first, previous, next and last page. A
// button with nowhere to go is grey and has no link.
#include <array>
#include <memory>

#include "formats/flash/export/flash_export.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_hyperlink.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

namespace {

// An index without a page counts as no content page.
bool FlashNavIsContentPage(const CKVDocument& document, int32_t index) {
  const CKVPage* page = document.GetPageAt(index);
  return page && !page->IsBackground();
}

// One polyline of a button in sixteenths of the strip height, from the cell's corner.
struct FlashNavStroke {
  // Only the first count points are used; the rest of the array is zero-filled.
  std::array<KV_DPOINT, 5> points;
  int count;
};

// Repeats its first corner to close. Its span of 2 to 14 sixteenths matches the button bounds of
// 1/8 to 7/8 of the strip set in BuildNavigationButtons.
constexpr FlashNavStroke kFlashNavSquare{{{{2, 2}, {14, 2}, {14, 14}, {2, 14}, {2, 2}}}, 5};
constexpr FlashNavStroke kFlashNavBarLeft{{{{6, 5}, {6, 11}}}, 2};
constexpr FlashNavStroke kFlashNavBarRight{{{{10, 5}, {10, 11}}}, 2};
// The wide pointers sit off centre to stay clear of the bar: this one spans 8 to 11 beside a bar
// at 6.
constexpr FlashNavStroke kFlashNavPointLeftWide{{{{11, 5}, {8, 8}, {11, 11}}}, 3};
constexpr FlashNavStroke kFlashNavPointLeft{{{{10, 5}, {6, 8}, {10, 11}}}, 3};
constexpr FlashNavStroke kFlashNavPointRight{{{{6, 5}, {10, 8}, {6, 11}}}, 3};
constexpr FlashNavStroke kFlashNavPointRightWide{{{{5, 5}, {8, 8}, {5, 11}}}, 3};

}  // namespace

// For background, content, content, background the result is (1, 2).
std::pair<int32_t, int32_t> CFlashExport::FindContentPageRange(const CKVDocument& document) {
  int32_t first = -1, last = -1;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    if (!FlashNavIsContentPage(document, i)) continue;
    if (first < 0) first = i;
    last = i;
  }
  if (first < 0) return {0, document.GetPageCount() - 1};
  return {first, last};
}

// The page itself is not examined, and each search stops at its first hit. With background page 1
// between content pages 0 and 2, page 2 has the neighbours (0, -1).
std::pair<int32_t, int32_t> CFlashExport::FindNeighbourPages(const CKVDocument& document, int32_t page) {
  int32_t previous = -1, next = -1;
  for (int32_t i = page - 1; i >= 0 && previous < 0; --i)
    if (FlashNavIsContentPage(document, i)) previous = i;
  for (int32_t i = page + 1; i < document.GetPageCount() && next < 0; ++i)
    if (FlashNavIsContentPage(document, i)) next = i;
  return {previous, next};
}

// Needs the current frame, the target group set to its root, and the strip height the stage was
// made with.
void CFlashExport::BuildNavigationButtons(int32_t page) {
  const double s = m_document->GetDrawingScale();
  const double strip = m_stripHeight;
  // The page as the stage holds it (a page sized to its drawing has the drawing's extent).
  const double width = m_movie->Units().StageWidth();
  const double height = m_movie->Units().StageHeight() - strip;
  const auto [first, last] = FindContentPageRange(*m_document);
  const auto [previous, next] = FindNeighbourPages(*m_document, page);
  struct Button {
    int32_t target;
    std::array<const FlashNavStroke*, 3> strokes;
  };
  // Listed from left to right. A target of -1 disables the button, so the first page loses the
  // first two and the last page the last two; a lone content page loses all four.
  const Button buttons[4] = {
      {page == first ? -1 : first, {&kFlashNavSquare, &kFlashNavBarLeft, &kFlashNavPointLeftWide}},
      {page == first ? -1 : previous, {&kFlashNavSquare, &kFlashNavPointLeft, nullptr}},
      {page == last ? -1 : next, {&kFlashNavSquare, &kFlashNavPointRight, nullptr}},
      {page == last ? -1 : last, {&kFlashNavSquare, &kFlashNavBarRight, &kFlashNavPointRightWide}},
  };
  // A strip of 150 gives a unit of 9.375, which puts the square's corner at 18.75, the same as
  // strip / 8.
  const double unit = strip / 16.0;
  for (int k = 0; k < 4; ++k) {
    // The four cells end at the right edge of the stage: with width 1000 and strip 150 they start
    // at 400, 550, 700 and 850.
    const double cx = width - 4 * strip + k * strip;
    const double cy = height;
    m_object = m_frame->AddClip(std::make_unique<CFlashObject>(), m_targetGroup);
    if (!m_object) {
      m_full = true;
      return;
    }
    CFlashObject& o = *m_object;
    o.SetBounds(*m_movie, cx + strip / 8, cy + strip / 8, cx + 7 * strip / 8, cy + 7 * strip / 8);
    o.m_fill.type = kFlashFillSolid;
    o.m_fill.first = {255, 255, 255};
    o.m_pen.style = kFlashPenSolid;
    // Scaled like the strip height, so line and button keep their proportions at any drawing
    // scale.
    o.m_pen.width = 8 * s;
    const bool enabled = buttons[k].target >= 0;
    o.m_pen.colour = enabled ? FlashRgb{0, 0, 0} : FlashRgb{128, 128, 128};
    if (enabled) o.SetHyperLink(CFlashHyperLink(buttons[k].target, kFlashLinkFrame));
    for (const FlashNavStroke* stroke : buttons[k].strokes) {
      if (!stroke) continue;
      CFlashShapeBuilder& path = NewBuilder();
      const auto at = [&](int i) {
        return KV_DPOINT{cx + stroke->points[i].x * unit, cy + stroke->points[i].y * unit};
      };
      // A path opens with a point, and each line then repeats the end of the one before as its
      // start.
      path.m_path.Add(CFlashCurve::Point(at(0)));
      for (int i = 1; i < stroke->count; ++i) path.m_path.Add(CFlashCurve::Line(at(i - 1), at(i)));
      // Compared by address: only the square is filled, while bars and pointers are open strokes.
      path.m_filledOutline = stroke == &kFlashNavSquare;
    }
  }
}
