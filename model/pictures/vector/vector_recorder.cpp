// The recorder's operations on the list: they open and close vector shapes and geometries by
// themselves, write state records only where they change, and drop what stays empty.
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vector_recording.h"

namespace {

constexpr const char16_t* kEndGeometryLabel = u"EndGeometry";
constexpr int kPathPainted = 16;

// Compares every field exactly; DrawText uses it to leave out a font record that would repeat the
// previous one.
bool SameFont(const VF_FONT& a, const VF_FONT& b) {
  return a.style == b.style && a.size == b.size && a.angle == b.angle && a.color == b.color &&
         a.charSet == b.charSet && a.position == b.position && a.face == b.face;
}

template <typename R>
std::unique_ptr<R> CopyOf(const R& record) {
  auto copy = std::make_unique<R>();
  copy->CopyFrom(record);
  return copy;
}

int32_t LastIndexOf(const CKVVectorFormat::Records& records) {
  return static_cast<int32_t>(records.size()) - 1;
}

}  // namespace

// Replaces any earlier recording state with defaults but leaves the records already in the list.
void CKVVectorFormat::BeginRecording() { m_recording = std::make_unique<KVVectorRecording>(); }

void CKVVectorFormat::EndRecording() {
  if (m_recording == nullptr) return;
  // The geometry must end before its shape, since CloseShape writes no VF_GEND. After the reset
  // the drawing calls return without effect.
  CloseOpenGeometryAsOutline();
  if (m_recording->shapeOpen) CloseShape();
  m_recording.reset();
}

void CKVVectorFormat::SetCurrentPoint(KV_DPOINT point) {
  // Stored without Map, so the caller gives a point in the list's own frame.
  if (m_recording != nullptr) m_recording->currentPoint = point;
}

KV_DPOINT CKVVectorFormat::Map(KV_DPOINT point) const {
  // Scale first, then origin, so the origin is in list units: scale 2 and origin (10, 0) take (5,
  // 1) to (20, 2).
  return {point.x * m_scale + m_origin.x, point.y * m_scale + m_origin.y};
}

void CKVVectorFormat::Write(std::unique_ptr<VF_RECORD> record) {
  m_records.push_back(std::move(record));
}

// Starts the shape with copies of every state set so far, so each shape carries its own pen, brush
// and text colours. ListToShapes relies on this, as it resets pen and fill per shape. The caller
// must have closed the previous shape.
void CKVVectorFormat::OpenShape() {
  KVVectorRecording& r = *m_recording;
  Write(std::make_unique<VF_SBEGIN>());
  r.shapeOpen = true;
  r.shapeStart = LastIndexOf(m_records);
  r.lastKind = KVVectorRecording::kNothing;
  if (r.penUsed) {
    auto pen = CopyOf(r.pen);
    // The raw pointer stays valid after the move, since growing the list moves the owning pointers
    // and not the records. The setters edit the record through it.
    r.penRecord = pen.get();
    Write(std::move(pen));
  }
  if (r.brushUsed) {
    auto brush = CopyOf(r.brush);
    r.brushRecord = brush.get();
    Write(std::move(brush));
  }
  if (r.textColorsUsed) {
    auto colors = CopyOf(r.textColors);
    r.textColorsRecord = colors.get();
    Write(std::move(colors));
  }
}

bool CKVVectorFormat::TypeAfter(int32_t start, int32_t type) const {
  // A start of -1 means no such position, so nothing can follow it.
  if (start < 0) return false;
  for (size_t i = static_cast<size_t>(start) + 1; i < m_records.size(); ++i) {
    if (m_records[i]->GetType() == type) return true;
  }
  return false;
}

// Cuts the list off at index. Pointers to state records in the tail are cleared first, otherwise a
// later setter would write into a freed record.
void CKVVectorFormat::EraseFrom(size_t index) {
  if (index >= m_records.size()) return;
  KVVectorRecording& r = *m_recording;
  for (size_t i = index; i < m_records.size(); ++i) {
    const VF_RECORD* record = m_records[i].get();
    if (record == r.penRecord) r.penRecord = nullptr;
    if (record == r.brushRecord) r.brushRecord = nullptr;
    if (record == r.textColorsRecord) r.textColorsRecord = nullptr;
  }
  m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index), m_records.end());
  // Positions into the erased tail no longer designate anything.
  const int32_t end = static_cast<int32_t>(index);
  for (int32_t* position : {&r.shapeStart, &r.geometryStart, &r.pathStart, &r.pathEnd}) {
    if (*position >= end) *position = -1;
  }
}

