// The connection mode: every object a gesture or a command newly puts on the page is joined by a
// connector to the object that was selected before it, so a chart can be drawn shape after shape.
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "view/tools/tool_host.h"
#include "view/tools/glue/view_auto_connect.h"
#include "view/tools/view_drawing.h"

CKVConnector* AddConnectorBetween(KVToolHost& host, CKVPaint* from, CKVPaint* to, bool smart, bool recordUndo) {
  CKVDocument* document = host.GetDocument();
  // The connector joins the two where the view draws: on the page, or in the shown group.
  CKVMasterGroup* container = host.GetShownContainer();
  if (document == nullptr || container == nullptr || from == nullptr || to == nullptr) return nullptr;
  const int32_t id = container->NewObjectId();
  if (id == 0) return nullptr;
  CKVConnector* connector = smart ? static_cast<CKVConnector*>(CreateSmartConnector(container, id))
                                  : CreateConnector(container, id);
  if (connector == nullptr) return nullptr;
  connector->GlueEndsToShapes(from, to);
  // Inside the caller's user action the glue is evaluated now but the action's scope stays open,
  // so what follows in the action (more connectors, their routes) is still noted.
  if (CKVChangeTracker* tracker = document->GetChangeTracker()) {
    if (tracker->IsScopeOpen()) {
      FlushChangeTracker(*tracker, false, false);
    } else {
      tracker->CommitFlush();
    }
  }
  document->OnObjectChanged(connector);
  if (recordUndo) RecordDrawnPaint(host.RecordingHistory(), *connector, *container);
  host.DrawObject(connector);
  return connector;
}

CKVConnector* AutoConnectObjects(KVToolHost& host, CKVPlaceObject* from, CKVPlaceObject* to, int32_t mode,
                                 bool recordUndo) {
  if (host.GetDocument() == nullptr || from == nullptr || to == nullptr || mode == kConnectionModeOff || from == to) {
    return nullptr;
  }
  // A line between two lines, or one leaving a routed connector, would join nothing a reader sees.
  if (from->AsConnector() != nullptr && to->AsConnector() != nullptr) return nullptr;
  if (from->AsSmartConnector() != nullptr) return nullptr;
  return AddConnectorBetween(host, from->AsPaint(), to->AsPaint(), mode == kConnectionModeSmart, recordUndo);
}
