// The lower part of a library bar: the masters of the bar's current library in a grid of cells.
// A click selects a master (its description goes to the status bar, its name to the balloon
// tip), a double click places a copy in the middle of the active drawing view, dragging a master
// carries it out, shapes dropped in become a new master, and masters dragged within their own
// library change places.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "panels/library/drag_image.h"
#include "panels/library/lib_content_layout.h"
#include "panels/library/sys_lib_window.h"

class CKVFrameView;
class CKVLibrary;
class CKVMasterObject;
class CLibraryBar;
struct KVDragInfo;

// A press followed by a move farther than this (straight-line, in pixels) starts a drag.
inline constexpr int kMasterDragDistance = 5;
// The background when there are no preferences.
inline constexpr COLORREF kDefaultLibraryBackground = 0x808080;

class CLibContentWindow : public CSysLibWindow {
 public:
  explicit CLibContentWindow(CLibraryBar* owner, QWidget* parent = nullptr);
  ~CLibContentWindow() override;

  CLibraryBar* GetOwnerBar() const { return m_owner; }
  int32_t GetMode() const { return m_mode; }
  void SetMode(int32_t mode);
  // Cells and scroll bar for the bar's current library, then a repaint.
  void LayoutContent();
  const KVLibContentMetrics& GetMetrics() const { return m_metrics; }

  // The index under the client point (see LibContentHitIndex) and the master there; null when
  // the bar has no library or the index lies past the masters.
  CKVMasterObject* HitTest(POINT point, int32_t* index, bool strict) const;
  RECT CellRect(int clientWidth, int column, int row) const;

  void RecalcItemLayout() override;
  void Draw(CKVMetaDC& port, const RECT& area) override;
  bool OnLButtonDownAt(POINT point) override;
  bool OnLButtonUpAt(POINT point) override;
  bool OnLButtonDblClkAt(POINT point) override;
  bool OnRButtonDownAt(POINT point) override;
  bool OnMouseMoveAt(POINT point) override;
  void OnContextMenuAt(POINT screenPoint) override;
  bool Scroll(int code, int position) override;
  void ShowTipAt(POINT clientPoint) override;
  bool CanAcceptDrop(POINT point, const std::vector<uint8_t>* descriptor, const std::vector<uint8_t>* icon) override;
  void TrackDrop(POINT point) override;
  void EndDropFeedback() override;
  void AcceptDrop(POINT point, const KVDroppedObjects& dropped) override;
  // Remembers whether the drop copies (Ctrl held) for AcceptDrop.
  bool OnDropData(const QMimeData& data, KVDropEffect effect, POINT point) override;

  // The master goes out: dragged from `source`, or onto the clipboard. False when nothing went.
  static bool TransferLibraryItem(CKVLibrary* library, CKVMasterObject* master, bool drag,
                                  QWidget* source = nullptr);
  // A copy of the master under the point in the middle of the active drawing view.
  bool PlaceMasterInView(POINT point);
  // A move within the library when the data is this run's drag of one of its masters, Ctrl is not
  // held and there is a point; a new master otherwise (at the point, at the end without one).
  void HandleDrop(const POINT* point, const KVDroppedObjects& dropped, bool copyKey);
  // The master with the id takes the place of the master under the point (the last one when the
  // point is on none).
  void MoveMasterTo(POINT point, int32_t masterId);
  void AddMasterFromDrop(const POINT* point, const KVDroppedObjects& dropped);
  // The description of the master under the point, else "Ready", as the status bar's first text.
  void ShowHoverPrompt(POINT point);
  const std::u16string& GetHoverPrompt() const { return m_prompt; }
  const KVDragImage& GetDragImage() const { return m_dragImage; }

  // The view a double click places masters in: the active drawing view unless a test names one.
  using ViewSource = std::function<CKVFrameView*()>;
  static void SetPlacementView(ViewSource source);

 protected:
  // The cells follow the width at once, whoever resized the window.
  void resizeEvent(QResizeEvent* event) override;

 private:
  CKVLibrary* Library() const;
  int ClientWidth() const { return ClientSize().cx; }
  // Selects the master under the point as a press does; null when there is none.
  CKVMasterObject* SelectAt(POINT point);
  COLORREF Background() const;

  CLibraryBar* m_owner;  // not owned
  int32_t m_mode = kContentModeIcons;
  KVLibContentMetrics m_metrics;
  POINT m_press{0, 0};
  std::u16string m_prompt;
  KVDragImage m_dragImage;
  bool m_dropCopies = false;
};
