// A tool-bar button that carries a live combo box: the box's choice becomes the button's command,
// and every button of the same command on any bar shows the same choice. In a vertical bar the box
// is hidden and the button acts as an ordinary one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPointer>

#include "toolkit/buttons/control_button.h"

class QWidget;

// Notifications of the box, as the bar's command code.
inline constexpr uint32_t kCbnSelChange = 1;
inline constexpr uint32_t kCbnSetFocus = 3;
inline constexpr uint32_t kCbnKillFocus = 4;
inline constexpr uint32_t kCbnEditChange = 5;
inline constexpr uint32_t kCbnEditUpdate = 6;
inline constexpr uint32_t kCbnSelEndOk = 9;
inline constexpr uint32_t kCbnSelEndCancel = 10;
// Items a stored combo record may hold.
inline constexpr uint32_t kMaxComboItems = 4096;

class CKVSToolbarComboBoxButton : public CKVSToolbarControlButton {
 public:
  // A drop-down list with a vertical scroll bar.
  CKVSToolbarComboBoxButton() { m_controlStyle = 0x50200403; }
  // The width 0 gives the default width.
  CKVSToolbarComboBoxButton(uint32_t commandId, int image, uint32_t extraStyle = 0, int width = 0);
  ~CKVSToolbarComboBoxButton() override;

  std::string_view GetClassName() const override { return "CKVSToolbarComboBoxButton"; }
  std::unique_ptr<CKVSToolbarButton> CreateEmpty() const override;
  void Store(CKVSRecordWriter& writer) const override;
  void Load(CKVSRecordReader& reader) override;
  void CopyFrom(const CKVSToolbarButton& source) override;
  void OnParentBarChanged(CKVSToolBar* bar) override;
  void OnMove() override;
  void OnShow(bool visible) override;

  // The live box; subclasses make their own kind. Null: the button stays without a box.
  virtual QComboBox* CreateControl(QWidget* bar, const RECT& rect);
  // Called after the item lists were replaced.
  virtual void OnItemsChanged() {}
  // True when the bar should send the button's command for the notification.
  virtual bool NotifyCommand(uint32_t code);

  int AddItem(const std::u16string& text, uint32_t data);
  bool SelectItem(int index, bool notify = true);
  bool SelectItemByData(uint32_t data);
  // -1 asks for the current selection; 0 when there is no such item.
  uint32_t GetItemData(int index = -1) const;
  void RemoveAllItems();
  void OnSize(int width) override;

  int GetCount() const { return static_cast<int>(m_itemTexts.size()); }
  int GetCurSel() const { return m_selection; }
  const std::u16string& GetText() const { return m_currentText; }
  QComboBox* GetControl() const { return m_control; }
  int ListHeight() const { return m_listHeight; }

  // The first combo button of the command on any bar.
  static CKVSToolbarComboBoxButton* FindForCommand(uint32_t command);
  static bool SelectItemForCommand(uint32_t command, uint32_t data);
  static int GetCurSelForCommand(uint32_t command);
  // -1 without a combo button for the command.
  static int64_t GetItemDataForCommand(uint32_t command, int index);
  // The combo button of the command that sent the command last, else the first one on any bar.
  static CKVSToolbarComboBoxButton* FindSenderForCommand(uint32_t command);
  // True from the moment a tool-bar combo takes the keyboard focus until one loses it: the
  // command updates leave the combos' texts alone while the user types in one.
  static bool AnyComboHasFocus();

  // What the user chose: the edit text of an editable box, else the selected item's text;
  // empty when there is neither.
  std::u16string GetComboText() const;
  // Selects the item with exactly this text without notifying; a text that no item has shows in
  // the edit field of an editable box with nothing selected.
  void SelectComboText(const std::u16string& text);

 protected:
  QWidget* ControlWidget() const override;
  // Sends the button's command through its bar with the notification code.
  void SendCommand(uint32_t code);
  // Takes the control's items as the stored lists.
  void TakeItemsFromControl();

  QPointer<QComboBox> m_control;
  QPointer<CKVSToolBar> m_bar;
  std::vector<std::u16string> m_itemTexts;
  std::vector<uint32_t> m_itemData;
  int m_selection = -1;
  std::u16string m_currentText;
  int m_listHeight = 180;
  bool m_copying = false;
  // Set while Enter in the edit field has sent the choice, so that the box's own activation of
  // the same text sends nothing more.
  bool m_returnSent = false;
  // Set when the list closed; an activation that follows clears it, else the choice was cancelled.
  bool m_listClosePending = false;
};
