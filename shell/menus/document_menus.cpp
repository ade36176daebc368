/*
 * Builds the menu trees of the document windows in code, picked by menu number. BuildDocumentMenu
 * chooses a builder, which creates an empty bar and passes it to Append helpers that add pop-ups
 * or runs of rows; the order of those calls is the order on screen. Drawing and group editing
 * share one builder steered by a variant, the object table has its own, and both use the same
 * helpers for the common parts. No state is kept between calls. Some helpers bring their own
 * separators and others leave them to the caller, so check both sides before joining two runs.
 */
#include "shell/menus/document_menus.h"

#include <initializer_list>

#include "shell/menus/menu_rows.h"
#include "shell/menus/script_editor_commands.h"
#include "toolkit/menus/menu_model.h"

// Adds one pop-up at the end of the given menu, so the caller sets its place by when it calls.
// Nothing looks for an earlier copy: a second call on the same menu would add the pop-up twice.
// The doubled ampersand in "Fill && Shadow" shows as a single one, where a lone ampersand would
// mark the next character as the mnemonic.
void AppendFloatingDialogsMenu(CKVSMenu& view) {
  AppendRows(view.AppendSubMenu(u"Floating &Dialogs"), {{u"Line", kCommandFloatingLine},
                                                        {u"Fill && Shadow", kCommandFloatingFillAndShadow},
                                                        {u"Protection", kCommandFloatingProtection},
                                                        {u"Behavior", kCommandFloatingBehavior},
                                                        {u"Double-Click", kCommandFloatingDoubleClick},
                                                        {u"Information", kCommandFloatingInformation},
                                                        {u"Layers", kCommandFloatingLayers},
                                                        {u"Pages", kCommandFloatingPages},
                                                        {u"Geometry", kCommandFloatingGeometry},
                                                        kMenuSeparator,
                                                        {u"Show", kCommandShowFloatingDialogs}});
}

// The row texts do not give away the ids: Libraries, Pages and Basic send kCommandBar ids, while
// the other named bars send kCommandToolbars ids. "Pages" is also a row of the floating dialogs
// pop-up, with a different command, so tell rows apart by id and not by text.
void AppendToolbarsMenu(CKVSMenu& view) {
  AppendRows(view.AppendSubMenu(u"&Toolbars"), {{u"All", kCommandAllToolbars},
                                                kMenuSeparator,
                                                {u"&Main", kCommandToolbarsMain},
                                                {u"Drawing Tools", kCommandToolbarsDrawingTools},
                                                {u"Formatting", kCommandToolbarsFormatting},
                                                {u"Text", kCommandToolbarsText},
                                                {u"Align", kCommandToolbarsAlign},
                                                {u"Make  Same", kCommandToolbarsMakeSame},
                                                {u"Additional Tools", kCommandToolbarsAdditionalTools},
                                                {u"Zoom", kCommandToolbarsZoom},
                                                {u"View", kCommandToolbarsView},
                                                {u"Libraries", kCommandBarLibraries},
                                                {u"Pages", kCommandBarPages},
                                                {u"Distribute", kCommandToolbarsDistribute},
                                                {u"Basic", kCommandBarBasic},
                                                kMenuSeparator,
                                                {u"Customize...", kCommandCustomize}});
}

