// One band of a panel container: the panel forms as pages under a tab strip, one tab a form.
// The strip lets the user drag the active tab to another place; the holder hands the drop to its
// container, answers where a dragged tab would land on it, and keeps its tab list in the settings.
#pragma once

#include <memory>
#include <string>

#include <QPointer>

#include "panels/holders/dp_holder_window.h"
#include "toolkit/docking/tab_wnd.h"

class CDlgForm;
class CDragDlg;
class CDragTabsControl;

// What a holder's hit test found under a point: nothing, or a tab (its icon, label or anywhere).
inline constexpr int kTabHitNowhere = 0;
inline constexpr int kTabHitIcon = 2;
inline constexpr int kTabHitLabel = 4;
inline constexpr int kTabHitItem = kTabHitIcon | kTabHitLabel;

// The image of a form's tab in the panels' tab images; -1 for a form without one.
int PanelFormImage(int formId);

class CPanelDpHolder : public CDpHolderWindow {
 public:
  CPanelDpHolder(CDragDlg* container, QWidget* parent);
  ~CPanelDpHolder() override;

  CDragDlg* Container() const { return m_container; }

  // Appends the form as the last tab; made for the id (this holder its owner) when none is
  // given. Answers the form, null when none could be made. `tabIndex` is not used: forms always
  // come last.
  virtual CDlgForm* AddForm(int formId, CDlgForm* form = nullptr, int tabIndex = -1);
  int GetFormCount() const;
  int GetActiveTab() const;
  // Negative, past the count or an empty holder: nothing; the count itself selects the last tab.
  void SetActiveTab(int index);
  // Removes the tab and deletes its form; an index past the tabs does nothing.
  void RemoveForm(int index);
  virtual CDlgForm* GetFormAt(int index) const;
  virtual CDlgForm* GetActiveForm() const;
  virtual int FindFormTab(int formId) const;
  CDlgForm* FindForm(int formId) const;
  // False when the form's tab was selected already; otherwise selects it when present.
  bool SelectForm(int formId);
  // The active form's controls follow the current selection (every idle pass).
  virtual void RefreshActiveForm();
  // Moves the active form to the target at the index: the target's forms from there on follow it.
  void MoveFormTo(CPanelDpHolder* target, int index);
  // Where a dragged tab dropped at a screen point would go: a hit kind, and the tab index (the
  // tab count right of the last tab on its row, -1 over no tab).
  int HitTest(QPoint screenPoint, int* tabIndex) const;
  // The strip's press point in screen coordinates; false without a strip.
  bool GetPressPoint(QPoint* point) const;

  // The tab list as "Panel <index>" under the container's key; saving answers whether it was all
  // written, and loading leaves the holder empty when the key is missing.
  bool SavePanelLayout(const std::u16string& containerKey, int panelIndex) const;
  void LoadPanelLayout(const std::u16string& containerKey, int panelIndex);

  // The height the holder takes in its container: the panels' height, and more when its tabs
  // need more than one row to show their captions whole.
  int WantedHeight() const;

  CKVSTabWnd* Sheet() const { return m_sheet; }
  CDragTabsControl* TabStrip() const { return m_tabStrip.get(); }

  // The holder takes no dragged data and draws nothing of its own.
  void OnContextMenuAt(POINT) override {}
  void Draw(CKVMetaDC&, const RECT&) override {}
  bool CanAcceptDrop(POINT, const std::vector<uint8_t>*, const std::vector<uint8_t>*) override { return false; }
  void TrackDrop(POINT) override {}
  void EndDropFeedback() override {}
  void AcceptDrop(POINT, const KVDroppedObjects&) override {}

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void EnsureSheet();
  // The tabs changed: the container gives the holder the height its rows of tabs need.
  void FitTabRows();
  void OnActiveTabChanged(int index);

  CDragDlg* m_container;
  std::unique_ptr<CDragTabsControl> m_tabStrip;
  QPointer<CKVSTabWnd> m_sheet;  // made with the first form
};
