// The "Shape Properties" sheet as the view opens it: from the Format menu, from the commands that
// open it on one of its pages, and from the style menus' "More..." rows. The sheet shows the first
// selected object; its pages send their changes back to this view, which applies them to the
// whole selection inside the sheet's one user action.
#include "dialogs/base/dialog_ids.h"
#include "model/base/app_strings.h"
#include "sheets/objsheet/behaviour_page.h"
#include "sheets/objsheet/dbl_click_page.h"
#include "sheets/objsheet/fill_page.h"
#include "sheets/objsheet/info_page.h"
#include "sheets/objsheet/line_page.h"
#include "sheets/objsheet/object_prop_sheet.h"
#include "shell/frame/active_window.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

constexpr int32_t kShapePropertiesTitle = 176;

// Each command's mask and first page.
struct KVSheetCommand {
  uint32_t command;
  int32_t pageMask;
  int32_t firstPage;
};

constexpr KVSheetCommand kSheetCommands[] = {
    {kCommandShapeProperties, 0, kSheetLineIndex},
    {kCommandLineProperties, kSheetAllPages, kSheetLineIndex},
    {kCommandFillProperties, kSheetAllPages, kSheetFillIndex},
    {kCommandBehaviourProperties, kSheetAllPages, kSheetBehaviourIndex},
    {kCommandInfoProperties, kSheetAllPages, kSheetInfoIndex},
    {kCommandSetDoubleClick, kSheetAllPages, kSheetDblClickIndex},
};

void OpenSheetOfCommand(KVEditingContext& context, uint32_t command) {
  for (const KVSheetCommand& row : kSheetCommands) {
    if (row.command == command) kvcmd::ShowObjectPropertiesSheet(context, row.pageMask, row.firstPage);
  }
}

void UpdateSheetCommand(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(context.GetDocument() != nullptr); }

bool Loads(int32_t pageMask, int32_t bits) { return pageMask == 0 || (pageMask & bits) != 0; }

}  // namespace

void kvcmd::ShowObjectPropertiesSheet(KVEditingContext& context, int32_t pageMask, int32_t firstPage) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  CKVObjectPropDlgSheet sheet(GetAppString(kShapePropertiesTitle), GetMainWindow(), firstPage, pageMask);
  CKVPlaceObject* object = context.GetFirstSelected();
  if (CKVLinePage* page = sheet.GetLinePage(); page != nullptr && Loads(pageMask, kSheetLineGroups)) {
    page->SetSource(document, object);
  }
  if (CKVFillPage* page = sheet.GetFillPage(); page != nullptr && Loads(pageMask, kSheetFillGroups)) {
    page->SetSource(document, object);
  }
  if (CKVInfoPage* page = sheet.GetInfoPage(); page != nullptr && Loads(pageMask, kSheetInfoLoad)) {
    page->SetSource(document, object);
  }
  if (CKVBihaviorPage* page = sheet.GetBehaviourPage(); page != nullptr && Loads(pageMask, kSheetBehaviourLoad)) {
    page->SetSource(object);
  }
  if (CKVDblClickPage* page = sheet.GetDblClickPage(); page != nullptr && Loads(pageMask, kSheetDblClickLoad)) {
    page->SetSource(document, object);
  }
  if (sheet.DoModal() == kIdOk) sheet.ApplyPages();
  context.FocusView();
}

std::vector<KVViewCommandRow> PropertySheetCommandRows() {
  std::vector<KVViewCommandRow> rows;
  for (const KVSheetCommand& row : kSheetCommands) {
    rows.push_back({row.command, row.command, OpenSheetOfCommand, UpdateSheetCommand});
  }
  return rows;
}
