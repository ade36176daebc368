// The records a Visio shape's geometry is read into: the row factory and kinds, the lookups by
// index with their bound, the cells an element gives against those it inherits, and the copy of
// a master's record.
#include "formats/visio/visio_geometry_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/visio/visio_warnings.h"
#include "tests/formats/visio/visio_geometry_fixture.h"

namespace {

// Checks the records a shape's geometry is read into, from a single row up to a whole shape. A
// factory makes rows by type number, a section hands out rows by index, a shape hands out sections
// by index, and Assign takes over a master's record. The lookups report to the collector below, so
// a test can tell a silent refusal, such as an unknown element name, from a reported one, such as
// an index past the bound. The collector gathers over a whole test, so expected counts run on
// until the test clears it.
class Warnings : public KVVisioWarnings {
 public:
  void AddWarning(std::string text) override { lines.push_back(std::move(text)); }
  std::vector<std::string> lines;
};

struct RowKindCase {
  const char16_t* element;
  int32_t type;
  // How many cells the kind can hold, not how many are set: a new row has room for them but none
  // given.
  int32_t cells;
};

// One entry for each kind the factory is checked with. A new kind needs an entry here to be
// covered, and the test's check that 11 is no type must then still hold.
const RowKindCase kRowKinds[] = {
    {u"MoveTo", kVisioMoveTo, 2},
    {u"LineTo", kVisioLineTo, 2},
    {u"ArcTo", kVisioArcTo, 3},
    {u"EllipticalArcTo", kVisioEllipticalArcTo, 6},
    {u"Ellipse", kVisioEllipse, 6},
    {u"InfiniteLine", kVisioInfiniteLine, 4},
    {u"PolylineTo", kVisioPolylineTo, 3},
    {u"NURBSTo", kVisioNURBSTo, 7},
    {u"SplineStart", kVisioSplineStart, 6},
    {u"SplineKnot", kVisioSplineKnot, 3},
};

}  // namespace

TEST(VisioGeometryRecords, EachRowElementNamesItsTypeAndItsCells) {
  for (const RowKindCase& kind : kRowKinds) {
    // Set anew for each kind to 0, which the factory knows as no type, so a lookup that succeeds
    // without writing its result fails the next check.
    int32_t type = 0;
    ASSERT_TRUE(VisioRowType(kind.element, type));
    EXPECT_EQ(type, kind.type);
    std::unique_ptr<CVisioSegment> row = CreateVisioSegment(type);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetType(), kind.type);
    EXPECT_EQ(row->CellCount(), kind.cells);
    // The flags record the cells given so far, so a row fresh from the factory starts with none.
    EXPECT_EQ(row->GetCellFlags(), 0);
  }
  // A marker that no kind has. It must survive all four failing lookups, which shows that a failed
  // lookup leaves the caller's variable untouched.
  int32_t type = -5;
  // Names match whole and by case: one differs in its first letter, one by a trailing space, one
  // is a section's name and one is empty.
  for (const char16_t* other : {u"moveTo", u"Geom", u"", u"MoveTo "})
    EXPECT_FALSE(VisioRowType(other, type));
  EXPECT_EQ(type, -5);
  EXPECT_EQ(CreateVisioSegment(0), nullptr);
  EXPECT_EQ(CreateVisioSegment(11), nullptr);
  EXPECT_EQ(CloneVisioSegment(nullptr), nullptr);
}

