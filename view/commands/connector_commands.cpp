// Connecting the selection, the connection modes, reversing connectors and the routing options
// and sides of connectors.
#include <algorithm>
#include <optional>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/command.h"
#include "model/cells/objects/command_history.h"
#include "model/cells/objects/kind.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/glue_index.h"
#include "toolkit/command_window.h"
#include "view/commands/selection_rules.h"
#include "view/commands/view_command_table.h"
#include "view/commands/connector_command_ids.h"
#include "view/kalven_view.h"

namespace {

// A view's connection mode is one of these two values, or 0 when neither mode is on.
constexpr int32_t kConnectionModeDirect = 1;
constexpr int32_t kConnectionModeSmart = 2;
// The sides of the route items in menu order: Left, Right, Top, Bottom, Automatic.
constexpr uint8_t kRouteSideOfItem[] = {1, 3, 2, 4, 5};

// The offset of the id within its run of five picks the side: the second item of either run has
// offset 1 and gives 3, Right. The id must belong to one of the two runs, as the table is read
// without a range check.
uint8_t RouteSideOf(uint32_t id) {
  const uint32_t first = id >= kCommandRouteEndLeft ? kCommandRouteEndLeft : kCommandRouteBeginLeft;
  return kRouteSideOfItem[id - first];
}

// Accepts null and answers null for it, so callers can pass the first selected object without
// testing it.
CKVSmartConnector* AsSmartConnector(CKVPlaceObject* object) {
  if (object == nullptr || !object->IsKindOf(kKindSmartConnector)) return nullptr;
  return dynamic_cast<CKVSmartConnector*>(object);
}

bool OptionOf(CKVSmartConnector& connector, uint8_t bit) { return (connector.GetRouteState().options & bit) != 0; }

// The selected smart connectors' common value of an option: empty without any, 0 or 1 when they
// agree, 2 when they differ.
std::optional<int> CommonOption(CKalvenView& view, uint8_t bit) {
  std::optional<int> common;
  for (const KVSelectionEntry& entry : view.GetSelectionList()) {
    CKVSmartConnector* connector = AsSmartConnector(entry.object);
    if (connector == nullptr) continue;
    const int value = OptionOf(*connector, bit) ? 1 : 0;
    // The first smart connector sets the value and each later one is compared with it. With
    // options 1, 1, 0 the third differs and the answer is 2 at once; objects of other kinds have
    // no say.
    if (!common) {
      common = value;
    } else if (*common != value) {
      return 2;
    }
  }
  return common;
}

void RunConnect(CKalvenView& view, uint32_t id) { view.ConnectSelection(id == kCommandConnectSmart); }

void UpdateConnect(CKalvenView& view, CKVSCmdUI& ui) {
  std::vector<KVSelectionEntry>& selection = view.GetSelectionList();
  // The first object is the source of all the connectors, so it must be connectable itself, and at
  // least one of the others too. The size test comes first because front() and begin() + 1 need a
  // selection that isn't empty.
  bool enabled = selection.size() >= 2 && IsConnectableDrawable(selection.front().object);
  enabled = enabled && std::any_of(selection.begin() + 1, selection.end(), [](const KVSelectionEntry& entry) {
              return IsConnectableDrawable(entry.object);
            });
  ui.Enable(enabled);
}

void RunConnectionMode(CKalvenView& view, uint32_t id) {
  const int32_t mode = id == kCommandSmartConnectionMode ? kConnectionModeSmart : kConnectionModeDirect;
  // Choosing the mode already in force turns it off: Smart changes 2 to 0, but 0 or 1 to 2. One
  // stored value keeps the two modes exclusive.
  view.SetConnectionMode(view.GetConnectionMode() == mode ? 0 : mode);
}

void UpdateConnectionMode(CKalvenView& view, CKVSCmdUI& ui) {
  const int32_t mode = ui.GetID() == kCommandSmartConnectionMode ? kConnectionModeSmart : kConnectionModeDirect;
  ui.Enable(true);
  ui.SetCheck(view.GetConnectionMode() == mode ? 1 : 0);
}

void RunSelectConnected(CKalvenView& view, uint32_t) { view.SelectConnected(); }

void UpdateSelectConnected(CKalvenView& view, CKVSCmdUI& ui) { ui.Enable(CountSelectedDrawables(view) > 0); }

void RunReverseLink(CKalvenView& view, uint32_t) { view.ReverseSelectedLinks(); }

void UpdateReverseLink(CKalvenView& view, CKVSCmdUI& ui) {
  CKVPlaceObject* first = FirstSelectedObject(view);
  // The first object alone decides here, while the command goes through the whole selection and
  // reverses the one-dimensional objects in it.
  ui.Enable(first != nullptr && (first->IsOneDimensional() || first->IsKindOf(kKindConnector)));
}

void RunAutoRouting(CKalvenView& view, uint32_t) { view.ToggleAutoRouting(); }

void UpdateAutoRouting(CKalvenView& view, CKVSCmdUI& ui) {
  // When the first selected object is a smart connector, its own option is shown even if the
  // others differ. Otherwise the common value counts, and a mixed selection (2) is shown
  // unchecked.
  if (CKVSmartConnector* first = AsSmartConnector(FirstSelectedObject(view))) {
    ui.Enable(true);
    ui.SetCheck(OptionOf(*first, kSmartAutoRoutingDisabled) ? 1 : 0);
    return;
  }
  const std::optional<int> common = CommonOption(view, kSmartAutoRoutingDisabled);
  ui.Enable(common.has_value());
  ui.SetCheck(common.value_or(0) == 1 ? 1 : 0);
}

void RunFlowAround(CKalvenView& view, uint32_t) { view.ToggleFlowAround(); }

void UpdateFlowAround(CKalvenView& view, CKVSCmdUI& ui) {
  if (CKVSmartConnector* first = AsSmartConnector(FirstSelectedObject(view))) {
    ui.Enable(true);
    ui.SetCheck(OptionOf(*first, kSmartFlowAround) ? 1 : 0);
    return;
  }
  std::vector<KVSelectionEntry>& selection = view.GetSelectionList();
  // Smart connectors were dealt with above, so a connector found here is of another kind and has
  // no such option to toggle.
  if (selection.size() == 1 && selection.front().object->IsKindOf(kKindConnector)) {
    ui.Enable(false);
    ui.SetCheck(0);
    return;
  }
  const std::optional<int> common = CommonOption(view, kSmartFlowAround);
  CKVDocument* document = view.GetDocument();
  const bool byDefault = document != nullptr && document->GetFlowAroundObjects();
  ui.Enable(true);
  // Without smart connectors the check shows the document's setting, and the item stays enabled
  // because the command then toggles that setting alone.
  ui.SetCheck(common ? (*common == 1 ? 1 : 0) : (byDefault ? 1 : 0));
}

void RunRouteSide(CKalvenView& view, uint32_t id) {
  if (id >= kCommandRouteEndLeft) {
    view.SetRouteSideEnd(RouteSideOf(id));
  } else {
    view.SetRouteSideBegin(RouteSideOf(id));
  }
}

void UpdateRouteSide(CKalvenView& view, CKVSCmdUI& ui) {
  CKVPlaceObject* first = FirstSelectedObject(view);
  // Returning here or below calls neither Enable nor SetCheck, which leaves the item in the state
  // the toolkit gives it.
  if (first == nullptr || !first->IsOneDimensional()) return;
  CKVGlueInfo* glue = first->GetGlueInfo();
  if (glue == nullptr) return;
  const bool begin = ui.GetID() < kCommandRouteEndLeft;
  CKVByteProp& cell = begin ? glue->connectTypeBegin : glue->connectTypeEnd;
  // A locked value or a formula disables the item, but the check mark still shows the side the
  // cell holds.
  ui.Enable(!cell.IsValueLocked() && !cell.HasFormula());
  ui.SetCheck(cell.GetByte() == RouteSideOf(ui.GetID()) ? 1 : 0);
}

}  // namespace