namespace {

// The three windows differ only in a few entries; these say which.
enum class KVMenuVariant { kDrawing, kGroupEditing };

// The same pop-up serves the drawing, group editing and object table bars. Mnemonics are kept
// distinct so that a letter picks one row at once: Close has C, so Close All takes l, and Save has
// S, so Save as takes a. The separators above and below the pop-up are left to the callers.
void AppendLibraryFileMenu(CKVSMenu& file) {
  AppendRows(file.AppendSubMenu(u"&Library"), {{u"&New\tCtrl+Shift+N", kCommandLibraryNew},
                                               {u"&Open...\tCtrl+Shift+O", kCommandLibraryOpen},
                                               {u"&Close", kCommandLibraryClose},
                                               {u"C&lose All", kCommandLibraryCloseAll},
                                               {u"&Save", kCommandLibrarySave},
                                               {u"S&ave as...", kCommandLibrarySaveAs},
                                               kMenuSeparator,
                                               {u"&Properties...", kCommandLibraryProperties}});
}

// Starts with a separator and ends without one. The menu must therefore already hold rows and must
// not end in a separator, or two lines would meet. What follows is the caller's choice: the
// drawing menu draws a line, while the object table puts Save Table right below the last row,
// inside the save group.
void AppendFileOpening(CKVSMenu& file) {
  AppendRows(file, {kMenuSeparator,
                    {u"&Open...\tCtrl+O", kCommandFileOpen},
                    {u"Open From &FTP Server...", kCommandOpenFromFtp},
                    {u"&Close", kCommandFileClose},
                    kMenuSeparator,
                    {u"&Save\tCtrl+S", kCommandFileSave},
                    {u"Save &As...\tCtr+Shift+S", kCommandFileSaveAs},
                    {u"Save Cop&y As...", kCommandFileSaveCopyAs},
                    {u"Save As Te&mplate...", kCommandSaveAsTemplate},
                    {u"Save &Workspace...\tCtrl+Alt+S", kCommandSaveWorkspace},
                    {u"Save to FTP Se&rver...", kCommandSaveToFtp}});
}

// Brings its own leading separator, so callers stop on an ordinary row or pop-up. Open Recent is
// added as a plain command row and not as a sub-menu; no list of files is read or filled in here.
void AppendFileClosing(CKVSMenu& file) {
  AppendRows(
      file,
      {kMenuSeparator, {u"Open Recent", kCommandRecentFiles}, kMenuSeparator, {u"E&xit\tCtrl+Q", kCommandAppExit}});
}

// Import and export show the same two texts but send different commands, so the ids come from the
// caller. Both parameters are uint32_t, so swapped arguments would compile and each row would send
// the other's command: flow comes first, outline second.
void AppendTextDataMenu(CKVSMenu& parent, uint32_t flowId, uint32_t outlineId) {
  AppendRows(parent.AppendSubMenu(u"&Text Data"),
             {{u"Flow Data Format...", flowId}, {u"Outline Format...", outlineId}});
}

// Fills the File pop-up from top to bottom, borrowing the runs that the object table's File menu
// also has. The variant changes two things here: whether the web site rows appear, and the text of
// the page setup row.
void AppendDrawingFileMenu(CKVSMenu& bar, KVMenuVariant variant) {
  CKVSMenu& file = bar.AppendSubMenu(u"&File");
  AppendRows(file, {{u"&New Document\tCtrl+N", kCommandFileNew},
                    {u"&Template Gallery...\tCtrl+Alt+N", kCommandTemplateGallery},
                    {u"Control Panel...", kCommandControlPanel}});
  // The block opens with a separator but does not close with one, since AppendFileOpening brings
  // the next. Group editing gets Control Panel, line, the two web site rows, line, Open; a drawing
  // gets Control Panel, line, Open.
  if (variant == KVMenuVariant::kGroupEditing) {
    AppendRows(file, {kMenuSeparator,
                      {u"Generate Web Site Map", kCommandGenerateWebSiteMap},
                      {u"Scan Web Site Structure", kCommandScanWebSiteStructure}});
  }
  AppendFileOpening(file);
  // AppendFileOpening ends on an ordinary row, so the line above Import has to be added here.
  file.AppendSeparator();
  // The sub-menu is filled completely before the next entry goes into file. The builders here keep
  // to that order throughout: no sub-menu reference is used once its parent has been given another
  // entry, so nothing depends on such references staying valid. Keep it that way when adding
  // pop-ups.
  CKVSMenu& import = file.AppendSubMenu(u"&Import");
  AppendRows(import,
             {{u"&Graphic File...", kCommandImportGraphic}, {u"&Microsoft PowerPoint...", kCommandImportPowerPoint}});
  // The import rows are split around this call to make Text Data the third entry. Merged into one
  // list, they would leave the pop-up above or below all of them.
  AppendTextDataMenu(import, kCommandImportFlowText, kCommandImportOutlineText);
  AppendRows(import,
             {{u"XML for &Kalvenstrom...", kCommandImportNativeXml}, {u"XML for &Visio...", kCommandImportVisioXml}});
  CKVSMenu& exportMenu = file.AppendSubMenu(u"&Export");
  AppendRows(exportMenu, {{u"&Graphic File...", kCommandExportGraphic},
                          {u"&HTML...", kCommandExportHtml},
                          {u"&PDF...", kCommandExportPdf},
                          {u"&Microsoft PowerPoint...", kCommandExportPowerPoint},
                          {u"Macromedia Flash (SWF)...", kCommandExportFlash},
                          {u"Encapsulated Post&Script...", kCommandExportEps}});
  // Here six rows come first, which makes Text Data the seventh entry, again with the two XML rows
  // below it. The export ids go in the same order as the import ones, flow and then outline.
  AppendTextDataMenu(exportMenu, kCommandExportFlowData, kCommandExportOutline);
  AppendRows(exportMenu,
             {{u"XML for &Kalvenstrom...", kCommandExportXml}, {u"XML for &Visio...", kCommandExportVisioXml}});
  file.AppendSeparator();
  AppendLibraryFileMenu(file);
  // The two literals differ in length, and the conditional operator turns both into const char16_t
  // pointers. Only the wording depends on the variant; the shortcut text and the command id are
  // shared, so the id does not tell which kind of bar the command came from.
  AppendRows(file, {kMenuSeparator,
                    {variant == KVMenuVariant::kGroupEditing ? u"Pa&ge Setup...\tCtrl+Shift+P"
                                                             : u"Print Pa&ge Setup...\tCtrl+Shift+P",
                     kCommandPageSetup},
                    {u"Print Pre&view\tCtrl+Alt+P", kCommandFilePrintPreview},
                    {u"&Print...\tCtrl+P", kCommandFilePrint},
                    kMenuSeparator,
                    {u"Send via &E-mail", kCommandSendMail},
                    {u"Document Proper&ties...", kCommandDocumentProperties}});
  AppendFileClosing(file);
}

// Both Edit menus open with this run. Undo and Redo are built with the wording for having nothing
// to undo or redo, and no code here changes it later. The run ends without a separator: the
// drawing menu goes straight on to Paste Special, so that it joins the clipboard group, while the
// object table draws a line first.
void AppendUndoAndClipboard(CKVSMenu& edit) {
  AppendRows(edit, {{u"Can't Undo\tCtrl+Z", kCommandEditUndo},
                    {u"Can't Redo\tCtrl+Y", kCommandEditRedo},
                    kMenuSeparator,
                    {u"Cu&t\tCtrl+X", kCommandEditCut},
                    {u"&Copy\tCtrl+C", kCommandEditCopy},
                    {u"&Paste\tCtrl+V", kCommandEditPaste}});
}

void AppendDrawingEditMenu(CKVSMenu& bar) {
  CKVSMenu& edit = bar.AppendSubMenu(u"&Edit");
  AppendUndoAndClipboard(edit);
  // Starts without a separator to continue the clipboard group. The object verbs entry is added as
  // one ordinary row with its marker text; no verbs are looked up here, and kCommandObjectVerbs is
  // what sets the row apart from its neighbours.
  AppendRows(edit, {{u"Pa&ste Special...\tCtrl+Alt+V", kCommandPasteSpecial},
                    {u"Pa&ste Special as Previous\tCtrl+Alt+A", kCommandPasteAsPrevious},
                    {u"Paste In P&lace\tCtrl+Shift+V", kCommandPasteInPlace},
                    {u"S&ubstitute\tCtrl+Space", kCommandSubstitute},
                    kMenuSeparator,
                    {u"&Find/Replace...\tCtrl+Alt+F", kCommandFindReplace},
                    kMenuSeparator,
                    {u"&Delete\tDel", kCommandEditDelete},
                    {u"Dup&licate\tCtrl+D", kCommandDuplicate},
                    {u"Lin&ks...", kCommandLinks},
                    {u"<<OLE VERBS GO HERE>>", kCommandObjectVerbs},
                    kMenuSeparator,
                    {u"Select &Next\tTab", kCommandSelectNext},
                    {u"Select P&revious\tShift+Tab", kCommandSelectPrevious},
                    {u"Select Connecte&d", kCommandSelectConnected},
                    {u"Select &All\tCtrl+A", kCommandSelectAll},
                    kMenuSeparator,
                    {u"Put i&nto Library", kCommandPutIntoLibrary}});
  // Called after the list that ends with Put into Library, so the pop-up sits directly below that
  // row, and the line under it opens the next list. Its seven commands are also those of the
  // library item context menu, under partly different texts, so a changed id has to be changed in
  // both places.
  AppendRows(edit.AppendSubMenu(u"Library &Object"), {{u"C&ut", kCommandLibraryObjectCut},
                                                      {u"&Copy", kCommandLibraryObjectCopy},
                                                      {u"&Paste", kCommandLibraryObjectPaste},
                                                      {u"&Remove", kCommandLibraryObjectRemove},
                                                      kMenuSeparator,
                                                      {u"Re&place\tCtrl+Shift+I", kCommandReplaceFromLibrary},
                                                      {u"Change &Icon", kCommandLibraryObjectChangeIcon},
                                                      kMenuSeparator,
                                                      {u"Prop&erties...", kCommandLibraryObjectProperties}});
  AppendRows(edit, {kMenuSeparator, {u"Preferences...\tCtrl+;", kCommandPreferences}});
}

// The pop-ups both the drawing and the table views end their View menu with.
void AppendWindowsOfView(CKVSMenu& view, const char16_t* libraryWindowText) {
  // Adds no separator of its own before the first pop-up, so callers must end their rows with one,
  // as both do. The order is fixed: floating dialogs, toolbars, the library window, then the
  // Status Bar row. The library window's text is taken as a bare pointer; the callers pass string
  // literals, which live as long as the program.
  AppendFloatingDialogsMenu(view);
  AppendToolbarsMenu(view);
  AppendRows(view.AppendSubMenu(libraryWindowText), {{u"&Show\tF4", kCommandShowLibraryWindow},
                                                     kMenuSeparator,
                                                     {u"View as &Icons", kCommandLibraryViewIcons},
                                                     {u"View as &Text", kCommandLibraryViewText},
                                                     {u"View as Icons and T&ext", kCommandLibraryViewIconsAndText}});
  AppendRows(view, {{u"&Status Bar", kCommandStatusBar}});
}

// The variant matters here for one text, that of the library window pop-up near the end; the rows
// and ids are the same for a drawing and for group editing.
void AppendDrawingViewMenu(CKVSMenu& bar, KVMenuVariant variant) {
  CKVSMenu& view = bar.AppendSubMenu(u"&View");
  AppendRows(view, {{u"Zoom &In\tCtrl  +", kCommandZoomIn},
                    {u"Zoom &Out\tCtrl  —", kCommandZoomOut},
                    {u"Zoom Bo&x\tCtrl+Shift+Z", kCommandZoomBox},
                    kMenuSeparator});
  // Each marked mnemonic in this pop-up is different. For the percentages, 100% has the digit 1
  // and 50% has 5, so 150% is left with 0, and 125% has none, as 1, 2 and 5 are all taken. A new
  // factor needs a digit that is still free, or no mark at all.
  AppendRows(view.AppendSubMenu(u"&Zoom"), {{u"&400%", kCommandZoom400},
                                            {u"&200%", kCommandZoom200},
                                            {u"15&0%", kCommandZoom150},
                                            {u"125%", kCommandZoom125},
                                            {u"&100%", kCommandZoom100},
                                            {u"&75%", kCommandZoom75},
                                            {u"&50%", kCommandZoom50},
                                            kMenuSeparator,
                                            {u"&Last", kCommandZoomLast},
                                            {u"To &Page Width", kCommandZoomPageWidth},
                                            {u"To &All Objects", kCommandZoomAllObjects}});
  // No line comes first, so the two whole-view zoom rows stay in one group with the Zoom pop-up
  // above them. The list closes with a separator because AppendWindowsOfView does not draw one.
  AppendRows(view, {{u"Zoom to Actual Size\tCtrl+Shift+1", kCommandZoomActualSize},
                    {u"Zoom to &Whole Page\tCtrl+Shift+0", kCommandZoomWholePage},
                    kMenuSeparator,
                    {u"&Rulers", kCommandRulers},
                    {u"&Grid\tCtrl+Alt+G", kCommandGrid},
                    {u"G&uides", kCommandGuides},
                    {u"Page Br&eaks\tCtrl+Alt+R", kCommandPageBreaks},
                    kMenuSeparator,
                    {u"&Connection Points\tCtrl+Alt+T", kCommandConnectionPoints},
                    {u"Co&nnection Points in Groups", kCommandConnectionPointsInGroups},
                    kMenuSeparator});
  // Group editing gets the plural text that the object table also uses, a drawing the singular.
  // The mnemonic is b in both, and the rows inside do not change.
  AppendWindowsOfView(view, variant == KVMenuVariant::kGroupEditing ? u"Li&braries Window" : u"Li&brary Window");
}

// The digit shortcuts carry on from the Tools menu: Select shows Ctrl+1 and Rotate Ctrl+2, then
// the rows here run from Ctrl+3 for Line Segment to Ctrl+9 for Smart Connector and finish with
// Ctrl+0 for Connection Point. Vertex and Direct Connector stand among them without a shortcut
// text and do not shift the count. Hyperlink sends the same command as Edit in the Format menu's
// HyperLink pop-up.
void AppendInsertMenu(CKVSMenu& bar) {
  AppendRows(bar.AppendSubMenu(u"&Insert"), {{u"Line Segment\tCtrl+3", kCommandToolLineSegment},
                                             {u"Sector Segment\tCtrl+4", kCommandToolSectorSegment},
                                             {u"Arc Segment\tCtrl+5", kCommandToolArcSegment},
                                             {u"Spline Segment\tCtrl+6", kCommandToolSplineSegment},
                                             {u"Rectangle\tCtrl+7", kCommandToolRectangle},
                                             {u"Ellipse\tCtrl+8", kCommandToolEllipse},
                                             {u"&Vertex", kCommandToolVertex},
                                             kMenuSeparator,
                                             {u"Smart Connector\tCtrl+9", kCommandToolSmartConnector},
                                             {u"Direct Connector", kCommandToolDirectConnector},
                                             {u"Connection Point\tCtrl+0", kCommandToolConnectionPoint},
                                             {u"S&tamp", kCommandToolStamp},
                                             kMenuSeparator,
                                             {u"Text", kCommandToolText},
                                             {u"Text Box", kCommandToolTextBox},
                                             kMenuSeparator,
                                             {u"P&icture...", kCommandInsertPicture},
                                             {u"&Hyperlink...\tCtrl+Shift+E", kCommandEditHyperlink},
                                             {u"&Object...", kCommandInsertObject}});
}

// Added for the drawing variant alone, and no other menu here repeats these ids, so a group
// editing bar has no row that sends them.
void AppendPageMenu(CKVSMenu& bar) {
  AppendRows(bar.AppendSubMenu(u"&Page"), {{u"&Add...", kCommandAddPage},
                                           {u"&Delete...", kCommandDeletePage},
                                           kMenuSeparator,
                                           {u"R&eorder...", kCommandReorderPages},
                                           {u"&Go to...", kCommandGoToPage},
                                           {u"Go to &Previous Page\tCtrl+PgUp", kCommandPreviousPage},
                                           {u"Go to &Next Page\tCtrl+PgDn", kCommandNextPage},
                                           {u"Go to &Background Page...", kCommandBackgroundPage},
                                           kMenuSeparator,
                                           {u"Proper&ties...", kCommandPageProperties}});
}

// Takes r as its mnemonic on the bar because File already has F.
void AppendFormatMenu(CKVSMenu& bar) {
  CKVSMenu& format = bar.AppendSubMenu(u"Fo&rmat");
  AppendRows(format, {{u"&Shape Properties...\tCtrl+Shift+C", kCommandShapeProperties},
                      {u"&Text...\tCtrl+Shift+T", kCommandFormatText},
                      kMenuSeparator});
  // The line above this pop-up ends the preceding list. None follows it, so HyperLink, Define
  // Styles and Custom Properties read as one group.
  AppendRows(format.AppendSubMenu(u"&HyperLink"), {{u"&Open\t Ctrl+Shift+H", kCommandOpenHyperlink},
                                                   {u"&Edit...\t Ctrl+Shift+E", kCommandEditHyperlink},
                                                   {u"&Remove", kCommandRemoveHyperlink}});
  AppendRows(format,
             {{u"&Define Styles...", kCommandDefineStyles}, {u"&Custom Properties...", kCommandCustomProperties}});
}

// The fifteen entries at this level each have a mnemonic of their own: O, R, G, U, E, C, T, S, B,
// L, M, K, P, V and F. That is why Align is marked at l, since A would also be free but Move To,
// Make Same and Convert likewise use inner or leading letters that nobody else holds. A new entry
// needs a letter outside this set, such as D or H.
void AppendShapeMenu(CKVSMenu& bar) {
  CKVSMenu& shape = bar.AppendSubMenu(u"&Shape");
  AppendRows(shape.AppendSubMenu(u"Display &Order"), {{u"Send to &Back\t Ctrl+B", kCommandSendToBack},
                                                      {u"Bring to &Front\t Ctrl+F", kCommandBringToFront},
                                                      {u"&Send Backward\t Ctrl+Shift+B", kCommandSendBackward},
                                                      {u"Brin&g Forward\t Ctrl+Shift+F", kCommandBringForward}});
  AppendRows(shape.AppendSubMenu(u"&Rotate and Flip"), {{u"Rotate &Left (90°)\t Ctrl+L", kCommandRotateLeft},
                                                        {u"Rotate &Right (90°)\t Ctrl+R", kCommandRotateRight},
                                                        {u"Flip &Vertical\t Ctrl+J", kCommandFlipVertical},
                                                        {u"Flip &Horizontal\t Ctrl+H", kCommandFlipHorizontal}});
  // The list carries a separator at both ends, which sets the three group commands apart from the
  // pop-ups above and below. The Connector pop-up that follows must not add another.
  AppendRows(shape, {kMenuSeparator,
                     {u"&Group\tCtrl+G", kCommandGroup},
                     {u"&Ungroup\tCtrl+U", kCommandUngroup},
                     {u"&Edit Group\tCtrl+E", kCommandEditGroup},
                     kMenuSeparator});
  AppendRows(shape.AppendSubMenu(u"&Connector"), {{u"&Reverse Link", kCommandReverseLink},
                                                  {u"&Disable Auto-Routing", kCommandDisableAutoRouting},
                                                  {u"&Flow Around Objects", kCommandFlowAround}});
  AppendRows(
      shape,
      {kMenuSeparator, {u"Edit &Text\tF2", kCommandEditText}, {u"&Show Table\tF3", kCommandShowTable}, kMenuSeparator});
  // Distribute to Convert are six pop-ups with no line between them. The separator above them ends
  // the previous list and the one below starts the Fit to Text list, so a pop-up added to this
  // group belongs between those two calls.
  AppendRows(shape.AppendSubMenu(u"Distri&bute"), {{u"&Horizontal Spacing", kCommandDistributeHorizontalSpacing},
                                                   {u"&Left Edges", kCommandDistributeLeftEdges},
                                                   {u"&Centers", kCommandDistributeCenters},
                                                   {u"&Right Edges", kCommandDistributeRightEdges},
                                                   kMenuSeparator,
                                                   {u"&Vertical Spacing", kCommandDistributeVerticalSpacing},
                                                   {u"&Top Edges", kCommandDistributeTopEdges},
                                                   {u"&Middle", kCommandDistributeMiddle},
                                                   {u"&Bottom Edges", kCommandDistributeBottomEdges}});
  AppendRows(shape.AppendSubMenu(u"A&lign"), {{u"&Left", kCommandAlignLeft},
                                              {u"&Centre", kCommandAlignCentre},
                                              {u"&Right", kCommandAlignRight},
                                              kMenuSeparator,
                                              {u"&Top", kCommandAlignTop},
                                              {u"&Middle", kCommandAlignMiddle},
                                              {u"&Bottom", kCommandAlignBottom}});
  AppendRows(shape.AppendSubMenu(u"&Move To"), {{u"Center &Page", kCommandCenterPage},
                                                {u"Center &Vertically", kCommandCenterVertically},
                                                {u"Center &Horizontally", kCommandCenterHorizontally}});
  AppendRows(shape.AppendSubMenu(u"Ma&ke Same"), {{u"&Style", kCommandMakeSameStyle},
                                                  {u"&Width", kCommandMakeSameWidth},
                                                  {u"&Height", kCommandMakeSameHeight},
                                                  {u"Si&ze", kCommandMakeSameSize}});
  AppendRows(shape.AppendSubMenu(u"O&perations"),
             {{u"&Combine", kCommandCombine}, {u"&Join", kCommandJoin}, {u"&Separate", kCommandSeparate}});
  // To Group sends kCommandConvertPictureToShapes and has nothing to do with kCommandGroup, which
  // the Group row higher up in this menu sends.
  AppendRows(shape.AppendSubMenu(u"Con&vert"),
             {{u"To Vector &Picture", kCommandConvertToVectorPicture}, {u"To &Group", kCommandConvertPictureToShapes}});
  AppendRows(shape, {kMenuSeparator, {u"&Fit to Text", kCommandFitToText}});
}

// The four pop-ups show the same Edit and Remove texts, and only the pair of ids tells the script
// levels apart. When copying a pair, change both ids, or a row will act on another level's script.
// No separator is added before or after the pop-up.
void AppendScriptMenu(CKVSMenu& tools) {
  CKVSMenu& basic = tools.AppendSubMenu(u"Kalvenstrom &Basic");
  AppendRows(basic.AppendSubMenu(u"&Application Script"),
             {{u"&Edit...", kCommandEditApplicationScript}, {u"&Remove", kCommandRemoveApplicationScript}});
  AppendRows(basic.AppendSubMenu(u"&Document Script"),
             {{u"&Edit...", kCommandEditDocumentScript}, {u"&Remove", kCommandRemoveDocumentScript}});
  AppendRows(basic.AppendSubMenu(u"&Page Script"),
             {{u"&Edit...", kCommandEditPageScript}, {u"&Remove", kCommandRemovePageScript}});
  AppendRows(basic.AppendSubMenu(u"&Shape Script"),
             {{u"&Edit...", kCommandEditShapeScript}, {u"&Remove", kCommandRemoveShapeScript}});
}

// Ends the Tools menu of both builders and brings the line above itself, so callers must not leave
// a trailing separator. The two entries are plain rows with marker texts; no custom menu is read
// here, and their ids are what identify them.
void AppendCustomMenuPlaceholders(CKVSMenu& tools) {
  AppendRows(
      tools,
      {kMenuSeparator, {u"<<APP_CUSTOMMENU>>", kCommandAppCustomMenu}, {u"<<DOC_CUSTOMMENU>>", kCommandDocCustomMenu}});
}

// Rows with similar names send separate commands: Connect with Smart Connector sends
// kCommandConnectSmart, Smart Connection Mode sends kCommandSmartConnectionMode, and Smart
// Connector in the Insert menu sends kCommandToolSmartConnector. The three Direct rows are split
// in the same way.
void AppendDrawingToolsMenu(CKVSMenu& bar) {
  CKVSMenu& tools = bar.AppendSubMenu(u"&Tools");
  AppendScriptMenu(tools);
  AppendRows(tools, {kMenuSeparator,
                     {u"&Select\tCtrl+1", kCommandToolSelect},
                     {u"&Rotate\tCtrl+2", kCommandToolRotate},
                     kMenuSeparator,
                     {u"&Connect with Smart Connector", kCommandConnectSmart},
                     {u"C&onnect with Direct Connector", kCommandConnectDirect},
                     kMenuSeparator});
  // Type and orientation are separate sets of commands: five types here, three orientations in the
  // next pop-up. No Jumps counts as an orientation, so it is found there and not among the types.
  AppendRows(tools.AppendSubMenu(u"&Line Jump Type"), {{u"&Square", kCommandLineJumpSquare},
                                                       {u"&Arc", kCommandLineJumpArc},
                                                       {u"&2 Sides", kCommandLineJumpTwoSides},
                                                       {u"&3 Sides", kCommandLineJumpThreeSides},
                                                       {u"&Gap", kCommandLineJumpGap}});
  AppendRows(tools.AppendSubMenu(u"Line &Jump Orientation"), {{u"&Horizontal Jumps", kCommandLineJumpHorizontal},
                                                              {u"&Vertical Jumps", kCommandLineJumpVertical},
                                                              {u"&No Jumps", kCommandLineJumpNone}});
  AppendRows(tools, {{u"S&mart Connection Mode", kCommandSmartConnectionMode},
                     {u"&Direct Connection Mode", kCommandDirectConnectionMode},
                     {u"Text Auto &Expand Mode", kCommandTextAutoExpand},
                     kMenuSeparator,
                     {u"&Grid && Rulers...\tCtrl+Shift+G", kCommandGridAndRulers},
                     {u"S&nap && Glue...\tCtrl+Shift+U", kCommandSnapAndGlue},
                     kMenuSeparator,
                     {u"Color &Palette...", kCommandColorPalette}});
  AppendCustomMenuPlaceholders(tools);
}

// Drawing and object table windows show the same texts but close through different commands, so
// the two ids are parameters. Both are uint32_t: swapped, they would compile and put the Close All
// command on the row that shows Ctrl+F4.
void AppendWindowMenu(CKVSMenu& bar, uint32_t closeWindowId, uint32_t closeAllId) {
  AppendRows(bar.AppendSubMenu(u"&Window"), {{u"&New Window", kCommandNewWindow},
                                             kMenuSeparator,
                                             {u"&Cascade", kCommandWindowCascade},
                                             {u"Tile &Horizontally", kCommandWindowTileHorizontally},
                                             {u"Tile &Vertically", kCommandWindowTileVertically},
                                             kMenuSeparator,
                                             {u"Close &Window\tCtrl+F4", closeWindowId},
                                             {u"Close &All", closeAllId}});
}

// Both builders call this last, which makes Help the final pop-up; anything appended to the bar
// afterwards would stand behind it.
void AppendHelpMenu(CKVSMenu& bar) {
  AppendRows(bar.AppendSubMenu(u"&Help"), {{u"Kalvenstrom Wirelattice &Help\tF1", kCommandHelp},
                                           {u"&Manual", kCommandManual},
                                           {u"&XML Reference", kCommandXmlReference},
                                           {u"&About Kalvenstrom Wirelattice...", kCommandAbout},
                                           kMenuSeparator,
                                           {u"&Product Web Site", kCommandProductWebSite},
                                           {u"Get Latest &Update", kCommandGetLatestUpdate}});
}

// The calls set the positions on the bar, and leaving out Page shifts what comes after it. A
// drawing bar has ten pop-ups and a group editing bar nine: counted from zero, Format is 5 in the
// first and 4 in the second, and Tools is 7 and 6. Code that finds a pop-up by position has to
// allow for that.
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
  AppendWindowMenu(*bar, kCommandCloseWindow, kCommandCloseAllWindows);
  AppendHelpMenu(*bar);
  return bar;
}

