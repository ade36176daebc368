// The rows of the Formatting bar's style menus: a line weight, line pattern, pair of line ends or
// fill pattern picked there goes to the selection (and the drawing's defaults) through the same
// appliers the line and fill panels use, as one undo step. The "More..." rows open the shape
// property sheet.
#include <optional>

#include "dialogs/styles/line_combo_boxes.h"
#include "model/cells/objects/change_tracker.h"
#include "model/document/document.h"
#include "sheets/objsheet/object_prop_sheet.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"

namespace {

// The line-end rows after "None": arrowheads 1, 3, 5 and 7, each at the begin, at the end and at
// both ends.
constexpr int32_t kLineEndPlaces = 3;

// The record id and record a row stands for; nothing for a "More..." row.
struct KVStyleChoice {
  uint32_t recordId;
  KVPanelRecord record;
};

std::optional<KVStyleChoice> ChoiceOfRow(uint32_t command) {
  if (command >= kCommandFirstLineWeightItem && command < kCommandLastLineWeightItem) {
    const int32_t index = static_cast<int32_t>(command - kCommandFirstLineWeightItem);
    // "None" turns the line off; row n shows the weight list's entry n - 1.
    const int32_t weight = index == 0 ? kLineWeightOff : LineWeightOfPosition(index - 1);
    return KVStyleChoice{kLineWeightId, KVPanelRecord(weight)};
  }
  if (command >= kCommandFirstLinePatternItem && command < kCommandLastLinePatternItem) {
    return KVStyleChoice{kLinePatternId, KVPanelRecord(static_cast<int32_t>(command - kCommandFirstLinePatternItem))};
  }
  if (command >= kCommandFirstFillPatternItem && command < kCommandLastFillPatternItem) {
    return KVStyleChoice{kFillPatternId, KVPanelRecord(static_cast<int32_t>(command - kCommandFirstFillPatternItem))};
  }
  if (command >= kCommandFirstLineEndItem && command < kCommandLastLineEndItem) {
    KVLineValues ends;
    ends.beginArrow = 0;
    ends.endArrow = 0;
    if (command != kCommandFirstLineEndItem) {
      const int32_t k = static_cast<int32_t>(command - kCommandFirstLineEndItem) - 1;
      const int32_t head = (k / kLineEndPlaces) * 2 + 1;
      const int32_t place = k % kLineEndPlaces;
      if (place != 1) ends.beginArrow = head;
      if (place != 0) ends.endArrow = head;
    }
    return KVStyleChoice{kLineValuesRecordId, KVPanelRecord(std::move(ends))};
  }
  return std::nullopt;
}

// One undo step around the applier, whether or not the applier opens one of its own.
void ApplyChoice(KVEditingContext& context, const KVStyleChoice& choice) {
  CKVDocument* document = context.GetDocument();
  const KVViewDataRow* row = FindViewDataRow(choice.recordId, KVPanelChannel::kCommandWithData);
  if (document == nullptr || row == nullptr) return;
  document->BeginUserAction(true);
  row->handler(context, choice.recordId, choice.record);
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, true, true);
  document->EndUserAction(true);
  context.FocusView();
}

// The whole sheet, on its line page, or its fill page for the fill patterns.
void OpenMoreOfMenu(KVEditingContext& context, uint32_t command) {
  kvcmd::ShowObjectPropertiesSheet(context, 0, command == kCommandLastFillPatternItem ? kSheetFillIndex : kSheetLineIndex);
}

void RunStyleMenuRow(KVEditingContext& context, uint32_t command) {
  if (const std::optional<KVStyleChoice> choice = ChoiceOfRow(command)) {
    ApplyChoice(context, *choice);
  } else {
    OpenMoreOfMenu(context, command);
  }
}

// The tool-bar buttons only open their menus.
void OpenStyleMenu(KVEditingContext&, uint32_t) {}

void UpdateStyleMenu(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(context.GetDocument() != nullptr); }

}  // namespace

std::vector<KVViewCommandRow> StyleMenuCommandRows() {
  std::vector<KVViewCommandRow> rows = {
      {kCommandFirstLineEndItem, kCommandLastLineEndItem, RunStyleMenuRow, UpdateStyleMenu},
      {kCommandFirstFillPatternItem, kCommandLastFillPatternItem, RunStyleMenuRow, UpdateStyleMenu},
      {kCommandFirstLineWeightItem, kCommandLastLineWeightItem, RunStyleMenuRow, UpdateStyleMenu},
      {kCommandFirstLinePatternItem, kCommandLastLinePatternItem, RunStyleMenuRow, UpdateStyleMenu},
  };
  for (uint32_t button : {kCommandLineEndMenu, kCommandFillPatternMenu, kCommandLineWeightMenu, kCommandLinePatternMenu}) {
    rows.push_back({button, button, OpenStyleMenu, UpdateStyleMenu});
  }
  return rows;
}