// Each row covers the ids from its first to its last, and the handlers tell them apart by the id
// they receive. Paired ids must therefore stay next to each other.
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

void CKalvenView::ConnectSelection(bool smart) {
  if (m_document == nullptr || m_page == nullptr || m_selection.size() < 2) return;
  m_document->BeginUserAction(true);
  CKVPaint* from = AsDrawable(m_selection.front().object);
  // Connectors fan out from the first object: selecting A, B and C joins A to B and A to C, but
  // not B to C. Targets that can't be connected are passed over.
  for (size_t i = 1; i < m_selection.size() && from != nullptr; ++i) {
    CKVPlaceObject* target = m_selection[i].object;
    if (!IsConnectableDrawable(target)) continue;
    AddConnectorBetween(from, target->AsPaint(), smart, true);
  }
  // The close of the action evaluates the new connectors' glue; a flush that marked the pending
  // cells stale would keep them unevaluated in the saved file until the next change.
  m_document->EndUserAction(true);
  UpdateDirtyArea();
}

void CKalvenView::ReverseSelectedLinks() {
  if (m_document == nullptr || m_selection.empty()) return;
  m_document->BeginUserAction(true);
  for (KVSelectionEntry& entry : m_selection) {
    CKVPaint* paint = AsDrawable(entry.object);
    if (paint == nullptr || !paint->IsOneDimensional()) continue;
    paint->ReverseLink();
    DrawObject(paint);
  }
  m_document->EndUserAction(true);
  UpdateDirtyArea();
}

