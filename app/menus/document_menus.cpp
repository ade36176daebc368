#include "app/menus/document_menus.h"

#include <initializer_list>

#include "app/menus/menu_rows.h"
#include "toolkit/menus/menu_model.h"

void AppendToolbarsMenu(CKVSMenu& view) {
  AppendRows(view.AppendSubMenu(u"&Toolbars"), {{u"All", 35351},
                                                kMenuSeparator,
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
                                                kMenuSeparator,
                                                {u"Customize...", 35340}});
}

namespace {

// The three windows differ only in a few entries; these say which.
enum class KVMenuVariant { kDrawing, kGroupEditing };

void AppendLibraryFileMenu(CKVSMenu& file) {
  AppendRows(file.AppendSubMenu(u"&Library"), {{u"&New\tCtrl+Shift+N", 37449},
                                               {u"&Open...\tCtrl+Shift+O", 37450},
                                               {u"&Close", 36582},
                                               {u"C&lose All", 36583},
                                               {u"&Save", 36584},
                                               {u"S&ave as...", 36585},
                                               kMenuSeparator,
                                               {u"&Properties...", 36586}});
}

void AppendFileOpening(CKVSMenu& file) {
  AppendRows(file, {kMenuSeparator,
                    {u"&Open...\tCtrl+O", 57601},
                    {u"Open From &FTP Server...", 37471},
                    {u"&Close", 57602},
                    kMenuSeparator,
                    {u"&Save\tCtrl+S", 57603},
                    {u"Save &As...\tCtr+Shift+S", 57604},
                    {u"Save Cop&y As...", 57611},
                    {u"Save As Te&mplate...", 33036},
                    {u"Save &Workspace...\tCtrl+Alt+S", 33030},
                    {u"Save to FTP Se&rver...", 37472}});
}

void AppendFileClosing(CKVSMenu& file) {
  AppendRows(file, {kMenuSeparator, {u"Open Recent", 57616}, kMenuSeparator, {u"E&xit\tCtrl+Q", 57665}});
}

void AppendTextDataMenu(CKVSMenu& parent, uint32_t flowId, uint32_t outlineId) {
  AppendRows(parent.AppendSubMenu(u"&Text Data"), {{u"Flow Data Format...", flowId}, {u"Outline Format...", outlineId}});
}

void AppendDrawingFileMenu(CKVSMenu& bar, KVMenuVariant variant) {
  CKVSMenu& file = bar.AppendSubMenu(u"&File");
  AppendRows(file, {{u"&New Document\tCtrl+N", 57600},
                    {u"&Template Gallery...\tCtrl+Alt+N", 33167},
                    {u"Control Panel...", 37536}});
  if (variant == KVMenuVariant::kGroupEditing) {
    AppendRows(file, {kMenuSeparator, {u"Generate Web Site Map", 37526}, {u"Scan Web Site Structure", 37528}});
  }
  AppendFileOpening(file);
  file.AppendSeparator();
  CKVSMenu& import = file.AppendSubMenu(u"&Import");
  AppendRows(import, {{u"&Graphic File...", 33064}, {u"&Microsoft PowerPoint...", 37406}});
  AppendTextDataMenu(import, 37477, 37475);
  AppendRows(import, {{u"XML for &Kalvenstrom...", 37407}, {u"XML for &Visio...", 37506}});
  CKVSMenu& exportMenu = file.AppendSubMenu(u"&Export");
  AppendRows(exportMenu, {{u"&Graphic File...", 33059},
                          {u"&HTML...", 37409},
                          {u"&PDF...", 37411},
                          {u"&Microsoft PowerPoint...", 37410},
                          {u"Macromedia Flash (SWF)...", 37501},
                          {u"Encapsulated Post&Script...", 37502}});
  AppendTextDataMenu(exportMenu, 37478, 37476);
  AppendRows(exportMenu, {{u"XML for &Kalvenstrom...", 37412}, {u"XML for &Visio...", 37524}});
  file.AppendSeparator();
  AppendLibraryFileMenu(file);
  AppendRows(file, {kMenuSeparator,
                    {variant == KVMenuVariant::kGroupEditing ? u"Pa&ge Setup...\tCtrl+Shift+P"
                                                             : u"Print Pa&ge Setup...\tCtrl+Shift+P",
                     57606},
                    {u"Print Pre&view\tCtrl+Alt+P", 57609},
                    {u"&Print...\tCtrl+P", 57607},
                    kMenuSeparator,
                    {u"Send via &E-mail", 33228},
                    {u"Document Proper&ties...", 32965}});
  AppendFileClosing(file);
}

void AppendUndoAndClipboard(CKVSMenu& edit) {
  AppendRows(edit, {{u"Can't Undo\tCtrl+Z", 57643},
                    {u"Can't Redo\tCtrl+Y", 57644},
                    kMenuSeparator,
                    {u"Cu&t\tCtrl+X", 57635},
                    {u"&Copy\tCtrl+C", 57634},
                    {u"&Paste\tCtrl+V", 57637}});
}

void AppendDrawingEditMenu(CKVSMenu& bar) {
  CKVSMenu& edit = bar.AppendSubMenu(u"&Edit");
  AppendUndoAndClipboard(edit);
  AppendRows(edit, {{u"Pa&ste Special...\tCtrl+Alt+V", 57639},
                    {u"Pa&ste Special as Previous\tCtrl+Alt+A", 37512},
                    {u"Paste In P&lace\tCtrl+Shift+V", 37414},
                    {u"S&ubstitute\tCtrl+Space", 37499},
                    kMenuSeparator,
                    {u"&Find/Replace...\tCtrl+Alt+F", 57636},
                    kMenuSeparator,
                    {u"&Delete\tDel", 32775},
                    {u"Dup&licate\tCtrl+D", 32820},
                    {u"Lin&ks...", 57857},
                    {u"<<OLE VERBS GO HERE>>", kCommandObjectVerbs},
                    kMenuSeparator,
                    {u"Select &Next\tTab", 33169},
                    {u"Select P&revious\tShift+Tab", 33204},
                    {u"Select Connecte&d", 36528},
                    {u"Select &All\tCtrl+A", 57642},
                    kMenuSeparator,
                    {u"Put i&nto Library", 35320}});
  AppendRows(edit.AppendSubMenu(u"Library &Object"), {{u"C&ut", 36590},
                                                      {u"&Copy", 36591},
                                                      {u"&Paste", 36592},
                                                      {u"&Remove", 36593},
                                                      kMenuSeparator,
                                                      {u"Re&place\tCtrl+Shift+I", 35321},
                                                      {u"Change &Icon", 36594},
                                                      kMenuSeparator,
                                                      {u"Prop&erties...", 36595}});
  AppendRows(edit, {kMenuSeparator, {u"Preferences...\tCtrl+;", 37402}});
}

// The pop-ups both the drawing and the table views end their View menu with.
void AppendWindowsOfView(CKVSMenu& view, const char16_t* libraryWindowText) {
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
  AppendRows(view.AppendSubMenu(libraryWindowText), {{u"&Show\tF4", 35133},
                                                     kMenuSeparator,
                                                     {u"View as &Icons", 36587},
                                                     {u"View as &Text", 36588},
                                                     {u"View as Icons and T&ext", 36589}});
  AppendRows(view, {{u"&Status Bar", 37424}});
}

void AppendDrawingViewMenu(CKVSMenu& bar, KVMenuVariant variant) {
  CKVSMenu& view = bar.AppendSubMenu(u"&View");
  AppendRows(view, {{u"Zoom &In\tCtrl  +", 35211}, {u"Zoom &Out\tCtrl  —", 35212}, {u"Zoom Bo&x\tCtrl+Shift+Z", 35213},
                    kMenuSeparator});
  AppendRows(view.AppendSubMenu(u"&Zoom"), {{u"&400%", 35214},
                                            {u"&200%", 35215},
                                            {u"15&0%", 35216},
                                            {u"125%", 35217},
                                            {u"&100%", 35218},
                                            {u"&75%", 35219},
                                            {u"&50%", 35220},
                                            kMenuSeparator,
                                            {u"&Last", 35221},
                                            {u"To &Page Width", 35223},
                                            {u"To &All Objects", 37445}});
  AppendRows(view, {{u"Zoom to Actual Size\tCtrl+Shift+1", 35222},
                    {u"Zoom to &Whole Page\tCtrl+Shift+0", 35224},
                    kMenuSeparator,
                    {u"&Rulers", 32921},
                    {u"&Grid\tCtrl+Alt+G", 32922},
                    {u"G&uides", 33037},
                    {u"Page Br&eaks\tCtrl+Alt+R", 32923},
                    kMenuSeparator,
                    {u"&Connection Points\tCtrl+Alt+T", 33038},
                    {u"Co&nnection Points in Groups", 35352},
                    kMenuSeparator});
  AppendWindowsOfView(view, variant == KVMenuVariant::kGroupEditing ? u"Li&braries Window" : u"Li&brary Window");
}

void AppendInsertMenu(CKVSMenu& bar) {
  AppendRows(bar.AppendSubMenu(u"&Insert"), {{u"Line Segment\tCtrl+3", 35183},
                                             {u"Sector Segment\tCtrl+4", 35184},
                                             {u"Arc Segment\tCtrl+5", 35185},
                                             {u"Spline Segment\tCtrl+6", 35186},
                                             {u"Rectangle\tCtrl+7", 35187},
                                             {u"Ellipse\tCtrl+8", 35188},
                                             {u"&Vertex", 35197},
                                             kMenuSeparator,
                                             {u"Smart Connector\tCtrl+9", 35189},
                                             {u"Direct Connector", 35191},
                                             {u"Connection Point\tCtrl+0", 35190},
                                             {u"S&tamp", 35192},
                                             kMenuSeparator,
                                             {u"Text", 35193},
                                             {u"Text Box", 35194},
                                             kMenuSeparator,
                                             {u"P&icture...", 35290},
                                             {u"&Hyperlink...\tCtrl+Shift+E", 35281},
                                             {u"&Object...", 35291}});
}

void AppendPageMenu(CKVSMenu& bar) {
  AppendRows(bar.AppendSubMenu(u"&Page"), {{u"&Add...", 35240},
                                           {u"&Delete...", 35241},
                                           kMenuSeparator,
                                           {u"R&eorder...", 35243},
                                           {u"&Go to...", 35244},
                                           {u"Go to &Previous Page\tCtrl+PgUp", 37418},
                                           {u"Go to &Next Page\tCtrl+PgDn", 37419},
                                           {u"Go to &Background Page...", 37423},
                                           kMenuSeparator,
                                           {u"Proper&ties...", 35245}});
}

void AppendFormatMenu(CKVSMenu& bar) {
  CKVSMenu& format = bar.AppendSubMenu(u"Fo&rmat");
  AppendRows(format, {{u"&Shape Properties...\tCtrl+Shift+C", 36556}, {u"&Text...\tCtrl+Shift+T", 35272}, kMenuSeparator});
  AppendRows(format.AppendSubMenu(u"&HyperLink"),
             {{u"&Open\t Ctrl+Shift+H", 35280}, {u"&Edit...\t Ctrl+Shift+E", 35281}, {u"&Remove", 37437}});
  AppendRows(format, {{u"&Define Styles...", 36557}, {u"&Custom Properties...", 35278}});
}

void AppendShapeMenu(CKVSMenu& bar) {
  CKVSMenu& shape = bar.AppendSubMenu(u"&Shape");
  AppendRows(shape.AppendSubMenu(u"Display &Order"), {{u"Send to &Back\t Ctrl+B", 35121},
                                                      {u"Bring to &Front\t Ctrl+F", 35120},
                                                      {u"&Send Backward\t Ctrl+Shift+B", 35122},
                                                      {u"Brin&g Forward\t Ctrl+Shift+F", 35123}});
  AppendRows(shape.AppendSubMenu(u"&Rotate and Flip"), {{u"Rotate &Left (90°)\t Ctrl+L", 35127},
                                                        {u"Rotate &Right (90°)\t Ctrl+R", 35126},
                                                        {u"Flip &Vertical\t Ctrl+J", 35125},
                                                        {u"Flip &Horizontal\t Ctrl+H", 35124}});
  AppendRows(shape, {kMenuSeparator,
                     {u"&Group\tCtrl+G", 35130},
                     {u"&Ungroup\tCtrl+U", 35131},
                     {u"&Edit Group\tCtrl+E", 35132},
                     kMenuSeparator});
  AppendRows(shape.AppendSubMenu(u"&Connector"),
             {{u"&Reverse Link", 35283}, {u"&Disable Auto-Routing", 36530}, {u"&Flow Around Objects", 36542}});
  AppendRows(shape, {kMenuSeparator, {u"Edit &Text\tF2", 35128}, {u"&Show Table\tF3", 35129}, kMenuSeparator});
  AppendRows(shape.AppendSubMenu(u"Distri&bute"), {{u"&Horizontal Spacing", 35011},
                                                   {u"&Left Edges", 35012},
                                                   {u"&Centers", 35013},
                                                   {u"&Right Edges", 35014},
                                                   kMenuSeparator,
                                                   {u"&Vertical Spacing", 35015},
                                                   {u"&Top Edges", 35016},
                                                   {u"&Middle", 35017},
                                                   {u"&Bottom Edges", 35018}});
  AppendRows(shape.AppendSubMenu(u"A&lign"), {{u"&Left", 35001},
                                              {u"&Centre", 35002},
                                              {u"&Right", 35003},
                                              kMenuSeparator,
                                              {u"&Top", 35004},
                                              {u"&Middle", 35005},
                                              {u"&Bottom", 35006}});
  AppendRows(shape.AppendSubMenu(u"&Move To"),
             {{u"Center &Page", 35228}, {u"Center &Vertically", 35229}, {u"Center &Horizontally", 35230}});
  AppendRows(shape.AppendSubMenu(u"Ma&ke Same"),
             {{u"&Style", 35027}, {u"&Width", 35022}, {u"&Height", 35021}, {u"Si&ze", 35023}});
  AppendRows(shape.AppendSubMenu(u"O&perations"), {{u"&Combine", 35140}, {u"&Join", 35141}, {u"&Separate", 35142}});
  AppendRows(shape.AppendSubMenu(u"Con&vert"), {{u"To Vector &Picture", 35144}, {u"To &Group", 35143}});
  AppendRows(shape, {kMenuSeparator, {u"&Fit to Text", 36428}});
}

void AppendScriptMenu(CKVSMenu& tools) {
  CKVSMenu& basic = tools.AppendSubMenu(u"Kalvenstrom &Basic");
  AppendRows(basic.AppendSubMenu(u"&Application Script"), {{u"&Edit...", 33274}, {u"&Remove", 35271}});
  AppendRows(basic.AppendSubMenu(u"&Document Script"), {{u"&Edit...", 33275}, {u"&Remove", 33272}});
  AppendRows(basic.AppendSubMenu(u"&Page Script"), {{u"&Edit...", 36597}, {u"&Remove", 36599}});
  AppendRows(basic.AppendSubMenu(u"&Shape Script"), {{u"&Edit...", 33276}, {u"&Remove", 33273}});
}

void AppendCustomMenuPlaceholders(CKVSMenu& tools) {
  AppendRows(tools, {kMenuSeparator,
                     {u"<<APP_CUSTOMMENU>>", kCommandAppCustomMenu},
                     {u"<<DOC_CUSTOMMENU>>", kCommandDocCustomMenu}});
}

void AppendDrawingToolsMenu(CKVSMenu& bar) {
  CKVSMenu& tools = bar.AppendSubMenu(u"&Tools");
  AppendScriptMenu(tools);
  AppendRows(tools, {kMenuSeparator,
                     {u"&Select\tCtrl+1", 35180},
                     {u"&Rotate\tCtrl+2", 35181},
                     kMenuSeparator,
                     {u"&Connect with Smart Connector", 35195},
                     {u"C&onnect with Direct Connector", 35196},
                     kMenuSeparator});
  AppendRows(tools.AppendSubMenu(u"&Line Jump Type"),
             {{u"&Square", 36532}, {u"&Arc", 36533}, {u"&2 Sides", 36534}, {u"&3 Sides", 36535}, {u"&Gap", 36536}});
  AppendRows(tools.AppendSubMenu(u"Line &Jump Orientation"),
             {{u"&Horizontal Jumps", 36539}, {u"&Vertical Jumps", 36540}, {u"&No Jumps", 36538}});
  AppendRows(tools, {{u"S&mart Connection Mode", 36526},
                     {u"&Direct Connection Mode", 36527},
                     {u"Text Auto &Expand Mode", 36429},
                     kMenuSeparator,
                     {u"&Grid && Rulers...\tCtrl+Shift+G", 35232},
                     {u"S&nap && Glue...\tCtrl+Shift+U", 35233},
                     kMenuSeparator,
                     {u"Color &Palette...", 35231}});
  AppendCustomMenuPlaceholders(tools);
}

void AppendWindowMenu(CKVSMenu& bar, uint32_t closeWindowId, uint32_t closeAllId) {
  AppendRows(bar.AppendSubMenu(u"&Window"), {{u"&New Window", 57648},
                                             kMenuSeparator,
                                             {u"&Cascade", 57650},
                                             {u"Tile &Horizontally", 57651},
                                             {u"Tile &Vertically", 57652},
                                             kMenuSeparator,
                                             {u"Close &Window\tCtrl+F4", closeWindowId},
                                             {u"Close &All", closeAllId}});
}

void AppendHelpMenu(CKVSMenu& bar) {
  AppendRows(bar.AppendSubMenu(u"&Help"), {{u"Kalvenstrom Wirelattice &Help\tF1", 57670},
                                           {u"&Manual", 37441},
                                           {u"&XML Reference", 37442},
                                           {u"&About Kalvenstrom Wirelattice...", 57664},
                                           kMenuSeparator,
                                           {u"&Product Web Site", 33208},
                                           {u"Get Latest &Update", 37443}});
}

std::unique_ptr<CKVSMenu> BuildDrawingMenu(KVMenuVariant variant) {
  auto bar = std::make_unique<CKVSMenu>();
  AppendDrawingFileMenu(*bar, variant);
  AppendDrawingEditMenu(*bar);
  AppendDrawingViewMenu(*bar, variant);
  AppendInsertMenu(*bar);
  if (variant == KVMenuVariant::kDrawing) AppendPageMenu(*bar);  // a group has no pages
  AppendFormatMenu(*bar);
  AppendShapeMenu(*bar);
  AppendDrawingToolsMenu(*bar);
  AppendWindowMenu(*bar, 37464, 37465);
  AppendHelpMenu(*bar);
  return bar;
}

std::unique_ptr<CKVSMenu> BuildObjectTableMenu() {
  auto bar = std::make_unique<CKVSMenu>();
  CKVSMenu& file = bar->AppendSubMenu(u"&File");
  AppendRows(file, {{u"&New Document\tCtrl+N", 57600},
                    {u"&Template Gallery...\tCtrl+Alt+N", 33167},
                    {u"Control Panel...", 37536}});
  AppendFileOpening(file);
  AppendRows(file, {{u"Save Ta&ble...", 37495}, kMenuSeparator});
  AppendLibraryFileMenu(file);
  AppendFileClosing(file);

  CKVSMenu& edit = bar->AppendSubMenu(u"&Edit");
  AppendUndoAndClipboard(edit);
  AppendRows(edit, {kMenuSeparator,
                    {u"&Insert Section...", 36550},
                    {u"&Add Row", 36552},
                    {u"&Delete Row", 36553},
                    kMenuSeparator,
                    {u"Preferences...\tCtrl+;", 37402}});

  CKVSMenu& view = bar->AppendSubMenu(u"&View");
  AppendRows(view, {{u"&Values", 36548},
                    {u"&Formulas", 36549},
                    kMenuSeparator,
                    {u"S&ections...", 36551},
                    kMenuSeparator});
  AppendWindowsOfView(view, u"Li&braries Window");

  CKVSMenu& tools = bar->AppendSubMenu(u"&Tools");
  AppendScriptMenu(tools);
  AppendCustomMenuPlaceholders(tools);

  AppendWindowMenu(*bar, 37440, 33205);
  AppendHelpMenu(*bar);
  return bar;
}

}  // namespace

std::unique_ptr<CKVSMenu> BuildDocumentMenu(int32_t menuId) {
  switch (menuId) {
    case kMenuDrawingWindow:
      return BuildDrawingMenu(KVMenuVariant::kDrawing);
    case kMenuGroupEditing:
      return BuildDrawingMenu(KVMenuVariant::kGroupEditing);
    case kMenuObjectTable:
      return BuildObjectTableMenu();
    default:
      return nullptr;
  }
}