// The casts follow derivation, not the exact type: an ellipse also answers as an elliptical arc,
// an arc, a line and a move. Code that branches on the casts must therefore ask for the most
// derived kind first, or compare GetType.
TEST(VisioGeometryRecords, ARowAnswersTheCastsOfItsKindAndTheKindsItDerivesFrom) {
  std::unique_ptr<CVisioSegment> ellipse = CreateVisioSegment(kVisioEllipse);
  EXPECT_NE(ellipse->AsEllipse(), nullptr);
  EXPECT_NE(ellipse->AsEllipticalArcTo(), nullptr);
  EXPECT_NE(ellipse->AsArcTo(), nullptr);
  EXPECT_NE(ellipse->AsLineTo(), nullptr);
  EXPECT_NE(ellipse->AsMoveTo(), nullptr);
  EXPECT_EQ(ellipse->AsInfiniteLine(), nullptr);
  EXPECT_EQ(ellipse->AsPolylineTo(), nullptr);
  std::unique_ptr<CVisioSegment> nurbs = CreateVisioSegment(kVisioNURBSTo);
  EXPECT_NE(nurbs->AsSplineStart(), nullptr);
  EXPECT_EQ(nurbs->AsSplineKnot(), nullptr);
  // The relation runs one way: a NURBS row is a spline start, a spline start is no NURBS row.
  EXPECT_EQ(CreateVisioSegment(kVisioSplineStart)->AsNURBSTo(), nullptr);
}

TEST(VisioGeometryRecords, ARowTakesTheCellsItsElementGivesAndKeepsTheOthers) {
  std::unique_ptr<CVisioSegment> row = CreateVisioSegment(kVisioLineTo);
  row->SetCellText(KVVisioCell::kX, u"1");
  row->SetCellText(KVVisioCell::kY, u"2");
  // Stands for the cells of one element. X is not among them, so the row must keep its earlier 1.
  VisioCells cells;
  cells.Set(u"Y", u"5");
  cells.Set(u"A", u"9");  // no cell of a LineTo
  row->ReadCells(cells.Lookup());
  EXPECT_EQ(row->CellText(KVVisioCell::kX), u"1");
  EXPECT_EQ(row->CellText(KVVisioCell::kY), u"5");
  EXPECT_FALSE(row->HasCell(KVVisioCell::kA));
  // Asking for the text of a cell the kind does not have gives an empty text, so HasCell is what
  // tells absent from empty.
  EXPECT_EQ(row->CellText(KVVisioCell::kA), u"");
  // Two bits, for X and Y. Giving Y a second time changes its text but not the mask, and the
  // foreign A sets no bit.
  EXPECT_EQ(row->GetCellFlags(), 0x03);
}

TEST(VisioGeometryRecords, AClonedRowHasTheCellsItWasGivenAndItsDel) {
  std::unique_ptr<CVisioSegment> nurbs = CreateVisioSegment(kVisioNURBSTo);
  nurbs->SetCellText(KVVisioCell::kX, u"4");
  nurbs->SetCellText(KVVisioCell::kE, u"NURBS(1, 3, 1, 1)");
  nurbs->SetDeleted(true);
  std::unique_ptr<CVisioSegment> copy = CloneVisioSegment(nurbs.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetType(), kVisioNURBSTo);
  EXPECT_EQ(copy->GetCellFlags(), nurbs->GetCellFlags());
  EXPECT_TRUE(copy->IsDeleted());
  EXPECT_EQ(copy->CellText(KVVisioCell::kX), u"4");
  EXPECT_EQ(copy->CellText(KVVisioCell::kE), u"NURBS(1, 3, 1, 1)");
  // A cell the source was never given stays absent in the copy; it is not turned into an empty
  // one.
  EXPECT_FALSE(copy->HasCell(KVVisioCell::kY));
}