void CKalvenView::ToggleAutoRouting() { ToggleConnectorFlag(false); }

void CKalvenView::ToggleFlowAround() { ToggleConnectorFlag(true); }

void CKalvenView::ToggleConnectorFlag(bool flowAround) {
  if (m_document == nullptr) return;
  const uint8_t bit = flowAround ? kSmartFlowAround : kSmartAutoRoutingDisabled;
  // Gathered before anything changes, because the number of smart connectors decides how the new
  // value is found.
  std::vector<CKVSmartConnector*> connectors;
  for (KVSelectionEntry& entry : m_selection) {
    if (CKVSmartConnector* connector = AsSmartConnector(entry.object)) connectors.push_back(connector);
  }
  // Asks for the history at each call, not when the lambda is made, so it is read only after the
  // user action has been opened.
  auto setOption = [&](CKVSmartConnector& connector, bool value) {
    if (flowAround) {
      SetFlowAroundObjects(connector, RecordingHistory(), value);
    } else {
      SetAutoRoutingDisabled(connector, RecordingHistory(), value);
    }
    DrawObject(&connector);
  };
  m_document->BeginUserAction(true);
  // This value stands when no smart connector is selected: flow around then flips the document's
  // setting, while auto routing has nothing to change.
  bool newValue = !m_document->GetFlowAroundObjects();
  if (connectors.size() == 1) {
    setOption(*connectors.front(), !OptionOf(*connectors.front(), bit));
    // Read back from the connector, so the document's setting below follows what the connector
    // really holds after the call.
    newValue = OptionOf(*connectors.front(), bit);
  } else if (connectors.size() > 1) {
    // All alike: they all toggle; mixed: they all take the first one's value.
    const std::optional<int> common = CommonOption(*this, bit);
    const bool firstValue = OptionOf(*connectors.front(), bit);
    // With options 1 and 0, common is 2 and both connectors become 1, the first one's value. With
    // 1 and 1 both become 0.
    newValue = common == 2 ? firstValue : !firstValue;
    for (CKVSmartConnector* connector : connectors) setOption(*connector, newValue);
  }
  // Flow around is also a setting of the document, which takes the value just given to the
  // connectors; auto routing is kept on the connectors only.
  if (flowAround) m_document->SetFlowAroundObjects(newValue, true);
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, false, true);
  m_document->EndUserAction(true);
  UpdateDirtyArea();
}

void CKalvenView::SetRouteSideBegin(uint8_t side) { SetRouteSide(true, side); }

void CKalvenView::SetRouteSideEnd(uint8_t side) { SetRouteSide(false, side); }

// Changes the first selected object only, and does nothing if it has no glue information. The menu
// passes sides from 1 to 5.
void CKalvenView::SetRouteSide(bool begin, uint8_t side) {
  if (m_document == nullptr || m_selection.empty()) return;
  CKVPlaceObject* object = m_selection.front().object;
  CKVGlueInfo* glue = object != nullptr ? object->GetGlueInfo() : nullptr;
  if (glue == nullptr) return;
  m_document->BeginUserAction(true);
  if (begin) {
    // The value already in connectObjBegin is handed back with the new side, so the call changes
    // the side and not what the end is connected to.
    object->SetConnectTypeBegin(glue->connectObjBegin.GetInt(), side, RecordingHistory());
  } else {
    object->SetConnectTypeEnd(glue->connectObjEnd.GetInt(), side, RecordingHistory());
  }
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) FlushChangeTracker(*tracker, false, true);
  m_document->EndUserAction(true);
  DrawObject(object);
  UpdateDirtyArea();
}
