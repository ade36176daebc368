/*
 * Builds the right-button menus as item trees, then cuts the object pop-up down to what suits one
 * drawable. A full template comes first, with placeholders for the action rows; FillObjectMenu
 * then edits that tree in place, finding entries by command id and by where the template put them.
 * The two are therefore tied: moving a separator or a routing pop-up in the builder changes what
 * the filler removes and where it inserts. Filling uses the placeholders up, so a menu for another
 * object needs a fresh template.
 */
#include "view/context/object_menu.h"

#include <algorithm>
#include <string>

#include "model/cells/objects/kind.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/placed/end_points.h"
#include "toolkit/menus/menu_model.h"
#include "view/commands/arrange/arrange_command_ids.h"
#include "view/commands/clipboard/clipboard_commands.h"
#include "view/commands/selection_rules.h"

namespace {

// Connect types of an end that routing may choose a side for.
bool IsRoutableConnectType(uint8_t type) {
  // The range test takes in whatever value lies between the two constants, so a connect type added
  // among them becomes routable with no change here.
  return (type >= kConnectLeft && type <= kConnectAutomatic) || type == kNoConnectType;
}

// An end can be routed when it is glued and its connect-type cell is neither locked nor computed.
bool IsEndRoutable(CKVPaint& paint, bool begin) {
  // Each end is judged on its own: a connector glued only at its begin can answer true for begin
  // but answers false for end, and FillObjectMenu then keeps one pop-up. Without a glue record
  // neither end qualifies.
  CKVGlueInfo* glue = paint.GetGlueInfo();
  if (glue == nullptr || (begin ? glue->connectObjBegin : glue->connectObjEnd).GetInt() == kNoLink) return false;
  if (paint.IsLocked(begin ? 8 : 9)) return false;
  CKVByteProp& cell = begin ? glue->connectTypeBegin : glue->connectTypeEnd;
  if (cell.HasFormula()) return false;
  return IsRoutableConnectType(cell.GetByte());
}

// The two routing pop-ups differ only in title and ids. The ids are what HoldsRouteItem later
// recognises them by, so a title can change freely.
void AppendRoutePopup(CKVSMenu& menu, const char16_t* title, uint32_t top, uint32_t left, uint32_t bottom,
                      uint32_t right, uint32_t automatic) {
  CKVSMenu& popup = menu.AppendSubMenu(title);
  popup.AppendItem(top, u"Top");
  popup.AppendItem(left, u"Left");
  popup.AppendItem(bottom, u"Bottom");
  popup.AppendItem(right, u"Right");
  popup.AppendItem(automatic, u"Automatic");
}

// Looks one level deep and passes over items that open a menu themselves. A single id within first
// to last, both included, marks the menu as a routing pop-up.
bool HoldsRouteItem(const CKVSMenu& menu, uint32_t first, uint32_t last) {
  for (const CKVSMenuItem& item : menu.items) {
    if (item.id >= first && item.id <= last && item.subMenu == nullptr) return true;
  }
  return false;
}

CKVSMenuItem CommandItem(uint32_t id, std::u16string text) {
  CKVSMenuItem item;
  item.id = id;
  item.text = std::move(text);
  return item;
}

CKVSMenuItem SeparatorItem() {
  CKVSMenuItem item;
  item.separator = true;
  return item;
}

}  // namespace

