// The toolkit's resizable docking bar: docks on any side of a frame or floats, keeps one size per
// docking orientation and one for floating, shares its row with other sizing bars, can expand to
// the whole row, and keeps its sizes in the settings store. Its border holds the sizing edges and
// a caption band with a hide and an expand button.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "model/base/draw/device_types.h"

class CKVMetaDC;
class CKVSToolDockBar;
class CKVSDockContext;

// Hit codes of the bar's border.
inline constexpr int kHitNowhere = 0;
inline constexpr int kHitClient = 1;
inline constexpr int kHitCaption = 2;
inline constexpr int kHitExpandButton = 9;
inline constexpr int kHitLeft = 10;
inline constexpr int kHitRight = 11;
inline constexpr int kHitTop = 12;
inline constexpr int kHitBottom = 15;
inline constexpr int kHitHideButton = 19;

// Edge flags: which edges face a neighbour or the inside of the frame, and whether the bar sizes.
inline constexpr uint32_t kEdgeLeft = 1;
inline constexpr uint32_t kEdgeRight = 2;
inline constexpr uint32_t kEdgeTop = 4;
inline constexpr uint32_t kEdgeBottom = 8;
inline constexpr uint32_t kEdgeSizing = 0x10;

inline constexpr int kSizingBorder = 5;
inline constexpr int kSizingEdgeWidth = 6;
inline constexpr int kCaptionButtonSize = 13;

struct KVSCaptionButton {
  int hitCode = 0;
  uint32_t tipId = 0;
  bool pushed = false;
  bool hot = false;
  bool hidden = false;
  POINT position{};  // top-left in the bar's coordinates
  RECT Rect() const {
    return {position.x, position.y, position.x + kCaptionButtonSize, position.y + kCaptionButtonSize};
  }
};

class CKVSSizingControlBar : public QWidget {
 public:
  explicit CKVSSizingControlBar(QWidget* parent = nullptr);
  ~CKVSSizingControlBar() override;

  bool Create(const std::u16string& title, QWidget* parent, SIZE defaultSize, bool hasCaption,
              uint32_t id, uint32_t style);
  uint32_t GetBarId() const { return m_id; }
  uint32_t GetBarStyle() const { return m_style; }
  const std::u16string& Title() const { return m_title; }
  virtual void SetMinimumSize(SIZE size);
  virtual void SetMaximumSize(SIZE size);
  SIZE MinimumSize() const { return m_minimum; }
  SIZE MaximumSize() const { return m_maximum; }

  // The content shown in the client area; the bar keeps it fitted there.
  void SetContent(QWidget* content);
  QWidget* Content() const { return m_content; }

  // Moves this bar's content into the other bar's tab strip (made when it has none) as a tab
  // with this bar's title, and hides this bar; false when either has no content.
  bool TabInto(CKVSSizingControlBar* host);

  // Docking follows the parent: a dock bar's id, anything else floats.
  void EnableDocking(uint32_t dockStyle);
  uint32_t EnabledDocking() const { return m_dockStyle; }
  CKVSDockContext* DockContext() const { return m_dockContext.get(); }
  CKVSToolDockBar* DockBar() const;
  uint32_t DockBarId() const;
  bool IsFloating() const { return !IsHorzDocked() && !IsVertDocked(); }
  bool IsHorzDocked() const;
  bool IsVertDocked() const;
  bool IsDraggingDockSide() const;

  // Sizes per orientation; the one the bar uses now.
  SIZE m_horzSize{200, 200};
  SIZE m_vertSize{200, 200};
  SIZE m_floatSize{200, 200};
  SIZE& CurrentSize() { return IsHorzDocked() ? m_horzSize : IsVertDocked() ? m_vertSize : m_floatSize; }

  SIZE CalcFixedLayout(bool stretch, bool horizontal);
  SIZE CalcDynamicLayout(int length, uint32_t mode);

  // Row operations; each answers false when the bar sits in no dock bar.
  bool FindRowBounds(int* first, int* last, int* own) const;
  std::vector<CKVSSizingControlBar*> CollectRowBars() const;
  bool IsLastInRow() const;
  bool FitRowToLength(int length, bool horizontal);
  virtual bool PlaceRowBars();
  // Fills the row or gives the other bars their sizes back; false when floating or alone.
  bool ToggleExpanded(bool toggle);
  bool IsExpanded() const { return m_expanded; }
  bool IsAlone() const { return m_alone; }

  // Sizes under "<profile>-SCBar-<id>". Loading takes all values or none: a missing or damaged
  // value keeps every current size and answers false. Saving answers whether the store took all.
  virtual bool LoadState(const std::u16string& profile);
  virtual bool SaveState(const std::u16string& profile) const;
  virtual bool CanHide() const { return true; }
  virtual void DisableChildWindows(bool disable);

  // Border: edges, caption band and buttons.
  RECT ClientRect() const { return m_clientRect; }
  uint32_t EdgeFlags() const { return m_edgeFlags; }
  bool HasSizingEdge(int hitCode) const;
  bool EdgeRect(int hitCode, RECT* rect) const;
  int NcHitTest(POINT point) const;
  const KVSCaptionButton& CaptionButton(int index) const { return m_buttons[index]; }
  int CaptionThickness() const { return m_captionThickness; }
  // Recomputes edge flags, client rectangle and button positions for the current size.
  void RecalcNonClient();
  void PaintNonClient(CKVMetaDC& port);

  // Edge dragging (left button on a sizing edge); each answers false when the bar is not docked.
  virtual bool BeginEdgeDrag(int hitCode);
  virtual bool DragEdgeTo(POINT point);
  virtual bool EndEdgeDrag();
  bool IsDraggingEdge() const { return m_dragging; }
  int DraggedEdge() const { return m_draggedEdge; }
  // The thin line that stands for the dragged edge, in the frame's coordinates; empty when none.
  RECT DragLine() const { return m_dragLine; }

  // Process-wide lists of live sizing bars.
  static const std::vector<CKVSSizingControlBar*>& SizingBarArray();
  static int IndexOfSizingBar(const QWidget* widget);
  static CKVSSizingControlBar* FromWidget(QWidget* widget);
  // An edge of some sizing bar is being dragged.
  static bool IsAnyEdgeDragging();

  bool m_keepSize = false;
  bool m_parentSizing = false;
  SIZE m_savedSize{};
  int m_rollStyle = 0;
  bool m_rolled = false;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  static int& EdgeDragCounter();
  int RowLength(const CKVSSizingControlBar* bar, bool horizontal) const;
  void ReevaluateExpanded();
  void AskFrameLayout();
  void UpdateDragLine();
  void ReleaseButtons();

  uint32_t m_id = 0;
  uint32_t m_style = 0;
  uint32_t m_dockStyle = 0;
  std::u16string m_title;
  uint32_t m_edgeFlags = 0;
  int m_draggedEdge = 0;
  SIZE m_maximum{-1, -1};
  SIZE m_minimum{33, 32};
  SIZE m_dragMinimum{};
  SIZE m_dragMaximum{};
  POINT m_dragStart{};
  bool m_dragging = false;
  bool m_betweenBars = false;
  int m_captionThickness = 0;
  bool m_expanded = false;
  bool m_alone = true;
  RECT m_clientRect{};
  RECT m_dragLine{};
  std::array<KVSCaptionButton, 2> m_buttons;
  QPointer<QWidget> m_content;
  std::unique_ptr<CKVSDockContext> m_dockContext;
};

// Where a bar class keeps its state: the profile itself when given, else the settings root with
// the class key.
std::u16string SectionForProfile(const std::u16string& profile, const std::u16string& classKey);
