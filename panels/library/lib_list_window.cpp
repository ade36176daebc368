/*
 * Shows a bar's libraries as rows and handles selecting, dragging and dropping on them. A press
 * selects a row and captures the mouse, a longer move starts a row drag, and the release moves the
 * library to the list under the pointer or gives it another bar. LibraryRowDragging is shared by
 * the list windows and keeps TrackDrop idle during a row drag. For dragged shapes, CanAcceptDrop
 * starts a new rest, TrackDrop opens the library rested on, and AcceptDrop passes the data to the
 * content window.
 */
#include "panels/library/lib_list_window.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QPainter>

#include "model/document/containers/library.h"
#include "panels/library/lib_content_window.h"
#include "panels/library/lib_item_transfer.h"
#include "panels/library/library_bar.h"
#include "panels/library/library_bar_windows.h"
#include "panels/library/library_row_painter.h"
#include "render/ports/port_dc.h"
#include "shell/frame/base_frame.h"
#include "shell/menus/library_menus.h"

namespace {

uint32_t EventLoopTicks() { return static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()); }

QPoint ListQPoint(POINT point) { return {point.x, point.y}; }

}  // namespace

bool& LibraryRowDragging() {
  static bool dragging = false;
  return dragging;
}

CLibListWindow::CLibListWindow(CLibraryBar* owner, QWidget* parent)
    : CSysLibWindow(parent), m_owner(owner), m_ticks(&EventLoopTicks) {}

CLibListWindow::~CLibListWindow() = default;

void CLibListWindow::Draw(CKVMetaDC& port, const RECT& area) {
  const CKVLibList& libraries = m_owner->Libraries();
  int top = area.top;
  // The scroll position is the index of the top row, not a pixel offset.
  for (int32_t i = GetScrollPos(); i < libraries.GetCount() && top < area.bottom; ++i, top += kLibraryRowHeight) {
    CKVLibrary* library = libraries.GetLibrary(i);
    DrawLibraryRow(port, {area.left, top, area.right, top + kLibraryRowHeight}, *library,
                   library == m_owner->GetCurLibrary(), library == CurrentLibrary());
  }
  // Below the last row the list is the button face.
  if (top < area.bottom) port.FillSolidRectR({area.left, top, area.right, area.bottom}, 0x00F0F0F0);
}

CKVLibrary* CLibListWindow::LibraryAt(POINT point) const {
  // Division rounds toward zero, so without this test y = -5 would hit the top row. At scroll
  // position 3, y = 45 gives row 3 + 45 / 20 = 5.
  if (point.y < 0) return nullptr;
  return m_owner->Libraries().GetLibrary(GetScrollPos() + point.y / kLibraryRowHeight);
}

bool CLibListWindow::OnLButtonDownAt(POINT point) {
  m_owner->SelectLibrary(LibraryAt(point), true);
  // SelectLibrary ignores null, so a press that hits no row leaves the earlier selection; only a
  // bar without a current library refuses the press.
  if (m_owner->GetCurLibrary() == nullptr) return false;
  m_pressPoint = point;
  SetCapture();
  LibraryRowDragging() = false;
  return true;
}

bool CLibListWindow::OnMouseMoveAt(POINT point) {
  if (!HasCapture()) return false;
  const QPoint screen = mapToGlobal(ListQPoint(point));
  if (LibraryRowDragging()) {
    m_dragImage.Move(screen);
    return true;
  }
  const double dx = point.x - m_pressPoint.x, dy = point.y - m_pressPoint.y;
  // The distance must exceed 3: a move of (2, 2) is about 2.83 and remains a click, while (3, 1)
  // is about 3.16 and starts the drag.
  if (std::sqrt(dx * dx + dy * dy) > kLibraryRowDragDistance) StartRowDrag(screen);
  return true;
}

void CLibListWindow::StartRowDrag(QPoint screenPoint) {
  LibraryRowDragging() = true;
  const CKVLibList& libraries = m_owner->Libraries();
  CKVLibrary* current = m_owner->GetCurLibrary();
  const int index = libraries.IndexOf(current) - GetScrollPos();
  // A width of 0 would give a null image that cannot be painted on.
  const int width = std::max(1, static_cast<int>(ClientSize().cx));
  QImage row(width, kLibraryRowHeight, QImage::Format_ARGB32_Premultiplied);
  if (current != nullptr) {
    // The painter ends with this block, before Begin receives the image.
    QPainter painter(&row);
    CKVScreenDC port(nullptr, &painter);
    DrawLibraryRow(port, {0, 0, width, kLibraryRowHeight}, *current, true, false);
  }
  // The vertical part is the press offset within its row: a press at y = 47 on visible row 2 gives
  // 47 - 40 = 7.
  const QPoint hotSpot(m_pressPoint.x, m_pressPoint.y - index * kLibraryRowHeight);
  m_dragImage.Begin(row, hotSpot, screenPoint);
}

bool CLibListWindow::OnLButtonUpAt(POINT point) {
  if (!HasCapture()) return false;
  ReleaseCapture();
  LibraryRowDragging() = false;
  // No active image means the pointer never passed the drag distance, so this release just ends a
  // click.
  if (!m_dragImage.IsActive()) return true;
  FinishRowDrag(mapToGlobal(ListQPoint(point)));
  return true;
}

