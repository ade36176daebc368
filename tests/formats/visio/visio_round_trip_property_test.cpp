// Random drawings saved as Visio XML and read back: every file passes xmllint, and the drawing
// read from it has the same pages, shapes, placement, line, fill, text, geometry, layers, guides
// and glue, within the rounding of six decimals of an inch. The seeds are fixed, so a failure repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include "model/document/layer.h"
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/connectors/connector.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/placed/glue_index.h"
#include "model/placed/guide.h"
#include "model/text/text_rows.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"
#include "tests/formats/visio/visio_reader_fixture.h"
#include "tests/formats/visio/visio_writer_fixture.h"

namespace {

// Six decimals of an inch are 0.000254 model units; values made from a formula of Visio's
// (Width times a factor of six decimals) may be off by the factor's rounding times the width.
constexpr double kRoundTripTolerance = 0.002;
constexpr double kRoundTripPi = 3.14159265358979323846;

// A small generator of its own, so the drawings are the same with every standard library.
class RoundTripDice {
 public:
  // The added 1 keeps seed 0 from giving a zero state, which the shifts and xors of Next() could
  // never leave. The odd multiplier spreads neighbouring seeds such as 1 and 2 over the high bits
  // too.
  explicit RoundTripDice(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
  // One xorshift step, of which bits 16 to 47 are returned. Every call moves the state on, so a
  // draw added or removed anywhere changes all that the same seed draws after it.
  uint32_t Next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    return static_cast<uint32_t>(m_state >> 16);
  }
  // The quotient is at least 0 and below 1, so low can come out and high is the open end: a draw
  // of 2147483648 makes Real(10, 400) give 205.
  double Real(double low, double high) { return low + (high - low) * (Next() / 4294967296.0); }
  // The remainder picks the offset from low: Int(1, 5) with a draw of 12 gives 1 + 12 % 5 = 3.
  // Passing a high of low - 1 would make the divisor 0, so callers with a list must know it is not
  // empty.
  int32_t Int(int32_t low, int32_t high) {  // both included
    return low + static_cast<int32_t>(Next() % static_cast<uint32_t>(high - low + 1));
  }
  // Takes one draw whatever the outcome. As Real(0, 1) stays below 1, a p of 1 always holds and a
  // p of 0 never does.
  bool Chance(double p) { return Real(0, 1) < p; }

