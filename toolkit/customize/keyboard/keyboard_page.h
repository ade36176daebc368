// The "Keyboard" page of the customisation sheet: a command picked by category, the table to
// edit (a document kind's or the frame's "Default"), the command's keys, and a field that takes a
// new key. Each assignment and removal goes at once to the keyboard manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "toolkit/customize/toolbar_customize.h"
#include "toolkit/keyboard_manager.h"

class CKVSCommandCatalog;
class CKVSHotKeyEdit;
class CKVSToolbarButton;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The item data of "Default", the frame's own table; a document kind's item holds its kind.
inline constexpr int kKeyboardFrameTable = 0;

class CKVSKeyboardPage : public CKVSCustomizeSheetPage {
 public:
  // `frame` answers the commands' descriptions and hears of a reset; `catalog` lists the
  // commands (not owned, it outlives the page); `scanKinds` adds the document kinds with a table.
  CKVSKeyboardPage(QWidget* frame, const CKVSCommandCatalog* catalog, bool scanKinds, QWidget* parent = nullptr);

  // Keeps the catalogue alive as long as the page (one the page's maker built for it).
  void KeepCatalog(std::shared_ptr<const CKVSCommandCatalog> catalog) {
    m_catalogKeeper = std::move(catalog);
    m_catalog = m_catalogKeeper.get();
  }

  void OnInitDialog() override;
  void OnSelChangeCategory();
  void OnSelChangeOwner();
  void OnSelChangeCommand();
  void OnSelChangeCurrentKey();
  void OnUpdateNewKey();
  void OnAssign();
  void OnRemove();
  // Asks first; true when the tables were reset.
  bool OnResetAll();

  QComboBox* CategoryList() const { return m_categories; }
  QListWidget* CommandList() const { return m_commands; }
  QComboBox* OwnerList() const { return m_owners; }
  QListWidget* CurrentKeys() const { return m_currentKeys; }
  CKVSHotKeyEdit* NewKeyEdit() const { return m_newKey; }
  QPushButton* AssignButton() const { return m_assign; }
  QPushButton* RemoveButton() const { return m_remove; }
  QPushButton* ResetAllButton() const { return m_resetAll; }
  QLabel* Description() const { return m_description; }
  QLabel* AssignedToLabel() const { return m_assignedToLabel; }
  QLabel* AssignedTo() const { return m_assignedTo; }
  // The table being edited, as the page holds it.
  const std::vector<KVSAccel>& OwnerTable() const { return m_table; }

 private:
  std::u16string CommandDescription(uint32_t command) const;
  void ApplyOwnerTable();
  void AddKeyItem(size_t entry);

  QPointer<QWidget> m_frame;
  const CKVSCommandCatalog* m_catalog;  // not owned, unless kept below
  std::shared_ptr<const CKVSCommandCatalog> m_catalogKeeper;
  bool m_scanKinds;
  bool m_hasOwner = false;
  int m_ownerKind = kKeyboardFrameTable;
  std::vector<KVSAccel> m_table;
  const CKVSToolbarButton* m_selectedButton = nullptr;  // the catalogue's

  QComboBox* m_categories;  // owned through the QObject tree
  QListWidget* m_commands;
  QLabel* m_description;
  QComboBox* m_owners;
  QListWidget* m_currentKeys;
  CKVSHotKeyEdit* m_newKey;
  QPushButton* m_assign;
  QPushButton* m_remove;
  QPushButton* m_resetAll;
  QLabel* m_icon;
  QLabel* m_assignedToLabel;
  QLabel* m_assignedTo;
};