// Drops the shape instead of closing it when it holds only state records or its geometries were
// all erased. The states are not lost: r.pen, r.brush and r.textColors keep the values, and the
// next OpenShape writes them again.
void CKVVectorFormat::CloseShape() {
  KVVectorRecording& r = *m_recording;
  const bool empty =
      r.lastKind == KVVectorRecording::kNothing ||
      (r.lastKind == KVVectorRecording::kGeometry && !TypeAfter(r.shapeStart, kVFGBegin));
  if (empty && r.shapeStart >= 0) {
    EraseFrom(static_cast<size_t>(r.shapeStart));
  } else {
    Write(std::make_unique<VF_SEND>());
  }
  r.shapeOpen = false;
  r.shapeHasGeometry = false;
  r.shapeStart = -1;
}

void CKVVectorFormat::OpenGeometry() {
  KVVectorRecording& r = *m_recording;
  Write(std::make_unique<VF_GBEGIN>());
  r.geometryOpen = true;
  // From here on a state change must open a new shape, because the states written so far already
  // apply to this geometry.
  r.shapeHasGeometry = true;
  r.geometryStart = LastIndexOf(m_records);
  r.lastKind = KVVectorRecording::kGeometry;
}

void CKVVectorFormat::CloseOpenGeometryAsOutline() {
  if (m_recording->geometryOpen) EndGeometry(0, 1, false);
}

// Lets a segment come without a MoveTo: the geometry is then started at the point where the last
// move or line ended.
void CKVVectorFormat::PrepareSegment() {
  KVVectorRecording& r = *m_recording;
  if (!r.shapeOpen) OpenShape();
  if (!r.geometryOpen) {
    OpenGeometry();
    auto start = std::make_unique<VF_GSTART>();
    start->point = r.currentPoint;  // already mapped
    Write(std::move(start));
  }
}

void CKVVectorFormat::MoveTo(KV_DPOINT point) {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  // A move always starts a new geometry. If the previous one held nothing but its own move,
  // EndGeometry erases it, so repeated moves leave only the last.
  CloseOpenGeometryAsOutline();
  if (!r.shapeOpen) OpenShape();
  OpenGeometry();
  auto start = std::make_unique<VF_GSTART>();
  start->point = Map(point);
  r.currentPoint = start->point;
  Write(std::move(start));
}

void CKVVectorFormat::LineTo(KV_DPOINT point) {
  if (m_recording == nullptr) return;
  PrepareSegment();
  auto line = std::make_unique<VF_LINE>();
  line->point = Map(point);
  m_recording->currentPoint = line->point;
  Write(std::move(line));
}

void CKVVectorFormat::ArcTo(const VF_ARC& arc) {
  if (m_recording == nullptr) return;
  PrepareSegment();
  auto copy = CopyOf(arc);
  // Only the corners are mapped; the angles are taken over as they are.
  copy->topLeft = Map(arc.topLeft);
  copy->bottomRight = Map(arc.bottomRight);
  Write(std::move(copy));
}

void CKVVectorFormat::SplineTo(const VF_SPLINE& spline) {
  if (m_recording == nullptr) return;
  PrepareSegment();
  auto copy = CopyOf(spline);
  for (KV_DPOINT& p : copy->points) p = Map(p);
  Write(std::move(copy));
}

void CKVVectorFormat::BeginGeometry() {
  if (m_recording == nullptr) return;
  // Geometries do not nest: one still open ends as an outline.
  CloseOpenGeometryAsOutline();
  if (!m_recording->shapeOpen) OpenShape();
  OpenGeometry();
}

// Ends the open geometry and settles how it is painted. The flags go into the VF_GBEGIN already in
// the list, because they are known only now.
void CKVVectorFormat::EndGeometry(uint8_t fill, uint8_t stroke, bool endShape) {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  // An end without a beginning leaves a labelled marker record and changes nothing else.
  if (!r.geometryOpen || r.geometryStart < 0) {
    auto marker = std::make_unique<VF_ASSERT>();
    marker->label = kEndGeometryLabel;
    Write(std::move(marker));
    return;
  }
  const size_t start = static_cast<size_t>(r.geometryStart);
  // Counts the records behind VF_GBEGIN: with start 7 and 9 records in the list, one follows, the
  // move, and both are erased.
  if (m_records.size() - start - 1 <= 1) {  // nothing, or a lone move
    EraseFrom(start);
    r.geometryOpen = false;
    r.geometryStart = -1;
    return;
  }
  auto& begin = static_cast<VF_GBEGIN&>(*m_records[start]);
  // Inside a path the geometry stays unpainted until PaintPath sets its flags.
  begin.fill = r.pathOpen ? 0 : fill;
  begin.stroke = r.pathOpen ? 0 : stroke;
  Write(std::make_unique<VF_GEND>());
  r.geometryOpen = false;
  r.geometryStart = -1;
  // Reached only by a geometry that was kept; the returns above leave the shape open even when
  // endShape is set.
  if (endShape && r.shapeOpen) CloseShape();
}