 private:
  uint64_t m_state;
};

// A paint without the cell reads as 0, so in the comparisons a missing cell equals one that holds
// 0.
double RoundTripCell(CKVPaint& paint, KVPropertyId id) {
  CKVProperty* cell = paint.GetPropertyCell(id, -1, -1, nullptr);
  return cell != nullptr ? cell->GetDouble() : 0.0;
}

// The assertion leaves only this helper when the cell is missing; the caller carries on, and the
// failure stays recorded for the test.
void RoundTripSetCell(CKVPaint& paint, KVPropertyId id, double value) {
  CKVProperty* cell = paint.GetPropertyCell(id, -1, -1, nullptr);
  ASSERT_NE(cell, nullptr) << id;
  cell->SetDouble(value);
}

// One to five words joined by spaces. They hold the characters XML has to escape, letters outside
// ASCII, and a tab and a line break, which white space handling could change on the way.
std::u16string RandomVisioText(RoundTripDice& dice) {
  static const char16_t* const words[] = {u"Pump", u"valve", u"A&B", u"<in>", u"\u00e9t\u00e9",
                                          u"\u5149", u"x\"y'", u"12.5", u"\t", u"\n"};
  std::u16string text;
  const int32_t count = dice.Int(1, 5);
  for (int32_t i = 0; i < count; ++i) {
    if (!text.empty()) text += u' ';
    // The range 0 to 9 is tied to the ten words above and has to grow with them.
    text += words[dice.Int(0, 9)];
  }
  return text;
}

// Rows of every kind the writer knows, appended to the shape's first geometry: an arc through a
// point, an elliptical arc and a spline, each starting where the rows before end.
void AddRandomVisioRows(RoundTripDice& dice, CKVShape& shape, double width, double height) {
  CKVGeometry* geometry = shape.GetGeometry(0);
  ASSERT_NE(geometry, nullptr);
  // Points are in the shape's own coordinates. Braces are evaluated left to right, so x is drawn
  // before y with every compiler; as plain function arguments the two could swap.
  auto point = [&] { return KV_DPOINT{dice.Real(0, width), dice.Real(0, height)}; };
  // Looked up at each call, so a new row is chained to whichever row was appended last. The
  // geometry must already hold a row, or the index would be -1.
  auto last = [geometry] { return geometry->GetRow(geometry->RowCount() - 1); };
  if (dice.Chance(0.6)) {
    auto arc = std::make_unique<CKVLineSegment>(kRowArcTo, last(), point());
    // A point well off the chord, so the arc is no straight line.
    const KV_DPOINT through = point();
    arc->GetACell()->SetDouble(through.x);
    arc->GetBCell()->SetDouble(through.y);
    geometry->AppendRow(std::move(arc));
  }
  if (dice.Chance(0.5)) {
    auto ellipse = std::make_unique<CKVLineSegment>(kRowEllipseTo, last(), point());
    const KV_DPOINT through = point();
    ellipse->GetACell()->SetDouble(through.x);
    ellipse->GetBCell()->SetDouble(through.y);
    ellipse->GetCCell()->SetDouble(dice.Real(0.3, 3.0));
    ellipse->GetDCell()->SetDouble(dice.Real(-1.5, 1.5));
    geometry->AppendRow(std::move(ellipse));
  }
  if (dice.Chance(0.5)) {
    auto start = std::make_unique<CKVSplineStart>(last(), point());
    // The plain pointer is taken before the row moves into the geometry, which owns it from then
    // on; the knot needs it as the row it follows.
    CKVSegment* startRow = start.get();
    geometry->AppendRow(std::move(start));
    auto knot = std::make_unique<CKVSplineSegment>(startRow, point());
    CKVSegment* knotRow = knot.get();
    geometry->AppendRow(std::move(knot));
    // Both rows are flattened once they are chained, the start first. Geometry() of the comparison
    // later builds its expected lines from the points these two rows return.
    startRow->Flatten();
    knotRow->Flatten();
  }
  if (dice.Chance(0.3)) geometry->GetFilledCell()->SetByte(0);
}

// One seed's drawing. Fill() builds it, and the object has to outlive the comparison, which holds
// a reference to the document inside the fixture rather than a copy.
struct RandomVisioDrawing {
  explicit RandomVisioDrawing(uint64_t seed) : dice(seed) {}

  // The owner is a page or a group, and the frame is given in that owner's coordinates. Only the
  // shape's position is drawn inside the frame, so its outline may reach beyond it.
  CKVShape* Shape(CKVMasterGroup* owner, double frameWidth, double frameHeight) {
    const double width = dice.Real(10, 400);
    const double height = dice.Real(10, 400);
    CKVShape* shape = drawing.AddShape(owner, {dice.Real(0, frameWidth), dice.Real(0, frameHeight)},
                                       width, height);
    if (dice.Chance(0.5)) RoundTripSetCell(*shape, kPropAngle, dice.Real(-kRoundTripPi, kRoundTripPi));
    if (dice.Chance(0.2)) shape->GetPropertyCell(kPropFlipX, -1, -1, nullptr)->SetLong(1);
    if (dice.Chance(0.2)) shape->GetPropertyCell(kPropFlipY, -1, -1, nullptr)->SetLong(1);
    if (dice.Chance(0.5)) shape->GetTextBlock()->SetText(RandomVisioText(dice).c_str(), -1, nullptr);
    if (dice.Chance(0.7)) AddRandomVisioRows(dice, *shape, width, height);
    // The upper bound is the layer count itself, so three layers give 0 to 3. A value that no
    // layer answers to is compared as "(none)" on both sides.
    shape->GetPropertyCell(kPropLayer, -1, -1, nullptr)->SetLong(dice.Int(0, layers));
    // Comes after the text is set, because Style() gives character and paragraph cells only to a
    // shape whose text is not empty.
    Style(*shape);
    return shape;
  }

