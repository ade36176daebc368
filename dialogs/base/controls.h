// Wrappers that stand for one item of a dialog, found by its id. A wrapper never owns its item:
// the dialog made it from its template. A wrapper whose item is missing (another template, a
// wrong id) is still valid: every operation then does nothing and reads answer their neutral value,
// so dialogs can share code between templates.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>

class QComboBox;
class QTreeWidget;

class CKVControl {
 public:
  CKVControl(QWidget* dialog, int32_t itemId);
  virtual ~CKVControl() = default;
  CKVControl(const CKVControl&) = delete;
  CKVControl& operator=(const CKVControl&) = delete;

  virtual QWidget* GetDialogWindow() const { return m_dialog.data(); }
  // Leaves the text as it was without an item.
  virtual void GetText(std::u16string& text) const;
  virtual void SetText(const std::u16string& text);
  // False without an item; the item is repainted.
  virtual bool Enable();
  virtual bool Disable();
  // Enable or Disable by the flag.
  bool SetEnabled(bool enable) { return enable ? Enable() : Disable(); }
  virtual void Show();
  virtual void Hide();
  virtual void SetFocus();
  virtual void Invalidate();
  // Repaints at once.
  virtual void Redraw();

  // Rebinds to another item; answers whether it was found.
  bool Attach(QWidget* dialog, int32_t itemId);
  // With a null dialog changes nothing and answers false.
  bool AttachToDialog(QWidget* dialog);

  int32_t GetItemId() const { return m_itemId; }
  QWidget* GetItemWindow() const { return m_item.data(); }
  bool HasFocus() const;

  // Check boxes and radio buttons are checked (0, 1, 2 indeterminate); plain push buttons are
  // shown pushed instead.
  void SetCheck(int32_t state);
  int32_t GetCheck() const;

 private:
  int32_t m_itemId = -1;
  QPointer<QWidget> m_item;    // not owned; gone with the dialog
  QPointer<QWidget> m_dialog;  // not owned
};

class CKVButtonControl : public CKVControl {
 public:
  using CKVControl::CKVControl;
};

class CKVStaticControl : public CKVControl {
 public:
  using CKVControl::CKVControl;
};

// A static text item of the panels; the same as a static item.
class CKVStaticTextControl : public CKVControl {
 public:
  using CKVControl::CKVControl;
};

// A colour-swatch button of the panels; a button to its wrapper.
class CKVColorButtonControl : public CKVControl {
 public:
  using CKVControl::CKVControl;
};

class CKVEditControl : public CKVControl {
 public:
  using CKVControl::CKVControl;
  bool Enable() override { return CKVControl::Enable(); }
  bool Disable() override { return CKVControl::Disable(); }
  // False without an item.
  bool SetReadOnly(bool readOnly);
  // -1 as the end selects to the end; start -1 removes the selection.
  void SetSel(int32_t start, int32_t end);
  // 0 restores the largest length.
  void LimitText(int32_t count);
};

class CKVSliderControl : public CKVControl {
 public:
  using CKVControl::CKVControl;
  void SetRange(int32_t min, int32_t max);
  void SetPos(int32_t pos);
  int32_t GetPos() const;
};

class CKVSpinButtonControl : public CKVControl {
 public:
  // Keeps the position the item had when the wrapper was made.
  CKVSpinButtonControl(QWidget* dialog, int32_t itemId);
  // The low 16 bits of the position.
  void SetPos(int32_t pos);
  int32_t GetPos() const;
  // Each limit cut to 16 bits; lower may be above upper.
  void SetRange(int32_t lower, int32_t upper);
  void SetBuddy(QWidget* buddy);
  int32_t GetInitialPos() const { return m_initialPos; }

 private:
  int32_t m_initialPos = 0;
};

class CKVProgressControl : public CKVControl {
 public:
  using CKVControl::CKVControl;
  void SetRange32(int32_t low, int32_t high);
  void SetPos(int32_t pos);
  // Answers the step before.
  int32_t SetStep(int32_t step);
  // Moves by the step; past the upper end it starts again at the lower end.
  void StepIt();
  int32_t GetPos() const;
  int32_t GetUpperLimit() const;
};

class CKVComboBoxControl : public CKVControl {
 public:
  using CKVControl::CKVControl;
  // Index results are -1 for a missing item or a wrong index.
  void ResetContent();
  int32_t AddString(const std::u16string& text);
  // Answers the entries left.
  int32_t DeleteString(int32_t index);
  // -1 appends.
  int32_t InsertString(int32_t index, const std::u16string& text);
  int32_t GetCount() const;
  int32_t SetItemData(int32_t index, intptr_t value);
  intptr_t GetItemData(int32_t index) const;
  // -1 clears the selection.
  int32_t SetCurSel(int32_t index);
  int32_t GetCurSel() const;
  // Leaves the text as it was for a wrong index.
  int32_t GetLBText(int32_t index, std::u16string& text) const;
  // Without regard to case, from the entry after start (-1: from the first), around to start.
  int32_t FindStringExact(int32_t start, const std::u16string& text) const;
  // With regard to case, from the entry after start (the first when start is negative) to the
  // last, never around.
  int32_t FindStringCase(int32_t start, const std::u16string& text) const;

 protected:
  QComboBox* Combo() const;
};

class CKVEditComboBoxControl : public CKVComboBoxControl {
 public:
  using CKVComboBoxControl::CKVComboBoxControl;
  // The text of the edit field.
  void GetEditText(std::u16string& text) const;
  void SetEditText(const std::u16string& text);
};

// One row of a report-style list: the text of a column and the row's value and state.
struct KVListItem {
  int32_t item = 0;
  int32_t subItem = 0;
  std::u16string text;
  intptr_t param = 0;
  uint32_t state = 0;  // kListItemSelected, kListItemFocused
};
inline constexpr uint32_t kListItemFocused = 1;
inline constexpr uint32_t kListItemSelected = 2;

struct KVListColumn {
  std::u16string text;
  int32_t width = 0;  // pixels
};

class CKVListControl : public CKVControl {
 public:
  using CKVControl::CKVControl;
  int32_t GetItemCount() const;
  uint32_t GetItemState(int32_t index, uint32_t mask) const;
  // Fills text, param and state of row item.item, column item.subItem.
  bool GetItem(KVListItem& item) const;
  bool SetItem(const KVListItem& item);
  // Answers the new row's index (appended past the end).
  int32_t InsertItem(const KVListItem& item);
  int32_t InsertColumn(int32_t column, const KVListColumn& format);
  bool DeleteItem(int32_t index);
  // Row by row from the last.
  bool DeleteAllItems();
  int32_t GetFirstSelected() const;

 private:
  QTreeWidget* List() const;

  mutable QPointer<QTreeWidget> m_list;  // looked up on first use; not owned
  mutable bool m_listLookedUp = false;
};