std::unique_ptr<CKVSMenu> BuildObjectPopupMenu() {
  auto menu = std::make_unique<CKVSMenu>();
  // Captions count from 0, the row number RunActionRow takes. The ids must stay in rising order,
  // because FillObjectMenu deals the rows out by position while OnActionCommand works the row out
  // from the id.
  for (uint32_t id = kCommandFirstAction; id <= kCommandLastAction; ++id) {
    const std::string number = std::to_string(id - kCommandFirstAction);
    menu->AppendItem(id, u"<User Action " + std::u16string(number.begin(), number.end()) + u">");
  }
  menu->AppendSeparator();
  AppendRoutePopup(*menu, u"Route Begin From", kCommandRouteBeginTop, kCommandRouteBeginLeft, kCommandRouteBeginBottom,
                   kCommandRouteBeginRight, kCommandRouteBeginAutomatic);
  AppendRoutePopup(*menu, u"Route End From", kCommandRouteEndTop, kCommandRouteEndLeft, kCommandRouteEndBottom,
                   kCommandRouteEndRight, kCommandRouteEndAutomatic);
  menu->AppendSeparator();
  menu->AppendItem(kCommandEditCut, u"C&ut");
  menu->AppendItem(kCommandObjectCopy, u"&Copy");
  menu->AppendItem(kCommandObjectPaste, u"&Paste");
  menu->AppendItem(kCommandEditDelete, u"&Delete");
  menu->AppendSeparator();
  menu->AppendItem(kCommandShapeProperties, u"&Shape Properties...");
  menu->AppendItem(kCommandFormatText, u"&Text Format...");
  menu->AppendItem(kCommandFitToText, u"&Fit To Text");
  CKVSMenu& object = menu->AppendSubMenu(u"&Object");
  object.AppendItem(kCommandSendToBack, u"Send to &Back");
  object.AppendItem(kCommandBringToFront, u"Bring to &Front");
  object.AppendSeparator();
  object.AppendItem(kCommandRotateLeft, u"Rotate &Left (90°)");
  object.AppendItem(kCommandRotateRight, u"Rotate &Right (90°)");
  object.AppendItem(kCommandFlipHorizontal, u"Flip &Horizontal");
  object.AppendItem(kCommandFlipVertical, u"Flip &Vertical");
  object.AppendSeparator();
  object.AppendItem(kCommandEditText, u"Edit &Text");
  object.AppendItem(kCommandGroup, u"&Group");
  object.AppendItem(kCommandUngroup, u"&Ungroup");
  CKVSMenu& link = menu->AppendSubMenu(u"&Hyperlink");
  link.AppendItem(kCommandOpenHyperlink, u"&Open\t Ctrl+Shift+H");
  link.AppendItem(kCommandEditHyperlink, u"&Edit...\t Ctrl+Shift+E");
  link.AppendItem(kCommandRemoveHyperlink, u"&Remove");
  menu->AppendSeparator();
  menu->AppendItem(kCommandCustomProperties, u"Custom &Properties...");
  return menu;
}

// Copy and Paste carry the edit commands here, while the object pop-up uses object commands for
// them; Cut has the same id in both.
std::unique_ptr<CKVSMenu> BuildTextEditPopupMenu() {
  auto menu = std::make_unique<CKVSMenu>();
  menu->AppendItem(kCommandEditCut, u"Cu&t");
  menu->AppendItem(kCommandEditCopy, u"&Copy");
  menu->AppendItem(kCommandEditPaste, u"&Paste");
  return menu;
}

// For both ends the id range spans the begin and end commands, so the first match is the Begin
// pop-up and three items go from there. That holds only while the two pop-ups and their separator
// stand side by side: asking for both after one is gone would also take the item behind the
// separator. A menu without a routing pop-up stays unchanged.
void RemoveRouteMenus(CKVSMenu& menu, int which) {
  const uint32_t first = which == kRouteMenuEnd ? kCommandRouteEndLeft : kCommandRouteBeginLeft;
  const uint32_t last = which == kRouteMenuBegin ? kCommandRouteBeginAutomatic : kCommandRouteEndAutomatic;
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const CKVSMenuItem& item = menu.items[i];
    if (item.subMenu == nullptr || !HoldsRouteItem(*item.subMenu, first, last)) continue;
    // Both: the two pop-ups and the separator after them.
    const size_t count = which == kRouteMenuBoth ? 3 : 1;
    // Clamped so that the erase cannot run past the last item. When one pop-up goes, the separator
    // stays to set off the other.
    const size_t end = std::min(menu.items.size(), i + count);
    menu.items.erase(menu.items.begin() + static_cast<std::ptrdiff_t>(i), menu.items.begin() + static_cast<std::ptrdiff_t>(end));
    return;
  }
}