  // Line and fill cells with a Visio counterpart each, colours from the palette and beyond it.
  void Style(CKVShape& shape) {
    // Half of the colours are palette indexes from 0 to 22, the other half any 24-bit value. The
    // comparison resolves both to RGB, so an index may come back as a plain colour.
    auto colour = [this] {
      return dice.Chance(0.5) ? KV_COLOR::FromIndex(dice.Int(0, 22))
                              : KV_COLOR::FromRgb(dice.Next() & 0xFFFFFF);
    };
    // Line ends are picked from this list instead of a plain range; the index range 0 to 6 below
    // covers its seven entries.
    static const int32_t lineEnds[] = {0, 1, 2, 3, 4, 12, 13};
    shape.GetPropertyCell(kPropLinePattern, -1, -1, nullptr)->SetLong(dice.Int(0, 13));
    shape.GetPropertyCell(kPropLineWeight, -1, -1, nullptr)->SetLong(dice.Int(0, 30));
    shape.GetPropertyCell(kPropLineBegin, -1, -1, nullptr)->SetLong(lineEnds[dice.Int(0, 6)]);
    shape.GetPropertyCell(kPropLineEnd, -1, -1, nullptr)->SetLong(lineEnds[dice.Int(0, 6)]);
    shape.GetPropertyCell(kPropLineEndsSize, -1, -1, nullptr)->SetLong(dice.Int(0, 4));
    shape.GetPropertyCell(kPropLineColor, -1, -1, nullptr)->SetColor(colour());
    shape.GetPropertyCell(kPropFillPattern, -1, -1, nullptr)->SetLong(dice.Int(0, 1));
    shape.GetPropertyCell(kPropFillColor, -1, -1, nullptr)->SetColor(colour());
    CKVText* text = shape.GetTextBlock();
    if (text == nullptr || text->GetText().empty()) return;
    if (CKVCharacterRow* row = text->GetCharacterRow(0)) {
      row->GetCellById(kPropCharSize)->SetLong(dice.Int(6, 30));
      row->GetCellById(kPropCharStyle)->SetLong(dice.Int(0, 7));
    }
    if (CKVParagraphRow* row = text->GetParagraphRow(0)) row->GetCellById(kPropParaHAlign)->SetLong(dice.Int(0, 2));
  }

