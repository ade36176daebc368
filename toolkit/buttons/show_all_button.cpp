/*
 * Draws a menu row with a double chevron and, when used, asks the pop-up menu above its bar to
 * show all its rows. A direct click and an elapsed delay both end in ExpandPopupLater, which puts
 * the work off to the event loop.
 */
#include "toolkit/buttons/show_all_button.h"

#include <QPointer>

#include "model/base/draw/meta_dc.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

constexpr int kChevronSize = 9;

// Expanding rebuilds the menu's rows, this one included: it runs once the click is over.
void ExpandPopupLater(CKVSPopupMenuBar* bar) {
  auto* popup = dynamic_cast<CKVSPopupMenu*>(bar->parentWidget());
  if (popup == nullptr) return;
  // The zero timer has the pop-up as its context, so a menu closed before the event loop runs
  // again is not expanded.
  QTimer::singleShot(0, popup, [target = QPointer<CKVSPopupMenu>(popup)] {
    if (target != nullptr) target->ShowAllRows();
  });
}

// Two stacked chevrons pointing down, 9 x 9.
void DrawDoubleChevron(CKVMetaDC& port, int x, int y, COLORREF color) {
  for (int chevron = 0; chevron < 2; ++chevron) {
    const int top = y + 1 + chevron * 4;
    for (int row = 0; row < 3; ++row) {
      port.FillSolidRect(x + 1 + row, top + row, 2, 1, color);
      port.FillSolidRect(x + 6 - row, top + row, 2, 1, color);
    }
  }
}

}  // namespace

CKVSShowAllButton::CKVSShowAllButton() {
  m_commandId = kNoCommand;
  m_delay.setSingleShot(true);
}

std::unique_ptr<CKVSToolbarButton> CKVSShowAllButton::CreateEmpty() const {
  return std::make_unique<CKVSShowAllButton>();
}

void CKVSShowAllButton::Draw(CKVMetaDC& port, const RECT& rect, CKVSButtonImages*, bool, bool,
                             bool highlighted, bool, bool) {
  const CKVSGlobalData& data = ToolkitGlobalData();
  const RECT box{rect.left, rect.top + 1, rect.right + 3, rect.bottom - 1};
  port.FillSolidRectR(box, highlighted ? data.highlight : data.buttonFace);
  const int x = box.left + (box.right - kChevronSize - box.left) / 2;
  const int y = box.top + (box.bottom - kChevronSize - box.top) / 2;
  DrawDoubleChevron(port, x, y, highlighted ? data.highlightText : data.buttonText);
  // The sunken edge for a checked or pressed row takes precedence over the raised edge of a
  // highlighted one.
  if ((m_style & (kTbbsChecked | kTbbsPressed)) != 0) {
    Draw3dRect(port, box, data.buttonShadow, data.buttonHighlight);
  } else if (highlighted) {
    Draw3dRect(port, box, data.buttonHighlight, data.buttonShadow);
  }
}

SIZE CKVSShowAllButton::CalcSize(CKVMetaDC&, SIZE defaultSize, bool) {
  // The height is 9 + 6 = 15. Draw takes one pixel off the top and bottom, which leaves 13 and so
  // 2 pixels above and below the chevrons.
  return {defaultSize.cx, kChevronSize + 6};
}

bool CKVSShowAllButton::OnClick(CKVSToolBar* bar, bool delayed) {
  auto* rows = dynamic_cast<CKVSPopupMenuBar*>(bar);
  if (rows == nullptr) return false;
  if (!delayed) {
    if (dynamic_cast<CKVSPopupMenu*>(rows->parentWidget()) == nullptr) return false;
    // The click expands the menu now, so a delay still running must not ask for it a second time.
    m_delay.stop();
    ExpandPopupLater(rows);
    return true;
  }
  // Further delayed calls while the timer runs do not restart it, so the wait counts from the
  // first one.
  if (ToolkitContext().bars.showAllMenusAfterDelay && !m_delay.isActive()) {
    // Drops the callback of an earlier wait; otherwise the callbacks would pile up and each would
    // run at the next timeout.
    m_delay.disconnect();
    m_delay.callOnTimeout([target = QPointer<CKVSPopupMenuBar>(rows)] {
      if (target != nullptr) ExpandPopupLater(target);
    });
    m_delay.start(MenuShowDelay());
  }
  return true;
}

std::u16string CKVSShowAllButton::ToolTipText() const { return u"Expand (Ctrl+Down)"; }
