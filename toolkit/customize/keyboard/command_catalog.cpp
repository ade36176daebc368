/*
 * Keeps the command categories and answers the lookups of the pages. A combo item leads back to
 * its category through the index stored as item data, while command names are searched in the one
 * category whose name equals m_allCommandsName.
 */
#include "toolkit/customize/keyboard/command_catalog.h"

#include <QComboBox>
#include <QListWidget>

#include "toolkit/bars/tool_bar_button.h"

// Filling an empty box changes its current index and emits the signal, so a caller that listens
// should block signals, as the keyboard page does.
void CKVSCommandCatalog::FillCategoriesComboBox(QComboBox& box) const {
  box.clear();
  for (size_t i = 0; i < m_categories.size(); ++i)
    box.addItem(QString::fromStdU16String(m_categories[i].name), static_cast<int>(i));
}

// The pointer goes into m_categories, so a later AddCategory can invalidate it.
const KVSCommandCategory* CKVSCommandCatalog::CategoryOfItem(const QComboBox& box, int item) const {
  if (item < 0 || item >= box.count()) return nullptr;
  const int index = box.itemData(item).toInt();
  return index >= 0 && static_cast<size_t>(index) < m_categories.size() ? &m_categories[index] : nullptr;
}

const KVSCommandCategory* CKVSCommandCatalog::AllCommands() const {
  for (const KVSCommandCategory& category : m_categories)
    if (category.name == m_allCommandsName) return &category;
  return nullptr;
}

const std::u16string* CKVSCommandCatalog::GetCommandName(uint32_t command) const {
  const KVSCommandCategory* all = AllCommands();
  if (all == nullptr) return nullptr;
  for (const CKVSToolbarButton* button : all->buttons)
    if (button->m_commandId == command) return &button->m_text;
  return nullptr;
}

// The list is cleared before the lookup, so without an all-commands category it ends up empty.
void CKVSCommandCatalog::FillAllCommandsList(QListWidget& list) const {
  list.clear();
  const KVSCommandCategory* all = AllCommands();
  if (all == nullptr) return;
  for (const CKVSToolbarButton* button : all->buttons) {
    auto* item = new QListWidgetItem(QString::fromStdU16String(button->m_text), &list);
    item->setData(Qt::UserRole, static_cast<uint>(button->m_commandId));
  }
}