  void Fill() {
    InstallFormulaEngine();
    // The preview picture has a test of its own; rendering one per drawing only takes time.
    drawing.document.SetPreviewKind(0, false);
    // Has to be read before the first Shape() call, which draws layer values up to this count;
    // left at 0, it would put all shapes on the value 0.
    layers = drawing.document.GetLayerCount();
    const int32_t pages = dice.Int(1, 3);
    for (int32_t p = 0; p < pages; ++p) {
      // The fixture already has a page, so the first round uses that one and only later rounds
      // insert, which makes the page count equal the number drawn.
      CKVPage* page = p == 0 ? drawing.page : drawing.document.InsertPage(nullptr, -1, false);
      ASSERT_NE(page, nullptr);
      page->SetName(u"Sheet " + kvplatform::Utf8ToUtf16String(std::to_string(p + 1)));
      std::vector<CKVShape*> shapes;
      const int32_t count = dice.Int(0, 6);
      for (int32_t i = 0; i < count; ++i) shapes.push_back(Shape(page, 2000, 2500));
      // Collects what connectors may end on: the page's shapes now, the group's members further
      // down. The pointers are not owned, as the page and the group hold the shapes.
      std::vector<CKVShape*> targets = shapes;
      // The number of guides, 0 to 2, is drawn once in the initialiser and counted down; drawn in
      // the condition, it would change with each round.
      for (int32_t i = dice.Int(0, 2); i > 0; --i) {
        auto guide = CreateGuideAt(page, drawing.document.NewObjectId(), {dice.Real(0, 2000), dice.Real(0, 2500)},
                                   dice.Chance(0.5) ? 0.0 : kRoundTripPi / 2);
        page->AppendServiceObject(std::move(guide));
      }
      if (dice.Chance(0.6)) {
        const double width = dice.Real(100, 600);
        const double height = dice.Real(100, 600);
        auto made = CKVGroup::CreateGroup(page, drawing.document.NewObjectId(),
                                          {dice.Real(300, 1500), dice.Real(300, 2000)}, width, height);
        // Taken before the group is moved into the page, since the unique_ptr is empty afterwards.
        CKVGroup* group = made.get();
        page->AppendPaint(std::move(made));
        if (dice.Chance(0.5)) RoundTripSetCell(*group, kPropAngle, dice.Real(-1.0, 1.0));
        const int32_t members = dice.Int(1, 3);
        // Connectors may end on the group's members too.
        std::vector<CKVShape*> inside;
        // Members are placed with the group's own size as their frame, so their positions count
        // from the group and not from the page. Paint() relies on this when it compares them
        // without a page shift.
        for (int32_t i = 0; i < members; ++i) inside.push_back(Shape(group, width, height));
        targets.insert(targets.end(), inside.begin(), inside.end());
        // And a connector inside the (perhaps turned) group joins two of its members.
        if (inside.size() >= 2 && dice.Chance(0.6)) {
          CKVConnector* connector = CreateConnector(group, drawing.document.NewObjectId());
          drawing.document.BeginUserAction(true);
          connector->GlueEndsToShapes(inside[0], inside[1]);
          drawing.document.EndUserAction(false);
        }
      }
      // Connectors on the page between its shapes and the group's members.
      const int32_t connectors = targets.size() >= 2 ? dice.Int(0, 3) : 0;
      for (int32_t i = 0; i < connectors; ++i) {
        CKVShape* from = targets[dice.Int(0, static_cast<int32_t>(targets.size()) - 1)];
        CKVShape* to = targets[dice.Int(0, static_cast<int32_t>(targets.size()) - 1)];
        // Two picks of the same shape make no connector, so the number drawn above is an upper
        // limit.
        if (from == to) continue;
        // These connectors belong to the page even when an end is glued to a shape inside the
        // group, so glue across the group's border is covered as well.
        CKVConnector* connector = CreateConnector(page, drawing.document.NewObjectId());
        drawing.document.BeginUserAction(true);
        connector->GlueEndsToShapes(from, to);
        drawing.document.EndUserAction(false);
      }
    }
  }

  RoundTripDice dice;
  VisioWritten drawing;
  int32_t layers = 0;
};

// Walks two documents in step, matching pages, paints, guides and layers by their index.
// Document() is the entry: Paint() fills the id map during the walk, and Glue() reads it once all
// pages are done. The test sets the fields by position, so their order matters.
struct RoundTripCompare {
  CKVDocument& original;
  CKVDocument& read;
  // Read paint by original id, for the glue.
  std::map<int32_t, int32_t> ids;
  double pageShift = 0;

