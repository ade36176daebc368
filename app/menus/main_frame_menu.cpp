#include "app/menus/main_frame_menu.h"

#include <initializer_list>

#include "app/menus/document_menus.h"
#include "toolkit/menus/menu_model.h"

namespace {

struct KVMainMenuRow {
  const char16_t* text;  // null for a separator
  uint32_t id;
};
constexpr KVMainMenuRow kMainMenuSeparator{nullptr, 0};

void AppendMainRows(CKVSMenu& menu, std::initializer_list<KVMainMenuRow> rows) {
  for (const KVMainMenuRow& row : rows) {
    if (row.text == nullptr) {
      menu.AppendSeparator();
    } else {
      menu.AppendItem(row.id, row.text);
    }
  }
}

void AppendMainFileMenu(CKVSMenu& bar) {
  CKVSMenu& file = bar.AppendSubMenu(u"&File");
  AppendMainRows(file, {{u"&New Document\tCtrl+N", 57600},
                        {u"&Template Gallery...\tCtrl+Alt+N", 33167},
                        {u"Control Panel...", 37536},
                        kMainMenuSeparator,
                        {u"&Open...\tCtrl+O", 57601},
                        {u"Open From &FTP Server...", 37471},
                        kMainMenuSeparator});
  CKVSMenu& import = file.AppendSubMenu(u"&Import");
  AppendMainRows(import, {{u"&Graphic File...", 33064}, {u"&Microsoft PowerPoint...", 37406}});
  AppendMainRows(import.AppendSubMenu(u"&Text Data"), {{u"Flow Data Format...", 37477}, {u"Outline Format...", 37475}});
  AppendMainRows(import, {{u"XML for &Kalvenstrom...", 37407}, {u"XML for &Visio...", 37506}});
  file.AppendSeparator();
  AppendMainRows(file.AppendSubMenu(u"&Library"), {{u"&New\tCtrl+Shift+N", 37449},
                                                   {u"&Open...\tCtrl+Shift+O", 37450},
                                                   {u"&Close", 36582},
                                                   {u"C&lose All", 36583},
                                                   {u"&Save", 36584},
                                                   {u"S&ave as...", 36585},
                                                   kMainMenuSeparator,
                                                   {u"&Properties...", 36586}});
  AppendMainRows(file, {kMainMenuSeparator, {u"Open Recent", 57616}, kMainMenuSeparator, {u"E&xit\tCtrl+Q", 57665}});
}

void AppendMainViewMenu(CKVSMenu& bar) {
  CKVSMenu& view = bar.AppendSubMenu(u"&View");
  AppendMainRows(view.AppendSubMenu(u"Floating &Dialogs"), {{u"Line", 33424},
                                                            {u"Fill && Shadow", 33423},
                                                            {u"Protection", 33418},
                                                            {u"Behavior", 33421},
                                                            {u"Double-Click", 33422},
                                                            {u"Information", 33427},
                                                            {u"Layers", 33417},
                                                            {u"Pages", 33428},
                                                            {u"Geometry", 33429},
                                                            kMainMenuSeparator,
                                                            {u"Show", 37507}});
  AppendMainRows(view.AppendSubMenu(u"&Toolbars"), {{u"All", kCommandAllToolbars},
                                                    kMainMenuSeparator,
                                                    {u"&Main", 37425},
                                                    {u"Drawing Tools", 37426},
                                                    {u"Formatting", 37429},
                                                    {u"Text", 37431},
                                                    {u"Align", 37433},
                                                    {u"Make  Same", 37434},
                                                    {u"Additional Tools", 37430},
                                                    {u"Zoom", 37427},
                                                    {u"View", 37428},
                                                    {u"Libraries", 35414},
                                                    {u"Pages", 35415},
                                                    {u"Distribute", 37432},
                                                    {u"Basic", 35416},
                                                    kMainMenuSeparator,
                                                    {u"Customize...", kCommandCustomize}});
  AppendMainRows(view.AppendSubMenu(u"Li&braries Window"), {{u"&Show\tF4", 35133},
                                                            kMainMenuSeparator,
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
  AppendMainRows(tools.AppendSubMenu(u"Kalvenstrom Basic").AppendSubMenu(u"Application Script"),
                 {{u"Edit...", 33274}, {u"Remove", 35271}});
  AppendMainRows(tools, {kMainMenuSeparator,
                         {u"<<APP_CUSTOMMENU>>", kCommandAppCustomMenu},
                         {u"<<DOC_CUSTOMMENU>>", kCommandDocCustomMenu}});
  AppendMainRows(bar->AppendSubMenu(u"&Help"), {{u"Kalvenstrom Wirelattice &Help\tF1", 57670},
                                                {u"&Manual", 37441},
                                                {u"&XML Reference", 37442},
                                                {u"&About Kalvenstrom Wirelattice...", 57664},
                                                kMainMenuSeparator,
                                                {u"&Product Web Site", 33208},
                                                {u"Get Latest &Update", 37443}});
  return bar;
}

std::unique_ptr<CKVSMenu> BuildToolbarListMenu() {
  auto resource = std::make_unique<CKVSMenu>();
  CKVSMenu& list = resource->AppendSubMenu(u"Toolbars");
  AppendMainRows(list, {{u"Main", 35401},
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
                        kMainMenuSeparator});
  for (uint32_t id = kCommandFirstUserToolbar; id <= kCommandLastUserToolbar; ++id)
    list.AppendItem(id, u"<User Toolbar>");
  AppendMainRows(list, {kMainMenuSeparator, {u"&Customize...", kCommandCustomize}});
  return resource;
}

std::unique_ptr<CKVSMenu> LoadMenuResource(int32_t menuId) {
  if (menuId == kMenuMainFrame) return BuildMainFrameMenu();
  if (menuId == kMenuToolbarList) return BuildToolbarListMenu();
  return BuildDocumentMenu(menuId);
}