void CKVVectorFormat::BeginShape() {
  if (m_recording == nullptr) return;
  CloseOpenGeometryAsOutline();
  if (m_recording->shapeOpen) CloseShape();
  OpenShape();
}

void CKVVectorFormat::EndShape() {
  if (m_recording == nullptr) return;
  CloseOpenGeometryAsOutline();
  if (m_recording->shapeOpen) CloseShape();
}

// Gives the path a vector shape of its own. A geometry still open ends unpainted here, not as an
// outline as in the other calls.
void CKVVectorFormat::BeginPath() {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  if (r.geometryOpen) EndGeometry(0, 0, false);
  if (r.shapeOpen) CloseShape();
  OpenShape();
  Write(std::make_unique<VF_PATH_BEGIN>());
  r.pathStart = LastIndexOf(m_records);
  r.pathEnd = -1;
  r.pathOpen = true;
}

void CKVVectorFormat::EndPath() {
  if (m_recording == nullptr || !m_recording->pathOpen) return;
  KVVectorRecording& r = *m_recording;
  r.pathOpen = false;
  // Nothing was drawn since BeginPath, so its record goes too and PaintPath will find no path.
  if (r.pathStart >= 0 && r.pathStart == LastIndexOf(m_records)) {
    EraseFrom(static_cast<size_t>(r.pathStart));
    r.pathStart = -1;
    r.pathEnd = -1;
    return;
  }
  if (r.geometryOpen) EndGeometry(0, 0, false);
  Write(std::make_unique<VF_PATH_END>());
  r.pathEnd = LastIndexOf(m_records);
}

// Sets the flags of the path's geometries after the fact. It uses the path up: pathStart becomes
// -1, so a second call answers -1. Stroke and fill together therefore need one call with both
// flags.
int CKVVectorFormat::PaintPath(uint8_t stroke, uint8_t fill) {
  if (m_recording == nullptr || m_recording->pathStart < 0) return -1;
  KVVectorRecording& r = *m_recording;
  int32_t position = r.pathStart;
  const auto insert = [&](std::unique_ptr<VF_RECORD> record) {
    // Inserts in front of VF_PATH_BEGIN and shifts the positions behind it. With the path at 4 and
    // the open shape at 20, a pen and a brush land at 4 and 5, the path moves to 6 and shapeStart
    // to 22.
    m_records.insert(m_records.begin() + position, std::move(record));
    for (int32_t* index : {&r.shapeStart, &r.geometryStart, &r.pathEnd}) {
      if (*index > r.pathStart) ++*index;
    }
    ++position;
  };
  // A path begun in an earlier vector shape takes the pen and brush current now.
  const bool reachBack = r.shapeStart > r.pathStart;
  if (stroke != 0 && reachBack) insert(CopyOf(r.pen));
  if (fill != 0 && reachBack) insert(CopyOf(r.brush));
  for (size_t i = static_cast<size_t>(position); i < m_records.size(); ++i) {
    VF_RECORD& record = *m_records[i];
    // A path that was not ended has no such record, and the marking then runs to the end of the
    // list.
    if (record.GetType() == kVFPathEnd) break;
    if (record.GetType() != kVFGBegin) continue;
    auto& begin = static_cast<VF_GBEGIN&>(record);
    begin.fill = fill;
    begin.stroke = stroke;
  }
  r.pathStart = -1;
  return kPathPainted;
}

