// The drawing view's context menu: the object pop-up with its user-action rows, routing
// sub-menus and object commands, adapted to the first selected object, and the short menu of the
// text being edited.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/commands/command_ids.h"
#include "view/commands/arrange/connector_command_ids.h"

class CKVDocument;
class CKVPaint;
class CKVSMenu;

// Which routing sub-menus RemoveRouteMenus takes away.
inline constexpr int kRouteMenuBegin = 1;
inline constexpr int kRouteMenuEnd = 2;
inline constexpr int kRouteMenuBoth = 4;

// The object pop-up as it stands before it is adapted.
std::unique_ptr<CKVSMenu> BuildObjectPopupMenu();
// The pop-up shown while a text is edited.
std::unique_ptr<CKVSMenu> BuildTextEditPopupMenu();
// Adapts the pop-up to the object (null: nothing selected): its Actions rows fill the action
// items, the custom-properties item stays only when it has custom properties, and the routing
// sub-menus stay only for the ends of a connector that can be routed.
void FillObjectMenu(CKVSMenu& menu, CKVPaint* paint, CKVDocument* document);
void RemoveRouteMenus(CKVSMenu& menu, int which);
