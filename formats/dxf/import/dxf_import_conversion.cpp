/*
 * Finish turns the collected records into document pages: layers first, then the extents of the
 * views, the page size and drawing scale, and last one page per view and per layout with
 * viewports. ViewExtents measures the model space through each view's matrix, and
 * BuildDxfViewPicture later draws it through the same matrix, shifted to start at the origin. The
 * order matters, as the unit must be set before the paper size is written as text, and the scale
 * before the page centre is computed. The earlier pages are deleted only after the new ones are
 * in.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "formats/dxf/import/dxf_hatch_patterns.h"
#include "formats/dxf/import/dxf_import.h"
#include "formats/dxf/import/dxf_mtext.h"
#include "model/base/draw/font_spec.h"
#include "model/base/length_units.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/layer.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/dxf_vector_recorder.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_records.h"

namespace {

constexpr double kDxfPageWidth = 2500.0;
constexpr double kDxfPageHeight = 1500.0;
constexpr double kDxfPageAspect = kDxfPageWidth / kDxfPageHeight;
// The 10% margin goes on the joint extents of the views, not on those of the layouts.
constexpr double kDxfMargin = 1.1;
// Used in two ways: single-line text is dropped when its normal's z is below 1/64, multi-line text
// when z is more than 1/64 short of 1. For a unit normal that means within about 1 degree of
// edge-on, or tilted by more than about 10 degrees.
constexpr double kDxfEdgeOn = 1.0 / 64.0;
// A DXF text height is the height of its capitals; a font's size is its em, whose capitals are
// about 0.72 of it, and whose ascent (from the top of a text record to its baseline) about 0.9.
constexpr double kDxfEmPerHeight = 1.4;
// Both factors apply to the height of the capitals: a height of 10 gives an em of 14 and a record
// top 12.7 above the baseline.
constexpr double kDxfAscentPerHeight = 1.27;

// The box starts inside out, so the first point added sets all four sides. One point makes a box
// of zero size, which is not empty.
struct DxfBox {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
  // Written as a negation so that a NaN side counts as empty.
  bool Empty() const { return !(minX <= maxX && minY <= maxY); }
  void Add(double x, double y) {
    // A point with one bad coordinate is dropped whole; otherwise a single infinite vertex would
    // spoil the page size.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  void Add(const DxfBox& other) {
    if (other.Empty()) return;
    Add(other.minX, other.minY);
    Add(other.maxX, other.maxY);
  }
};

// The point is taken by value, so the figures keep their drawing coordinates and can be drawn
// again through another view.
DxfVector Through(const DxfMatrix& m, DxfVector p) {
  m.TransformPoint(p);
  return p;
}

DxfBox ViewExtents(const DxfFigureContainer& container, const DxfMatrix& matrix) {
  DxfBox box;
  for (const DxfFigure& figure : container.Figures()) {
    if (figure.kind == DxfFigureKind::kText) {
      for (const DxfVector& c : figure.text.corners) {
        const DxfVector p = Through(matrix, c);
        box.Add(p.x, p.y);
      }
      continue;
    }
    const bool isPath = figure.kind == DxfFigureKind::kPolyline || figure.kind == DxfFigureKind::kMesh ||
                        figure.kind == DxfFigureKind::kPolyface;
    // The same test as in BuildDxfViewPicture: a path too short to be drawn must not enlarge the
    // page.
    if (isPath && figure.points.size() < 2) continue;
    for (const DxfVector& point : figure.points) {
      const DxfVector p = Through(matrix, point);
      box.Add(p.x, p.y);
    }
  }
  return box;
}

VF_PEN DxfVfPen(const std::optional<DxfPen>& pen, const DxfPen& fallback) {
  const DxfPen& values = pen ? *pen : fallback;
  return VF_PEN(values.data());
}

VF_BRUSH DxfVfBrush(const std::optional<DxfBrush>& brush) {
  const DxfBrush values = brush ? *brush : DxfBrush{1, 0, 1};
  return VF_BRUSH(values.data());
}

// The list must not be empty; the caller tests for two points. Closing adds a line to the first
// point, so three points give three lines.
void DrawDxfPath(CKVVFResArtist& artist, const std::vector<DxfVector>& points, const DxfMatrix& view, bool closed) {
  const DxfVector first = Through(view, points.front());
  artist.MoveTo(first.x, first.y);
  for (size_t i = 1; i < points.size(); ++i) {
    const DxfVector p = Through(view, points[i]);
    artist.LineTo(p.x, p.y);
  }
  if (closed) artist.LineTo(first.x, first.y);
}

void DrawDxfMesh(CKVVFResArtist& artist, const DxfFigure& figure, const DxfMatrix& view) {
  // The sizes come from the file, so they are widened to 64 bits before they are multiplied into
  // an index.
  const int64_t rows = figure.meshRows;
  const int64_t columns = figure.meshColumns;
  const auto count = int64_t(figure.points.size());
  if (rows <= 0 || columns <= 0) return;
  // Rows, then columns; only the vertices present are visited, whatever sizes the file gives.
  for (int pass = 0; pass < 2; ++pass) {
    const int64_t outer = pass == 0 ? rows : columns;
    const int64_t inner = pass == 0 ? columns : rows;
    for (int64_t a = 0; a < outer; ++a) {
      bool started = false;
      for (int64_t b = 0; b < inner; ++b) {
        // With 3 columns, row 1 visits the vertices 3, 4, 5 in the first pass, and column 1 visits
        // 1, 4, 7 in the second.
        const int64_t index = pass == 0 ? a * columns + b : b * columns + a;
        if (index >= count) break;
        const DxfVector p = Through(view, figure.points[size_t(index)]);
        if (!(std::fabs(p.x) < 1e10 || std::fabs(p.y) < 1e10)) continue;
        if (!started) artist.MoveTo(p.x, p.y);
        else artist.LineTo(p.x, p.y);
        started = true;
      }
      // Ends the outer loop once a whole row or column lies past the vertices present. With 5
      // vertices in 3 columns, the first pass stops at row 2, whose first index is 6, even if the
      // file claims a million rows.
      if ((pass == 0 ? a * columns : a) >= count) break;
    }
  }
}

void DrawDxfPolyface(CKVVFResArtist& artist, const DxfFigure& figure, const DxfMatrix& view) {
  const auto count = int64_t(figure.points.size());
  for (const auto& face : figure.faces) {
    std::vector<int32_t> numbers;
    for (int32_t number : face) {
      // Vertex numbers count from 1, and 0 ends a face that uses fewer places than it has.
      if (number == 0) break;
      // A face that names a vertex that is not there is left out.
      const int64_t index = std::llabs(int64_t(number)) - 1;
      if (index >= count) {
        // Clearing the list also discards the numbers already accepted, so the test after the loop
        // skips the whole face.
        numbers.clear();
        break;
      }
      numbers.push_back(number);
    }
    if (numbers.empty()) continue;
    auto at = [&](int32_t number) { return Through(view, figure.points[size_t(std::llabs(int64_t(number)) - 1)]); };
    DxfVector p = at(numbers[0]);
    artist.MoveTo(p.x, p.y);
    for (size_t k = 0; k < numbers.size(); ++k) {
      // The remainder leads from the last vertex back to the first, which closes the face.
      const DxfVector next = at(numbers[(k + 1) % numbers.size()]);
      // A negative number hides the edge that starts at its vertex: 1, 2, -3, 4 draws 1-2, 2-3 and
      // 4-1, and only moves from 3 to 4.
      if (numbers[k] > 0) artist.LineTo(next.x, next.y);
      else artist.MoveTo(next.x, next.y);
    }
  }
}

double DxfDistance(DxfVector a, DxfVector b) { return std::hypot(b.x - a.x, b.y - a.y); }

void DrawDxfText(CKVVFResArtist& artist, const DxfFigure& figure, const DxfMatrix& view, const DxfPalette& palette) {
  DxfVector normal = figure.text.normal;
  view.TransformDirection(normal);
  // The corners run differently for the two kinds of text. In single-line text c0 to c3 is the
  // baseline and c0 to c1 the height; in multi-line text c0 to c1 is the baseline and its length
  // the box width.
  const auto& corners = figure.text.corners;
  const DxfVector c0 = Through(view, corners[0]);
  const DxfVector c1 = Through(view, corners[1]);
  const DxfVector c2 = Through(view, corners[2]);
  const DxfVector c3 = Through(view, corners[3]);
  const std::u16string& text = figure.text.text;
  if (text.empty()) return;
  const uint32_t colour = figure.pen ? uint32_t((*figure.pen)[0]) : palette[7];
  artist.m_textColor = KV_COLOR(colour != 0 ? colour : palette[7]);
  artist.m_faceName = u"Arial";
  if (!figure.text.multiLine) {
    if (std::fabs(normal.z) < kDxfEdgeOn) return;
    double alpha = std::atan2(c3.y - c0.y, c3.x - c0.x);
    // The height is measured square to the baseline, so slanted text does not grow: a side of 10
    // at 60 degrees to the baseline gives 8.66.
    const double height =
        DxfDistance(c0, c1) * std::fabs(std::sin(std::atan2(c1.y - c0.y, c1.x - c0.x) - alpha));
    // A negative z of the normal flips the flag, so text that is upside down and also seen from
    // behind stands upright again.
    bool upsideDown = figure.text.upsideDown != (normal.z < 0);
    // Half a turn also reverses the reading direction. Upside-down text that is not marked
    // backwards therefore starts at c3 with its characters reversed, which puts its first
    // character back at the c0 end.
    bool backwards = figure.text.backwards != upsideDown;
    if (upsideDown) alpha += 3.1415926535;
    artist.m_textSize = height * kDxfEmPerHeight / kModelPerPoint;
    artist.SetTextAttributes(0, 0, alpha, 0);
    // The baseline starts at the bottom left corner; text records are placed by their top.
    DxfVector start = upsideDown ? c3 : c0;
    const DxfVector up = upsideDown ? c2 - c3 : c1 - c0;
    start = start + up * kDxfAscentPerHeight;
    // One record for the whole text: the model measures no fonts, so the font's own spacing is
    // kept rather than spreading the characters over an estimated box.
    const std::u16string shown = backwards ? std::u16string(text.rbegin(), text.rend()) : text;
    artist.DrawText(start.x, start.y, shown);
    return;
  }
  if (normal.z < 0 || 1.0 - std::fabs(normal.z) > kDxfEdgeOn) return;
  const double alpha = std::atan2(c1.y - c0.y, c1.x - c0.x);
  const double boxWidth = DxfDistance(c0, c1);
  // The height through the view: the length of a vertical of the text's height.
  DxfVector h0 = corners[0];
  DxfVector h1 = corners[0] + DxfVector{0, figure.text.height, 0};
  // Measuring a transformed vertical brings in the view's scale: a height of 2.5 through a scale
  // of 10 gives 25.
  const double height = DxfDistance(Through(view, h0), Through(view, h1));
  // Also catches a NaN height.
  if (!(height > 0.0)) return;
  const std::vector<DxfMTextLine> lines = DxfMTextRuns(text);
  const int32_t attachment = figure.text.attachment;
  // Lines of multi-line text stand 5/3 of the text height apart.
  const double lineStep = height * 5.0 / 3.0;
  const double blockHeight = lineStep * double(lines.size());
  // The writing direction is (cosA, sinA). The direction of the following lines is a quarter turn
  // from it: at angle 0 it is (0, 1), since y grows down the page.
  const double cosA = std::cos(alpha), sinA = std::sin(alpha);
  // Across the baseline, downwards on the page.
  const double downX = -sinA, downY = cosA;
  // The first line's capitals start at the insertion point, its record's top above them.
  double across = -(kDxfAscentPerHeight - 1.0) * height;
  // Attachments 1 to 3 hang from the insertion point, 4 to 6 are centred on it and 7 to 9 stand on
  // it. Four lines of height 3 make a block of 20, so the first record's top lies at -0.81, -10.81
  // or -20.81.
  if (attachment >= 4 && attachment <= 6) across -= blockHeight / 2;
  else if (attachment >= 7 && attachment <= 9) across -= blockHeight;
  // Kept because each run overwrites the artist's colour, and a later run without one must return
  // to the figure's.
  const KV_COLOR ownColour = artist.m_textColor;
  // The model measures no fonts: a character is taken as 0.6 of its height wide, for placing runs
  // one after another and for aligning a line.
  constexpr double kDxfCharacterWidth = 0.6;
  for (size_t l = 0; l < lines.size(); ++l) {
    double lineWidth = 0.0;
    for (const DxfMTextRun& run : lines[l]) lineWidth += kDxfCharacterWidth * height * run.heightFactor * double(run.text.size());
    // The cap affects only the alignment below; the runs themselves are neither wrapped nor
    // squeezed.
    if (figure.text.hasWidth && boxWidth > 0) lineWidth = std::min(lineWidth, boxWidth);
    double along = 0.0;
    if (attachment == 2 || attachment == 5 || attachment == 8) along = -lineWidth / 2;
    else if (attachment == 3 || attachment == 6 || attachment == 9) along = -lineWidth;
    const double down = across + lineStep * double(l);
    for (const DxfMTextRun& run : lines[l]) {
      if (run.text.empty()) continue;
      artist.m_textSize = height * run.heightFactor * kDxfEmPerHeight / kModelPerPoint;
      artist.m_faceName = run.face.empty() ? u"Arial" : run.face;
      // A negative colour means that the run has none of its own; other values index the palette
      // directly.
      artist.m_textColor = run.colour >= 0 ? KV_COLOR(palette[size_t(run.colour)]) : ownColour;
      artist.SetTextAttributes(run.style, 0, alpha, 0);
      artist.DrawText(c0.x + along * cosA + down * downX, c0.y + along * sinA + down * downY, run.text);
      // Advances by the same estimate that made up the line width, so that runs and alignment
      // agree.
      along += kDxfCharacterWidth * height * run.heightFactor * double(run.text.size());
    }
  }
}

}  // namespace

double NearestNiceScale(double x) {
  double best = 1e-6;
  // Distance is a plain difference, not a ratio: 3.4 goes to 2, which is 1.4 away, rather than to
  // 5, which is 1.6 away. Values beyond either end of the range get the end value.
  double distance = std::fabs(x - best);
  for (double factor : {1.0, 2.0, 5.0}) {
    for (int k = -6; k <= 6; ++k) {
      const double value = factor * std::pow(10.0, k);
      if (std::fabs(x - value) < distance) {
        best = value;
        distance = std::fabs(x - value);
      }
    }
  }
  return best;
}

namespace {

// Draws the model space through the view into a new picture on the page.
void BuildDxfViewPicture(CKVDocument& document, CKVPage& page, const DxfFigureContainer& container,
                         const DxfView& view, KV_DPOINT centre, const DxfPalette& palette) {
  auto data = std::make_unique<CKVResDataVF>();
  CKVVFResArtist artist(data.get());
  artist.BeginRecording();
  for (const DxfFigure& figure : container.Figures()) {
    switch (figure.kind) {
      // A point leaves no mark in the picture, though ViewExtents counts it.
      case DxfFigureKind::kPoint: break;
      case DxfFigureKind::kLine: {
        artist.BeginShape();
        artist.SetPen(DxfVfPen(figure.pen, DxfPen{0, 1, 1}));
        artist.BeginGeometry();
        const DxfVector a = Through(view.matrix, figure.points[0]);
        const DxfVector b = Through(view.matrix, figure.points[1]);
        artist.Line(a.x, a.y, b.x, b.y);
        artist.EndGeometry(0, 1);
        artist.EndShape();
        break;
      }
      case DxfFigureKind::kPolyline:
      case DxfFigureKind::kHatch: {
        if (figure.points.size() < 2) break;
        const bool hatch = figure.kind == DxfFigureKind::kHatch;
        VF_BRUSH brush = DxfVfBrush(figure.brush);
        // A negative pattern is a code from DxfHatchPatternCode. It can be resolved only here,
        // since the angle depends on how the view turns the hatch's direction. For ANSI31, a
        // direction at 0 degrees with a pattern angle of 45 picks pattern 3.
        if (hatch && figure.brush && (*figure.brush)[2] < 0) {
          DxfVector direction = figure.direction;
          view.matrix.TransformDirection(direction);
          brush.pattern = PickHatchPattern((*figure.brush)[2],
                                           std::atan2(direction.y, direction.x) * kDxfRadiansToDegrees +
                                               figure.patternAngle);
        }
        artist.BeginShape();
        artist.SetPen(hatch ? VF_PEN(DxfPen{0, 1, 0}.data()) : DxfVfPen(figure.pen, DxfPen{0, 1, 1}));
        artist.SetBrush(brush);
        artist.BeginGeometry();
        DrawDxfPath(artist, figure.points, view.matrix, figure.closed);
        // A hatch is filled unless its pattern is 0; a polyline follows its own flag.
        artist.EndGeometry(hatch ? uint8_t(brush.pattern != 0) : uint8_t(figure.filled), hatch ? 0 : 1);
        artist.EndShape();
        break;
      }
      case DxfFigureKind::kMesh:
      case DxfFigureKind::kPolyface: {
        if (figure.points.size() < 2) break;
        artist.BeginShape();
        artist.SetPen(DxfVfPen(figure.pen, DxfPen{0, 1, 1}));
        artist.SetBrush(DxfVfBrush(figure.brush));
        artist.BeginGeometry();
        if (figure.kind == DxfFigureKind::kMesh) DrawDxfMesh(artist, figure, view.matrix);
        else DrawDxfPolyface(artist, figure, view.matrix);
        artist.EndGeometry(0, 1);
        artist.EndShape();
        break;
      }
      case DxfFigureKind::kText:
        artist.BeginShape();
        DrawDxfText(artist, figure, view.matrix, palette);
        artist.EndShape();
        break;
    }
  }
  artist.EndRecording();
  CKVVectorFormat* list = data->GetList();
  // An empty view, or one of a single straight line, still gets a picture that can be drawn.
  if (!(list->m_size.x > 0) || !(list->m_size.y > 0) || !std::isfinite(list->m_size.x) ||
      !std::isfinite(list->m_size.y)) {
    if (!(list->m_bounds.left <= list->m_bounds.right)) list->m_bounds = KV_DRECT{0, 0, 1, 1};
    list->m_bounds.right = std::max(list->m_bounds.right, list->m_bounds.left + 1);
    list->m_bounds.bottom = std::max(list->m_bounds.bottom, list->m_bounds.top + 1);
    list->m_size = KV_DPOINT{list->m_bounds.right - list->m_bounds.left, list->m_bounds.bottom - list->m_bounds.top};
  }
  // Copied while the data is still held here; the list belongs to it, and BindNewData takes it
  // over.
  const KV_DPOINT size = list->m_size;
  auto picture = std::make_unique<CKVVFPicture>(&page);
  picture->SetId(document.NewObjectId());
  auto* link = static_cast<CKVResIfcVF*>(picture->GetLink());
  // On failure the picture is dropped with its owner, and the page stays without it.
  if (link == nullptr || !link->BindNewData(std::move(data))) return;
  CKVPlaceObject::Placement placement;
  placement.width = size.x;
  placement.height = size.y;
  placement.pinX = centre.x;
  placement.pinY = centre.y;
  // With the local pin in the middle of the picture, the pin position becomes the picture's centre
  // on the page.
  placement.locPinX = placement.width / 2;
  placement.locPinY = placement.height / 2;
  picture->SetPlacementDirect(placement);
  picture->UpdateLocalFrame();
  document.InsertPaint(std::move(picture), page, page.GetPaintCount(), false);
}

// The view shifted so that its picture starts at (0, 0).
void MoveDxfViewToOrigin(DxfView& view, const DxfBox& box) {
  if (box.Empty()) return;
  // The shift acts after the view's matrix, in picture coordinates: a box starting at x = 120
  // moves by -120, whatever the view's own scale.
  DxfMatrix shifted;
  shifted.Translate(-box.minX, -box.minY, 0);
  shifted.Multiply(view.matrix);
  view.matrix = shifted;
}

void SetDxfPageSize(CKVDocument& document, double width, double height) {
  // The size travels as text in the document's unit, so that unit must already be set.
  const int32_t unit = document.GetDocProps().GetUnit();
  std::u16string widthText;
  std::u16string heightText;
  FormatLengthWithUnits(widthText, width, unit, true);
  FormatLengthWithUnits(heightText, height, unit, true);
  document.SetCustomPaper(widthText, heightText, false);
}

}  // namespace

bool DxfImport::Finish(CKVDocument& document) {
  if (Failed()) return false;
  if (m_documentUnit >= 0) document.SetUnit(m_documentUnit, false);
  // Layers of the drawing's layer table; the figures themselves carry none.
  for (size_t i = 0; i < m_layers.size(); ++i) {
    // Layers the document already has are reused in order, and new ones are added only when they
    // run out.
    CKVLayer* layer = document.GetLayer(int32_t(i));
    if (layer == nullptr) {
      document.AddLayer(nullptr);
      layer = document.GetLayer(document.GetLayerCount() - 1);
    }
    if (layer == nullptr) continue;
    const DxfLayerRecord& record = m_layers[i];
    layer->SetColor(nullptr, KV_COLOR(ColourWord(record.colour)));
    layer->SetVisible(nullptr, record.visible);
    layer->SetPrintable(nullptr, record.printable);
    if (!record.name.empty()) layer->SetName(nullptr, record.name);
  }
  if (m_views.empty()) {
    // No view table: the drawing seen from above, y turned to point down the page.
    DxfView view;
    view.name = u"Default";
    view.matrix.Scale(m_unitScale, -m_unitScale, m_unitScale);
    m_views.push_back(std::move(view));
  }
  DxfBox all;
  for (DxfView& view : m_views) {
    // Measured before the shift, so the joint box spans all views where they lie in picture
    // coordinates. Shifting first would lay them over one another.
    const DxfBox box = ViewExtents(m_modelSpace, view.matrix);
    all.Add(box);
    MoveDxfViewToOrigin(view, box);
  }
  double width = all.Empty() ? 0.0 : (all.maxX - all.minX) * kDxfMargin;
  double height = all.Empty() ? 0.0 : (all.maxY - all.minY) * kDxfMargin;
  for (auto& [name, layout] : m_layouts) {
    DxfBox layoutBox;
    for (DxfView& view : layout.views) {
      const DxfBox box = ViewExtents(m_modelSpace, view.matrix);
      layoutBox.Add(box);
      MoveDxfViewToOrigin(view, box);
    }
    if (layoutBox.Empty()) continue;
    // Layouts count by size alone: the page must hold the largest, wherever its viewports look.
    width = std::max(width, layoutBox.maxX - layoutBox.minX);
    height = std::max(height, layoutBox.maxY - layoutBox.minY);
  }
  double pageWidth = kDxfPageWidth;
  double pageHeight = kDxfPageHeight;
  double scale = 1.0;
  // Nothing to measure (no figure, one point, a line along one axis) keeps the default page on
  // the side that has no extent.
  if (!std::isfinite(width) || !std::isfinite(height)) width = height = 0.0;
  if (width > 0.0 || height > 0.0) {
    // The missing side follows the default page's proportions: a height of 300 alone gives a width
    // of 500.
    if (width <= 0.0) width = height * kDxfPageAspect;
    if (height <= 0.0) height = width / kDxfPageAspect;
    double raw = 0.0;
    // The side that is relatively longer fills the default page, and the other side shrinks to
    // match. A drawing of 5000 by 1500 gets a page of 2500 by 750 and a raw scale of 0.5.
    if (width / height > kDxfPageAspect) {
      pageHeight = height * kDxfPageWidth / width;
      raw = kDxfPageWidth / width;
    } else {
      pageWidth = width * kDxfPageHeight / height;
      raw = kDxfPageHeight / height;
    }
    scale = NearestNiceScale(raw);
    // Rounding the scale up can push the drawing off the page. For 625 by 375 the raw scale 4
    // becomes 5, the drawing needs 3125 by 1875, and both sides of the page grow by 1.25.
    if (scale * width > pageWidth || scale * height > pageHeight) {
      const double grow = std::max(scale * width / pageWidth, scale * height / pageHeight);
      pageWidth *= grow;
      pageHeight *= grow;
    }
  }
  SetDxfPageSize(document, pageWidth, pageHeight);
  // One page unit stands for 1 / scale model units of the drawing; the pictures keep their drawn
  // size in drawing units.
  document.SetDrawingScale(1.0 / scale);
  const double drawingScale = document.GetDrawingScale();
  const int32_t oldPages = document.GetPageCount();
  // Positions are in drawing units: a page 3125 wide at scale 5 has its centre at 312.5, the
  // middle of a drawing 625 wide.
  const KV_DPOINT centre{pageWidth * drawingScale / 2, pageHeight * drawingScale / 2};
  for (DxfView& view : m_views) {
    CKVPage* page = document.InsertPage(nullptr, -1, false);
    if (page == nullptr) continue;
    document.RenamePage(document.GetPageCount() - 1, view.name, false);
    BuildDxfViewPicture(document, *page, m_modelSpace, view, centre, m_palette);
  }
  for (auto& [name, layout] : m_layouts) {
    if (layout.views.empty()) continue;
    CKVPage* page = document.InsertPage(nullptr, -1, false);
    if (page == nullptr) continue;
    // A layout without a name takes its key in the map.
    document.RenamePage(document.GetPageCount() - 1, layout.name.empty() ? name : layout.name, false);
    DxfBox paper;
    for (const DxfView& view : layout.views) {
      paper.Add(view.extents[0], view.extents[1]);
      paper.Add(view.extents[2], view.extents[3]);
    }
    for (const DxfView& view : layout.views) {
      // Each viewport sits where it stands on its sheet, the sheet's viewports centred together.
      const double x = centre.x + (view.centreX - (paper.minX + paper.maxX) / 2) * m_unitScale / view.scale;
      // Subtracted because y points up on the sheet but down on the page; x above is added.
      const double y = centre.y - (view.centreY - (paper.minY + paper.maxY) / 2) * m_unitScale / view.scale;
      BuildDxfViewPicture(document, *page, m_modelSpace, view, KV_DPOINT{x, y}, m_palette);
    }
  }
  // The new pages follow the old ones, so deleting index 0 repeatedly removes just the old. The
  // count test keeps one page if no new page could be inserted.
  for (int32_t i = 0; i < oldPages && document.GetPageCount() > 1; ++i) document.DeletePage(0, false);
  return true;
}
