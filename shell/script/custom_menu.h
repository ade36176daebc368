// The menus that scripts build: the application's and every document's custom menu with their
// items, pop-up items with sub-menus and separators. The shell shows them in place of its
// placeholder items and routes their command ids back (menu_item_command.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/object_ids.h"

class CKVMenuItem;
class CKVScriptLevel;

// Command ids. The frame routes kFirstCustomMenuCommandId to kLastCustomMenuCommandId to the
// custom menus; the application's ids lie below the documents', so an item of one never hides an
// item of the other.
inline constexpr int32_t kFirstCustomMenuCommandId = 36700;
inline constexpr int32_t kAppCustomMenuBaseId = 36700;
inline constexpr int32_t kDocCustomMenuBaseId = 37100;
inline constexpr int32_t kLastCustomMenuCommandId = 37400;

// Item kinds (the script constants kvNORMAL, kvSEPARATOR, kvPOPUP).
inline constexpr int16_t kMenuItemNormal = 0;
inline constexpr int16_t kMenuItemSeparator = 1;
inline constexpr int16_t kMenuItemPopup = 2;

class CKVMenu {
 public:
  // A sub-menu names the menu that holds its pop-up item as owner; a custom menu has none.
  CKVMenu(int32_t commandId, CKVMenu* owner);
  CKVMenu(const CKVMenu&) = delete;
  CKVMenu& operator=(const CKVMenu&) = delete;
  // Gives the ids of its items back and destroys them.
  virtual ~CKVMenu();

  // The script level whose program the menu tree's procedures belong to (a document's), null for
  // the application's tree.
  virtual CKVScriptLevel* GetOwnerObject();
  // Marks the tree's root as changed, for the shell to rebuild what it shows.
  virtual void NotifyChanged();
  // 0 when the tree has no id left that its handler could reach.
  virtual int32_t NewCommandId();
  virtual void ReleaseCommandId(int32_t id);

  // A new item at the end; null when no command id is left or the kind is none of the three.
  CKVMenuItem* AddItem(int16_t kind);
  // Depth first, a pop-up item's sub-menu before the items after it; null when none matches.
  CKVMenuItem* FindItemById(int32_t id);
  // Removes the item at the 0-based index (its id released); false out of range.
  bool RemoveItemAt(int32_t index);
  // Removes the first direct item with the id (sub-menus are not searched).
  bool RemoveItemById(int32_t id);
  void RemoveAll();
  // The 0-based position among the direct items, -1 when the item is not one of them.
  int32_t IndexOf(const CKVMenuItem* item) const;

  int32_t GetItemCount() const { return static_cast<int32_t>(m_items.size()); }
  // 0-based; null out of range.
  CKVMenuItem* GetItem(int32_t index) const;

  int32_t GetCommandId() const { return m_commandId; }
  const std::u16string& GetCaption() const { return m_caption; }
  void SetCaption(std::u16string caption) { m_caption = std::move(caption); }
  const std::u16string& GetPrompt() const { return m_prompt; }
  void SetPrompt(std::u16string prompt) { m_prompt = std::move(prompt); }
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  CKVMenu* GetOwner() const { return m_owner; }

 protected:
  // Gives every item's id back and destroys the items; the tree is not marked changed.
  void DestroyItems();

 private:
  int32_t m_commandId;
  std::u16string m_caption;
  std::u16string m_prompt;
  bool m_enabled = true;
  std::vector<std::unique_ptr<CKVMenuItem>> m_items;
  CKVMenu* m_owner;  // not owned
};

// The root of a menu tree: hands out the tree's command ids after its base id, up to the last id
// its handler reaches and no further.
class CKVCustomMenu : public CKVMenu {
 public:
  CKVCustomMenu(int32_t baseId, int32_t lastId, CKVScriptLevel* owner);
  ~CKVCustomMenu() override;

  CKVScriptLevel* GetOwnerObject() override { return m_ownerObject; }
  void NotifyChanged() override { m_changed = true; }
  int32_t NewCommandId() override;
  void ReleaseCommandId(int32_t id) override { m_ids.ReleaseId(id); }

  int32_t GetBaseId() const { return m_baseId; }
  int32_t GetLastId() const { return m_lastId; }
  bool IsChanged() const { return m_changed; }
  void ClearChanged() { m_changed = false; }

 private:
  CKVIDManager m_ids;
  int32_t m_baseId;
  int32_t m_lastId;
  CKVScriptLevel* m_ownerObject;  // not owned
  bool m_changed = false;
};

// True while the menu or item at that address exists: scripts keep plain pointers to menus and
// items that a script may have removed since.
bool IsLiveMenuObject(const void* object);

// The application's custom menu (ids 36701 to 37100) and a document's (37101 to 37400).
std::unique_ptr<CKVCustomMenu> CreateAppCustomMenu();
std::unique_ptr<CKVCustomMenu> CreateDocumentCustomMenu(CKVScriptLevel* document);

class CKVMenuItem {
 public:
  // A pop-up item creates its sub-menu, which carries the item's command id.
  CKVMenuItem(int32_t commandId, CKVMenu* parent, int16_t kind);
  CKVMenuItem(const CKVMenuItem&) = delete;
  CKVMenuItem& operator=(const CKVMenuItem&) = delete;
  ~CKVMenuItem();

  int16_t GetKind() const { return m_kind; }
  int32_t GetCommandId() const { return m_commandId; }
  const std::u16string& GetCaption() const { return m_caption; }
  const std::u16string& GetPrompt() const { return m_prompt; }
  bool IsEnabled() const { return m_enabled; }
  bool IsChecked() const { return m_checked; }
  // These four tell the parent menu that the tree changed.
  void SetCaption(std::u16string caption);
  void SetPrompt(std::u16string prompt);
  void SetEnabled(bool enabled);
  void SetChecked(bool checked);

  CKVMenu* GetParent() const { return m_parent; }
  // Null unless a pop-up item.
  CKVMenu* GetSubMenu() const { return m_subMenu.get(); }

  // What choosing the item runs (see menu_item_command.h).
  const std::u16string& GetCommandModule() const { return m_commandModule; }
  const std::u16string& GetCommandProcedure() const { return m_commandProcedure; }
  const std::u16string& GetCommandArguments() const { return m_commandArguments; }
  void SetCommandModule(std::u16string module) { m_commandModule = std::move(module); }
  void SetCommandProcedure(std::u16string procedure) { m_commandProcedure = std::move(procedure); }
  void SetCommandArguments(std::u16string arguments) { m_commandArguments = std::move(arguments); }

 private:
  void Changed();

  int16_t m_kind;
  int32_t m_commandId;
  std::u16string m_caption;
  std::u16string m_prompt;
  bool m_enabled = true;
  bool m_checked = false;
  std::unique_ptr<CKVMenu> m_subMenu;
  CKVMenu* m_parent;  // not owned
  std::u16string m_commandModule;
  std::u16string m_commandProcedure;
  std::u16string m_commandArguments;
};
