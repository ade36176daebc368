/*
 * Builds one menu for each of four window kinds up front and keeps them for the object's lifetime.
 * The toolkit gets the whole list from DocumentMenus, or the active window's menu from
 * ActiveDocumentMenu.
 */
#include "shell/menus/window_kind_menus.h"

#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/menus/document_menus.h"
#include "shell/menus/script_editor_commands.h"
#include "toolkit/menus/menu_model.h"

CKVWindowKindMenus::CKVWindowKindMenus() {
  const struct {
    int kind;
    int32_t menuId;
    const char16_t* name;
  } kinds[] = {
      {kViewKindDrawing, kMenuDrawingWindow, u"Kalvenstrom"},
      {kViewKindObjectTable, kMenuObjectTable, u"Kalvenstrom Object Table"},
      {kViewKindGroupEditing, kMenuGroupEditing, u"Kalvenstrom Edit Group"},
      {kViewKindScriptEditor, kMenuScriptEditorWindow, u"Kalvenstrom Basic"},
  };
  for (const auto& kind : kinds) {
    KindMenu entry{kind.kind, {}, BuildDocumentMenu(kind.menuId)};
    entry.entry.resourceId = static_cast<uint32_t>(kind.menuId);
    entry.entry.name = kind.name;
    entry.entry.description = u"Kalvenstrom Document";
    // A plain pointer to the menu owned beside it. Moving the entry into m_kinds moves only the
    // unique_ptr, so the address stays good.
    entry.entry.menu = entry.menu.get();
    m_kinds.push_back(std::move(entry));
  }
}

CKVWindowKindMenus::~CKVWindowKindMenus() = default;

// The entries are copies, but their menu pointers are valid only while this object lives.
std::vector<KVSDocumentMenu> CKVWindowKindMenus::DocumentMenus() const {
  std::vector<KVSDocumentMenu> menus;
  for (const KindMenu& kind : m_kinds) menus.push_back(kind.entry);
  return menus;
}

// Also null when the active frame's kind is not in the table.
const CKVSMenu* CKVWindowKindMenus::ActiveDocumentMenu() const {
  const CBaseFrame* frame = GetActiveChildFrame();
  if (frame == nullptr) return nullptr;
  for (const KindMenu& kind : m_kinds) {
    if (kind.kind == frame->GetViewKind()) return kind.menu.get();
  }
  return nullptr;
}
