// The view's snapping: the document's snap options, sensitivity and grid, the view's zoom, the
// shown page's guides and the points of the page's other objects make the settings of one snap.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/document/view.h"

class CKVDocument;
class CKVGuide;
class CKVPage;
class CKVTool;
struct KVSnapSettings;

// What one snap in the view goes by. Selected objects and guides move with the pointer, so they
// are no targets.
struct KVViewSnapContext {
  CKVDocument* document = nullptr;  // not owned
  CKVPage* page = nullptr;          // not owned
  const CKVTool* tool = nullptr;    // the view's transform; not owned
  int32_t toolId = 0;
  int32_t trackingMode = 0;
  const std::vector<KVSelectionEntry>* selection = nullptr;  // not owned
  std::vector<CKVGuide*> selectedGuides;                      // not owned
};

// The grid step in model units at the zoom, across (or, with `horizontal` false, down); 0
// without a document.
double GridStepOf(CKVDocument* document, double zoom, bool horizontal);

// The points of the page's other objects that a snap at the point may take, as the snap options,
// the tool and the mode ask.
void CollectObjectSnapPoints(const KVViewSnapContext& context, KV_DPOINT at, KVSnapSettings& settings);

// Snaps the point in place; answers kSnapNothing, kSnapLine or kSnapPointKind. A zoom box never
// snaps.
int32_t SnapPointInView(const KVViewSnapContext& context, KV_DPOINT& point);
