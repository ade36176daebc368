// The drawing view's commands, context menu, double-click actions and link following, each
// carried out on an editing context; the view's members of the same names hand on to these.
// What each answers and when it refuses is said where the view declares it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"

class CKVCharacterRow;
class CKVClipboard;
class CKVConnector;
class CKVHyperLink;
class CKVPage;
class CKVPaint;
class CKVParagraphRow;
class CKVPlaceObject;
class CKVSCmdUI;
class CKVSMenu;
class CKVText;
class CKVTextBlockFormat;
class KV_COLOR;
class KVEditingContext;
struct KVHyperlinkDesc;
struct KVSelectionEntry;
struct KVTabList;
struct KVTextSheetChanges;
struct KVTextSheetFormats;

namespace kvcmd {

// ---- undo (undo_commands.cpp) ----
bool OnEditUndo(KVEditingContext& context);
bool OnEditRedo(KVEditingContext& context);
bool ReplayHistoryStep(KVEditingContext& context, bool undo);
// Objects a history step took off the page leave the selection; the marks go.
void DropVanishedSelection(KVEditingContext& context);

// ---- text (text_commands.cpp) ----
void FitSelectionToText(KVEditingContext& context);

// ---- text formats (text_format_commands.cpp) ----
// A command's format changes are one undo step between these: the editor's session step while
// it edits, else a user action of the document.
void BeginTextFormatChange(KVEditingContext& context);
void EndTextFormatChange(KVEditingContext& context);
// Each goes onto the edited characters (paragraphs, text) while the editor edits, else onto the
// whole text of every selected drawable, and becomes the default of new text; no bracket of
// their own. Style bits: the value's bits under the mask, other bits as they are.
void SetCharStyleBits(KVEditingContext& context, uint8_t value, uint8_t mask);
void SetCharFont(KVEditingContext& context, int32_t faceIndex);
void SetCharLanguage(KVEditingContext& context, uint8_t charSet);
void SetCharSize(KVEditingContext& context, int32_t points);
void SetCharColor(KVEditingContext& context, const KV_COLOR& colour);
// 0 normal, 1 superscript, 2 subscript.
void SetCharPosition(KVEditingContext& context, int32_t position);
void SetCharSpacing(KVEditingContext& context, double spacing);
void SetCharAlpha(KVEditingContext& context, uint8_t alpha);
// 0 left, 1 centre, 2 right.
void SetParaAlign(KVEditingContext& context, int32_t alignment);
void SetParaFirstIndent(KVEditingContext& context, double value);
void SetParaLeftIndent(KVEditingContext& context, double value);
void SetParaRightIndent(KVEditingContext& context, double value);
void SetParaSpaceBefore(KVEditingContext& context, double value);
void SetParaSpaceAfter(KVEditingContext& context, double value);
void SetParaLineSpacing(KVEditingContext& context, double value);
// 0 top, 1 middle, 2 bottom.
void SetTextVAlign(KVEditingContext& context, int32_t alignment);
void SetTextTopMargin(KVEditingContext& context, double value);
void SetTextBottomMargin(KVEditingContext& context, double value);
void SetTextLeftMargin(KVEditingContext& context, double value);
void SetTextRightMargin(KVEditingContext& context, double value);
void SetTextBackground(KVEditingContext& context, const KV_COLOR& colour);
void SetTextBackgroundAlpha(KVEditingContext& context, uint8_t alpha);
// No default for new text.
void SetTabStops(KVEditingContext& context, const KVTabList& tabs);
// The next or previous standard size of each run; one undo step.
void StepCharSize(KVEditingContext& context, bool larger);
// A uniformly set style bit (or position) is taken off, else it goes on everywhere; one step.
void ToggleCharStyle(KVEditingContext& context, uint8_t bit);
void ToggleCharPosition(KVEditingContext& context, int32_t position);
// The edited characters' format, else the first selected text's first row, else the document's
// default; the mask says what is uniform (all of it outside the editor).
const CKVCharacterRow* GetCurrentCharFormat(KVEditingContext& context, uint32_t& mask);
const CKVParagraphRow* GetCurrentParaFormat(KVEditingContext& context, uint32_t& mask);
const CKVTextBlockFormat* GetCurrentTextBlockFormat(KVEditingContext& context);
// The text sheet: the formats it opens on, and its changed fields applied as one step (nothing
// at all when none changed). OnFormatText runs the sheet the application set.
KVTextSheetFormats LoadTextSheet(KVEditingContext& context);
void ApplyTextSheet(KVEditingContext& context, const KVTextSheetChanges& changes);
void OnFormatText(KVEditingContext& context);

// ---- pages (page_commands.cpp) ----
int32_t GetShownPageIndex(KVEditingContext& context);
void GoToPageIndex(KVEditingContext& context, int32_t index);

// ---- tool-bar combo boxes (combo_commands.cpp) ----
void OnZoomComboSelect(KVEditingContext& context);
void OnStyleComboSelect(KVEditingContext& context);

// ---- rotate and flip (rotate_flip.cpp) ----
bool RotateSelection(KVEditingContext& context, double angle, bool aboutCentre, bool marksOnly);
void FlipSelectionHorizontal(KVEditingContext& context);
void FlipSelectionVertical(KVEditingContext& context);
void FlipSelection(KVEditingContext& context, bool horizontal);

// ---- stacking order, groups, centring (order_group.cpp) ----
void ChangeStackingOrder(KVEditingContext& context, uint32_t command);
void OnGroup(KVEditingContext& context);
void OnUngroup(KVEditingContext& context);
void UngroupSelectedGroups(KVEditingContext& context);
void MoveSelectionToPageCenter(KVEditingContext& context, uint32_t command);

// ---- align, distribute and make same (align_commands.cpp) ----
// Each a single undo step over the selected drawables; the first of them is the reference.
// Moves the object so that the edge or centre the command names meets the reference's.
void AlignObject(KVEditingContext& context, uint32_t id, CKVPlaceObject& reference, CKVPlaceObject& object);
void AlignSelection(KVEditingContext& context, uint32_t id);
// Equal gaps (or equal steps between edges or centres) between the two outermost drawables, which
// stay; the outermost are those with the smallest and largest left (top) edge.
void DistributeHorizontally(KVEditingContext& context, uint32_t id);
void DistributeVertically(KVEditingContext& context, uint32_t id);
// The object takes the reference's height, width (a line: its length, about its midpoint), size,
// line and line ends, fill and shadow, text formats, or all three looks.
void MakeSame(KVEditingContext& context, uint32_t id, CKVPaint& reference, CKVPaint& object);
void MakeSameAsFirst(KVEditingContext& context, uint32_t id);

// ---- connectors (connector_commands.cpp) ----
void ConnectSelection(KVEditingContext& context, bool smart);
void ReverseSelectedLinks(KVEditingContext& context);
void ToggleAutoRouting(KVEditingContext& context);
void ToggleFlowAround(KVEditingContext& context);
void ToggleConnectorFlag(KVEditingContext& context, bool flowAround);
void SetRouteSideBegin(KVEditingContext& context, uint8_t side);
void SetRouteSideEnd(KVEditingContext& context, uint8_t side);
void SetRouteSide(KVEditingContext& context, bool begin, uint8_t side);

// ---- clipboard, duplicate and delete (view_clipboard.cpp) ----
bool HasCopyableSelection(const std::vector<KVSelectionEntry>& selection);
void OnEditCopy(KVEditingContext& context);
void OnEditCut(KVEditingContext& context);
void PrepareClipboardPaste(KVEditingContext& context, uint32_t command);
void OnPasteInPlace(KVEditingContext& context);
// Whether the clipboard holds a format some paste takes.
bool CanPaste();
void OnDuplicate(KVEditingContext& context);
void DuplicateSelection(KVEditingContext& context);
bool CanDeleteObject(KVEditingContext& context, CKVPaint* paint, bool ask);
void OnEditDelete(KVEditingContext& context);
void DeleteSelection(KVEditingContext& context, bool withGuides);

// ---- the drawing and the libraries (library_object_commands.cpp) ----
// Copies of the selected library item's content, or without one of the first selected drawable,
// take the places of the other selected drawables, as one undo step; the copies join the selection.
void SubstituteSelection(KVEditingContext& context);
// The selected drawables (grouped when several) become the content of the selected library item,
// which keeps its name and icon; nothing of the drawing changes.
void ReplaceLibraryObject(KVEditingContext& context);
// The selected drawables (grouped when several) become a new item of the current library, named
// after the content ("Unnamed" when it has no name), with its drawn icon, selected in its bar.
void PutIntoLibrary(KVEditingContext& context);

// ---- pasting, inserting and converting (view_paste.cpp) ----
bool SetTextFromClipboard(KVEditingContext& context, const CKVClipboard& clipboard, int32_t format, CKVText& text);
bool PasteTextIntoSelection(KVEditingContext& context, const CKVClipboard& clipboard, int32_t format);
bool PasteTextAsShape(KVEditingContext& context, const CKVClipboard& clipboard, KV_DPOINT point, int32_t format);
bool InsertAsSelection(KVEditingContext& context, std::unique_ptr<CKVPaint> paint, bool joinFromNew = false);
void PasteObjects(KVEditingContext& context, const CKVClipboard& clipboard, const KV_DPOINT* point);
bool PasteMetafile(KVEditingContext& context, const CKVClipboard& clipboard, KV_DPOINT point);
bool PasteRasterPicture(KVEditingContext& context, const CKVClipboard& clipboard, KV_DPOINT point, int32_t format);
void PasteFromClipboard(KVEditingContext& context, KV_DPOINT point);
void PasteSpecial(KVEditingContext& context, KV_DPOINT point);
void PasteAsPrevious(KVEditingContext& context, KV_DPOINT point);
bool InsertPictureAtCentre(KVEditingContext& context, const std::u16string& path, int32_t kind);
CKVPaint* MakeVectorPicture(KVEditingContext& context, CKVPaint* object);
CKVPaint* ConvertPictureToGroup(KVEditingContext& context, CKVPaint* picture);
void OnConvertToVectorPicture(KVEditingContext& context);
void OnConvertPictureToShapes(KVEditingContext& context);

// ---- Combine, Join and Separate (combine_commands.cpp) ----
// Appends the selected shapes in selection order; false, after telling the user, when one of
// them is locked against deleting.
bool CollectSelectedShapes(KVEditingContext& context, std::vector<CKVPaint*>& shapes);
void OnCombineShapes(KVEditingContext& context);
void OnJoinShapes(KVEditingContext& context);
void OnSeparateShapes(KVEditingContext& context);

// ---- right button, context menu and double-click (context/view_context.cpp) ----
CKVPaint* OutermostOnPage(CKVPlaceObject* object, CKVPage* page);
void OnToolRightButtonDown(KVEditingContext& context, KV_DPOINT point, POINT screen);
void SelectForContextMenu(KVEditingContext& context, KV_DPOINT point);
std::unique_ptr<CKVSMenu> BuildContextMenu(KVEditingContext& context);
void OnContextMenu(KVEditingContext& context, POINT screen);
bool RunActionRow(KVEditingContext& context, CKVPaint* paint, int32_t row);
bool RunNextAction(KVEditingContext& context, CKVPaint* paint);
void OnActionCommand(KVEditingContext& context, uint32_t command);
void OnUpdateUserAction(KVEditingContext& context, CKVSCmdUI& ui);
void ShowObjectTable(KVEditingContext& context, CKVPaint* object);
void EditGroup(KVEditingContext& context, CKVPaint* object);
void OnToolDoubleClick(KVEditingContext& context, POINT device, int modifiers);

// ---- hyperlinks (context/view_hyperlinks.cpp) ----
int32_t FindLinkAt(KVEditingContext& context, CKVPlaceObject* object, KV_DPOINT point);
bool ShowHyperlinkStatus(KVEditingContext& context, CKVPlaceObject* object, KV_DPOINT point);
bool FollowLinkById(KVEditingContext& context, int32_t linkId);
bool FollowHyperlink(KVEditingContext& context, const CKVHyperLink* link);
// Opens a file link's target: a drawing in its own window (at the linked page), any other file
// with the desktop's program after the user agreed. False when it did not open; a file that cannot
// be opened is told, offering to fix the link.
bool FollowFileLink(KVEditingContext& context, const KVHyperlinkDesc& target);
void GoToLinkTarget(KVEditingContext& context, int32_t pageId, int32_t objectId);

// ---- the hyperlink commands (hyperlink_commands.cpp) ----
// While the text editor edits: a selection or a caret on a link; otherwise a selected object.
bool CanSetHyperlink(KVEditingContext& context);
// The link at the editor's caret, else of the last selected object; 0 for none.
int32_t GetCurrentLinkId(KVEditingContext& context);
// One undo step: the editor's selection, else the last selected object, takes the link (0 none).
void ApplyHyperlinkId(KVEditingContext& context, int32_t linkId);
void OnEditHyperlink(KVEditingContext& context);
// Follows the current link; without one, the link is edited instead.
void OnOpenHyperlink(KVEditingContext& context);
void OnRemoveHyperlink(KVEditingContext& context);

// ---- custom properties (custom_property_commands.cpp) ----
// Asks for the values of the object's custom properties marked Verify; nothing when it has none.
// Runs inside the caller's user action.
void EditCustomProperties(KVEditingContext& context, CKVPlaceObject* object);
// The same for each selected object (the copies a Duplicate just made).
void EditCustomPropertiesOfSelection(KVEditingContext& context);
// Custom Properties: the first selected drawable's visible properties, offered to be defined first
// when it has none; definitions and values are one undo step.
void OnCustomProperties(KVEditingContext& context);
// Enabled while a drawable is selected.
void OnUpdateCustomProperties(KVEditingContext& context, CKVSCmdUI& ui);

// ---- the shape property sheet (property_sheet_commands.cpp) ----
// The sheet on the first selected object's values; on OK its pages' changes go to every selected
// drawable as one undo step. Nothing without a document.
void ShowObjectPropertiesSheet(KVEditingContext& context, int32_t pageMask, int32_t firstPage);
// Format > Define Styles... (style_dialog_commands.cpp).
void OnDefineStyles(KVEditingContext& context);

// ---- scripts of copies a Ctrl release placed (copy_scripts.cpp) ----
void RunScriptsOfSelectedCopies(KVEditingContext& context);

// ---- printing (view_printing.cpp) ----
void OnFilePrint(KVEditingContext& context, bool direct);
void OnPrintCurrentPage(KVEditingContext& context);
void OnFilePrintPreview(KVEditingContext& context);

}  // namespace kvcmd
