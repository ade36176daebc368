/*
 * Shows a library's masters as a grid to select from, drag out of, reorder and drop onto. The
 * library and the selection are asked of the owning bar at each use, so most work stops early when
 * there is none. m_metrics, computed from mode and width, serves both drawing and hit testing,
 * which keeps a click on the cell that was painted. A press captures the mouse and a far enough
 * move turns it into a drag. A drop passes from OnDropData through AcceptDrop to HandleDrop, which
 * moves a master or adds one.
 */
#include "panels/library/lib_content_window.h"

#include <QCursor>
#include <QPainter>

#include <algorithm>
#include <memory>

#include <QMimeData>

#include "model/base/app_strings.h"
#include "model/base/preferences.h"
#include "model/document/containers/library.h"
#include "panels/library/lib_item_transfer.h"
#include "panels/library/library_bar.h"
#include "render/library_panel_draw.h"
#include "render/ports/port_dc.h"
#include "shell/application.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/frame_host.h"
#include "shell/frame/frame_view.h"
#include "shell/menus/library_item_menu.h"
#include "shell/tips/baloon_tip_wnd.h"

namespace {

constexpr COLORREF kLibSelectionFrame = 0x0000FF;  // red, as a Windows colour value
constexpr int32_t kLibReadyText = 429;

// One source shared by all content windows, constructed on first use.
CLibContentWindow::ViewSource& PlacementViewSource() {
  static CLibContentWindow::ViewSource source;
  return source;
}

// A source that has been set is used alone, even when it returns null; otherwise the active frame
// view counts, but only if it is a drawing view.
CKVFrameView* ActivePlacementView() {
  if (PlacementViewSource()) return PlacementViewSource()();
  auto* view = dynamic_cast<CKVFrameView*>(GetActiveFrameView());
  return view != nullptr && view->IsDrawingView() ? view : nullptr;
}

RECT ShrunkLibCell(RECT rect, int by) { return {rect.left + by, rect.top + by, rect.right - by, rect.bottom - by}; }

// The one-pixel outline a pen draws round the rectangle: its right and bottom edges inside it.
void OutlineLibCell(CKVMetaDC& port, const RECT& rect, COLORREF color) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  port.FillSolidRect(rect.left, rect.top, width, 1, color);
  port.FillSolidRect(rect.left, rect.bottom - 1, width, 1, color);
  port.FillSolidRect(rect.left, rect.top, 1, height, color);
  port.FillSolidRect(rect.right - 1, rect.top, 1, height, color);
}

// The item painter draws on the port's painter; a port without one gets the frames only.
void DrawMasterItem(CKVMetaDC& port, const CKVMasterObject& master, const RECT& rect, int mode,
                    bool selected) {
  auto* painted = dynamic_cast<CKVPortDC*>(&port);
  if (painted == nullptr || painted->GetPainter() == nullptr) return;
  KVLibraryPanelItem item;
  item.rect = QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  item.active = selected;
  DrawItem(*painted->GetPainter(), master, item, mode);
}

}  // namespace

CLibContentWindow::CLibContentWindow(CLibraryBar* owner, QWidget* parent)
    : CSysLibWindow(parent), m_owner(owner) {
  RecalcItemLayout();
}

CLibContentWindow::~CLibContentWindow() = default;

void CLibContentWindow::SetPlacementView(ViewSource source) { PlacementViewSource() = std::move(source); }

CKVLibrary* CLibContentWindow::Library() const { return m_owner != nullptr ? m_owner->GetCurLibrary() : nullptr; }

COLORREF CLibContentWindow::Background() const {
  CKVApplication* app = GetKVApplication();
  return app != nullptr ? app->GetPreferences().m_libraryBackground : kDefaultLibraryBackground;
}

void CLibContentWindow::SetMode(int32_t mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  RecalcItemLayout();
  LayoutContent();
}

void CLibContentWindow::resizeEvent(QResizeEvent* event) {
  CSysLibWindow::resizeEvent(event);
  RecalcItemLayout();
}

// Has to run after a change of mode or width; otherwise painting and clicks would go by the old
// columns.
void CLibContentWindow::RecalcItemLayout() { m_metrics = LibContentMetrics(m_mode, ClientWidth()); }

void CLibContentWindow::LayoutContent() {
  CKVLibrary* library = Library();
  if (library == nullptr) {
    SetScrollBarShown(false);
    update();
    return;
  }
  RecalcItemLayout();
  const KVLibContentScroll scroll = LibContentScrollRange(library->GetMasterCount(), m_metrics, ClientSize().cy);
  SetScrollBarShown(scroll.shown);
  if (scroll.shown) {
    SetScrollRange(0, scroll.maximum, 0);
    // The old position may lie past the end of a shorter list or a wider grid, so it is cut to the
    // new maximum.
    SetScrollPosition(std::min(GetScrollPos(), scroll.maximum));
  }
  RedrawNow();
}