  // First turns the original's rows into the rows expected back, then compares these one by one.
  // The count is asserted before that loop, because it indexes the read geometry with the expected
  // row numbers.
  void Geometry(CKVShape& before, CKVShape& after) {
    ASSERT_EQ(after.GetGeometryCount(), before.GetGeometryCount());
    for (int32_t s = 0; s < before.GetGeometryCount(); ++s) {
      SCOPED_TRACE("geometry " + std::to_string(s));
      CKVGeometry& was = *before.GetGeometry(s);
      CKVGeometry& is = *after.GetGeometry(s);
      EXPECT_EQ(is.IsFilled(), was.IsFilled());
      EXPECT_EQ(is.IsVisible(), was.IsVisible());
      // Splines come back as lines through the points they are drawn by.
      struct Expected {
        uint8_t kind;
        KV_DPOINT at;
        const CKVSegment* row;
      };
      std::vector<Expected> rows;
      for (int32_t r = 0; r < was.RowCount(); ++r) {
        CKVSegment* row = was.GetRow(r);
        const uint8_t kind = row->GetKind();
        if (kind == kRowSplineStart || kind == kRowSplineKnot) {
          for (const KV_DPOINT& p : row->GetPoints()) {
            // A spline starts where the row before it ends, so its first point would be a line of
            // no length. After a row ending at (50, 20), the points (50, 20), (60, 30), (80, 30)
            // make two lines, not three.
            if (!rows.empty() && std::fabs(rows.back().at.x - p.x) < 1e-9 &&
                std::fabs(rows.back().at.y - p.y) < 1e-9) {
              continue;
            }
            // Should no row have come before, the first spline point stands for the start of the
            // geometry and not for a line.
            rows.push_back({rows.empty() ? uint8_t(kRowStart) : uint8_t(kRowLineTo), p, row});
          }
          continue;
        }
        rows.push_back({kind, {row->GetXCell()->GetDouble(), row->GetYCell()->GetDouble()}, row});
      }
      ASSERT_EQ(is.RowCount(), static_cast<int32_t>(rows.size()));
      for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        CKVSegment& row = *is.GetRow(static_cast<int32_t>(r));
        const KV_DPOINT at{row.GetXCell()->GetDouble(), row.GetYCell()->GetDouble()};
        EXPECT_NEAR(at.x, rows[r].at.x, kRoundTripTolerance);
        EXPECT_NEAR(at.y, rows[r].at.y, kRoundTripTolerance);
        const uint8_t kind = rows[r].kind;
        if (kind == kRowArcTo) {
          ASSERT_EQ(row.GetKind(), kind);
          // The arc's start is the end of the expected row before it, so an arc must not be the
          // first row. The cast only lets the getters, which are not const, be called; nothing is
          // written.
          ArcOnTheSameCircle(*const_cast<CKVSegment*>(rows[r].row), row, rows[r - 1].at);
        } else if (kind == kRowEllipseTo) {
          ASSERT_EQ(row.GetKind(), kind);
          CKVSegment& was_row = *const_cast<CKVSegment*>(rows[r].row);
          // Unlike the arc, the ellipse has to bring back the same A and B, not just another point
          // on the curve. C and D are held to a tighter 1e-5.
          EXPECT_NEAR(row.GetACell()->GetDouble(), was_row.GetACell()->GetDouble(), kRoundTripTolerance);
          EXPECT_NEAR(row.GetBCell()->GetDouble(), was_row.GetBCell()->GetDouble(), kRoundTripTolerance);
          EXPECT_NEAR(row.GetCCell()->GetDouble(), was_row.GetCCell()->GetDouble(), 1e-5);
          EXPECT_NEAR(row.GetDCell()->GetDouble(), was_row.GetDCell()->GetDouble(), 1e-5);
        } else {
          EXPECT_EQ(row.GetKind(), kind);
        }
      }
    }
  }