void CKVVectorFormat::DrawText(const VF_FONT& font, std::unique_ptr<VF_TEXT> text) {
  if (m_recording == nullptr || text == nullptr) return;
  KVVectorRecording& r = *m_recording;
  if (r.shapeOpen) {
    CloseOpenGeometryAsOutline();
    CloseShape();
  }
  OpenShape();
  // Set before EndShape, since CloseShape would otherwise take the shape for an empty one and
  // erase it.
  r.lastKind = KVVectorRecording::kText;
  // The font is written only when it differs from the last one, even across shapes. A reader of
  // the list must therefore carry the font from one text to the next, as ListToShapes does.
  if (!SameFont(font, r.font)) {
    r.font.CopyFrom(font);
    Write(CopyOf(font));
  }
  text->position = Map(text->position);
  Write(std::move(text));
  EndShape();
}

void CKVVectorFormat::DrawRaster(std::unique_ptr<VF_RASTER> raster) {
  if (m_recording == nullptr || raster == nullptr) return;
  KVVectorRecording& r = *m_recording;
  CloseOpenGeometryAsOutline();
  if (r.shapeOpen) CloseShape();
  OpenShape();
  raster->topLeft = Map(raster->topLeft);
  raster->bottomRight = Map(raster->bottomRight);
  Write(std::move(raster));
  // Must precede CloseShape, which erases a shape whose lastKind is still kNothing.
  r.lastKind = KVVectorRecording::kRaster;
  CloseShape();
}

// The five steps every setter shares: nothing when the value is current, a new vector shape
// once drawing has begun, the state record written when the shape has none, then the change.
template <typename R, typename Change>
void CKVVectorFormat::ChangeState(R& current, R*& record, bool& used, bool same, Change change) {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  // The first set is written even when it equals the default, because the state was not yet in
  // use.
  if (used && same) return;
  if (r.shapeHasGeometry) {
    CloseOpenGeometryAsOutline();
    CloseShape();
  }
  if (!r.shapeOpen) OpenShape();
  // A state in use was already written by OpenShape and is edited in place; a state set for the
  // first time gets its record here.
  if (!TypeAfter(r.shapeStart, current.GetType()) || record == nullptr) {
    auto copy = CopyOf(current);
    record = copy.get();
    Write(std::move(copy));
  }
  used = true;
  // Both change: the record for this shape, the current value for later ones. Going from weight 1
  // to 3 after a line closes the shape, opens one with a copy of weight 1, then turns record and
  // r.pen to 3.
  change(*record);
  change(current);
}

void CKVVectorFormat::SetPenColor(KV_COLOR color) {
  // Tested here as well as in ChangeState, because the arguments already read through m_recording.
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  ChangeState(r.pen, r.penRecord, r.penUsed, r.pen.color == color,
              [&](VF_PEN& pen) { pen.color = color; });
}

void CKVVectorFormat::SetPenPattern(int32_t pattern) {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  ChangeState(r.pen, r.penRecord, r.penUsed, r.pen.pattern == pattern,
              [&](VF_PEN& pen) { pen.pattern = pattern; });
}

void CKVVectorFormat::SetPenWeight(int32_t weight) {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  ChangeState(r.pen, r.penRecord, r.penUsed, r.pen.weight == weight,
              [&](VF_PEN& pen) { pen.weight = weight; });
}

void CKVVectorFormat::SetBrushForeColor(KV_COLOR color) {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  ChangeState(r.brush, r.brushRecord, r.brushUsed, r.brush.foreColor == color,
              [&](VF_BRUSH& brush) { brush.foreColor = color; });
}

void CKVVectorFormat::SetBrushBackColor(KV_COLOR color) {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  ChangeState(r.brush, r.brushRecord, r.brushUsed, r.brush.backColor == color,
              [&](VF_BRUSH& brush) { brush.backColor = color; });
}

void CKVVectorFormat::SetBrushPattern(int32_t pattern) {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  ChangeState(r.brush, r.brushRecord, r.brushUsed, r.brush.pattern == pattern,
              [&](VF_BRUSH& brush) { brush.pattern = pattern; });
}

void CKVVectorFormat::SetTextColor(KV_COLOR color) {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  ChangeState(r.textColors, r.textColorsRecord, r.textColorsUsed, r.textColors.foreColor == color,
              [&](VF_TEXTCOLORS& colors) { colors.foreColor = color; });
}

void CKVVectorFormat::SetTextBkColor(KV_COLOR color) {
  if (m_recording == nullptr) return;
  KVVectorRecording& r = *m_recording;
  ChangeState(r.textColors, r.textColorsRecord, r.textColorsUsed, r.textColors.backColor == color,
              [&](VF_TEXTCOLORS& colors) { colors.backColor = color; });
}