RECT CLibContentWindow::CellRect(int clientWidth, int column, int row) const {
  return LibContentCellRect(m_metrics, clientWidth, column, row);
}

// The index reported can lie past the last master while the returned pointer is null, so a caller
// that needs an existing master must test the pointer.
CKVMasterObject* CLibContentWindow::HitTest(POINT point, int32_t* index, bool strict) const {
  if (index != nullptr) *index = -1;
  CKVLibrary* library = Library();
  if (library == nullptr) return nullptr;
  const int32_t found = LibContentHitIndex(m_metrics, m_mode, ClientWidth(), GetScrollPos(), point, strict);
  if (index != nullptr) *index = found;
  return found >= 0 && found < library->GetMasterCount() ? library->GetMaster(found) : nullptr;
}

// Cells are laid out from x 0 and only the area's width is used for them, so the area is expected
// to start at the origin and be as wide as the client, the width HitTest uses.
void CLibContentWindow::Draw(CKVMetaDC& port, const RECT& area) {
  port.FillSolidRectR(area, Background());
  CKVLibrary* library = Library();
  if (library == nullptr) return;
  // m_owner needs no check here, since Library() returns null without it.
  const CKVMasterObject* selected = m_owner->GetSelectedItem();
  const int width = area.right - area.left;
  const int shift = GetScrollPos() * m_metrics.cellHeight;
  const int columns = std::max(1, m_metrics.columns);
  for (int32_t i = 0; i < library->GetMasterCount(); ++i) {
    RECT cell = CellRect(width, i % columns, i / columns);
    cell.top -= shift;
    cell.bottom -= shift;
    // Later cells are never higher, so the first one below the area ends the loop, while cells
    // above the area are merely skipped.
    if (cell.top > area.bottom) break;
    if (cell.bottom < area.top) continue;
    // The caption strip is cut off before the frame is drawn, so the frame surrounds the icon and
    // not the name.
    if (m_mode == kContentModeIconsAndText) cell.bottom -= kLibContentCaptionStrip;
    cell = ShrunkLibCell(cell, 1);
    const CKVMasterObject* master = library->GetMaster(i);
    const bool isSelected = master == selected;
    if (isSelected) {
      // Two nested one-pixel outlines make a frame two pixels thick. In a 38-pixel cell starting
      // at 0 the first spans pixels 1 to 35, the second 2 to 34.
      const RECT outer{cell.left, cell.top, cell.right - 1, cell.bottom - 1};
      OutlineLibCell(port, outer, kLibSelectionFrame);
      OutlineLibCell(port, ShrunkLibCell(outer, 1), kLibSelectionFrame);
    }
    if (m_mode != kContentModeText) cell = ShrunkLibCell(cell, 1);
    DrawMasterItem(port, *master, cell, m_mode, isSelected);
  }
}

// A miss gives null, which clears the selection. The owner is told only when the selection
// changes.
CKVMasterObject* CLibContentWindow::SelectAt(POINT point) {
  CKVMasterObject* master = HitTest(point, nullptr, true);
  if (m_owner != nullptr && master != m_owner->GetSelectedItem()) m_owner->SetSelectedItem(master);
  return master;
}

// The library becomes the current one even when the press misses every master; capture, and with
// it a possible drag, starts only on a hit.
bool CLibContentWindow::OnLButtonDownAt(POINT point) {
  if (CKVLibrary* library = Library()) SetCurrentLibrary(library);
  if (SelectAt(point) == nullptr) return false;
  m_press = point;
  SetCapture();
  return true;
}

bool CLibContentWindow::OnLButtonUpAt(POINT) {
  if (!HasCapture()) return false;
  ReleaseCapture();
  return true;
}

bool CLibContentWindow::OnLButtonDblClkAt(POINT point) { return PlaceMasterInView(point); }

bool CLibContentWindow::OnRButtonDownAt(POINT point) {
  SelectAt(point);
  return false;
}

bool CLibContentWindow::OnMouseMoveAt(POINT point) {
  if (HasCapture()) {
    const int64_t dx = point.x - m_press.x;
    const int64_t dy = point.y - m_press.y;
    if (dx * dx + dy * dy > int64_t{kMasterDragDistance} * kMasterDragDistance) {
      // Released before the drag starts, so HasCapture is false and later moves can't start a
      // second one.
      ReleaseCapture();
      TransferLibraryItem(Library(), m_owner != nullptr ? m_owner->GetSelectedItem() : nullptr, true, this);
      return true;
    }
  }
  ShowHoverPrompt(point);
  return false;
}