TEST(VisioGeometryRecords, ARowIndexFindsAnyRowThereAndAppendsOtherwise) {
  Warnings warnings;
  CVisioGeometry section;
  // The index -1 asks for a new row at the end. Other indexes count from 0, so this row is found
  // again as 0 below.
  CVisioSegment* move = section.GetRow(-1, u"MoveTo", warnings);
  CVisioSegment* line = section.GetRow(-1, u"LineTo", warnings);
  ASSERT_NE(move, nullptr);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(section.RowCount(), 2);
  // An index of a row of another type reuses it as it is.
  EXPECT_EQ(section.GetRow(0, u"ArcTo", warnings), move);
  // The caller asked for an ArcTo and got the MoveTo, so it must not rely on the type it named
  // when the index was already taken.
  EXPECT_EQ(move->GetType(), kVisioMoveTo);
  // Finding a row makes it the current one, just as appending does; before this lookup the current
  // row was the later LineTo.
  EXPECT_EQ(section.GetCurrentRow(), move);
  // An index beyond the rows appends at the end, whatever it was.
  CVisioSegment* arc = section.GetRow(7, u"ArcTo", warnings);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(section.RowCount(), 3);
  // Index 7 with two rows there gives the new row index 2: the gap is not filled with empty rows.
  EXPECT_EQ(section.GetRowAt(2), arc);
  EXPECT_EQ(section.GetCurrentRow(), arc);
  EXPECT_EQ(section.GetRow(-1, u"Geom", warnings), nullptr);
  // Row 0 exists, yet a type number of no kind gives null and does not fall back on that row.
  EXPECT_EQ(section.GetRowOfType(0, 11, warnings), nullptr);
  EXPECT_EQ(section.RowCount(), 3);
  // Refused requests leave the count and the current row as they were, and they do so without a
  // warning.
  EXPECT_EQ(section.GetCurrentRow(), arc);
  EXPECT_TRUE(warnings.lines.empty());
}

TEST(VisioGeometryRecords, IndexesAndCountsPastTheBoundAreRefusedWithAWarning) {
  Warnings warnings;
  CVisioShape shape;
  // The bound itself is the first index refused; the two far larger ones must be refused before
  // anything is sized by them.
  for (int32_t ix : {kVisioMaxGeometries, 1 << 30, 0x7fffffff}) {
    EXPECT_EQ(shape.GetGeometry(ix, warnings), nullptr) << ix;
  }
  EXPECT_EQ(shape.GeometryCount(), 0);
  EXPECT_EQ(warnings.lines.size(), 3u);
  // The last index under the bound is accepted even on an empty shape.
  CVisioGeometry* section = shape.GetGeometry(kVisioMaxGeometries - 1, warnings);
  ASSERT_NE(section, nullptr);
  for (int32_t ix : {kVisioMaxGeometryRows, 0x7fffffff}) {
    EXPECT_EQ(section->GetRow(ix, u"LineTo", warnings), nullptr) << ix;
  }
  EXPECT_EQ(section->RowCount(), 0);
  // Three refused sections and two refused rows: 3 + 2 = 5.
  EXPECT_EQ(warnings.lines.size(), 5u);

  warnings.lines.clear();
  for (int32_t i = 0; i < kVisioMaxGeometryRows; ++i)
    ASSERT_NE(section->GetRow(-1, u"LineTo", warnings), nullptr);
  // At the bound even -1 is refused, so appending cannot get round the limit on the index.
  EXPECT_EQ(section->GetRow(-1, u"LineTo", warnings), nullptr);
  EXPECT_EQ(section->RowCount(), kVisioMaxGeometryRows);
  // The rows there are still found.
  EXPECT_NE(section->GetRow(kVisioMaxGeometryRows - 1, u"LineTo", warnings), nullptr);
  // Runs by the count because one section is there already. The assertion also ends the loop: a
  // null result would leave the count unchanged and the loop without an end.
  while (shape.GeometryCount() < kVisioMaxGeometries)
    ASSERT_NE(shape.GetGeometry(-1, warnings), nullptr);
  EXPECT_EQ(shape.GetGeometry(-1, warnings), nullptr);
  EXPECT_EQ(shape.GeometryCount(), kVisioMaxGeometries);
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_NE(warnings.lines[0].find("65536"), std::string::npos) << warnings.lines[0];
  EXPECT_NE(warnings.lines[1].find("4096"), std::string::npos) << warnings.lines[1];
}

