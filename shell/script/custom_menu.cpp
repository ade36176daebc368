/*
 * Builds and edits the menu trees that scripts make, and keeps track of which menus and items
 * still exist. Each tree has a CKVCustomMenu as root; requests for command ids, change marks and
 * the owner object climb from sub-menus through m_owner until the root answers them. Items own
 * their sub-menus, so removing a pop-up item destroys its whole branch and returns the ids in it.
 * Constructors and destructors of menus and items keep one shared set of addresses up to date,
 * which IsLiveMenuObject consults.
 */
#include "shell/script/custom_menu.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Built on first use and never destroyed, so a menu that outlives main() still finds it.
std::unordered_set<const void*>& LiveMenuObjects() {
  static auto* live = new std::unordered_set<const void*>();
  return *live;
}

}  // namespace

bool IsLiveMenuObject(const void* object) {
  // The address is only looked up, never followed, so a pointer to an object already destroyed may
  // be asked about.
  return object != nullptr && LiveMenuObjects().count(object) != 0;
}

// ---------------------------------------------------------------- CKVMenu

CKVMenu::CKVMenu(int32_t commandId, CKVMenu* owner) : m_commandId(commandId), m_owner(owner) {
  LiveMenuObjects().insert(this);
}

CKVMenu::~CKVMenu() {
  DestroyItems();
  LiveMenuObjects().erase(this);
}

void CKVMenu::DestroyItems() {
  // Newest first, so that ids handed out again come back in the order they were first given.
  while (!m_items.empty()) {
    // The item leaves the list before it is destroyed. Its own id is released first, then those
    // inside its sub-menu, when the item dies at the end of the pass.
    std::unique_ptr<CKVMenuItem> item = std::move(m_items.back());
    m_items.pop_back();
    ReleaseCommandId(item->GetCommandId());
  }
}

CKVScriptLevel* CKVMenu::GetOwnerObject() { return m_owner != nullptr ? m_owner->GetOwnerObject() : nullptr; }

void CKVMenu::NotifyChanged() {
  if (m_owner != nullptr) m_owner->NotifyChanged();
}

// A menu with neither an owner nor an override has no source of ids; its 0 makes AddItem fail.
int32_t CKVMenu::NewCommandId() { return m_owner != nullptr ? m_owner->NewCommandId() : 0; }

void CKVMenu::ReleaseCommandId(int32_t id) {
  if (m_owner != nullptr) m_owner->ReleaseCommandId(id);
}

CKVMenuItem* CKVMenu::AddItem(int16_t kind) {
  // The kind is checked before an id is taken, so a refused call uses none up.
  if (kind != kMenuItemNormal && kind != kMenuItemSeparator && kind != kMenuItemPopup) return nullptr;
  const int32_t id = NewCommandId();
  if (id == 0) return nullptr;
  m_items.push_back(std::make_unique<CKVMenuItem>(id, this, kind));
  return m_items.back().get();
}

CKVMenuItem* CKVMenu::FindItemById(int32_t id) {
  for (const std::unique_ptr<CKVMenuItem>& item : m_items) {
    if (item->GetCommandId() == id) return item.get();
    if (CKVMenu* sub = item->GetSubMenu()) {
      if (CKVMenuItem* found = sub->FindItemById(id)) return found;
    }
  }
  return nullptr;
}

bool CKVMenu::RemoveItemAt(int32_t index) {
  if (index < 0 || index >= GetItemCount()) return false;
  // Moved out before the erase, so that the item still exists when its id is read.
  std::unique_ptr<CKVMenuItem> item = std::move(m_items[static_cast<size_t>(index)]);
  m_items.erase(m_items.begin() + index);
  ReleaseCommandId(item->GetCommandId());
  return true;
}

bool CKVMenu::RemoveItemById(int32_t id) {
  auto found = std::find_if(m_items.begin(), m_items.end(),
                            [id](const std::unique_ptr<CKVMenuItem>& item) { return item->GetCommandId() == id; });
  if (found == m_items.end()) return false;
  return RemoveItemAt(static_cast<int32_t>(found - m_items.begin()));
}

void CKVMenu::RemoveAll() { DestroyItems(); }

int32_t CKVMenu::IndexOf(const CKVMenuItem* item) const {
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].get() == item) return static_cast<int32_t>(i);
  }
  return -1;
}

CKVMenuItem* CKVMenu::GetItem(int32_t index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

// ---------------------------------------------------------------- CKVCustomMenu

CKVCustomMenu::CKVCustomMenu(int32_t baseId, int32_t lastId, CKVScriptLevel* owner)
    : CKVMenu(0, nullptr), m_baseId(baseId), m_lastId(lastId), m_ownerObject(owner) {
  m_ids.Reset(baseId);
}

// The items go while the id manager still takes their ids.
CKVCustomMenu::~CKVCustomMenu() { DestroyItems(); }

int32_t CKVCustomMenu::NewCommandId() {
  // A released id is always one handed out before, so within reach; a new one must be too.
  if (m_ids.GetFreeIds().empty() && m_ids.GetHighest() >= m_lastId) return 0;
  return m_ids.AllocateId();
}

std::unique_ptr<CKVCustomMenu> CreateAppCustomMenu() {
  // The documents' base can be the application's last id because a base is never handed out
  // itself; the documents start at 37101.
  return std::make_unique<CKVCustomMenu>(kAppCustomMenuBaseId, kDocCustomMenuBaseId, nullptr);
}

std::unique_ptr<CKVCustomMenu> CreateDocumentCustomMenu(CKVScriptLevel* document) {
  return std::make_unique<CKVCustomMenu>(kDocCustomMenuBaseId, kLastCustomMenuCommandId, document);
}

// ---------------------------------------------------------------- CKVMenuItem

CKVMenuItem::CKVMenuItem(int32_t commandId, CKVMenu* parent, int16_t kind)
    : m_kind(kind), m_commandId(commandId), m_parent(parent) {
  // The sub-menu's owner is the menu holding this item, not the item, so its requests go on up to
  // the root.
  if (kind == kMenuItemPopup) m_subMenu = std::make_unique<CKVMenu>(commandId, parent);
  LiveMenuObjects().insert(this);
}

CKVMenuItem::~CKVMenuItem() { LiveMenuObjects().erase(this); }

// The setters call this even when the new value equals the old one.
void CKVMenuItem::Changed() {
  if (m_parent != nullptr) m_parent->NotifyChanged();
}

void CKVMenuItem::SetCaption(std::u16string caption) {
  m_caption = std::move(caption);
  Changed();
}

void CKVMenuItem::SetPrompt(std::u16string prompt) {
  m_prompt = std::move(prompt);
  Changed();
}

void CKVMenuItem::SetEnabled(bool enabled) {
  m_enabled = enabled;
  Changed();
}

void CKVMenuItem::SetChecked(bool checked) {
  m_checked = checked;
  Changed();
}
