/*
 * Connects the customisation sheet to the keyboard and mouse pages. Installing registers one
 * factory per page; when a factory runs, it checks that its manager is there, takes a snapshot of
 * the sheet's categories and hands that snapshot to the new page.
 */
#include "toolkit/customize/keyboard/customize_pages.h"

#include <algorithm>
#include <memory>

#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/customize/keyboard/command_catalog.h"
#include "toolkit/customize/keyboard/keyboard_page.h"
#include "toolkit/customize/keyboard/mouse_manager.h"
#include "toolkit/customize/keyboard/mouse_page.h"
#include "toolkit/customize/toolbar_customize.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/toolkit_context.h"

// The catalogue copies names and button pointers, so it does not follow later changes of the
// sheet, and the buttons must outlive it.
CKVSCommandCatalog CatalogOfSheet(const CKVSToolbarCustomize& sheet) {
  CKVSCommandCatalog catalog;
  catalog.SetAllCommandsName(sheet.AllCommandsName());
  std::vector<std::u16string> names = sheet.CategoryOrder();
  // GetCommandName needs the all-commands category, so it is added at the end when the sheet's
  // order leaves it out.
  if (std::find(names.begin(), names.end(), sheet.AllCommandsName()) == names.end())
    names.push_back(sheet.AllCommandsName());
  for (const std::u16string& name : names) {
    const CKVSToolbarCustomize::ButtonList* buttons = sheet.CategoryButtons(name);
    if (buttons == nullptr) continue;
    KVSCommandCategory category{name, {}};
    for (const auto& button : *buttons) category.buttons.push_back(button.get());
    catalog.AddCategory(std::move(category));
  }
  return catalog;
}

void InstallKeyboardAndMousePages() {
  // The lambda captures nothing and reads the context when it runs, so a manager set after
  // installation still counts. A null result means no page.
  SetStandardPageFactory(KVSStandardPage::kKeyboard, [](CKVSToolbarCustomize& sheet) -> QWidget* {
    const CKVSKeyboardManager* manager = ToolkitContext().keyboardManager;
    if (manager == nullptr || manager->GetTable(kKeyboardFrameTable) == nullptr) return nullptr;
    auto catalog = std::make_shared<const CKVSCommandCatalog>(CatalogOfSheet(sheet));
    auto* page = new CKVSKeyboardPage(sheet.Frame(), catalog.get(), true);
    // The constructor takes a bare pointer; the page must share ownership before the local
    // shared_ptr goes out of scope, or it would read a deleted catalogue.
    page->KeepCatalog(catalog);
    return page;
  });
  SetStandardPageFactory(KVSStandardPage::kMouse, [](CKVSToolbarCustomize& sheet) -> QWidget* {
    CKVSMouseManager* manager = CKVSMouseManager::Current();
    if (manager == nullptr) return nullptr;
    auto catalog = std::make_shared<const CKVSCommandCatalog>(CatalogOfSheet(sheet));
    auto* page = new CKVSMousePage(sheet.Frame(), catalog.get(), manager);
    page->KeepCatalog(catalog);
    return page;
  });
}