void CLibListWindow::FinishRowDrag(QPoint screenPoint) {
  const QPoint hotSpot = m_dragImage.HotSpot();
  m_dragImage.End();
  // A press on a row made its library the program's current one, so this is the library being
  // dragged.
  CKVLibrary* dragged = CurrentLibrary();
  if (dragged == nullptr) return;
  // The list itself or a part of it (its scroll bar).
  CLibListWindow* target = nullptr;
  for (QWidget* under = QApplication::widgetAt(screenPoint); under != nullptr && target == nullptr;
       under = under->parentWidget())
    target = dynamic_cast<CLibListWindow*>(under);
  if (target != nullptr) {
    const QPoint local = target->mapFromGlobal(screenPoint);
    target->MoveLibraryHere({local.x(), local.y()}, LibraryTransferId(*dragged));
    target->GetOwnerBar()->RedrawList();
    return;
  }
  // Anywhere else the library gets a bar of its own where it was let go.
  KVLibraryBarWindows* bars = InstalledLibraryBarWindows();
  if (bars == nullptr) return;
  const int32_t mode = m_owner->GetContentViewMode();
  // RemoveLibrary clears CurrentLibrary when it names this library; the local pointer still
  // reaches it. The mode was read beforehand to be handed to the new bar.
  m_owner->RemoveLibrary(dragged);
  // The pointer less the hot spot is the screen position of the dragged row's top left corner.
  const QPoint at = screenPoint - hotSpot;
  bars->AddLibrary(*dragged, true, &at);
  if (CLibraryBar* bar = FindLibraryBar(dragged)) {
    bar->SetContentViewMode(mode);
    bar->RedrawList();
  }
}

void CLibListWindow::MoveLibraryHere(POINT point, int32_t libraryId) {
  CKVLibrary* library = FindOpenLibraryById(libraryId);
  if (library == nullptr) return;
  CLibraryBar* from = FindLibraryBar(library);
  if (from == nullptr) return;
  // A library alone in its own bar has nothing to change places with, and removing it would empty
  // the bar for a moment.
  if (from == m_owner && m_owner->Libraries().GetCount() == 1) return;
  // Looked up before the removal, while the rows still match what the user pointed at. The library
  // cannot be its own anchor, since it will have left the list by the time of the insertion.
  CKVLibrary* under = LibraryAt(point);
  if (under == library) under = nullptr;
  from->RemoveLibrary(library);
  m_owner->InsertLibrary(library, under);
  m_owner->SelectLibrary(library, true);
}

bool CLibListWindow::OnRButtonDownAt(POINT point) {
  m_owner->SelectLibrary(LibraryAt(point), true);
  return true;
}

void CLibListWindow::OnContextMenuAt(POINT screenPoint) {
  ShowContextMenu(kMenuLibraryList, screenPoint.x, screenPoint.y, this);
}

bool CLibListWindow::Scroll(int code, int position) {
  const int now = GetScrollPos();
  int next = now;
  switch (code) {
    case kScrollLineUp: next = now - 1; break;
    case kScrollLineDown: next = now + 1; break;
    case kScrollPageUp: next = now - ScrollPage(); break;
    case kScrollPageDown: next = now + ScrollPage(); break;
    case kScrollThumbTrack:
    case kScrollThumbPosition: next = position; break;
    case kScrollTop: next = ScrollMinimum(); break;
    case kScrollBottom: next = ScrollMaximum(); break;
    default: return false;
  }
  // Out-of-range requests stop at the ends: a page of 5 up from row 2 asks for -3 and gets the
  // minimum.
  next = std::clamp(next, ScrollMinimum(), ScrollMaximum());
  if (next == now || !IsScrollBarShown()) return false;
  SetScrollPosition(next);
  return true;
}

void CLibListWindow::UpdateScrollBar() {
  const int count = m_owner->Libraries().GetCount();
  const int height = static_cast<int>(ClientSize().cy);
  // Five rows need 100 pixels. At height 90 the bar appears, with a page of 90 / 20 = 4 full rows
  // and a range of 0 to 4.
  const bool shown = height < kLibraryRowHeight * count;
  SetScrollBarShown(shown);
  if (!shown) return;
  const int page = height / kLibraryRowHeight;
  SetScrollRange(0, count - 1, page);
  const int position = GetScrollPos();
  const int current = m_owner->Libraries().IndexOf(m_owner->GetCurLibrary());
  // Brings the current library back into view by making it the top row. With position 0, page 4
  // and 5 rows, index 4 is outside and becomes the new position.
  if (current >= 0 && (current < position || current >= std::min(position + page, count - 1)))
    SetScrollPosition(current);
}

bool CLibListWindow::CanAcceptDrop(POINT point, const std::vector<uint8_t>*, const std::vector<uint8_t>*) {
  m_dragOverPoint = point;
  m_newDragOver = true;
  return true;
}

void CLibListWindow::TrackDrop(POINT point) {
  if (LibraryRowDragging()) return;
  const uint32_t now = m_ticks();
  // A new drag or any movement restarts the rest from the present time.
  if (m_newDragOver || point.x != m_dragOverPoint.x || point.y != m_dragOverPoint.y) {
    m_dragOverPoint = point;
    m_dragOverTime = now;
    m_newDragOver = false;
    return;
  }
  // Unsigned subtraction survives the wrap of the 32-bit clock: 100 - 4294966996 gives 400.
  if (now - m_dragOverTime < kLibraryRowRestMilliseconds) return;
  // Restarting the time means a pointer that stays put is checked once per rest period, not on
  // every call.
  m_dragOverTime = now;
  CKVLibrary* library = LibraryAt(point);
  if (library != nullptr && library != CurrentLibrary()) m_owner->SelectLibrary(library, true);
}

void CLibListWindow::AcceptDrop(POINT point, const KVDroppedObjects& dropped) {
  CKVLibrary* library = LibraryAt(point);
  if (library == nullptr) return;
  // Selecting comes first because the content window works on the bar's current library.
  m_owner->SelectLibrary(library, true);
  m_owner->ContentWindow().AcceptDrop(point, dropped);
}
