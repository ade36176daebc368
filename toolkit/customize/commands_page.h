// The "Commands" page: the sheet's categories on the left, the commands of the chosen one on the
// right (each with its image), and the chosen command's description below. A command pulled out
// of the list is dragged as a button onto a tool bar or menu, which decides where it lands.
#pragma once

#include <string>

#include <QListWidget>

#include "toolkit/customize/toolbar_customize.h"

class CKVSToolbarButton;
class QLabel;

// The command list: rows as tall as a tool-bar button, each drawing its button's image and
// text; the buttons belong to the sheet's categories.
class CKVSCommandsListBox : public QListWidget {
 public:
  explicit CKVSCommandsListBox(QWidget* parent = nullptr);
  static CKVSToolbarButton* ButtonOf(const QListWidgetItem* item);
  // Drags the row's button; false when there is none.
  bool DragRow(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  int m_pressedRow = -1;
  QPoint m_pressAt;
};

class CKVSCustomizePage : public CKVSCustomizeSheetPage {
 public:
  explicit CKVSCustomizePage(QWidget* parent = nullptr);

  void OnInitDialog() override;
  void OnSelChangeCategory();
  void OnSelChangeCommand();
  void SetDescription(const CKVSToolbarButton* button);
  void SetAllCommandsName(const std::u16string& name) { m_allCommandsName = name; }

  QListWidget* Categories() const { return m_categories; }
  CKVSCommandsListBox* Commands() const { return m_commands; }
  QLabel* Description() const { return m_description; }
  const CKVSToolbarButton* SelectedButton() const { return m_selected; }

 private:
  QListWidget* m_categories;  // owned through the QObject tree
  CKVSCommandsListBox* m_commands;
  QLabel* m_description;
  const CKVSToolbarButton* m_selected = nullptr;  // the sheet's
  std::u16string m_allCommandsName;
};