// Makes a bar of six pop-ups: File, Edit, View, Tools, Window and Help. File, Edit and View mix
// rows written here with shared helpers, so a change to such a helper also shows in the drawing
// and group editing bars.
std::unique_ptr<CKVSMenu> BuildObjectTableMenu() {
  auto bar = std::make_unique<CKVSMenu>();
  CKVSMenu& file = bar->AppendSubMenu(u"&File");
  AppendRows(file, {{u"&New Document\tCtrl+N", kCommandFileNew},
                    {u"&Template Gallery...\tCtrl+Alt+N", kCommandTemplateGallery},
                    {u"Control Panel...", kCommandControlPanel}});
  AppendFileOpening(file);
  // Save Table comes first without a line, so it joins the save rows that AppendFileOpening ended
  // with. The separator after it is for the Library pop-up; AppendFileClosing draws the one below.
  AppendRows(file, {{u"Save Ta&ble...", kCommandSaveTable}, kMenuSeparator});
  AppendLibraryFileMenu(file);
  AppendFileClosing(file);

  CKVSMenu& edit = bar->AppendSubMenu(u"&Edit");
  AppendUndoAndClipboard(edit);
  // The leading separator is needed here because the clipboard run ends on Paste.
  AppendRows(edit, {kMenuSeparator,
                    {u"&Insert Section...", kCommandTableInsertSection},
                    {u"&Add Row", kCommandTableAddRow},
                    {u"&Delete Row", kCommandTableDeleteRow},
                    kMenuSeparator,
                    {u"Preferences...\tCtrl+;", kCommandPreferences}});

  CKVSMenu& view = bar->AppendSubMenu(u"&View");
  // The last separator is the one AppendWindowsOfView expects to find above its pop-ups.
  AppendRows(view, {{u"&Values", kCommandTableValues},
                    {u"&Formulas", kCommandTableFormulas},
                    kMenuSeparator,
                    {u"S&ections...", kCommandTableSections},
                    kMenuSeparator});
  AppendWindowsOfView(view, u"Li&braries Window");

  CKVSMenu& tools = bar->AppendSubMenu(u"&Tools");
  AppendScriptMenu(tools);
  // With no rows between the two calls, the separator this helper brings falls directly below the
  // script pop-up.
  AppendCustomMenuPlaceholders(tools);

  AppendWindowMenu(*bar, kCommandTableCloseWindow, kCommandTableCloseAll);
  AppendHelpMenu(*bar);
  return bar;
}

}  // namespace

// Each call builds a new tree and gives the caller sole ownership, so changing one window's bar
// leaves the others as they are. 394 and 397 go to the same builder with different variants, 395
// to the object table's, and the two script editor numbers to builders of their own. The numbers
// must stay distinct, since equal case labels do not compile. Check the result before using it, as
// an unlisted number gives null.
std::unique_ptr<CKVSMenu> BuildDocumentMenu(int32_t menuId) {
  switch (menuId) {
    case kMenuDrawingWindow:
      return BuildDrawingMenu(KVMenuVariant::kDrawing);
    case kMenuGroupEditing:
      return BuildDrawingMenu(KVMenuVariant::kGroupEditing);
    case kMenuObjectTable:
      return BuildObjectTableMenu();
    case kMenuScriptEditorWindow:
      return BuildScriptEditorMenu();
    case kMenuScriptEditorContext:
      return BuildScriptEditorContextMenu();
    default:
      return nullptr;
  }
}
