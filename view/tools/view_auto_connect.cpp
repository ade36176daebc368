// The connection mode: every object a gesture or a command newly puts on the page is joined by a
// connector to the object that was selected before it, so a chart can be drawn shape after shape.
#include <memory>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/command.h"
#include "model/cells/objects/command_history.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "view/kalven_view.h"

namespace {

constexpr int32_t kAutoConnectSmart = 2;

}  // namespace

CKVConnector* CKalvenView::AddConnectorBetween(CKVPaint* from, CKVPaint* to, bool smart, bool recordUndo) {
  if (m_document == nullptr || m_page == nullptr || from == nullptr || to == nullptr) return nullptr;
  const int32_t id = m_page->NewObjectId();
  if (id == 0) return nullptr;
  CKVConnector* connector = smart ? static_cast<CKVConnector*>(CreateSmartConnector(m_page, id))
                                  : CreateConnector(m_page, id);
  if (connector == nullptr) return nullptr;
  connector->GlueEndsToShapes(from, to);
  // Inside the caller's user action the glue is evaluated now but the action's scope stays open,
  // so what follows in the action (more connectors, their routes) is still noted.
  if (CKVChangeTracker* tracker = m_document->GetChangeTracker()) {
    if (tracker->IsScopeOpen()) {
      FlushChangeTracker(*tracker, false, false);
    } else {
      tracker->CommitFlush();
    }
  }
  m_document->OnObjectChanged(connector);
  CKVCommandHistory* history = recordUndo ? RecordingHistory() : nullptr;
  if (history != nullptr) {
    history->AddCommand(std::make_unique<CKVCommand>(kCmdPaintAdded, connector,
                                                     KVCommandPayload{static_cast<CKVObject*>(m_page)}));
  }
  DrawObject(connector);
  return connector;
}

CKVConnector* CKalvenView::AutoConnect(CKVPlaceObject* from, CKVPlaceObject* to, bool recordUndo) {
  if (m_document == nullptr || from == nullptr || to == nullptr || m_connectionMode == 0 || from == to) {
    return nullptr;
  }
  // A line between two lines, or one leaving a routed connector, would join nothing a reader sees.
  if (from->AsConnector() != nullptr && to->AsConnector() != nullptr) return nullptr;
  if (from->AsSmartConnector() != nullptr) return nullptr;
  return AddConnectorBetween(from->AsPaint(), to->AsPaint(), m_connectionMode == kAutoConnectSmart, recordUndo);
}
