// The upper part of a library bar: one 20-pixel row a library, the bar's current library drawn
// pressed and the program's current library in blue. A click makes a library current; a row
// dragged onto another bar's list moves the library there, dragged anywhere else it gets a bar of
// its own. While shapes are dragged over the list, resting on a row opens that library, and a
// drop on a row adds the shapes to it.
#pragma once

#include <cstdint>

#include "panels/library/drag_image.h"
#include "panels/library/sys_lib_window.h"

class CKVLibrary;
class CLibraryBar;

inline constexpr int kLibraryRowHeight = 20;
// How far the pointer moves with the button down before a row drag starts (more than this).
inline constexpr int kLibraryRowDragDistance = 3;
// How long shapes must rest on a row before its library opens.
inline constexpr uint32_t kLibraryRowRestMilliseconds = 800;

// True while some list window drags a library row.
bool& LibraryRowDragging();

class CLibListWindow : public CSysLibWindow {
 public:
  explicit CLibListWindow(CLibraryBar* owner, QWidget* parent = nullptr);
  ~CLibListWindow() override;

  CLibraryBar* GetOwnerBar() const { return m_owner; }

  void Draw(CKVMetaDC& port, const RECT& area) override;
  bool OnLButtonDownAt(POINT point) override;
  bool OnLButtonUpAt(POINT point) override;
  bool OnMouseMoveAt(POINT point) override;
  bool OnRButtonDownAt(POINT point) override;
  void OnContextMenuAt(POINT screenPoint) override;
  bool Scroll(int code, int position) override;
  bool CanAcceptDrop(POINT point, const std::vector<uint8_t>* descriptor, const std::vector<uint8_t>* icon) override;
  void TrackDrop(POINT point) override;
  void EndDropFeedback() override {}
  void AcceptDrop(POINT point, const KVDroppedObjects& dropped) override;

  CKVLibrary* LibraryAt(POINT point) const;
  void UpdateScrollBar();
  // Moves the open library with that id here, after the library under the point.
  void MoveLibraryHere(POINT point, int32_t libraryId);

  // The clock TrackDrop times the rest with (milliseconds); the event loop's by default.
  void SetTickSource(uint32_t (*ticks)()) { m_ticks = ticks; }
  const KVDragImage& DragImage() const { return m_dragImage; }

 private:
  void StartRowDrag(QPoint screenPoint);
  void FinishRowDrag(QPoint screenPoint);

  CLibraryBar* m_owner;  // not owned
  POINT m_pressPoint{0, 0};
  POINT m_dragOverPoint{0, 0};
  uint32_t m_dragOverTime = 0;
  bool m_newDragOver = false;
  KVDragImage m_dragImage;
  uint32_t (*m_ticks)() = nullptr;
};
