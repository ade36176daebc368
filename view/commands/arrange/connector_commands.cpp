// Connecting the selection, the connection modes, reversing connectors and the routing options
// and sides of connectors.
#include <algorithm>
#include <optional>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/kind.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/glue_index.h"
#include "toolkit/command_window.h"
#include "view/commands/arrange/connector_command_ids.h"
#include "view/commands/editing_context.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/view_commands.h"
#include "view/tools/glue/view_auto_connect.h"

namespace {

// The sides of the route items in menu order: Left, Right, Top, Bottom, Automatic.
constexpr uint8_t kRouteSideOfItem[] = {1, 3, 2, 4, 5};

// Turns a menu id into the side stored in the connect type cells. An id from kCommandRouteEndLeft
// upwards counts from there, a lower one from kCommandRouteBeginLeft, so kCommandRouteBeginLeft +
// 2 reads index 2 and gives side 2, Top. The index is not checked: the id must lie within one of
// the two runs of five.
uint8_t RouteSideOf(uint32_t id) {
  const uint32_t first = id >= kCommandRouteEndLeft ? kCommandRouteEndLeft : kCommandRouteBeginLeft;
  return kRouteSideOfItem[id - first];
}

// Gives null for a null object, for another kind and for a failed cast, so callers can pass
// selection entries straight in and test the result alone.
CKVSmartConnector* AsSmartConnector(CKVPlaceObject* object) {
  if (object == nullptr || !object->IsKindOf(kKindSmartConnector)) return nullptr;
  return dynamic_cast<CKVSmartConnector*>(object);
}

// The bit is a mask such as kSmartFlowAround, not a bit number.
bool OptionOf(CKVSmartConnector& connector, uint8_t bit) { return (connector.GetRouteState().options & bit) != 0; }

// The selected smart connectors' common value of an option: empty without any, 0 or 1 when they
// agree, 2 when they differ.
std::optional<int> CommonOption(KVEditingContext& context, uint8_t bit) {
  // Stays empty until the first smart connector is met, which is how "no connector" is told apart
  // from "all off".
  std::optional<int> common;
  for (const KVSelectionEntry& entry : context.GetSelectionList()) {
    CKVSmartConnector* connector = AsSmartConnector(entry.object);
    if (connector == nullptr) continue;
    const int value = OptionOf(*connector, bit) ? 1 : 0;
    if (!common) {
      common = value;
    } else if (*common != value) {
      // One disagreement settles the answer: values 1, 1, 0 return 2 at the third connector, and
      // later entries are not looked at.
      return 2;
    }
  }
  return common;
}

void RunConnect(KVEditingContext& context, uint32_t id) {
  kvcmd::ConnectSelection(context, id == kCommandConnectSmart);
}

// The first selected object is the source of the new connectors, so it must be connectable itself,
// and at least one later object must be too. Other objects in the selection don't disable the
// command, since ConnectSelection passes over them.
void UpdateConnect(KVEditingContext& context, CKVSCmdUI& ui) {
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  bool enabled = selection.size() >= 2 && IsConnectableDrawable(selection.front().object);
  // The test of enabled comes first because begin() + 1 is not valid on an empty selection.
  enabled = enabled && std::any_of(selection.begin() + 1, selection.end(), [](const KVSelectionEntry& entry) {
              return IsConnectableDrawable(entry.object);
            });
  ui.Enable(enabled);
}

// Both modes share one value in the context: picking the other mode replaces the current one, and
// picking the current mode again sets 0, which leaves neither item checked.
void RunConnectionMode(KVEditingContext& context, uint32_t id) {
  const int32_t mode = id == kCommandSmartConnectionMode ? kConnectionModeSmart : kConnectionModeDirect;
  context.SetConnectionMode(context.GetConnectionMode() == mode ? 0 : mode);
}

void UpdateConnectionMode(KVEditingContext& context, CKVSCmdUI& ui) {
  const int32_t mode = ui.GetID() == kCommandSmartConnectionMode ? kConnectionModeSmart : kConnectionModeDirect;
  ui.Enable(true);
  ui.SetCheck(context.GetConnectionMode() == mode ? 1 : 0);
}

void RunSelectConnected(KVEditingContext& context, uint32_t) { context.SelectConnected(); }

void UpdateSelectConnected(KVEditingContext& context, CKVSCmdUI& ui) { ui.Enable(CountSelectedDrawables(context) > 0); }

void RunReverseLink(KVEditingContext& context, uint32_t) { kvcmd::ReverseSelectedLinks(context); }

// The first selected object alone decides the state, while ReverseSelectedLinks goes through the
// whole selection.
void UpdateReverseLink(KVEditingContext& context, CKVSCmdUI& ui) {
  CKVPlaceObject* first = FirstSelectedObject(context);
  ui.Enable(first != nullptr && (first->IsOneDimensional() || first->IsKindOf(kKindConnector)));
}

void RunAutoRouting(KVEditingContext& context, uint32_t) { kvcmd::ToggleAutoRouting(context); }

// The check mark means that automatic routing is off. A smart connector in first place decides
// alone; otherwise the smart connectors further on are compared.
void UpdateAutoRouting(KVEditingContext& context, CKVSCmdUI& ui) {
  if (CKVSmartConnector* first = AsSmartConnector(FirstSelectedObject(context))) {
    ui.Enable(true);
    ui.SetCheck(OptionOf(*first, kSmartAutoRoutingDisabled) ? 1 : 0);
    return;
  }
  const std::optional<int> common = CommonOption(context, kSmartAutoRoutingDisabled);
  ui.Enable(common.has_value());
  // A mixed selection gives 2, which leaves the item enabled but unchecked.
  ui.SetCheck(common.value_or(0) == 1 ? 1 : 0);
}

void RunFlowAround(KVEditingContext& context, uint32_t) { kvcmd::ToggleFlowAround(context); }

// Unlike automatic routing, this option also has a default in the document. The item therefore
// stays enabled without a smart connector, where the command toggles that default.
void UpdateFlowAround(KVEditingContext& context, CKVSCmdUI& ui) {
  if (CKVSmartConnector* first = AsSmartConnector(FirstSelectedObject(context))) {
    ui.Enable(true);
    ui.SetCheck(OptionOf(*first, kSmartFlowAround) ? 1 : 0);
    return;
  }
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  // A single connector that is not a smart one has no such option to show, so the item is turned
  // off instead of falling through to the document's default.
  if (selection.size() == 1 && selection.front().object->IsKindOf(kKindConnector)) {
    ui.Enable(false);
    ui.SetCheck(0);
    return;
  }
  const std::optional<int> common = CommonOption(context, kSmartFlowAround);
  CKVDocument* document = context.GetDocument();
  const bool byDefault = document != nullptr && document->GetFlowAroundObjects();
  ui.Enable(true);
  // With smart connectors selected, their common value counts and a mixed 2 shows as unchecked;
  // the document's default is shown just when there are none.
  ui.SetCheck(common ? (*common == 1 ? 1 : 0) : (byDefault ? 1 : 0));
}

void RunRouteSide(KVEditingContext& context, uint32_t id) {
  if (id >= kCommandRouteEndLeft) {
    kvcmd::SetRouteSideEnd(context, RouteSideOf(id));
  } else {
    kvcmd::SetRouteSideBegin(context, RouteSideOf(id));
  }
}

// The early returns leave the item as it was handed in, neither enabled nor disabled here.
void UpdateRouteSide(KVEditingContext& context, CKVSCmdUI& ui) {
  CKVPlaceObject* first = FirstSelectedObject(context);
  if (first == nullptr || !first->IsOneDimensional()) return;
  CKVGlueInfo* glue = first->GetGlueInfo();
  if (glue == nullptr) return;
  const bool begin = ui.GetID() < kCommandRouteEndLeft;
  CKVByteProp& cell = begin ? glue->connectTypeBegin : glue->connectTypeEnd;
  // A side held by a lock or worked out by a formula is not offered for change, though its current
  // value still gets the check mark below.
  ui.Enable(!cell.IsValueLocked() && !cell.HasFormula());
  ui.SetCheck(cell.GetByte() == RouteSideOf(ui.GetID()) ? 1 : 0);
}

}  // namespace