void CLibContentWindow::OnContextMenuAt(POINT screenPoint) {
  ShowContextMenu(kMenuLibraryItems, screenPoint.x, screenPoint.y, this);
  update();
}

// Answers whether the position changed. While the scroll bar is hidden nothing moves, whatever the
// request.
bool CLibContentWindow::Scroll(int code, int position) {
  const int32_t now = GetScrollPos();
  const int32_t maximum = ScrollMaximum();
  int32_t next = now;
  const SIZE client = ClientSize();
  switch (code) {
    case kScrollLineUp: next = LibContentScrolled(now, KVScrollRequest::LineUp, 0, client.cy, m_metrics, maximum); break;
    case kScrollLineDown: next = LibContentScrolled(now, KVScrollRequest::LineDown, 0, client.cy, m_metrics, maximum); break;
    case kScrollPageUp: next = LibContentScrolled(now, KVScrollRequest::PageUp, 0, client.cy, m_metrics, maximum); break;
    case kScrollPageDown: next = LibContentScrolled(now, KVScrollRequest::PageDown, 0, client.cy, m_metrics, maximum); break;
    case kScrollThumbTrack:
    case kScrollThumbPosition:
      next = LibContentScrolled(now, KVScrollRequest::Track, position, client.cy, m_metrics, maximum);
      break;
    case kScrollTop: next = 0; break;
    case kScrollBottom: next = maximum; break;
    default: break;
  }
  if (!IsScrollBarShown() || next == now) return false;
  SetScrollPosition(next);
  return true;
}

void CLibContentWindow::ShowTipAt(POINT clientPoint) {
  const CKVMasterObject* master = HitTest(clientPoint, nullptr, true);
  if (master == nullptr || master->GetName().empty()) {
    HideTip();
    return;
  }
  const QPoint screen = mapToGlobal(QPoint(clientPoint.x, clientPoint.y));
  Tip().Show(master->GetName(), screen.x(), screen.y());
}

void CLibContentWindow::ShowHoverPrompt(POINT point) {
  const CKVMasterObject* master = HitTest(point, nullptr, true);
  // The frame host receives the address of this member, so the text still exists once the call has
  // returned.
  m_prompt = master != nullptr && !master->GetDescription().empty() ? master->GetDescription()
                                                                     : GetAppString(kLibReadyText);
  if (CKVFrameHost* app = GetFrameHost()) app->SetStatusPaneTexts(&m_prompt);
}

bool CLibContentWindow::CanAcceptDrop(POINT point, const std::vector<uint8_t>* descriptor,
                                      const std::vector<uint8_t>* icon) {
  (void)point;
  KVDragInfo info;
  int32_t flags = 0;
  // Only a descriptor that could be read and carries the flag turns the drop away. When the icon
  // can't be decoded, the drop is accepted without a picture.
  const bool known = descriptor != nullptr && ReadDroppedDragInfo(*descriptor, info, flags);
  if (known && (flags & kDragFlagNotForLibraries) != 0) return false;
  KVImageBlock block;
  if (icon == nullptr || !DecodeIconBlock(*icon, block)) return true;
  // The picture that follows the pointer: the first cell as the dropped master would look there.
  RECT cell = CellRect(ClientWidth(), 0, 0);
  if (m_mode != kContentModeText) cell = {cell.left + 2, cell.top + 3, cell.right - 2, cell.bottom - 2};
  const int width = cell.right - cell.left;
  const int height = cell.bottom - cell.top;
  if (width <= 0 || height <= 0) return true;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&image);
    CKVScreenDC port(nullptr, &painter);
    port.FillSolidRect(0, 0, width, height, Background());
    // A temporary master with the dropped icon, and the name when known, goes through the same
    // item painter as the real cells, so the picture looks like them.
    CKVMasterObject shown;
    shown.SetIconFromImage(&block);
    if (known) shown.SetName(info.name);
    RECT itemRect{0, 0, width, height};
    if (m_mode == kContentModeIconsAndText) itemRect.bottom -= kLibContentCaptionStrip;
    DrawMasterItem(port, shown, itemRect, m_mode, true);
  }
  // A drag comes from the system here: the picture stays inside this window.
  m_dragImage.Begin(image, {width / 2, height / 2}, QCursor::pos(), this);
  return true;
}

