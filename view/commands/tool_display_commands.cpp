// Tools, the document's display toggles and the zoom steps.
#include "documents/kalven_doc.h"
#include "documents/printing/print_layout.h"
#include "model/base/view_options.h"
#include "model/cells/objects/kind.h"
#include "model/document/document.h"
#include "model/document_storage/document_file_state.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"

namespace {

constexpr int32_t kOptionSnap = 0x1;
constexpr int32_t kOptionGlue = 0x100000;

// A tool with no document behind it is still set; only the connection point tool looks at the
// document first.
void RunToolCommand(KVEditingContext& context, uint32_t id) {
  const int32_t tool = ToolOfCommand(id);
  // Connection points are edited where they can be seen.
  if (tool == kToolConnectionPoint) {
    // The flag is tested first, so points already shown cause no second change or repaint.
    if (CKVDocument* document = context.GetDocument();
        document != nullptr && (document->GetViewFlags() & kViewConnectionPointsShown) == 0) {
      document->SetConnectionPointsShown(true);
      context.InvalidateAll();
    }
  }
  context.SetTool(tool);
}

void UpdateToolCommand(KVEditingContext& context, CKVSCmdUI& ui) {
  const int32_t tool = ToolOfCommand(ui.GetID());
  // The vertex tool needs at least one selected shape; every other tool stays enabled whatever is
  // selected.
  ui.Enable(tool != kToolVertex || AnySelectedOfKind(context, kKindShape));
  ui.SetCheck(context.GetToolId() == tool ? 1 : 0);
}

// Any id other than Grid and Guides falls to the page-break bit, so a new display command needs
// its own case here before it gets a row.
int32_t DisplayBitOf(uint32_t id) {
  switch (id) {
    case kCommandGrid: return kViewGridShown;
    case kCommandGuides: return kViewGuidesShown;
    default: return kViewPageBreaksShown;
  }
}

// A display toggle is no edit of the drawing: no user action, no undo step.
void ToggleDisplayBit(KVEditingContext& context, uint32_t id) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  // XOR flips the one bit and leaves the other view flags as they are.
  document->GetFileState().viewFlags ^= DisplayBitOf(id);
  document->RedrawViews();
  context.InvalidateAll();
}

void UpdateDisplayBit(KVEditingContext& context, CKVSCmdUI& ui) {
  CKVDocument* document = context.GetDocument();
  bool enabled = document != nullptr;
  // Page breaks depend on the layout having a printer. This answer replaces the document test
  // above, which is why the check state below tests the document again.
  if (ui.GetID() == kCommandPageBreaks) {
    CKalvenDoc* kalvenDoc = context.GetKalvenDoc();
    enabled = kalvenDoc != nullptr && kalvenDoc->GetPrintLayout().HasPrinter();
  }
  ui.Enable(enabled);
  ui.SetCheck(document != nullptr && (document->GetViewFlags() & DisplayBitOf(ui.GetID())) != 0 ? 1 : 0);
}

// Every id but Snap counts as Glue, so only these two commands may be routed to the option
// handlers.
int32_t OptionBitOf(uint32_t id) { return id == kCommandSnap ? kOptionSnap : kOptionGlue; }

void ToggleOption(KVEditingContext& context, uint32_t id) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  const int32_t bit = OptionBitOf(id);
  // The new state is the opposite of the current bit. With flags 0x100001, Snap gives bit 0x1,
  // which is set, so false is passed; with 0x100000 it is clear and true is passed.
  document->SetOptionFlag(bit, (document->GetOptionFlags() & bit) == 0, false);
}

void UpdateOption(KVEditingContext& context, CKVSCmdUI& ui) {
  CKVDocument* document = context.GetDocument();
  ui.Enable(document != nullptr);
  // The masked value is compared with zero because Glue's bit is 0x100000, while the check state
  // has to be 0 or 1.
  ui.SetCheck(document != nullptr && (document->GetOptionFlags() & OptionBitOf(ui.GetID())) != 0 ? 1 : 0);
}

void RunZoomStep(KVEditingContext& context, uint32_t id) { context.OnZoomCommand(id); }

void UpdateZoomStep(KVEditingContext& context, CKVSCmdUI& ui) {
  // The step is worked out from the current zoom each time, so the item is disabled as soon as the
  // context cannot go to the next one in that direction.
  ui.Enable(context.CanZoomTo(context.NextZoomStep(ui.GetID() == kCommandZoomIn)));
}

}  // namespace

std::vector<KVViewCommandRow> ToolCommandRows() {
  std::vector<KVViewCommandRow> rows;
  // Each entry of ToolCommands gets its own single-id row, so a tool added there needs no change
  // here. The handlers turn the id back into the tool.
  for (const KVToolCommand& tool : ToolCommands()) {
    rows.push_back({tool.command, tool.command, RunToolCommand, UpdateToolCommand});
  }
  return rows;
}

std::vector<KVViewCommandRow> DisplayCommandRows() {
  // Rows of a group share their handlers, which tell the commands apart by id alone.
  return {
      {kCommandGrid, kCommandGrid, ToggleDisplayBit, UpdateDisplayBit},
      {kCommandGuides, kCommandGuides, ToggleDisplayBit, UpdateDisplayBit},
      {kCommandPageBreaks, kCommandPageBreaks, ToggleDisplayBit, UpdateDisplayBit},
      {kCommandSnap, kCommandSnap, ToggleOption, UpdateOption},
      {kCommandGlue, kCommandGlue, ToggleOption, UpdateOption},
      {kCommandZoomIn, kCommandZoomIn, RunZoomStep, UpdateZoomStep},
      {kCommandZoomOut, kCommandZoomOut, RunZoomStep, UpdateZoomStep},
  };
}
