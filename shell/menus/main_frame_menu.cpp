/*
 * Builds the main window's menu bar and the tool-bar list, and maps a menu number to the builder
 * that makes it. Each builder creates a fresh CKVSMenu, fills it through the references
 * AppendSubMenu returns and hands ownership to the caller. Rows appear in the order they are
 * appended, and a row list cannot hold a sub-menu, so the lists are split wherever a sub-menu
 * belongs. LoadMenuResource is the way in by number; what it does not match itself goes to the
 * style builder and then to the document builder.
 */
#include "shell/menus/main_frame_menu.h"

#include <initializer_list>

#include "shell/menus/document_menus.h"
#include "shell/menus/library_item_menu.h"
#include "shell/menus/library_menus.h"
#include "shell/menus/menu_rows.h"
#include "shell/menus/page_combo_menu.h"
#include "shell/menus/style_menus.h"
#include "toolkit/menus/menu_model.h"

namespace {

// Fills the File pop-up from top to bottom. `file` and `import` are plain references into the tree
// under `bar`. Each is last used before the next sibling joins the same parent, so nothing here
// relies on a reference outliving that; keep this order when adding entries.
void AppendMainFileMenu(CKVSMenu& bar) {
  CKVSMenu& file = bar.AppendSubMenu(u"&File");
  AppendRows(file, {{u"&New Document\tCtrl+N", kCommandFileNew},
                    {u"&Template Gallery...\tCtrl+Alt+N", kCommandTemplateGallery},
                    {u"Control Panel...", kCommandControlPanel},
                    kMenuSeparator,
                    {u"&Open...\tCtrl+O", kCommandFileOpen},
                    {u"Open From &FTP Server...", kCommandOpenFromFtp},
                    kMenuSeparator});
  CKVSMenu& import = file.AppendSubMenu(u"&Import");
  AppendRows(import,
             {{u"&Graphic File...", kCommandImportGraphic}, {u"&Microsoft PowerPoint...", kCommandImportPowerPoint}});
  // The rows land in "Text Data" because AppendSubMenu returns the new child. `import` still names
  // the parent, so the XML rows that follow go below this sub-menu, not into it.
  AppendRows(import.AppendSubMenu(u"&Text Data"),
             {{u"Flow Data Format...", kCommandImportFlowText}, {u"Outline Format...", kCommandImportOutlineText}});
  AppendRows(import,
             {{u"XML for &Kalvenstrom...", kCommandImportNativeXml}, {u"XML for &Visio...", kCommandImportVisioXml}});
  // Together with the separator that opens the last list below, this one sets the Library sub-menu
  // off on its own.
  file.AppendSeparator();
  AppendRows(file.AppendSubMenu(u"&Library"), {{u"&New\tCtrl+Shift+N", kCommandLibraryNew},
                                               {u"&Open...\tCtrl+Shift+O", kCommandLibraryOpen},
                                               {u"&Close", kCommandLibraryClose},
                                               {u"C&lose All", kCommandLibraryCloseAll},
                                               {u"&Save", kCommandLibrarySave},
                                               {u"S&ave as...", kCommandLibrarySaveAs},
                                               kMenuSeparator,
                                               {u"&Properties...", kCommandLibraryProperties}});
  AppendRows(
      file,
      {kMenuSeparator, {u"Open Recent", kCommandRecentFiles}, kMenuSeparator, {u"E&xit\tCtrl+Q", kCommandAppExit}});
}

// The two helpers run first, so whatever they append stands above the Libraries Window sub-menu
// and the Status Bar row.
void AppendMainViewMenu(CKVSMenu& bar) {
  CKVSMenu& view = bar.AppendSubMenu(u"&View");
  AppendFloatingDialogsMenu(view);
  AppendToolbarsMenu(view);
  AppendRows(view.AppendSubMenu(u"Li&braries Window"), {{u"&Show\tF4", kCommandShowLibraryWindow},
                                                        kMenuSeparator,
                                                        {u"View as &Icons", kCommandLibraryViewIcons},
                                                        {u"View as &Text", kCommandLibraryViewText},
                                                        {u"View as Icons and T&ext", kCommandLibraryViewIconsAndText}});
  view.AppendItem(kCommandStatusBar, u"&Status Bar");
}

}  // namespace