// A row holds the first and last id it serves, then the handler and the update rule. Where the two
// ids differ, the handler tells the commands apart by the id it is passed.
std::vector<KVViewCommandRow> ConnectorCommandRows() {
  return {
      {kCommandConnectSmart, kCommandConnectDirect, RunConnect, UpdateConnect},
      {kCommandSmartConnectionMode, kCommandDirectConnectionMode, RunConnectionMode, UpdateConnectionMode},
      {kCommandSelectConnected, kCommandSelectConnected, RunSelectConnected, UpdateSelectConnected},
      {kCommandReverseLink, kCommandReverseLink, RunReverseLink, UpdateReverseLink},
      {kCommandDisableAutoRouting, kCommandDisableAutoRouting, RunAutoRouting, UpdateAutoRouting},
      {kCommandFlowAround, kCommandFlowAround, RunFlowAround, UpdateFlowAround},
      {kCommandRouteBeginLeft, kCommandRouteBeginAutomatic, RunRouteSide, UpdateRouteSide},
      {kCommandRouteEndLeft, kCommandRouteEndAutomatic, RunRouteSide, UpdateRouteSide},
  };
}

// Joins the first selected object to each connectable one after it, in a star: A, B, C gives A to
// B and A to C, but nothing between B and C.
void kvcmd::ConnectSelection(KVEditingContext& context, bool smart) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  // These checks stand before BeginUserAction, so that leaving here can't keep an action open.
  if (document == nullptr || context.GetShownPage() == nullptr || selection.size() < 2) return;
  document->BeginUserAction(true);
  CKVPaint* from = AsDrawable(selection.front().object);
  // When the first object is no drawable, from is null and the loop is skipped, but the action is
  // still closed below.
  for (size_t i = 1; i < selection.size() && from != nullptr; ++i) {
    CKVPlaceObject* target = selection[i].object;
    if (!IsConnectableDrawable(target)) continue;
    context.AddConnectorBetween(from, target->AsPaint(), smart, true);
  }
  // The close of the action evaluates the new connectors' glue; a flush that marked the pending
  // cells stale would keep them unevaluated in the saved file until the next change.
  document->EndUserAction(true);
  // Comes after the close of the action, because that is where the new connectors' glue is
  // evaluated.
  context.UpdateDirtyArea();
}

