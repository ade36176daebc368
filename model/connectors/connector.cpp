/*
 * Creates direct connectors, gives them the formulas by which width, angle and pin follow the two
 * ends, and glues the ends to shapes. CreateConnector sets up the cells through Initialize;
 * WriteGlueFormulas then places a drawn line and glues its begin, while GlueEndsToShapes ties both
 * ends to whole shapes.
 */
#include "model/connectors/connector.h"

#include <cmath>
#include <memory>
#include <string>

#include "model/drawables/paint/paint_container.h"
#include "model/cells/objects/document_services.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"
#include "model/base/number_text.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/property_ids.h"

namespace {

const std::u16string kWholeShapeEndX = u"ConnectEndX(ConnectObjBegin,ConnectObjEnd,ConnectTypeEnd)";
const std::u16string kWholeShapeEndY = u"ConnectEndY(ConnectObjBegin,ConnectObjEnd,ConnectTypeEnd)";

}  // namespace

CKVConnector* CreateConnector(CKVPaintObjContainer* container, int32_t objectId) {
  if (container == nullptr) return nullptr;
  auto owned = std::make_unique<CKVConnector>(container->GetOwnerInterface());
  owned->SetId(objectId);
  CKVConnector* connector = owned.get();
  // The container takes ownership, so the plain pointer is fetched before the move. Initialize
  // runs once the container holds the connector.
  container->AppendPaint(std::move(owned));
  connector->Initialize();
  return connector;
}

void CKVConnector::Initialize() {
  CKVArrowDrawPaint::Initialize();
  EnsureGlueInfo(nullptr, nullptr);
  EnsureEndPoints();
  SetOneDimensional(nullptr);
  // Width, angle and pin follow the ends.
  ResetCellFormula(&GetWidthCell(), kPropWidth, false, nullptr);
  const std::u16string angle = u"FlipX*_PI()+_ATAN2(EndY-BeginY;EndX-BeginX)";
  SetFormula(nullptr, &GetAngleCell(), kPropAngle, &angle, true);
  ResetCellFormula(&GetPinXCell(), kPropGPinX, false, nullptr);
  ResetCellFormula(&GetPinYCell(), kPropGPinY, false, nullptr);
  RemoveFormulaRecorded(nullptr, &GetLocPinXCell(), kPropLocPinX);
  RemoveFormulaRecorded(nullptr, &GetLocPinYCell(), kPropLocPinY);
  // A line one unit thick whose pin row is its middle, so the begin lies at local (0, 0.5).
  GetHeightCell().SetDouble(1.0);
  GetLocPinYCell().SetDouble(0.5);
}

// Writes plain values for a straight line and then glues the begin alone. From (0, 0) to (3, 4)
// the width is 5, the local pin x 2.5 and the pin (1.5, 2).
void CKVConnector::WriteGlueFormulas(KV_DPOINT begin, KV_DPOINT end, const KVGlueRequest& target) {
  CKVEndPoints& ends = EnsureEndPoints();
  ends.beginX.SetDouble(begin.x);
  ends.beginY.SetDouble(begin.y);
  ends.endX.SetDouble(end.x);
  ends.endY.SetDouble(end.y);
  const double length = std::hypot(end.x - begin.x, end.y - begin.y);
  GetWidthCell().SetDouble(length);
  GetHeightCell().SetDouble(0.0);
  GetAngleCell().SetDouble(std::atan2(end.y - begin.y, end.x - begin.x));
  // The begin sits at local (0, 0) and the end at (Width, 0), with the pin between them.
  GetLocPinXCell().SetDouble(length * 0.5);
  GetLocPinYCell().SetDouble(0.0);
  GetPinXCell().SetDouble((end.x + begin.x) * 0.5);
  GetPinYCell().SetDouble((end.y + begin.y) * 0.5);
  UpdateLocalFrame();
  GlueDrawnBegin(*this, target);
}

void GlueDrawnBegin(CKVConnector& connector, const KVGlueTarget& target) {
  if (target.target == nullptr) return;
  if (target.kind == kGlueConnectionPoint || target.kind == kGlueSide || target.kind == kGlueWholeShape) {
    KVGlueRequest request = target;
    // Side and whole-shape glue keep only the low byte of the index, so 0x102 becomes 2; a
    // connection point keeps its full index.
    if (request.kind != kGlueConnectionPoint) request.index &= 0xFF;
    connector.GlueBegin(target.target, request, true);
  }
}

// Either shape may be null, which leaves that end as it is. The end's formulas read ConnectObjEnd
// and ConnectTypeEnd, so both cells are filled before the end coordinates are queued.
void CKVConnector::GlueEndsToShapes(CKVPaint* beginShape, CKVPaint* endShape) {
  if (beginShape != nullptr) GlueBegin(beginShape, {kGlueWholeShape, kConnectAutomatic, beginShape}, true);
  if (endShape == nullptr) return;
  CKVEndPoints& ends = EnsureEndPoints();
  CKVGlueInfo* glue = GetGlueInfo();
  if (glue == nullptr) return;
  const int32_t m = endShape->GetId();
  if (CKVDocumentServices* document = GetDocument()) GlueIndexOf(*document).SetEndLink(GetId(), m);
  SetFormula(nullptr, &ends.endX, kPropEndX, &kWholeShapeEndX, true);
  SetFormula(nullptr, &ends.endY, kPropEndY, &kWholeShapeEndY, true);
  glue->connectObjEnd.SetInt(m);
  glue->connectTypeEnd.SetByte(kConnectAutomatic);
  const std::u16string link = GlueLinkFormulaText(m);
  SetFormula(nullptr, &glue->connectObjEnd, kPropConnectObjEnd, &link, true);
  // Queued like the begin, so the end reaches its shape at the next commit rather than the
  // shape's next move.
  QueueRecalc(&ends.endX);
  QueueRecalc(&ends.endY);
}

// Appends the end first and the begin second, so the path runs backwards; without end points
// nothing is added.
void CKVConnector::BuildPath(std::vector<KV_DPOINT>& points) {
  const CKVEndPoints* ends = GetEndPoints();
  if (ends == nullptr) return;
  points.push_back({ends->endX.GetDouble(), ends->endY.GetDouble()});
  points.push_back({ends->beginX.GetDouble(), ends->beginY.GetDouble()});
}