TEST(VisioGeometryRecords, AnInstanceCopiesItsMastersRecordAndOverridesSingleCells) {
  Warnings warnings;
  CVisioShape master;
  CVisioGeometry* section = master.GetGeometry(-1, warnings);
  ReadVisioRows(*section, "MoveTo X=0 Y=0 | LineTo X=1 Y=2", warnings);
  VisioCells sectionCells;
  sectionCells.Set(u"NoFill", u"1");
  section->ReadCells(sectionCells.Lookup());
  master.SetFieldValue(-1, u"first");
  // The run refers to field 0, so the field has to be set first; a run for a field that is not
  // there is dropped.
  master.AddFieldRun(0, 3, 8);
  master.SetConnectionRow(-1, 4);
  master.SetProxyIndex(2);

  CVisioShape instance;
  instance.Assign(master);
  ASSERT_EQ(instance.GeometryCount(), 1);
  EXPECT_EQ(instance.GetFieldValues(), std::vector<std::u16string>{u"first"});
  EXPECT_EQ(instance.GetFieldRuns(), (std::vector<VisioFieldRun>{{0, 3, 8}}));
  EXPECT_EQ(instance.GetConnectionRows(), std::vector<int32_t>{4});
  EXPECT_EQ(instance.GetProxyIndex(), 2);
  // The instance's Geom names section 0 and row 2 with only its X; nothing else changes.
  CVisioGeometry* own = instance.GetGeometry(0, warnings);
  ASSERT_NE(own, nullptr);
  // A different address shows that Assign made a section of the instance's own. The check of the
  // master's X further down shows the same for its rows.
  EXPECT_NE(own, section);
  // IX counts from 1 in this notation, so IX=2 reaches the row at index 1. Only X is given, so Y
  // keeps the 2 from the master.
  ReadVisioRows(*own, "LineTo IX=2 X=3", warnings);
  // A section element without cells must not wipe the inherited NoFill.
  own->ReadCells(VisioCells().Lookup());
  CVisioSegment* line = own->GetRowAt(1);
  EXPECT_EQ(line->CellText(KVVisioCell::kX), u"3");
  EXPECT_EQ(line->CellText(KVVisioCell::kY), u"2");
  EXPECT_EQ(own->GetFlags(), CVisioGeometry::kHasNoFill);
  EXPECT_EQ(own->GetNoFill(), u"1");
  EXPECT_EQ(section->GetRowAt(1)->CellText(KVVisioCell::kX), u"1");
  EXPECT_TRUE(warnings.lines.empty());
}

TEST(VisioGeometryRecords, FieldsAndConnectionRowsAreReplacedByIndexOrAppended) {
  CVisioShape shape;
  // Field 5 of an empty list lands at index 0, where the next call replaces it; -1 then appends,
  // leaving b and c.
  shape.SetFieldValue(5, u"a");
  shape.SetFieldValue(0, u"b");
  shape.SetFieldValue(-1, u"c");
  EXPECT_EQ(shape.GetFieldValues(), (std::vector<std::u16string>{u"b", u"c"}));
  // With two fields, 2 is one too far, and -1 does not mean append here: both runs are dropped.
  shape.AddFieldRun(2, 0, 1);
  shape.AddFieldRun(-1, 0, 1);
  EXPECT_TRUE(shape.GetFieldRuns().empty());
  shape.AddFieldRun(1, 4, 6);
  EXPECT_EQ(shape.GetFieldRuns().size(), 1u);
  shape.ClearFieldRuns();
  EXPECT_TRUE(shape.GetFieldRuns().empty());

  EXPECT_EQ(shape.FindConnectionRow(3), -1);
  shape.SetConnectionRow(-1, 3);
  // Index 9 appends as index 1, holding -1, and the next call replaces that with 7.
  shape.SetConnectionRow(9, -1);
  shape.SetConnectionRow(1, 7);
  EXPECT_EQ(shape.GetConnectionRows(), (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(shape.FindConnectionRow(7), 1);
  shape.Clear();
  EXPECT_TRUE(shape.GetFieldValues().empty());
  EXPECT_TRUE(shape.GetConnectionRows().empty());
  EXPECT_EQ(shape.GetProxyIndex(), -1);
}
