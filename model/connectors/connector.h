// Making direct connectors. The class itself (CKVConnector) is declared with the other drawables
// in model/drawables/paint/paint.h; its glue, path and set-up are in model/connectors/connector.cpp.
#pragma once

#include <cstdint>

class CKVConnector;
struct KV_DPOINT;
class CKVMasterGroup;
struct KVGlueRequest;

// What the view hands over for the end of a connector being drawn: glue kind, index and target.
using KVGlueTarget = KVGlueRequest;

// Appends a new connector with the id to the container (which owns it) and initialises it.
CKVConnector* CreateConnector(CKVMasterGroup* container, int32_t objectId);
// Glues the begin of a connector just drawn to the target by its glue kind (point, side or whole
// shape); other kinds and a missing target glue nothing.
void GlueDrawnBegin(CKVConnector& connector, const KVGlueTarget& target);
// Whether a handle at `handle` lies under the point: within the tolerance pair plus 1e-8 along
// each axis (world coordinates).
bool ConnectorHandleUnder(const KV_DPOINT& handle, const KV_DPOINT& tolerance, const KV_DPOINT& point);