  // The read arc passes through a point of the original's circle on the same side of the chord.
  static void ArcOnTheSameCircle(CKVSegment& was, CKVSegment& is, KV_DPOINT p0) {
    const KV_DPOINT p1{was.GetXCell()->GetDouble(), was.GetYCell()->GetDouble()};
    const KV_DPOINT q{was.GetACell()->GetDouble(), was.GetBCell()->GetDouble()};
    const KV_DPOINT back{is.GetACell()->GetDouble(), is.GetBCell()->GetDouble()};
    // Twice the cross product of the triangle p0, p1, q, and so twice the value of side below. The
    // check that leaves nearly straight arcs out therefore also keeps the divisions by d away from
    // 0.
    const double d = 2.0 * (p0.x * (p1.y - q.y) + p1.x * (q.y - p0.y) + q.x * (p0.y - p1.y));
    const double chord = std::hypot(p1.x - p0.x, p1.y - p0.y);
    // The sign tells on which side of the chord q lies, and the size divided by the chord is q's
    // distance from it. For (0, 0), (4, 0) and q (2, 2), side is 8 and the distance 8 / 4 = 2.
    const double side = (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
    // Nearly straight arcs have their centre far away; the straight line is then as good.
    if (chord < 1.0 || std::fabs(side) / chord < 1.0) return;
    const double s0 = p0.x * p0.x + p0.y * p0.y, s1 = p1.x * p1.x + p1.y * p1.y, sq = q.x * q.x + q.y * q.y;
    // Centre of the circle through the three points. With (0, 0), (4, 0) and (2, 2), s1 is 16, sq
    // is 8 and d is 16, which gives the centre (2, 0) and a radius of 2.
    const KV_DPOINT centre{(s0 * (p1.y - q.y) + s1 * (q.y - p0.y) + sq * (p0.y - p1.y)) / d,
                           (s0 * (q.x - p1.x) + s1 * (p0.x - q.x) + sq * (p1.x - p0.x)) / d};
    const double radius = std::hypot(p0.x - centre.x, p0.y - centre.y);
    // On a flat arc a small rounding of the points moves the circle much further, so the tolerance
    // grows with radius over chord: radius 100 on a chord of 10 allows 0.02 instead of 0.002.
    EXPECT_NEAR(std::hypot(back.x - centre.x, back.y - centre.y), radius,
                kRoundTripTolerance * std::max(1.0, radius / chord));
    const double backSide = (p1.x - p0.x) * (back.y - p0.y) - (p1.y - p0.y) * (back.x - p0.x);
    EXPECT_EQ(backSide > 0, side > 0) << "the arc bends to the other side";
  }

  // Compares one paint and, for a group, its members by recursion. The shift is the page height
  // difference and touches y values only.
  void Paint(CKVPaint& before, CKVPaint& after, double shift) {
    SCOPED_TRACE("paint " + std::to_string(before.GetId()));
    // Noted before the early returns below, so connectors and groups are in the map too; Glue()
    // needs the connectors as its subjects and the others as their targets.
    ids[before.GetId()] = after.GetId();
    // Of a connector only the two ends are compared here, and its glue later; size, layer, text,
    // style and route are not.
    if (before.IsKindOf(kKindConnector)) {
      for (KVPropertyId id : {kPropBeginX, kPropEndX}) {
        EXPECT_NEAR(RoundTripCell(after, id), RoundTripCell(before, id), kRoundTripTolerance) << id;
      }
      for (KVPropertyId id : {kPropBeginY, kPropEndY}) {
        EXPECT_NEAR(RoundTripCell(after, id), RoundTripCell(before, id) - shift, kRoundTripTolerance) << id;
      }
      return;
    }
    EXPECT_NEAR(RoundTripCell(after, kPropGPinX), RoundTripCell(before, kPropGPinX), kRoundTripTolerance);
    EXPECT_NEAR(RoundTripCell(after, kPropGPinY), RoundTripCell(before, kPropGPinY) - shift, kRoundTripTolerance);
    for (KVPropertyId id : {kPropWidth, kPropHeight, kPropLocPinX, kPropLocPinY, kPropFlipX, kPropFlipY}) {
      EXPECT_NEAR(RoundTripCell(after, id), RoundTripCell(before, id), kRoundTripTolerance) << id;
    }
    // Angles are the same turn, whichever multiple of a full turn stands for it.
    const double turn = std::remainder(RoundTripCell(after, kPropAngle) - RoundTripCell(before, kPropAngle),
                                       2 * kRoundTripPi);
    EXPECT_NEAR(turn, 0.0, 1e-5);
    EXPECT_EQ(LayerName(read, after), LayerName(original, before));
    CKVText* text = before.GetTextBlock();
    // A paint without a text block counts as one with empty text, on either side.
    const std::u16string wanted = text != nullptr ? text->GetText() : std::u16string();
    CKVText* readText = after.GetTextBlock();
    EXPECT_EQ(kvplatform::Utf16ToUtf8String(readText != nullptr ? readText->GetText() : std::u16string()),
              kvplatform::Utf16ToUtf8String(wanted));
    if (CKVGroup* group = before.AsGroup()) {
      CKVGroup* readGroup = after.AsGroup();
      ASSERT_NE(readGroup, nullptr) << "a group comes back as a group";
      ASSERT_EQ(readGroup->GetPaintCount(), group->GetPaintCount());
      for (int32_t i = 0; i < group->GetPaintCount(); ++i) {
        // Members are positioned relative to their group, so a different page height does not move
        // them and the shift is 0.
        Paint(*group->GetPaintAt(i), *readGroup->GetPaintAt(i), 0.0);
      }
      return;
    }
    if (CKVShape* shape = before.AsShape()) {
      CKVShape* readShape = after.AsShape();
      ASSERT_NE(readShape, nullptr) << "a shape comes back as a shape";
      Geometry(*shape, *readShape);
      Style(before, after);
    }
  }

  // Each colour is resolved with the table of its own document, so a palette index and the RGB
  // value it stands for compare as equal. A missing cell gives 0.
  uint32_t Rgb(CKVDocument& document, CKVPaint& paint, KVPropertyId id) {
    CKVProperty* cell = paint.GetPropertyCell(id, -1, -1, nullptr);
    return cell != nullptr ? cell->GetColor().ToRGB(&document.GetIndexDecoder().GetColorTable()) : 0;
  }

  void Style(CKVPaint& before, CKVPaint& after) {
    for (KVPropertyId id : {kPropLinePattern, kPropLineBegin, kPropLineEnd, kPropLineEndsSize, kPropFillPattern}) {
      EXPECT_EQ(RoundTripCell(after, id), RoundTripCell(before, id)) << id;
    }
    // The drawn weights are whole numbers, so half a unit lets rounding pass but not a
    // neighbouring weight.
    EXPECT_NEAR(RoundTripCell(after, kPropLineWeight), RoundTripCell(before, kPropLineWeight), 0.5);
    EXPECT_EQ(Rgb(read, after, kPropLineColor), Rgb(original, before, kPropLineColor));
    // The colour that shows: a solid fill's, a pattern's foreground otherwise.
    if (RoundTripCell(before, kPropFillPattern) == 1) {
      // The drawings use only the fill patterns 0 and 1, so a shape with pattern 0 has its fill
      // colour left out of the comparison.
      EXPECT_EQ(Rgb(read, after, kPropFillColor), Rgb(original, before, kPropFillColor));
    }
    CKVText* was = before.GetTextBlock();
    CKVText* is = after.GetTextBlock();
    // A text block lost in reading is already reported by the text comparison in Paint(), so
    // leaving here hides nothing.
    if (was == nullptr || was->GetText().empty() || is == nullptr) return;
    CKVCharacterRow* wasRow = was->GetCharacterRow(0);
    CKVCharacterRow* isRow = is->GetCharacterRow(0);
    // Either both rows are there or neither, which lets the block below test only wasRow before it
    // uses both.
    ASSERT_EQ(isRow != nullptr, wasRow != nullptr);
    if (wasRow != nullptr) {
      for (KVPropertyId id : {kPropCharSize, kPropCharStyle}) {
        EXPECT_EQ(isRow->GetCellById(id)->GetLong(), wasRow->GetCellById(id)->GetLong()) << id;
      }
    }
    CKVParagraphRow* wasPara = was->GetParagraphRow(0);
    CKVParagraphRow* isPara = is->GetParagraphRow(0);
    if (wasPara != nullptr && isPara != nullptr) {
      EXPECT_EQ(isPara->GetCellById(kPropParaHAlign)->GetLong(), wasPara->GetCellById(kPropParaHAlign)->GetLong());
    }
  }

  // Guides are matched by index, so their order has to survive too. Their angles are compared
  // directly, without taking off full turns, as the drawings give them only 0 or a quarter turn.
  void Guides(CKVPage& before, CKVPage& after, double shift) {
    ASSERT_EQ(after.GetServiceObjCount(), before.GetServiceObjCount());
    for (int32_t i = 0; i < before.GetServiceObjCount(); ++i) {
      CKVServiceObj& was = *before.GetServiceObjAt(i);
      CKVServiceObj& is = *after.GetServiceObjAt(i);
      auto cell = [](CKVServiceObj& guide, KVPropertyId id) {
        CKVProperty* found = guide.GetPropertyCell(id, -1, -1, nullptr);
        return found != nullptr ? found->GetDouble() : 0.0;
      };
      EXPECT_NEAR(cell(is, kPropGPinX), cell(was, kPropGPinX), kRoundTripTolerance);
      EXPECT_NEAR(cell(is, kPropGPinY), cell(was, kPropGPinY) - shift, kRoundTripTolerance);
      EXPECT_NEAR(cell(is, kPropAngle), cell(was, kPropAngle), 1e-5);
    }
  }

  // Layers are matched by name.
  static std::string LayerName(CKVDocument& document, CKVPaint& paint) {
    // The cell holds the layer's id, looked up in the paint's own document, since the two
    // documents may number their layers differently.
    const CKVLayer* layer = document.FindLayerById(static_cast<int32_t>(RoundTripCell(paint, kPropLayer)));
    return layer != nullptr ? kvplatform::Utf16ToUtf8String(layer->GetName()) : "(none)";
  }

  void Glue() {
    CKVGlueIndex& was = original.GetGlueIndex();
    CKVGlueIndex& is = read.GetGlueIndex();
    for (const auto& [before, after] : ids) {
      SCOPED_TRACE("glue of " + std::to_string(before));
      // A link of -1 has no target and must stay -1. Others go through the map: if connector 12
      // was glued to 7 and the ids map 12 to 5 and 7 to 3, then 5 must be linked to 3. A target
      // that was not compared makes at() throw, which fails the test.
      auto counterpart = [this](int32_t target) { return target == -1 ? -1 : ids.at(target); };
      EXPECT_EQ(is.GetBeginLink(after), counterpart(was.GetBeginLink(before)));
      EXPECT_EQ(is.GetEndLink(after), counterpart(was.GetEndLink(before)));
    }
  }

  void Document() {
    ASSERT_EQ(read.GetPageCount(), original.GetPageCount());
    // The two pages may differ in height, which moves all y values by the same amount. With
    // heights of 2970 and 2794 units the shift is 176, and a y of 1000 is expected at 824.
    pageShift = original.GetDrawingScale() * original.GetPageHeight() -
                read.GetDrawingScale() * read.GetPageHeight();
    for (int32_t p = 0; p < original.GetPageCount(); ++p) {
      SCOPED_TRACE("page " + std::to_string(p));
      CKVPage& before = *original.GetPageAt(p);
      CKVPage& after = *read.GetPageAt(p);
      EXPECT_EQ(kvplatform::Utf16ToUtf8String(after.GetName()), kvplatform::Utf16ToUtf8String(before.GetName()));
      ASSERT_EQ(after.GetPaintCount(), before.GetPaintCount());
      for (int32_t i = 0; i < before.GetPaintCount(); ++i) {
        Paint(*before.GetPaintAt(i), *after.GetPaintAt(i), pageShift);
      }
      Guides(before, after, pageShift);
    }
    // Runs after the last page, because a connector can come before its target in the walk and the
    // map would not have that target yet.
    Glue();
    // Every page lists the document's layers; the pages share them rather than each adding its
    // own, and the first page's land on the new document's own.
    ASSERT_EQ(read.GetLayerCount(), original.GetLayerCount());
    for (int32_t i = 0; i < original.GetLayerCount(); ++i) {
      EXPECT_EQ(kvplatform::Utf16ToUtf8String(read.GetLayer(i)->GetName()),
                kvplatform::Utf16ToUtf8String(original.GetLayer(i)->GetName()));
    }
  }
};

TEST(VisioRoundTrip, RandomDrawingsReadBackAsTheyWereSaved) {
  constexpr uint64_t kDrawings = 24;
  for (uint64_t seed = 1; seed <= kDrawings; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomVisioDrawing random(seed);
    random.Fill();
    const std::string text = random.drawing.Write();
    ASSERT_TRUE(random.drawing.written);
    // Write() has had the file checked by xmllint.
    VisioRead read;
    // The reader's document has to be set up as a new one before the file is read into it.
    read.document->InitNewDocument();
    read.Read(text);
    ASSERT_TRUE(read.read) << read.errors;
    RoundTripCompare compare{random.drawing.document, *read.document, {}, 0.0};
    compare.Document();
    if (HasFatalFailure() || HasNonfatalFailure()) break;  // one drawing's faults are enough to read
  }
}

}  // namespace