void CLibContentWindow::TrackDrop(POINT point) { m_dragImage.Move(mapToGlobal(QPoint(point.x, point.y))); }

void CLibContentWindow::EndDropFeedback() { m_dragImage.End(); }

bool CLibContentWindow::OnDropData(const QMimeData& data, KVDropEffect effect, POINT point) {
  // AcceptDrop has no parameter for the effect, so the copy choice reaches it through this flag.
  // It is cleared after the base class call so that a later drop doesn't inherit it.
  m_dropCopies = effect == KVDropEffect::Copy;
  const bool taken = CSysLibWindow::OnDropData(data, effect, point);
  m_dropCopies = false;
  return taken;
}

void CLibContentWindow::AcceptDrop(POINT point, const KVDroppedObjects& dropped) {
  KVDragInfo info;
  int32_t flags = 0;
  if (ReadDroppedDragInfo(dropped.descriptor, info, flags) && (flags & kDragFlagNotForLibraries) != 0) return;
  HandleDrop(&point, dropped, m_dropCopies);
}

void CLibContentWindow::HandleDrop(const POINT* point, const KVDroppedObjects& dropped, bool copyKey) {
  m_dragImage.End();
  CKVLibrary* library = Library();
  if (library == nullptr) return;
  KVDragInfo info;
  int32_t flags = 0;
  // The item ID means a master here only if the drag began in this running program, carries a
  // library item and came from this same library; elsewhere the same number could belong to
  // another master. Such a drag moves the master, but with the copy key, or without a point, a new
  // one is added.
  const bool ownMaster = ReadDroppedDragInfo(dropped.descriptor, info, flags) &&
                         info.instance == ApplicationInstanceStamp() && info.kind == kDragKindLibraryItem &&
                         info.sourceDocument == LibraryTransferId(*library);
  if (ownMaster && !copyKey && point != nullptr) {
    MoveMasterTo(*point, info.itemId);
  } else {
    AddMasterFromDrop(point, dropped);
  }
  RedrawNow();
}

void CLibContentWindow::MoveMasterTo(POINT point, int32_t masterId) {
  CKVLibrary* library = Library();
  if (library == nullptr || library->GetMasterCount() == 0) return;
  CKVMasterObject* target = HitTest(point, nullptr, false);
  // A miss, such as the empty space after the last cell, counts as the last master's place. The
  // last master dropped there therefore stays put.
  if (target == nullptr) target = library->GetMaster(library->GetMasterCount() - 1);
  CKVMasterObject* moved = library->FindMasterById(masterId);
  if (moved == nullptr || target == nullptr || moved == target) return;
  library->MoveMaster(moved, library->IndexOfMaster(target));
}

void CLibContentWindow::AddMasterFromDrop(const POINT* point, const KVDroppedObjects& dropped) {
  CKVLibrary* library = Library();
  if (library == nullptr || m_owner == nullptr) return;
  std::unique_ptr<CKVMasterObject> master = MasterFromDrop(*library, dropped);
  if (!master) return;
  // Asked before AddMaster, because the list grows there and the point could then fall on the new
  // master itself.
  const bool onMaster = point != nullptr && HitTest(*point, nullptr, false) != nullptr;
  // The unique_ptr is given away here, so only the returned pointer may be used from now on; null
  // ends the drop with no move and no new selection.
  CKVMasterObject* added = m_owner->AddMaster(std::move(master));
  if (added == nullptr) return;
  if (onMaster) MoveMasterTo(*point, added->GetId());
  m_owner->SetSelectedItem(added);
}

// For a drag the answer is false when it ends in IgnoreAction, that is, when no target took the
// master.
bool CLibContentWindow::TransferLibraryItem(CKVLibrary* library, CKVMasterObject* master, bool drag,
                                            QWidget* source) {
  if (library == nullptr || master == nullptr) return false;
  if (!drag) return CopyMasterToClipboard(*library, *master, source);
  return DragMasterOut(source, *library, *master) != Qt::IgnoreAction;
}

// The hit test is strict, so a double click between cells places nothing. The master travels as
// MIME data, built only once view, library and master are all known.
bool CLibContentWindow::PlaceMasterInView(POINT point) {
  CKVFrameView* view = ActivePlacementView();
  CKVLibrary* library = Library();
  CKVMasterObject* master = HitTest(point, nullptr, true);
  if (view == nullptr || library == nullptr || master == nullptr) return false;
  std::unique_ptr<QMimeData> data = MasterTransferData(*library, *master);
  return data != nullptr && view->PlaceObjectsAtCentre(*data);
}