std::unique_ptr<CKVSMenu> BuildMainFrameMenu() {
  auto bar = std::make_unique<CKVSMenu>();
  AppendMainFileMenu(*bar);
  bar->AppendSubMenu(u"&Edit").AppendItem(kCommandPreferences, u"Preferences\tCtrl+*");
  AppendMainViewMenu(*bar);
  CKVSMenu& tools = bar->AppendSubMenu(u"&Tools");
  // The chained calls go two levels down, to Tools > Kalvenstrom Basic > Application Script, and
  // only the innermost menu gets these rows. `tools` is kept apart because the next list must go
  // directly into Tools.
  AppendRows(tools.AppendSubMenu(u"Kalvenstrom Basic").AppendSubMenu(u"Application Script"),
             {{u"Edit...", kCommandEditApplicationScript}, {u"Remove", kCommandRemoveApplicationScript}});
  AppendRows(
      tools,
      {kMenuSeparator, {u"<<APP_CUSTOMMENU>>", kCommandAppCustomMenu}, {u"<<DOC_CUSTOMMENU>>", kCommandDocCustomMenu}});
  AppendRows(bar->AppendSubMenu(u"&Help"), {{u"Kalvenstrom Wirelattice &Help\tF1", kCommandHelp},
                                            {u"&Manual", kCommandManual},
                                            {u"&XML Reference", kCommandXmlReference},
                                            {u"&About Kalvenstrom Wirelattice...", kCommandAbout},
                                            kMenuSeparator,
                                            {u"&Product Web Site", kCommandProductWebSite},
                                            {u"Get Latest &Update", kCommandGetLatestUpdate}});
  return bar;
}

// The outer menu holds nothing but the "Toolbars" pop-up, so a caller that wants the rows has to
// step down one level.
std::unique_ptr<CKVSMenu> BuildToolbarListMenu() {
  auto resource = std::make_unique<CKVSMenu>();
  CKVSMenu& list = resource->AppendSubMenu(u"Toolbars");
  // A doubled '&' shows as one character instead of marking a mnemonic: "Snap && Glue" reads "Snap
  // & Glue".
  AppendRows(list, {{u"Main", kCommandBarMain},
                    {u"Drawing Tools", kCommandBarDrawingTools},
                    {u"Formatting", kCommandBarFormatting},
                    {u"Text", kCommandBarText},
                    {u"Arrange && Make Same", kCommandBarArrange},
                    {u"Action", kCommandBarAction},
                    {u"Connect Shapes", kCommandBarConnectShapes},
                    {u"Snap && Glue", kCommandBarSnapAndGlue},
                    {u"Zoom", kCommandBarZoom},
                    {u"View", kCommandBarView},
                    {u"Libraries", kCommandBarLibraries},
                    {u"Pages", kCommandBarPages},
                    {u"Layers", kCommandBarLayers},
                    {u"Routing", kCommandBarRouting},
                    {u"KV Basic", kCommandBarBasic},
                    {u"Web", kCommandBarWeb},
                    kMenuSeparator});
  // The range includes both ends, so the last user tool bar gets its row too. All the slots carry
  // the same text here, and only the id tells one from another.
  for (uint32_t id = kCommandFirstUserToolbar; id <= kCommandLastUserToolbar; ++id)
    list.AppendItem(id, u"<User Toolbar>");
  AppendRows(list, {kMenuSeparator, {u"&Customize...", kCommandCustomize}});
  return resource;
}

// The first match wins: 2511 fails the main-frame test, matches the second and returns the
// tool-bar list. Each call builds a new menu, so changes to one result do not show in the next.
std::unique_ptr<CKVSMenu> LoadMenuResource(int32_t menuId) {
  if (menuId == kMenuMainFrame) return BuildMainFrameMenu();
  if (menuId == kMenuToolbarList) return BuildToolbarListMenu();
  if (menuId == kMenuLibraryItems) return BuildLibraryItemMenu();
  if (menuId == kMenuLibraryList) return BuildLibraryListMenu();
  if (menuId == kMenuPageCombo) return BuildPageComboMenu();
  // BuildStyleMenu answers null for a number outside its table, which lets the search go on.
  // `style` is a local, so returning it moves the ownership out.
  if (std::unique_ptr<CKVSMenu> style = BuildStyleMenu(menuId)) return style;
  // The last resort: its answer is passed on as it is, null included.
  return BuildDocumentMenu(menuId);
}
