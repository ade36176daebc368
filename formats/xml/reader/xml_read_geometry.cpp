// Geometry sections and rows of shapes from their elements, and the route points of smart
// connectors, which use the same `Start` and `LineTo` elements and are given to the connectors
// once the whole document is read.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/reader/xml_tags.h"
#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_value_slot.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/connectors/routing/route_data.h"
#include "model/connectors/smart_connector.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "storage/bin_arch.h"

namespace {

// The documents before this version left their connectors' ends to be glued on opening.
constexpr int32_t kXmlRouteGlueVersion = 200;

// A row's IX: an integer after leading white space, 0 when absent.
int32_t XmlRowIndex(CKVXmlSlotTable& slots) {
  // Rows count from 1, so the 0 returned for an absent, negative or too large index matches no row
  // and makes AddGeomSegment append.
  const KVXmlValueSlot* index = slots.GetSlot(CKVXmlSlotTable::kIndexSlot);
  if (index == nullptr || !index->value) return 0;
  long value = std::strtol(index->value->c_str(), nullptr, 10);
  if (value < 0 || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

double XmlPlainDouble(CKVXmlSlotTable& slots, int32_t id) {
  const KVXmlValueSlot* element = slots.GetSlot(id);
  // A missing coordinate becomes 0, so a route point that gives only X lies at y 0.
  if (element == nullptr || !element->isSet || !element->value) return 0.0;
  return std::strtod(element->value->c_str(), nullptr);
}

}  // namespace

void CKVXmlArch::BeginGeometry(int32_t index) {
  KVXmlCursor& cursor = m_read->cursor;
  // Cleared first, so that for an object that is not a shape the flag and row elements that follow
  // find no section and do nothing.
  cursor.geometry = nullptr;
  CKVShape* shape = cursor.object != nullptr ? cursor.object->AsShape() : nullptr;
  if (shape == nullptr) return;
  // In a shape with two sections, index 2 reopens the second so that its rows can be overwritten,
  // while 0 or 5 appends a third.
  if (index >= 1 && index <= shape->GetGeometryCount()) {
    cursor.geometry = shape->GetGeometry(index - 1);
    return;
  }
  shape->InsertGeometry(shape->NewGeometry(0.0, 0.0), nullptr, -1);
  cursor.geometry = shape->GetGeometry(shape->GetGeometryCount() - 1);
}

void CKVXmlArch::ReadGeometryVisible(CKVXmlSlotTable& slots) {
  CKVGeometry* section = m_read->cursor.geometry;
  if (section == nullptr) return;
  ReadByteCell(section->GetVisibleCell(), slots.GetSlot(kXmlVisible), kPropGeometryVisible);
}

void CKVXmlArch::ReadGeometryFilled(CKVXmlSlotTable& slots) {
  CKVGeometry* section = m_read->cursor.geometry;
  if (section == nullptr) return;
  ReadByteCell(section->GetFilledCell(), slots.GetSlot(kXmlFilled), kPropGeometryFilled);
}

void CKVXmlArch::AddStartRow(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  // Connectors are handled before the section is looked at, because a route point needs no
  // geometry section.
  if (object != nullptr && object->AsSmartConnector() != nullptr) {
    AddRoutePoint(slots);
    return;
  }
  // A section always opens with its start row: the element fills it and never adds one.
  CKVGeometry* section = m_read->cursor.geometry;
  if (section == nullptr || section->RowCount() == 0) return;
  // The element's own row index is not consulted: the start row is row 0 whatever the file says.
  CKVSegment* row = section->GetRow(0);
  ReadDoubleCell(row->GetXCell(), slots.GetSlot(kXmlX), kPropGeometryX);
  ReadDoubleCell(row->GetYCell(), slots.GetSlot(kXmlY), kPropGeometryY);
}

void CKVXmlArch::AddLineToRow(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  if (object != nullptr && object->AsSmartConnector() != nullptr) {
    AddRoutePoint(slots);
    return;
  }
  CKVSegment* row = AddGeomSegment(slots, kRowLineTo);
  if (row == nullptr) return;
  ReadDoubleCell(row->GetXCell(), slots.GetSlot(kXmlX), kPropGeometryX);
  ReadDoubleCell(row->GetYCell(), slots.GetSlot(kXmlY), kPropGeometryY);
}

namespace {

// Shared by the arc, ellipse and spline rows; only the ellipse asks for C and D.
void ReadXmlRowCells(CKVXmlArch& archive, CKVSegment& row, CKVXmlSlotTable& slots, bool withCD) {
  archive.ReadDoubleCell(row.GetXCell(), slots.GetSlot(kXmlX), kPropGeometryX);
  archive.ReadDoubleCell(row.GetYCell(), slots.GetSlot(kXmlY), kPropGeometryY);
  archive.ReadDoubleCell(row.GetACell(), slots.GetSlot(kXmlA), kPropGeometryA);
  archive.ReadDoubleCell(row.GetBCell(), slots.GetSlot(kXmlB), kPropGeometryB);
  if (!withCD) return;
  archive.ReadDoubleCell(row.GetCCell(), slots.GetSlot(kXmlC), kPropGeometryC);
  archive.ReadDoubleCell(row.GetDCell(), slots.GetSlot(kXmlD), kPropGeometryD);
}

}  // namespace

void CKVXmlArch::AddArcToRow(CKVXmlSlotTable& slots) {
  if (CKVSegment* row = AddGeomSegment(slots, kRowArcTo)) ReadXmlRowCells(*this, *row, slots, false);
}

void CKVXmlArch::AddEllipseToRow(CKVXmlSlotTable& slots) {
  if (CKVSegment* row = AddGeomSegment(slots, kRowEllipseTo)) ReadXmlRowCells(*this, *row, slots, true);
}

void CKVXmlArch::AddSplineStartRow(CKVXmlSlotTable& slots) {
  if (CKVSegment* row = AddGeomSegment(slots, kRowSplineStart)) ReadXmlRowCells(*this, *row, slots, false);
}

void CKVXmlArch::AddSplineKnotRow(CKVXmlSlotTable& slots) {
  if (CKVSegment* row = AddGeomSegment(slots, kRowSplineKnot)) ReadXmlRowCells(*this, *row, slots, false);
}

// Finds or makes the row that the caller then fills from the same slots. The section owns the row,
// so the pointer is only borrowed; null means there is no section or the object is not a shape.
CKVSegment* CKVXmlArch::AddGeomSegment(CKVXmlSlotTable& slots, int32_t kind) {
  CKVGeometry* section = m_read->cursor.geometry;
  if (section == nullptr) return nullptr;
  CKVPaint* object = m_read->cursor.object;
  CKVShape* shape = object != nullptr ? object->AsShape() : nullptr;
  if (shape == nullptr) {
    AddWarning("\"CKVXmlArch::AddGeomSegment\" : Can not add segments to non shape object");
    return nullptr;
  }
  int32_t index = XmlRowIndex(slots);
  // In a section of three rows, index 3 reopens the third, while index 9 is appended as the
  // fourth: a new row's place follows its arrival, not its number.
  if (index >= 1 && index <= section->RowCount()) {
    CKVSegment* present = section->GetRow(index - 1);
    // A row of the right kind is kept as an object, so formulas already queued for its cells stay
    // valid.
    if (present->GetKind() == kind) return present;
    // The new row is made before the old one is touched, so if this throws the section is
    // unchanged.
    std::unique_ptr<CKVSegment> replacement = CreateGeomSegment(kind);
    // Formulas queued for the old row's cells would be set on freed cells after the parse.
    std::vector<const CKVProperty*> oldCells;
    present->VisitCells([&oldCells](CKVProperty& cell, KVPropertyId) { oldCells.push_back(&cell); });
    std::erase_if(m_read->pendingFormulas, [&oldCells](const KVXmlPendingFormula& pending) {
      return std::find(oldCells.begin(), oldCells.end(), pending.cell) != oldCells.end();
    });
    // The old cells have to be unregistered while their row still exists, before ReplaceRow puts
    // the new one in its place.
    present->UnregisterCells(shape, nullptr);
    return section->ReplaceRow(index - 1, std::move(replacement));
  }
  std::unique_ptr<CKVSegment> row = CreateGeomSegment(kind);
  // The pointer is taken before the move, which hands the row over to the section and empties the
  // local owner.
  CKVSegment* added = row.get();
  section->InsertRow(shape, std::move(row), CKVGeometry::kAppend, true);
  return added;
}

std::unique_ptr<CKVSegment> CKVXmlArch::CreateGeomSegment(int32_t kind) {
  std::unique_ptr<CKVSegment> row;
  // Running out of memory ends in the same archive exception as a kind that yields no row, so
  // callers never receive null.
  try {
    row = CKVGeometry::CreateRowOfKind(kind);
  } catch (const std::bad_alloc&) {
    row.reset();
  }
  if (!row) throw KVArchiveException(kArchiveErrorBadRowKind);
  return row;
}

void CKVXmlArch::AddRoutePoint(CKVXmlSlotTable& slots) {
  CKVPaint* object = m_read->cursor.object;
  CKVSmartConnector* connector = object != nullptr ? object->AsSmartConnector() : nullptr;
  if (connector == nullptr) return;
  AddPendingRoute(XmlPlainDouble(slots, kXmlX), XmlPlainDouble(slots, kXmlY), connector);
}

void CKVXmlArch::AddPendingRoute(double x, double y, CKVSmartConnector* connector) {
  if (connector == nullptr) return;
  std::vector<KVXmlReadState::PendingRoute>& routes = m_read->pendingRoutes;
  // Each connector has one entry, and its points gather there in the order of the elements.
  for (KVXmlReadState::PendingRoute& route : routes) {
    if (route.connector == connector) {
      route.points.emplace_back(x, y);
      return;
    }
  }
  routes.push_back({connector, {{x, y}}});
}

namespace {

// A route assembled from a connector's control rows: the ones that fix an x (XBehaviour 1)
// and the ones that fix a y (YBehaviour 1), consumed from the last one back, corner after
// corner from the begin point. Empty when the rows lead nowhere.
std::vector<KV_DPOINT> XmlRouteFromControls(CKVSmartConnector& connector, KV_DPOINT begin, KV_DPOINT end) {
  std::vector<KV_DPOINT> fixX;
  std::vector<KV_DPOINT> fixY;
  bool lastFixedX = false;
  for (int32_t i = 0; i < connector.GetControlCount(); ++i) {
    CKVControlRow* row = connector.GetControl(i);
    if (row == nullptr) continue;
    KV_DPOINT point{row->x.GetDouble(), row->y.GetDouble()};
    // Control points are kept in the connector's own frame and must be converted before they can
    // be compared with the begin and end points.
    connector.LocalToWorld(point);
    const bool xBehaviour = row->xBehaviour.GetByte() == 1;
    const bool yBehaviour = row->yBehaviour.GetByte() == 1;
    // Rows that fix both coordinates or neither say nothing about the direction of a leg and are
    // passed over.
    if (xBehaviour && !yBehaviour) {
      fixX.push_back(point);
      lastFixedX = true;
    } else if (yBehaviour && !xBehaviour) {
      fixY.push_back(point);
      lastFixedX = false;
    }
  }
  size_t xLeft = fixX.size();
  size_t yLeft = fixY.size();
  KV_DPOINT corner = begin;
  std::vector<KV_DPOINT> out{corner};
  double tolerance = 1e-7;
  // Every round uses up a row or widens the tolerance; a file whose points never meet (not a
  // number, say) ends here instead of looping.
  for (int32_t round = 0; round < 4096; ++round) {
    if (xLeft == 0 && yLeft == 0) {
      // The corners were collected from the begin point, so they are appended in reverse after the
      // end. With begin (0,0), end (10,10) and one x-fixing row at (5,0), the walk steps to (10,0)
      // and the route is (10,10), (10,0), (0,0).
      std::vector<KV_DPOINT> route{end};
      route.insert(route.end(), out.rbegin(), out.rend());
      return route;
    }
    if (yLeft > 0 && std::fabs(corner.x - fixY[yLeft - 1].x) <= tolerance) {
      // A y-fixing row at the current x allows a move in y, up to the next x-fixing row or, when
      // none is left, to the end point.
      corner.y = xLeft > 0 ? fixX[xLeft - 1].y : end.y;
      --yLeft;
      out.push_back(corner);
    } else if (xLeft > 0 && std::fabs(corner.y - fixX[xLeft - 1].y) <= tolerance) {
      corner.x = yLeft > 0 ? fixY[yLeft - 1].x : end.x;
      --xLeft;
      out.push_back(corner);
    } else if (corner.x != begin.x || corner.y != begin.y) {
      // The corner has left the begin point but no row lies close enough, so the tolerance grows
      // tenfold. It is not narrowed again for later corners.
      tolerance *= 10.0;
    } else {
      // No row passes through the begin point, so a first step is taken without using one up. The
      // longer list decides its direction, and on a tie the kind of the last row does.
      if (xLeft > yLeft || (xLeft == yLeft && lastFixedX)) {
        corner.y = xLeft > 0 ? fixX[xLeft - 1].y : end.y;
      } else {
        corner.x = yLeft > 0 ? fixY[yLeft - 1].x : end.x;
      }
      out.push_back(corner);
    }
  }
  return {};
}

}  // namespace

void CKVXmlArch::DeriveRouteFromGeometry(CKVSmartConnector& connector) {
  for (const KVXmlReadState::PendingRoute& route : m_read->pendingRoutes) {
    // Route points that the file gave for this connector take precedence over derived ones.
    if (route.connector == &connector && !route.points.empty()) return;
  }
  CKVEndPoints* ends = connector.GetEndPoints();
  if (ends == nullptr) return;
  double bx = ends->beginX.GetDouble();
  double by = ends->beginY.GetDouble();
  double ex = ends->endX.GetDouble();
  double ey = ends->endY.GetDouble();
  if (connector.GetControlCount() > 0) {
    std::vector<KV_DPOINT> route = XmlRouteFromControls(connector, {bx, by}, {ex, ey});
    if (!route.empty()) {
      for (const KV_DPOINT& point : route) AddPendingRoute(point.x, point.y, &connector);
      // The controls only carried the route of files from before routes were written.
      while (connector.GetControlCount() > 0) {
        // Rows are deleted from the last one back, and only once a route was found. A refused
        // deletion ends the loop, which would otherwise never finish.
        if (!connector.DeleteControlRow(nullptr, connector.GetControlCount() - 1)) break;
      }
      return;
    }
  }
  // With begin (0,0) and end (10,4) the middle is 5 and the points are (10,4), (5,4), (5,0),
  // (0,0).
  double mx = (bx + ex) * 0.5;
  // An elbow through the middle, from the end back to the begin as routes are kept.
  AddPendingRoute(ex, ey, &connector);
  AddPendingRoute(mx, ey, &connector);
  AddPendingRoute(mx, by, &connector);
  AddPendingRoute(bx, by, &connector);
}

void CKVXmlArch::EndShape() {
  CKVPaint* object = m_read->cursor.object;
  CKVSmartConnector* connector = object != nullptr ? object->AsSmartConnector() : nullptr;
  // A connector that already holds a route keeps it; deriving is only for those with none.
  if (connector != nullptr && connector->GetRouteState().route.empty()) DeriveRouteFromGeometry(*connector);
}

void CKVXmlArch::ApplyPendingRoutes() {
  for (KVXmlReadState::PendingRoute& pending : m_read->pendingRoutes) {
    if (pending.connector == nullptr || pending.points.empty()) continue;
    KVRouteDataVector& route = pending.connector->GetRouteState().route;
    // The points read replace whatever route the connector had instead of being added to it.
    route.clear();
    for (const auto& [x, y] : pending.points) {
      KVRouteData entry;
      entry.point = KV_DPOINT{x, y};
      route.push_back(std::move(entry));
    }
    // Runs once all points are in place, since it works on the route as a whole.
    AssignSegmentDirections(route);
    if (m_read->documentVersion < kXmlRouteGlueVersion) {
      // Older files kept no glue for these connectors: their ends glue to what lies under them.
      SetAutoRoutingDisabled(*pending.connector, nullptr, false);
      pending.connector->AutoGlueEnds(nullptr, false, nullptr, nullptr, nullptr, nullptr);
    }
    // Comes last because gluing the ends may have moved them.
    pending.connector->UpdateLocalFrame();
  }
  // The entries hold plain pointers to connectors, so they are dropped once used; calling this
  // again does nothing.
  m_read->pendingRoutes.clear();
}
