/*
 * Maps a command to one of four style menus by the id range it falls in, and paints that menu's
 * row. Both public functions look the command up through FindStyleMenu, so the index a painter
 * gets is the command's offset from the start of its range. Drawing sets up the document's tables
 * on the port first, then runs the painter, then lays the frame over the sample.
 */
#include "shell/toolbars/style_menu_items.h"

#include "dialogs/styles/style_sample.h"
#include "model/base/color/pen_brush.h"
#include "model/base/draw/meta_dc.h"
#include "model/document/drawing/page_drawing.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

// Both ends of the range belong to the menu. The ranges must not overlap, because the first match
// in table order wins.
struct StyleMenu {
  uint32_t first;
  uint32_t last;
  void (*paint)(CKVStyleSample&);
};

void PaintFillRow(CKVStyleSample& sample) { DrawFillMenuItem(sample, ToolkitGlobalData().buttonFace); }

constexpr StyleMenu kStyleMenus[] = {
    {kCommandFirstLineEndItem, kCommandLastLineEndItem, DrawArrowMenuItem},
    {kCommandFirstFillPatternItem, kCommandLastFillPatternItem, PaintFillRow},
    {kCommandFirstLineWeightItem, kCommandLastLineWeightItem, DrawLineWeightMenuItem},
    {kCommandFirstLinePatternItem, kCommandLastLinePatternItem, DrawLinePatternMenuItem},
};

const StyleMenu* FindStyleMenu(uint32_t command) {
  for (const StyleMenu& menu : kStyleMenus) {
    if (command >= menu.first && command <= menu.last) return &menu;
  }
  return nullptr;
}

// One edge of the raised frame in a system colour.
void Edge(CKVMetaDC& port, COLORREF color, POINT from, POINT via, POINT to) {
  CKVPen pen;
  pen.SetRGB(color);
  // The pen lives only in this call, so the previous one is selected again before it goes out of
  // scope.
  CKVPen* previous = port.SelectPen(&pen);
  port.MoveTo(from.x, from.y);
  port.LineTo(via.x, via.y);
  port.LineTo(to.x, to.y);
  port.SelectPen(previous);
}

}  // namespace

int32_t StyleMenuSampleIndex(uint32_t command) {
  const StyleMenu* menu = FindStyleMenu(command);
  // The fourth id of a range, first + 3, gives 3.
  return menu != nullptr ? static_cast<int32_t>(command - menu->first) : -1;
}

bool DrawStyleMenuRow(CKVMetaDC& port, const CKVMasterDoc* document, uint32_t command, const RECT& item,
                      bool underMouse) {
  const StyleMenu* menu = FindStyleMenu(command);
  if (document == nullptr || menu == nullptr) return false;
  UseDocumentTables(port, const_cast<CKVMasterDoc*>(document));
  CKVStyleSample sample;
  sample.port = &port;
  // Only the sample is inset; the frame uses the full row. For a row from 0 to 100 the sample
  // spans 5 to 95, while the frame's verticals stand at 1, 97 and 98.
  sample.item = RECT{item.left + 5, item.top, item.right - 5, item.bottom};
  sample.index = StyleMenuSampleIndex(command);
  menu->paint(sample);
  if (underMouse) {
    const CKVSGlobalData& colors = ToolkitGlobalData();
    Edge(port, colors.buttonHighlight, {item.left + 1, item.bottom}, {item.left + 1, item.top}, {item.right - 2, item.top});
    Edge(port, colors.darkShadow, {item.right - 2, item.top}, {item.right - 2, item.bottom}, {item.left + 1, item.bottom});
    Edge(port, colors.buttonShadow, {item.right - 3, item.top}, {item.right - 3, item.bottom - 1},
         {item.left + 1, item.bottom - 1});
  }
  return true;
}
