// Glue to guides: after a move or a resize, an object whose handle points (or line ends) came
// within the snap sensitivity of a guide gets position formulas that read the guide, so that
// moving the guide later takes the object along. The formulas join the open user action.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/base/draw/tool.h"
#include "model/placed/guide.h"
#include "view/tools/tool_host.h"
#include "view/tools/glue/view_guide_glue.h"

namespace {

// The document's option bit that lets moved objects glue to guides.
constexpr int32_t kGlueToGuidesOption = 0x100000;

std::u16string Utf16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

struct GuideGlueBest {
  double distance = std::numeric_limits<double>::max();
  std::u16string formula;
};

}  // namespace

void GlueObjectToGuides(KVToolHost& host, CKVPlaceObject* object) {
  CKVDocument* document = host.GetDocument();
  CKVPage* page = host.GetShownPage();
  if (object == nullptr || document == nullptr || page == nullptr ||
      (document->GetOptionFlags() & kGlueToGuidesOption) == 0) {
    return;
  }
  const double sensitivity = document->GetSnapSensitivity();
  const double tolX = sensitivity * host.GetTool().m_modelPerPixelX;
  const double tolY = sensitivity * host.GetTool().m_modelPerPixelY;
  const bool oneD = object->IsOneDimensional() && object->GetEndPoints() != nullptr;
  // A line glues only when it lies directly on the page.
  if (oneD && host.TopContainerOf(object) != static_cast<CKVMasterGroup*>(page)) return;
  GuideGlueBest x, y, beginX, beginY, endX, endY;
  for (const auto& service : page->ServiceObjects()) {
    if (!service->IsKindOf(kKindGuide)) continue;
    CKVGuide& guide = static_cast<CKVGuide&>(*service);
    // A guide that cannot be seen or is locked holds nothing.
    if (!guide.IsSelectable()) continue;
    // Only a guide at exactly 0 is level; every other one holds by its x.
    const bool horizontal = guide.GetAngleCell().GetDouble() == 0.0;
    const double at = horizontal ? guide.GetPinYCell().GetDouble() : guide.GetPinXCell().GetDouble();
    const double tolerance = horizontal ? tolY : tolX;
    const int32_t id = guide.GetId();
    auto coordinate = [horizontal](KV_DPOINT p) { return horizontal ? p.y : p.x; };
    auto consider = [&](GuideGlueBest& best, double value, const std::u16string& formula) {
      const double distance = std::fabs(value - at);
      if (distance <= tolerance && distance < best.distance) best = {distance, formula};
    };
    const std::u16string pin = Utf16("ServiceID" + std::to_string(id) + (horizontal ? ".GPinY" : ".GPinX"));
    if (oneD) {
      consider(horizontal ? beginY : beginX, coordinate(object->GetWorldBegin()), pin);
      consider(horizontal ? endY : endX, coordinate(object->GetWorldEnd()), pin);
      continue;
    }
    for (int32_t handle = 0; handle < 8; ++handle) {
      const KV_DPOINT p = object->LocalToWorldPoint(object->GetHandlePoint(handle));
      consider(horizontal ? y : x, coordinate(p),
               Utf16("GLUETOSERVICE(" + std::to_string(id) + "; " + std::to_string(handle) + ")"));
    }
  }
  CKVCommandHistory* history = host.RecordingHistory();
  const bool anyX = !x.formula.empty() || !beginX.formula.empty() || !endX.formula.empty();
  const bool anyY = !y.formula.empty() || !beginY.formula.empty() || !endY.formula.empty();
  if (!anyX && !anyY) return;
  host.DrawObject(object);
  // An end glued to a shape keeps its shape glue.
  const bool beginFree = oneD && object->GetBeginGlueKind() == 0;
  const bool endFree = oneD && object->GetEndGlueKind() == 0;
  if (!x.formula.empty()) object->SetGPinXFormula(history, x.formula);
  if (beginFree && !beginX.formula.empty()) object->SetBeginXFormula(history, beginX.formula);
  if (endFree && !endX.formula.empty()) object->SetEndXFormula(history, endX.formula);
  if (!y.formula.empty()) object->SetGPinYFormula(history, y.formula);
  if (beginFree && !beginY.formula.empty()) object->SetBeginYFormula(history, beginY.formula);
  if (endFree && !endY.formula.empty()) object->SetEndYFormula(history, endY.formula);
}

void GlueSelectionToGuides(KVToolHost& host) {
  std::vector<CKVPlaceObject*> objects;
  for (const KVSelectionEntry& entry : host.GetSelectionList()) objects.push_back(entry.object);
  for (CKVPlaceObject* object : objects) GlueObjectToGuides(host, object);
}