void kvcmd::ReverseSelectedLinks(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (document == nullptr || selection.empty()) return;
  document->BeginUserAction(true);
  for (KVSelectionEntry& entry : selection) {
    CKVPaint* paint = AsDrawable(entry.object);
    // Two-dimensional shapes in the selection are left as they are.
    if (paint == nullptr || !paint->IsOneDimensional()) continue;
    paint->ReverseLink();
    context.DrawObject(paint);
  }
  document->EndUserAction(true);
  context.UpdateDirtyArea();
}

void kvcmd::ToggleAutoRouting(KVEditingContext& context) { ToggleConnectorFlag(context, false); }

void kvcmd::ToggleFlowAround(KVEditingContext& context) { ToggleConnectorFlag(context, true); }

// Shared body of both toggles. It changes the selected smart connectors inside one user action
// and, for flow-around, carries the resulting value over to the document's default.
void kvcmd::ToggleConnectorFlag(KVEditingContext& context, bool flowAround) {
  CKVDocument* document = context.GetDocument();
  if (document == nullptr) return;
  const uint8_t bit = flowAround ? kSmartFlowAround : kSmartAutoRoutingDisabled;
  std::vector<CKVSmartConnector*> connectors;
  for (KVSelectionEntry& entry : context.GetSelectionList()) {
    if (CKVSmartConnector* connector = AsSmartConnector(entry.object)) connectors.push_back(connector);
  }
  // Takes the history at the time of each call, which is after the action has been opened.
  auto setOption = [&](CKVSmartConnector& connector, bool value) {
    if (flowAround) {
      SetFlowAroundObjects(connector, context.RecordingHistory(), value);
    } else {
      SetAutoRoutingDisabled(connector, context.RecordingHistory(), value);
    }
    context.DrawObject(&connector);
  };
  document->BeginUserAction(true);
  // Start value for a selection without smart connectors: the opposite of the document's default.
  // It has an effect for flow-around alone, as automatic routing has no document setting here.
  bool newValue = !document->GetFlowAroundObjects();
  if (connectors.size() == 1) {
    setOption(*connectors.front(), !OptionOf(*connectors.front(), bit));
    // Read back from the connector, so that the document's default follows what the connector
    // holds after the call.
    newValue = OptionOf(*connectors.front(), bit);
  } else if (connectors.size() > 1) {
    // All alike: they all toggle; mixed: they all take the first one's value.
    const std::optional<int> common = CommonOption(context, bit);
    const bool firstValue = OptionOf(*connectors.front(), bit);
    // Values 1, 1 have the common value 1 and become 0, 0. Values 1, 0 give 2, so both take the
    // first one's 1; with 0, 1 both become 0.
    newValue = common == 2 ? firstValue : !firstValue;
    for (CKVSmartConnector* connector : connectors) setOption(*connector, newValue);
  }
  if (flowAround) document->SetFlowAroundObjects(newValue, true);
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, false, true);
  document->EndUserAction(true);
  context.UpdateDirtyArea();
}

void kvcmd::SetRouteSideBegin(KVEditingContext& context, uint8_t side) { SetRouteSide(context, true, side); }

void kvcmd::SetRouteSideEnd(KVEditingContext& context, uint8_t side) { SetRouteSide(context, false, side); }

// Acts on the first selected object alone, and does nothing when that has no glue information.
void kvcmd::SetRouteSide(KVEditingContext& context, bool begin, uint8_t side) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (document == nullptr || selection.empty()) return;
  CKVPlaceObject* object = selection.front().object;
  CKVGlueInfo* glue = object != nullptr ? object->GetGlueInfo() : nullptr;
  if (glue == nullptr) return;
  document->BeginUserAction(true);
  if (begin) {
    // The current connectObjBegin value is handed back unchanged, so that the call brings in a new
    // side and nothing else. The other branch does the same for the end.
    object->SetConnectTypeBegin(glue->connectObjBegin.GetInt(), side, context.RecordingHistory());
  } else {
    object->SetConnectTypeEnd(glue->connectObjEnd.GetInt(), side, context.RecordingHistory());
  }
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) FlushChangeTracker(*tracker, false, true);
  document->EndUserAction(true);
  // Drawn after the flush and the close of the action, when the new side has been worked in.
  context.DrawObject(object);
  context.UpdateDirtyArea();
}
