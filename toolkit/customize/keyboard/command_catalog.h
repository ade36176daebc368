// The commands the customisation pages offer, by category: the sheet fills it from its
// command buttons, and the keyboard and mouse pages read it. The buttons stay their owner's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKVSToolbarButton;
class QComboBox;
class QListWidget;

struct KVSCommandCategory {
  std::u16string name;
  std::vector<const CKVSToolbarButton*> buttons;  // not owned
};

class CKVSCommandCatalog {
 public:
  // The category that holds every command; `GetCommandName` reads it.
  static constexpr char16_t kAllCommands[] = u"All Commands";
  void SetAllCommandsName(std::u16string name) { m_allCommandsName = std::move(name); }

  void AddCategory(KVSCommandCategory category) { m_categories.push_back(std::move(category)); }
  const std::vector<KVSCommandCategory>& Categories() const { return m_categories; }
  // The names in their order, each with its index as item data.
  void FillCategoriesComboBox(QComboBox& box) const;
  // The category of a combo item filled above; null for none.
  const KVSCommandCategory* CategoryOfItem(const QComboBox& box, int item) const;
  // The text of the first button of the all-commands category with the command; null when none.
  const std::u16string* GetCommandName(uint32_t command) const;
  // Every button of the all-commands category, its command as item data.
  void FillAllCommandsList(QListWidget& list) const;

 private:
  const KVSCommandCategory* AllCommands() const;

  std::vector<KVSCommandCategory> m_categories;
  std::u16string m_allCommandsName = kAllCommands;
};