void FillObjectMenu(CKVSMenu& menu, CKVPaint* paint, CKVDocument* document) {
  const int32_t actions = paint != nullptr ? paint->GetActionCount() : 0;
  std::vector<CKVSMenuItem>& items = menu.items;
  if (paint == nullptr || paint->GetCustomPropCount() == 0) {
    for (size_t i = items.size(); i-- > 0;) {
      if (items[i].id != kCommandCustomProperties || items[i].separator) continue;
      // Read before the erase, which shifts the indexes. In the template this item comes last, so
      // its leading separator goes too; otherwise the menu would end in a bare line.
      const bool lastOrBeforeSeparator = i + 1 == items.size() || items[i + 1].separator;
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      if (i > 0 && items[i - 1].separator && lastOrBeforeSeparator) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i - 1));
      break;
    }
  }
  // Counts the action items met, erased ones included, so the row stays right while the vector
  // shrinks. With 2 actions, rows 0 and 1 are filled and the later placeholders go.
  int32_t index = 0;
  for (size_t i = 0; i < items.size();) {
    CKVSMenuItem& item = items[i];
    if (item.separator || item.subMenu != nullptr || item.id < kCommandFirstAction || item.id > kCommandLastAction) {
      ++i;
      continue;
    }
    const int32_t row = index++;
    if (paint == nullptr || row >= actions) {
      // The index does not advance, since the next item has moved into this slot. The reference
      // taken above must not be used after the erase.
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    CKVActionRow* action = paint->GetAction(row);
    const std::u16string text = action != nullptr ? action->menu.GetText() : std::u16string();
    if (text.empty()) {
      // An action without menu text keeps its slot as a separator, so the leading items still
      // match the action count that the insertion below relies on.
      item = SeparatorItem();
    } else {
      const KVUserActionState state = UserActionRowState(paint, row);
      item.text = text;
      item.checked = state.checked;
      item.disabled = !state.enabled;
    }
    ++i;
  }
  // With no action rows left, the template's first separator would open the menu.
  if (actions == 0 && !items.empty() && items.front().separator) items.erase(items.begin());
  const bool oneDimensional = paint != nullptr && document != nullptr &&
                              (paint->IsOneDimensional() || paint->IsKindOf(kKindConnector));
  if (!oneDimensional) {
    RemoveRouteMenus(menu, kRouteMenuBoth);
    return;
  }
  std::vector<CKVSMenuItem> connectorItems;
  connectorItems.push_back(CommandItem(kCommandReverseLink, u"Reverse Link"));
  if (paint->IsKindOf(kKindSmartConnector)) {
    connectorItems.push_back(CommandItem(kCommandDisableAutoRouting, u"Auto-Routing On/Off"));
    connectorItems.push_back(CommandItem(kCommandFlowAround, u"Flow Around Objects On/Off"));
  }
  connectorItems.push_back(SeparatorItem());
  // Just below the action rows and their separator: index 3 for 2 actions, or 0 for none, as that
  // separator is already gone. The position is fixed before inserting, so adding i keeps the
  // commands in order.
  const size_t at = std::min(items.size(), actions > 0 ? static_cast<size_t>(actions) + 1 : size_t{0});
  for (size_t i = 0; i < connectorItems.size(); ++i) {
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at + i), std::move(connectorItems[i]));
  }
  // At most one removal follows. Two single removals would leave the separator shared by the
  // pop-ups behind.
  const bool begin = IsEndRoutable(*paint, true);
  const bool end = IsEndRoutable(*paint, false);
  if (!begin && !end) {
    RemoveRouteMenus(menu, kRouteMenuBoth);
  } else if (!begin) {
    RemoveRouteMenus(menu, kRouteMenuBegin);
  } else if (!end) {
    RemoveRouteMenus(menu, kRouteMenuEnd);
  }
}
