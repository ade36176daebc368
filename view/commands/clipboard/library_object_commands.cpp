// Rows of the commands between the drawing and the libraries: Substitute puts copies of a library
// item (or of the first selected drawable) in the place of the selected drawables, Replace makes
// the selection the new content of the selected library item, and Put into Library adds it to the
// current library as a new item.
#include <QApplication>
#include <memory>
#include <vector>

#include "model/base/app_strings.h"
#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/containers/object_set.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "panels/library/lib_item_transfer.h"
#include "panels/library/library_bar.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/panels/panel_value_support.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

// The name of an item whose content has none.
constexpr int32_t kUnnamedText = 441;

// The selected library item, when it has a content to copy.
CKVPaint* SelectedItemContent() {
  CKVMasterObject* item = GetSelectedLibraryItem();
  return item != nullptr ? item->GetContent() : nullptr;
}

// The bar of the current library; null when there is no current library or it shows in no bar.
CLibraryBar* CurrentLibraryBar() { return FindLibraryBar(CurrentLibrary()); }

// A content made from the selected drawables for the master of the library; null when nothing
// is selected or the copy fails.
std::unique_ptr<CKVPaint> ContentFromSelection(KVEditingContext& context, CKVLibrary& library,
                                               CKVMasterObject& master) {
  CKVDocument* document = context.GetDocument();
  const std::vector<CKVPaint*> drawables = SelectedDrawables(context);
  if (document == nullptr || drawables.empty()) return nullptr;
  // One object set for them all, so glue between selected drawables holds in the item.
  return MasterContentFrom(library, master, StoreObjectSet(*document, drawables));
}

class KVWaitCursor {
 public:
  KVWaitCursor() {
    if (QApplication::instance() != nullptr) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~KVWaitCursor() {
    if (QApplication::instance() != nullptr) QApplication::restoreOverrideCursor();
  }
  KVWaitCursor(const KVWaitCursor&) = delete;
  KVWaitCursor& operator=(const KVWaitCursor&) = delete;
};

void RunSubstitute(KVEditingContext& context, uint32_t) { kvcmd::SubstituteSelection(context); }
void RunReplace(KVEditingContext& context, uint32_t) { kvcmd::ReplaceLibraryObject(context); }
void RunPutIntoLibrary(KVEditingContext& context, uint32_t) { kvcmd::PutIntoLibrary(context); }

// Substitute needs something to copy and something to replace: a library item and one drawable,
// or two drawables.
void EnableSubstitute(KVEditingContext& context, CKVSCmdUI& ui) {
  const int32_t drawables = CountSelectedDrawables(context);
  ui.Enable(drawables >= (SelectedItemContent() != nullptr ? 1 : 2));
}

void EnableReplace(KVEditingContext& context, CKVSCmdUI& ui) {
  const CLibraryBar* bar = CurrentLibraryBar();
  ui.Enable(bar != nullptr && bar->GetSelectedItem() != nullptr && CountSelectedDrawables(context) > 0);
}

void EnablePutIntoLibrary(KVEditingContext& context, CKVSCmdUI& ui) {
  ui.Enable(CurrentLibraryBar() != nullptr && CountSelectedDrawables(context) > 0);
}

}  // namespace

void kvcmd::SubstituteSelection(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  CKVPaint* source = SelectedItemContent();
  const bool fromLibrary = source != nullptr;
  if (!fromLibrary) source = selection.empty() ? nullptr : AsDrawable(selection.front().object);
  if (source == nullptr) return;
  // A library item's content lies in no container of the drawing: its copies are made where the
  // view draws (its page, or the group it shows).
  CKVMasterGroup* target = fromLibrary ? context.GetShownContainer() : source->GetContainer();
  if (target == nullptr) return;
  // The substitution takes each replaced drawable out of every selection, so the list is read first.
  const std::vector<CKVPaint*> replaced = SelectedDrawables(context);
  KVWaitCursor wait;
  document->BeginUserAction(true);
  std::vector<CKVPaint*> copies;
  for (CKVPaint* old : replaced) {
    if (old == source) continue;
    context.DrawObject(old);
    context.ForgetDeletedPaint(old);
    if (CKVPaint* copy = document->SubstituteCopyOf(*source, *target, *old, true)) copies.push_back(copy);
  }
  // The copies' own cells (their local pins, their outlines) follow the sizes they took before
  // anything reads them.
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, false, true);
  for (CKVPaint* copy : copies) {
    context.GlueToGuides(copy);
    context.AddSelectionEntry(copy);
    context.DrawObject(copy);
  }
  document->EndUserAction(true);
  context.UpdateDirtyArea();
}

void kvcmd::ReplaceLibraryObject(KVEditingContext& context) {
  CKVLibrary* library = CurrentLibrary();
  CLibraryBar* bar = FindLibraryBar(library);
  CKVMasterObject* item = bar != nullptr ? bar->GetSelectedItem() : nullptr;
  if (item == nullptr) return;
  std::unique_ptr<CKVPaint> content = ContentFromSelection(context, *library, *item);
  if (!content) return;
  // The item keeps its name and icon.
  item->SetContent(std::move(content));
  library->SetModified(true);
  bar->RedrawContent();
}

void kvcmd::PutIntoLibrary(KVEditingContext& context) {
  CKVLibrary* library = CurrentLibrary();
  CLibraryBar* bar = FindLibraryBar(library);
  if (bar == nullptr) return;
  auto master = std::make_unique<CKVMasterObject>();
  master->SetLibrary(library);
  std::unique_ptr<CKVPaint> content = ContentFromSelection(context, *library, *master);
  if (!content) return;
  const std::u16string name = content->GetNameCell().GetText();
  master->SetContent(std::move(content));
  master->RenderIcon();
  master->SetName(name.empty() ? GetAppString(kUnnamedText) : name);
  CKVMasterObject* added = bar->AddMaster(std::move(master));
  if (added == nullptr) return;
  bar->SetSelectedItem(added);
}

std::vector<KVViewCommandRow> LibraryObjectCommandRows() {
  return {
      {kCommandSubstitute, kCommandSubstitute, RunSubstitute, EnableSubstitute},
      {kCommandReplaceFromLibrary, kCommandReplaceFromLibrary, RunReplace, EnableReplace},
      {kCommandPutIntoLibrary, kCommandPutIntoLibrary, RunPutIntoLibrary, EnablePutIntoLibrary},
  };
}
