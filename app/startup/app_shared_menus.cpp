// The menus of the document windows after the toolkit reset one (the customisation's menu page):
// the frames of that kind of window take their template's menu again.

#include <memory>

#include "app/startup/kalvenstrom_app.h"
#include "shell/base_view.h"
#include "shell/frame/base_frame.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"
#include "shell/menus/document_menus.h"
#include "shell/menus/window_kind_menus.h"
#include "toolkit/menus/menu_model.h"

namespace {

constexpr uint32_t kMenuScriptEditor = 396;

// The window kind whose frames a menu belongs to; kViewKindOther for a menu of every frame.
int ViewKindOfMenu(uint32_t resourceId) {
  switch (resourceId) {
    case kMenuDrawingWindow: return kViewKindDrawing;
    case kMenuGroupEditing: return kViewKindGroupEditing;
    case kMenuObjectTable: return kViewKindObjectTable;
    case kMenuScriptEditor: return kViewKindScriptEditor;
    default: return kViewKindOther;
  }
}

}  // namespace

int CKalvenstromApp::ResetMenu(uint32_t menuId) { return ApplySharedMenu(menuId) ? 1 : 0; }

const CKVSMenu* CKalvenstromApp::GetTemplateMenu(uint32_t resourceId) const {
  CKVDocManager* manager = GetDocManager();
  if (manager == nullptr || m_windowMenus == nullptr) return nullptr;
  for (const CKVDocTemplate* docTemplate : manager->GetTemplates()) {
    if (docTemplate->GetResourceId() != resourceId) continue;
    for (const KVSDocumentMenu& menu : m_windowMenus->DocumentMenus()) {
      if (menu.resourceId == resourceId) return menu.menu;
    }
    return nullptr;
  }
  return nullptr;
}

bool CKalvenstromApp::ApplySharedMenu(uint32_t resourceId) {
  const CKVSMenu* menu = GetTemplateMenu(resourceId);
  CKVDocManager* manager = GetDocManager();
  if (menu == nullptr || manager == nullptr) return false;
  const int kind = ViewKindOfMenu(resourceId);
  const std::shared_ptr<const CKVSMenu> shared(menu->Clone());
  bool set = false;
  for (CKVDocTemplate* docTemplate : manager->GetTemplates()) {
    for (CBaseDocument* document : docTemplate->GetDocuments()) {
      for (CBaseView* view : document->GetViews()) {
        auto* frame = dynamic_cast<CBaseFrame*>(view->GetParentFrame());
        if (frame == nullptr || (kind != kViewKindOther && frame->GetViewKind() != kind)) continue;
        frame->SetSharedMenu(shared);
        set = true;
      }
    }
  }
  return set;
}
