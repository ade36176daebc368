// The "Toolbars" page: the frame's tool bars by name, checked while shown; a check shows or
// hides its bar. It resets one bar or all to their resources, switches text labels, and makes,
// renames and deletes the user's own bars.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPointer>

#include "toolkit/customize/toolbar_customize.h"

class CKVSToolBar;
class QCheckBox;
class QLineEdit;
class QPushButton;

// A check list whose rows may refuse a change of their check (the menu bar cannot be hidden):
// a click on such a check box, a double click or Space beeps instead.
class CKVSCheckListBox : public QListWidget {
 public:
  explicit CKVSCheckListBox(QWidget* parent = nullptr);
  void SetItemEnabled(int index, bool enabled);
  bool IsItemEnabled(int index) const;
  // Adds a row at its sorted place; answers its index.
  int AddRow(const QString& text, CKVSToolBar* bar, bool checked, bool enabled);
  static CKVSToolBar* BarOf(const QListWidgetItem* item);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool OnCheckBox(const QListWidgetItem* item, QPoint point) const;
};

// "Toolbar Name": OK only while the name is not empty.
class CKVSToolbarNameDlg : public QDialog {
 public:
  explicit CKVSToolbarNameDlg(QWidget* parent, const QString& name = {});
  QString Name() const;
  QLineEdit* NameField() const { return m_name; }
  QPushButton* OkButton() const { return m_ok; }

 private:
  QLineEdit* m_name;
  QPushButton* m_ok;
};

class CKVSToolbarsPage : public CKVSCustomizeSheetPage {
 public:
  explicit CKVSToolbarsPage(QWidget* frame, QWidget* parent = nullptr);

  void EnableUserDefinedToolbars(bool enable) { m_userBarsAllowed = enable; }
  void OnInitDialog() override;
  void OnSelChangeToolbar();
  void OnDblClkToolbar();
  void OnCheckChanged(QListWidgetItem* item);
  // Each asks first; false when nothing changed.
  virtual bool OnReset();
  bool OnResetAll();
  void OnResetAllToDefault();
  bool OnNew();
  bool OnRename();
  bool OnDelete();
  void OnShowTextLabels();
  // A bar was shown or hidden: its row's check follows.
  void ShowToolbarCheck(CKVSToolBar* bar, bool show);

  CKVSCheckListBox* List() const { return m_list; }
  CKVSToolBar* SelectedBar() const { return m_selected; }
  int RowOf(const CKVSToolBar* bar) const;
  QPushButton* ResetButton() const { return m_reset; }
  QPushButton* ResetAllButton() const { return m_resetAll; }
  QPushButton* ResetAllToDefaultButton() const { return m_resetAllToDefault; }
  QPushButton* NewButton() const { return m_new; }
  QPushButton* RenameButton() const { return m_rename; }
  QPushButton* DeleteButton() const { return m_delete; }
  QCheckBox* TextLabels() const { return m_textLabels; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsUserDefined(const CKVSToolBar* bar) const;
  void SelectRow(int row);

  QPointer<QWidget> m_frame;
  bool m_userBarsAllowed = false;
  QPointer<CKVSToolBar> m_selected;
  CKVSCheckListBox* m_list;  // owned through the QObject tree
  QPushButton* m_reset;
  QPushButton* m_resetAll;
  QPushButton* m_resetAllToDefault;
  QPushButton* m_new;
  QPushButton* m_rename;
  QPushButton* m_delete;
  QCheckBox* m_textLabels;
};

// Whether the frame shows the bar in its list, and whether a user may hide it.
bool IsListedForCustomizing(const CKVSToolBar& bar, const QWidget* frame);
bool IsClosable(const CKVSToolBar& bar);
