// The entities the export draws: LINE, LWPOLYLINE, TEXT and HATCH, all on layer 0 of model space.
// Coordinates arrive in model units with y down and leave in millimetres with y up.
#include <cmath>

#include "dxfio/writer/drawing_writer.h"
#include "dxfio/writer/group_output.h"

namespace dxfio {

namespace {

constexpr int32_t kHighestColour = 256;  // BYLAYER

}  // namespace

void DrawingWriter::WriteColour(int32_t colour) {
  // No colour of its own: the group is left out, so the entity takes its layer's.
  if (colour >= 0 && colour <= kHighestColour) AppendGroup(m_out, 62, colour);
}

// WriteHeader and WriteTables must both have run before an entity is drawn: the first sets the
// base that Map flips y around, the second the model space record that each entity names as its
// owner in group 330.
void DrawingWriter::BeginEntities() {
  AppendGroup(m_out, 0, "SECTION");
  AppendGroup(m_out, 2, "ENTITIES");
}

void DrawingWriter::EndEntities() { AppendGroup(m_out, 0, "ENDSEC"); }

void DrawingWriter::DrawLine(WriterPoint from, WriterPoint to, int32_t colour, int32_t lineType) {
  const WriterPoint a = Map(from);
  const WriterPoint b = Map(to);
  AppendGroup(m_out, 0, "LINE");
  AppendGroupHandle(m_out, 5, NewHandle());
  AppendGroupHandle(m_out, 330, m_modelSpaceRecord);
  AppendGroup(m_out, 100, "AcDbEntity");
  AppendGroup(m_out, 67, 0);
  AppendGroup(m_out, 8, "0");
  // LineTypeName yields only names that WriteLineTypes puts in the LTYPE table, so the reference
  // resolves for any index, out-of-range ones included.
  AppendGroup(m_out, 6, LineTypeName(lineType));
  WriteColour(colour);
  AppendGroup(m_out, 48, "1.0");
  AppendGroup(m_out, 60, 0);
  AppendGroup(m_out, 100, "AcDbLine");
  AppendGroupFixed(m_out, 39, 0.0);
  AppendPoint(m_out, 10, a.x, a.y);
  AppendPoint(m_out, 11, b.x, b.y);
}

void DrawingWriter::DrawPolyline(const WriterPoint* points, int32_t count, int32_t thickness) {
  // The count is set to 0 here so that group 90 agrees with the vertices that follow; the entity
  // itself is still written and takes a handle.
  if (points == nullptr || count < 0) count = 0;
  AppendGroup(m_out, 0, "LWPOLYLINE");
  AppendGroupHandle(m_out, 5, NewHandle());
  AppendGroupHandle(m_out, 330, m_modelSpaceRecord);
  AppendGroup(m_out, 100, "AcDbEntity");
  AppendGroup(m_out, 8, "0");
  AppendGroup(m_out, 100, "AcDbPolyline");
  AppendGroup(m_out, 90, count);
  // Flag 0 leaves the polyline open, so a closed outline has to repeat its first point at the end.
  AppendGroup(m_out, 70, 0);
  if (thickness != 0) AppendGroup(m_out, 39, thickness);
  for (int32_t i = 0; i < count; ++i) {
    const WriterPoint p = Map(points[i]);
    AppendGroupFixed(m_out, 10, p.x);
    AppendGroupFixed(m_out, 20, p.y);
  }
}

void DrawingWriter::DrawText(std::string_view styleName, std::string_view text, WriterPoint at, double rotation,
                             int32_t colour, double height) {
  const WriterPoint p = Map(at);
  AppendGroup(m_out, 0, "TEXT");
  AppendGroupHandle(m_out, 5, NewHandle());
  AppendGroupHandle(m_out, 330, m_modelSpaceRecord);
  AppendGroup(m_out, 100, "AcDbEntity");
  AppendGroup(m_out, 8, "0");
  WriteColour(colour);
  AppendGroup(m_out, 100, "AcDbText");
  AppendPoint(m_out, 10, p.x, p.y);
  // A height is a length and needs only the scale, not the flip: 35 model units come out as
  // 3.500000.
  AppendGroupFixed(m_out, 40, height * kUnitScale);
  AppendGroup(m_out, 1, TextValue(text));
  // Zero is the default rotation, so it is left out, and so is an angle that is not finite.
  if (std::isfinite(rotation) && rotation != 0.0) AppendGroupFixed(m_out, 50, rotation);
  // AddStyle cleans names with the same function, so a style added before WriteTables is found
  // here under the same spelling.
  AppendGroup(m_out, 7, SanitiseTableName(styleName.empty() ? std::string_view("STANDARD") : styleName));
  AppendGroup(m_out, 100, "AcDbText");
}

void DrawingWriter::DrawHatch(std::string_view patternName, int32_t colour, const WriterPoint* points,
                              int32_t count) {
  if (points == nullptr || count < 0) count = 0;
  AppendGroup(m_out, 0, "HATCH");
  AppendGroupHandle(m_out, 5, NewHandle());
  AppendGroupHandle(m_out, 330, m_modelSpaceRecord);
  AppendGroup(m_out, 100, "AcDbEntity");
  AppendGroup(m_out, 67, 0);
  AppendGroup(m_out, 8, "0");
  AppendGroup(m_out, 6, "CONTINUOUS");
  WriteColour(colour);
  AppendGroup(m_out, 48, "1.0");
  AppendGroup(m_out, 60, 0);
  AppendGroup(m_out, 100, "AcDbHatch");
  // Group 10 appears three times over in a hatch, as elevation point, boundary vertices and seed
  // point; a reader tells them apart by position alone, so the order of the groups must stay.
  AppendPoint(m_out, 10, 0.0, 0.0);
  AppendGroupFixed(m_out, 210, 0.0);
  AppendGroupFixed(m_out, 220, 0.0);
  AppendGroupFixed(m_out, 230, 1.0);
  AppendGroup(m_out, 2, SanitiseTableName(patternName.empty() ? std::string_view("SOLID") : patternName));
  // Solid fill: with this flag set, no pattern angle, scale or line groups have to follow.
  AppendGroup(m_out, 70, 1);
  AppendGroup(m_out, 71, 0);
  AppendGroup(m_out, 91, 1);
  // A boundary path of the polyline kind; group 72 below announces a bulge for its vertices, which
  // is why the loop writes a 42 after every point.
  AppendGroup(m_out, 92, 2);
  AppendGroup(m_out, 72, 1);
  AppendGroup(m_out, 73, 0);
  AppendGroup(m_out, 93, count);
  for (int32_t i = 0; i < count; ++i) {
    const WriterPoint p = Map(points[i]);
    AppendGroupFixed(m_out, 10, p.x);
    AppendGroupFixed(m_out, 20, p.y);
    AppendGroupFixed(m_out, 42, 0.0);
  }
  AppendGroup(m_out, 97, 0);
  AppendGroup(m_out, 75, 0);
  AppendGroup(m_out, 76, 1);
  // One seed point is announced and the 10/20 pair after it is that point.
  AppendGroup(m_out, 98, 1);
  AppendGroupFixed(m_out, 10, 0.0);
  AppendGroupFixed(m_out, 20, 0.0);
}

}  // namespace dxfio
