#include "app/menus/main_frame_menu.h"

#include <initializer_list>

#include "app/menus/document_menus.h"
#include "app/menus/menu_rows.h"
#include "toolkit/menus/menu_model.h"

namespace {

void AppendMainFileMenu(CKVSMenu& bar) {
  CKVSMenu& file = bar.AppendSubMenu(u"&File");
  AppendRows(file, {{u"&New Document\tCtrl+N", 57600},
                    {u"&Template Gallery...\tCtrl+Alt+N", 33167},
                    {u"Control Panel...", 37536},
                    kMenuSeparator,
                    {u"&Open...\tCtrl+O", 57601},
                    {u"Open From &FTP Server...", 37471},
                    kMenuSeparator});
  CKVSMenu& import = file.AppendSubMenu(u"&Import");
  AppendRows(import, {{u"&Graphic File...", 33064}, {u"&Microsoft PowerPoint...", 37406}});
  AppendRows(import.AppendSubMenu(u"&Text Data"), {{u"Flow Data Format...", 37477}, {u"Outline Format...", 37475}});
  AppendRows(import, {{u"XML for &Kalvenstrom...", 37407}, {u"XML for &Visio...", 37506}});
  file.AppendSeparator();
  AppendRows(file.AppendSubMenu(u"&Library"), {{u"&New\tCtrl+Shift+N", 37449},
                                               {u"&Open...\tCtrl+Shift+O", 37450},
                                               {u"&Close", 36582},
                                               {u"C&lose All", 36583},
                                               {u"&Save", 36584},
                                               {u"S&ave as...", 36585},
                                               kMenuSeparator,
                                               {u"&Properties...", 36586}});
  AppendRows(file, {kMenuSeparator, {u"Open Recent", 57616}, kMenuSeparator, {u"E&xit\tCtrl+Q", 57665}});
}

void AppendMainViewMenu(CKVSMenu& bar) {
  CKVSMenu& view = bar.AppendSubMenu(u"&View");
  AppendRows(view.AppendSubMenu(u"Floating &Dialogs"), {{u"Line", 33424},
                                                        {u"Fill && Shadow", 33423},
                                                        {u"Protection", 33418},
                                                        {u"Behavior", 33421},
                                                        {u"Double-Click", 33422},
                                                        {u"Information", 33427},
                                                        {u"Layers", 33417},
                                                        {u"Pages", 33428},
                                                        {u"Geometry", 33429},
                                                        kMenuSeparator,
                                                        {u"Show", 37507}});
  AppendToolbarsMenu(view);
  AppendRows(view.AppendSubMenu(u"Li&braries Window"), {{u"&Show\tF4", 35133},
                                                        kMenuSeparator,
                                                        {u"View as &Icons", 36587},
                                                        {u"View as &Text", 36588},
                                                        {u"View as Icons and T&ext", 36589}});
  view.AppendItem(37424, u"&Status Bar");
}

}  // namespace

std::unique_ptr<CKVSMenu> BuildMainFrameMenu() {
  auto bar = std::make_unique<CKVSMenu>();
  AppendMainFileMenu(*bar);
  bar->AppendSubMenu(u"&Edit").AppendItem(37402, u"Preferences\tCtrl+*");
  AppendMainViewMenu(*bar);
  CKVSMenu& tools = bar->AppendSubMenu(u"&Tools");
  AppendRows(tools.AppendSubMenu(u"Kalvenstrom Basic").AppendSubMenu(u"Application Script"),
                 {{u"Edit...", 33274}, {u"Remove", 35271}});
  AppendRows(tools, {kMenuSeparator,
                     {u"<<APP_CUSTOMMENU>>", kCommandAppCustomMenu},
                     {u"<<DOC_CUSTOMMENU>>", kCommandDocCustomMenu}});
  AppendRows(bar->AppendSubMenu(u"&Help"), {{u"Kalvenstrom Wirelattice &Help\tF1", 57670},
                                            {u"&Manual", 37441},
                                            {u"&XML Reference", 37442},
                                            {u"&About Kalvenstrom Wirelattice...", 57664},
                                            kMenuSeparator,
                                            {u"&Product Web Site", 33208},
                                            {u"Get Latest &Update", 37443}});
  return bar;
}

std::unique_ptr<CKVSMenu> BuildToolbarListMenu() {
  auto resource = std::make_unique<CKVSMenu>();
  CKVSMenu& list = resource->AppendSubMenu(u"Toolbars");
  AppendRows(list, {{u"Main", 35401},
                    {u"Drawing Tools", 35400},
                    {u"Formatting", 35403},
                    {u"Text", 35412},
                    {u"Arrange && Make Same", 35404},
                    {u"Action", 35405},
                    {u"Connect Shapes", 35406},
                    {u"Snap && Glue", 35407},
                    {u"Zoom", 35402},
                    {u"View", 35409},
                    {u"Libraries", 35414},
                    {u"Pages", 35415},
                    {u"Layers", 35410},
                    {u"Routing", 35411},
                    {u"KV Basic", 35416},
                    {u"Web", 35408},
                    kMenuSeparator});
  for (uint32_t id = kCommandFirstUserToolbar; id <= kCommandLastUserToolbar; ++id)
    list.AppendItem(id, u"<User Toolbar>");
  AppendRows(list, {kMenuSeparator, {u"&Customize...", kCommandCustomize}});
  return resource;
}

std::unique_ptr<CKVSMenu> LoadMenuResource(int32_t menuId) {
  if (menuId == kMenuMainFrame) return BuildMainFrameMenu();
  if (menuId == kMenuToolbarList) return BuildToolbarListMenu();
  return BuildDocumentMenu(menuId);
}
