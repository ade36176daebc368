/*
 * Swaps the placeholder rows of an opening menu for the scripts' menus and clears up what that
 * leaves behind. FillMenuPlaceholders drives the work: ReplaceRow builds a toolkit menu and puts
 * its button where the placeholder stood, and RemoveRow takes placeholders out. TidySeparators has
 * to run after them, because only then are the final neighbours of each separator known.
 */
#include "shell/menus/custom_menu_rows.h"

#include <cstdint>

#include "shell/menus/document_menus.h"
#include "shell/script/custom_menu.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"

namespace {

// Scripts nest pop-ups; deeper than this is no menu a user could walk.
constexpr int kMaxCustomMenuDepth = 16;

void AppendCustomItems(CKVSMenu& target, const CKVMenu& menu, int depth) {
  for (int32_t i = 0; i < menu.GetItemCount(); ++i) {
    const CKVMenuItem* item = menu.GetItem(i);
    if (item == nullptr) continue;
    switch (item->GetKind()) {
      case kMenuItemSeparator:
        target.AppendSeparator();
        break;
      case kMenuItemPopup:
        // The outermost menu has depth 0, so a pop-up inside a menu of depth 16 is dropped,
        // caption and all; the limit also ends the walk if a menu contains itself. A pop-up
        // without a sub-menu gets no row either.
        if (item->GetSubMenu() != nullptr && depth < kMaxCustomMenuDepth) {
          AppendCustomItems(target.AppendSubMenu(item->GetCaption()), *item->GetSubMenu(), depth + 1);
        }
        break;
      default:
        target.AppendItem(static_cast<uint32_t>(item->GetCommandId()), item->GetCaption());
        break;
    }
  }
}

void RemoveRow(CKVSToolBar& rows, uint32_t id) {
  // A removal shifts the rows behind it and can take separators along, so the index is looked up
  // afresh each time; this also clears several rows with the same id.
  for (int index = rows.CommandToIndex(id); index >= 0; index = rows.CommandToIndex(id)) rows.RemoveButton(index);
}

void ReplaceRow(CKVSToolBar& rows, uint32_t id, const CKVMenu* menu) {
  const int index = rows.CommandToIndex(id);
  if (index < 0) return;
  if (menu == nullptr || menu->GetItemCount() == 0) {
    RemoveRow(rows, id);
    return;
  }
  const std::unique_ptr<CKVSMenu> built = BuildCustomMenu(*menu);
  const std::u16string caption = menu->GetCaption();
  // The new row carries kNoCommand and not the placeholder's id, so the RemoveRow below does not
  // take it out again.
  std::unique_ptr<CKVSToolbarButton> row =
      std::make_unique<CKVSToolbarMenuButton>(kNoCommand, built.get(), -1, &caption, false);
  // InsertButton may take the button out of row, so a plain pointer is kept, and it is used only
  // after the insertion succeeded.
  CKVSToolbarButton* added = row.get();
  // In before the placeholder goes: a last row taken away takes the separators before it along.
  const bool inserted = rows.InsertButton(row, index) >= 0;
  RemoveRow(rows, id);
  if (inserted) added->m_showText = true;
}

// Separators at either end, or two in a row, once the placeholders are gone.
void TidySeparators(CKVSToolBar& rows) {
  for (int i = 0; i < rows.GetCount();) {
    const bool separator = rows.GetButton(i)->IsSeparator();
    const bool atEnd = i == 0 || i + 1 == rows.GetCount();
    const bool doubled = i + 1 < rows.GetCount() && rows.GetButton(i + 1)->IsSeparator();
    if (separator && (atEnd || doubled)) {
      // A failed removal has to end the loop, or the same separator would be tried for ever.
      if (!rows.RemoveButton(i)) return;
      // Stepping back looks again at the row whose right neighbour changed. With item, separator,
      // separator, the first separator goes as doubled and the second then goes as the last row.
      if (i > 0) --i;
      continue;
    }
    ++i;
  }
}

}  // namespace

std::unique_ptr<CKVSMenu> BuildCustomMenu(const CKVMenu& menu) {
  auto built = std::make_unique<CKVSMenu>();
  AppendCustomItems(*built, menu, 0);
  return built;
}

void FillMenuPlaceholders(CKVSToolBar& rows, const CKVMenu* appMenu, const CKVMenu* documentMenu) {
  const bool hadPlaceholder = rows.CommandToIndex(kCommandAppCustomMenu) >= 0 ||
                              rows.CommandToIndex(kCommandDocCustomMenu) >= 0 ||
                              rows.CommandToIndex(kCommandObjectVerbs) >= 0;
  // A menu without placeholders is left as it is, its separators included.
  if (!hadPlaceholder) return;
  ReplaceRow(rows, kCommandAppCustomMenu, appMenu);
  ReplaceRow(rows, kCommandDocCustomMenu, documentMenu);
  RemoveRow(rows, kCommandObjectVerbs);
  TidySeparators(rows);
  rows.RebuildMnemonics();
}
