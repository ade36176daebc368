// The menus of the document windows, by kind, as the toolkit's menu bar asks for them: the drawing,
// group-editing and object-table windows each show their own menu bar while they are active.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/menus/menu_sources.h"

class CKVSMenu;

class CKVWindowKindMenus final : public CKVSDocumentMenuSource {
 public:
  CKVWindowKindMenus();
  ~CKVWindowKindMenus() override;

  std::vector<KVSDocumentMenu> DocumentMenus() const override;
  // The menu of the active document window's kind, or null when none is active.
  const CKVSMenu* ActiveDocumentMenu() const override;

 private:
  struct KindMenu {
    int kind;
    KVSDocumentMenu entry;
    std::unique_ptr<CKVSMenu> menu;
  };
  std::vector<KindMenu> m_kinds;
};
