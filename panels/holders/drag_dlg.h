// A panel container: a sizing bar that docks or floats and holds a stack of panel holders, top
// first. It ends the tab drags of its holders (the tab moves to the holder, the new holder or
// the new floating container the drop point names) and keeps its layout in the settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QPoint>
#include <QRect>

#include "panels/holders/drag_bar.h"

class CDlgForm;
class CPanelDpHolder;

// The style a container is made with: a child bar at the left edge that sizes itself.
inline constexpr uint32_t kPanelContainerStyle = 0x40001404;
// A container's control id is this plus its number among the containers (the first is 59426).
inline constexpr uint32_t kPanelContainerBaseId = 59425;
// The width of a container made without a size.
inline constexpr int kPanelContainerWidth = 240;
// Holders a stored layout may ask one container for; a screen has room for far fewer.
inline constexpr uint32_t kMaxPanelHolders = 16;

// The point when some screen shows it, else a point near the primary screen's corner.
QPoint OnSomeScreen(QPoint screenPoint);

class CDragDlg : public CDragBar {
 public:
  explicit CDragDlg(QWidget* parent = nullptr);
  ~CDragDlg() override;

  uint8_t ContainerId() const { return m_containerId; }

  CPanelDpHolder* GetHolder(int index) const;
  int GetHolderCount() const { return static_cast<int>(m_holders.size()); }
  int IndexOfHolder(const CPanelDpHolder* holder) const;
  CPanelDpHolder* FindHolderOfForm(int formId) const;
  CDlgForm* FindForm(int formId) const;
  bool IsAllPanelsClosed() const;

  // A spare holder when there is one, else a new one; placed below the others and shown.
  CPanelDpHolder* AddPanelHolder();
  // Appends the form (made for the id when none is given) to the holder, or to the holder at
  // the index when none is given; nothing for a bad index or a form that cannot be made.
  void AddFormToHolder(CDlgForm* form, int formId, int holderIndex, CPanelDpHolder* holder, int tabIndex);
  // The holder with the form selects it; true when its tab was not active or no holder has it.
  bool ActivateForm(int formId);
  // Empty holders go to the spares (one always stays) and those below move up.
  bool RemoveEmptyHolders();
  // Opens the form where it was closed, or closes it and remembers where it was.
  void SetFormOpen(int formId, bool open);
  // The end of a tab drag: the source holder's active tab was dropped at the screen point.
  void OnEndMoveTab(QPoint screenPoint, CPanelDpHolder* source);
  // Each holder's active form follows the selection (the idle pass).
  virtual void RefreshForms();

  // The container's values as "Floating Dialog <index>" under the key (the sizing bar keeps its
  // own sizes through SaveState and LoadState).
  bool SaveContainerState(const std::u16string& key, int index) const;
  void LoadContainerState(const std::u16string& containerKey);

  RECT GetSwitchRect() const { return m_switchRect; }
  void SetSwitchRect(const RECT& rect) { m_switchRect = rect; }

  // Floats at a screen position, or docks at the frame's right side.
  void FloatAt(QPoint screenTopLeft);
  void DockRight();
  // The window's rectangle on the screen.
  QRect ScreenRect() const;

  bool CanHide() const override { return true; }
  void OnClientSizeChanged() override;
  // Gives every holder the container's width and stacks them, each as high as it wants to be.
  void LayoutHolders();

 private:
  // Whether a dropped tab lands here: in a holder's strip (that holder and the tab index), or
  // below the last holder (a new holder, tab index 0).
  bool HitTestDrop(QPoint screenPoint, CPanelDpHolder** holder, bool* newHolder, int* tabIndex) const;
  QPoint FloatPositionFor(QPoint screenPoint, CPanelDpHolder* source) const;
  // The holders' wanted heights together.
  int HoldersHeight() const;
  void UpdateMinimumHeight();
  void MoveDraggedTab(CPanelDpHolder* source, CPanelDpHolder* target, int index);

  uint8_t m_containerId;
  std::vector<CPanelDpHolder*> m_holders;
  std::vector<CPanelDpHolder*> m_spareHolders;
  RECT m_switchRect{40, 40, 400, 400};
  QWidget* m_stack;  // the bar's content; the holders are its children
  int m_leastHeight = 0;  // the height the holders last needed, border and caption added
  bool m_layingOut = false;
};
