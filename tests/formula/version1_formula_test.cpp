// Cell formulas through the version-1 form: written as text in the older cell names, compiled
// again as stored when read.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/placed/end_points.h"
#include "model/connectors/smart_connector.h"
#include "model/document_storage/version1/doc1x_file.h"
#include "storage/bin_arch.h"
#include "storage/version1_records.h"
#include "tests/support/memory_archive.h"

namespace {

// Reads a document written in the version-1 form back from its bytes.
bool ReadVersion1Bytes(const std::vector<uint8_t>& bytes, CKVDocument& read) {
  // The archive is opened for loading straight on the bytes, and its version has to be set before
  // the reader starts.
  CKVBinArch archive;
  archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr);
  archive.SetVersion(37);
  return ReadVersion1Document(archive, read);
}

// Gives each test a new document whose page 0 already holds one plain shape at index 0. Whatever a
// test adds therefore starts at index 1, which the index lookups after reading depend on. The page
// owns the shape; m_shape only points to it.
class Version1FormulaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    m_document.InitNewDocument();
    CKVPage& page = *m_document.GetPageAt(0);
    std::unique_ptr<CKVShape> shape = CKVShape::CreatePlainShape(page.GetOwnerInterface(), m_document.NewObjectId());
    m_shape = shape.get();
    page.AppendPaint(std::move(shape));
    m_shape->Initialize();
  }
  void TearDown() override { ResetFormulaEngine(); }

  // ASSERT_TRUE returns from the function it stands in, so a refused formula is reported as a
  // fatal failure but the calling test still goes on.
  void SetFormula(CKVProperty& cell, KVPropertyId id, const std::u16string& text) {
    ASSERT_TRUE(m_shape->SetFormula(nullptr, &cell, id, &text, true));
  }

  CKVDocument m_document;
  CKVShape* m_shape = nullptr;
};

TEST_F(Version1FormulaTest, FormulasAreWrittenInOldNamesAndReadBack) {
  SetFormula(m_shape->GetWidthCell(), kPropWidth, u"Height*2");
  m_shape->GetHeightCell().SetDouble(30);
  SetFormula(m_shape->GetHeightCell(), kPropHeight, u"GPinX*2");
  // Set again after the formula, so that the cell holds 30 whatever GPinX*2 comes to. Setting a
  // value leaves the formula in place, and the last check wants this 30 back.
  m_shape->GetHeightCell().SetDouble(30);
  m_shape->AppendAction(std::make_unique<CKVActionRow>());
  SetFormula(m_shape->GetAction(0)->action, kPropActionsAction, u"Width+1");

  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& archive) { EXPECT_TRUE(WriteVersion1Document(archive, m_document).written); });
  // Reads the bare records first, without building a document. Only here can the older name be
  // seen: OriginX turns into GPinX again once the formula is compiled, so the round trip alone
  // would not show what was stored.
  KV1xDocument records;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& archive) {
    archive.SetVersion(37);
    KV1xRecordReader(archive).ReadDocument(records);
  }));
  const KV1xPlacedRecord& placed = records.pages.at(0).objects.at(0).placed;
  EXPECT_EQ(placed.width.formula.descriptor & kV1HasFormulaText, kV1HasFormulaText);
  EXPECT_EQ(placed.width.formula.text, u"Height*2");
  EXPECT_EQ(placed.height.formula.text, u"OriginX*2");

  CKVDocument read;
  ASSERT_TRUE(ReadVersion1Bytes(bytes, read));
  CKVShape& shape = *read.GetPageAt(0)->GetPaintAt(0)->AsShape();
  std::u16string text;
  ASSERT_TRUE(shape.GetCellFormulaText(&shape.GetWidthCell(), text));
  EXPECT_EQ(text, u"Height*2");
  // The compiler still knows the older names, so the formula comes back in today's.
  ASSERT_TRUE(shape.GetCellFormulaText(&shape.GetHeightCell(), text));
  EXPECT_EQ(text, u"GPinX*2");
  ASSERT_EQ(shape.GetActionCount(), 1);
  ASSERT_TRUE(shape.GetCellFormulaText(&shape.GetAction(0)->action, text));
  EXPECT_EQ(text, u"Width+1");
  EXPECT_DOUBLE_EQ(shape.GetHeightCell().GetDouble(), 30);
}

TEST_F(Version1FormulaTest, TextThatDoesNotCompileLeavesTheStoredValue) {
  SetFormula(m_shape->GetWidthCell(), kPropWidth, u"Height*2");
  // This is the value that has to survive when the formula beside it is lost.
  m_shape->GetWidthCell().SetDouble(44);
  std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& archive) { EXPECT_TRUE(WriteVersion1Document(archive, m_document).written); });
  // The formula text "Height*2" becomes "Height*)" in place.
  const std::string written = "Height*2";
  // The search works on single bytes, so it relies on the formula being stored with one byte per
  // character.
  auto at = std::search(bytes.begin(), bytes.end(), written.begin(), written.end());
  ASSERT_NE(at, bytes.end());
  // Index 7 is the final "2" of "Height*2". Replacing one byte by another keeps the length, so the
  // rest of the document still reads as before and only this formula fails to compile.
  at[7] = ')';
  CKVDocument read;
  ASSERT_TRUE(ReadVersion1Bytes(bytes, read));
  CKVShape& shape = *read.GetPageAt(0)->GetPaintAt(0)->AsShape();
  EXPECT_FALSE(shape.GetWidthCell().HasFormula());
  EXPECT_DOUBLE_EQ(shape.GetWidthCell().GetDouble(), 44);
}

TEST_F(Version1FormulaTest, FreeLineEndsGlueToTheShapesUnderThemOnLoad) {
  CKVPage& page = *m_document.GetPageAt(0);
  CKVPlaceObject::Placement box;
  // A pin at 500, 500 with a local pin of 50, 20 puts the 100 by 40 box at 450 to 550 across and
  // 480 to 520 down, the same rectangle the geometry is built from below.
  box.pinX = 500, box.pinY = 500, box.width = 100, box.height = 40, box.locPinX = 50, box.locPinY = 20;
  m_shape->SetPlacementDirect(box);
  m_shape->BuildRectangleGeometry(450, 480, 550, 520);
  std::unique_ptr<CKVShape> line = CKVShape::CreatePlainShape(page.GetOwnerInterface(), m_document.NewObjectId());
  CKVShape* made = line.get();
  page.AppendPaint(std::move(line));
  made->Initialize();
  // The line ends in the middle of the box and begins at 0, 0, well outside it, so only its end
  // has a shape to glue to.
  made->InitEndPoints(0, 0, 500, 500);
  // The end must still be free before writing; otherwise the glue found later could have been
  // stored instead of made on load.
  ASSERT_TRUE(made->GetGlueInfo() == nullptr || made->GetGlueInfo()->connectObjEnd.GetInt() == kNoLink);

  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& archive) { EXPECT_TRUE(WriteVersion1Document(archive, m_document).written); });
  CKVDocument read;
  ASSERT_TRUE(ReadVersion1Bytes(bytes, read));
  CKVPaint& readLine = *read.GetPageAt(0)->GetPaintAt(1);
  ASSERT_NE(readLine.GetGlueInfo(), nullptr);
  // The id compared is that of the box in the written document, so the box must also keep its id
  // through the round trip.
  EXPECT_EQ(readLine.GetGlueInfo()->connectObjEnd.GetInt(), m_shape->GetId());
  EXPECT_EQ(readLine.GetGlueInfo()->connectObjBegin.GetInt(), kNoLink);
}

// A glued connector is stored as a line shape and made a connector again on load; the formulas
// the connector takes over must name it, not the line shape that is gone.
TEST_F(Version1FormulaTest, AConnectorReadBackKeepsNoFormulaOfTheLineItReplaced) {
  CKVPage& page = *m_document.GetPageAt(0);
  CKVPlaceObject::Placement box;
  box.pinX = 500, box.pinY = 500, box.width = 100, box.height = 40, box.locPinX = 50, box.locPinY = 20;
  m_shape->SetPlacementDirect(box);
  m_shape->BuildRectangleGeometry(450, 480, 550, 520);
  std::unique_ptr<CKVShape> other = CKVShape::CreatePlainShape(page.GetOwnerInterface(), m_document.NewObjectId());
  CKVShape* second = other.get();
  page.AppendPaint(std::move(other));
  second->Initialize();
  // Only the pin moves, so the second box has the same size and spans 850 to 950 across.
  box.pinX = 900;
  second->SetPlacementDirect(box);
  second->BuildRectangleGeometry(850, 480, 950, 520);
  ASSERT_NE(CreateSmartConnectorBetween(&page, m_document.NewObjectId(), m_shape, second), nullptr);

  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& archive) { EXPECT_TRUE(WriteVersion1Document(archive, m_document).written); });
  CKVDocument read;
  // Unlike in the tests above, the reader gets a document that is already set up, and page 0 must
  // hold the read objects all the same.
  read.InitNewDocument();
  ASSERT_TRUE(ReadVersion1Bytes(bytes, read));
  CKVPaint* connector = nullptr;
  // The connector is looked up by type because it takes the place of a line shape during loading,
  // so its index is not taken for granted.
  for (int32_t i = 0; i < read.GetPageAt(0)->GetPaintCount(); ++i) {
    CKVPaint* paint = read.GetPageAt(0)->GetPaintAt(i);
    if (paint->AsSmartConnector() != nullptr) connector = paint;
  }
  ASSERT_NE(connector, nullptr);
  // Compiling every formula again follows what each one names (a freed line shape among them
  // is a read of freed memory).
  connector->RecompileFormulas(connector, nullptr);
}

// A connector drawn between two boxes, as a user draws one, comes back glued to the same boxes
// along the route it had, and keeps its glue through a save in the native form.
TEST_F(Version1FormulaTest, ADrawnConnectorComesBackGluedAlongItsRoute) {
  CKVPage& page = *m_document.GetPageAt(0);
  m_document.BeginUserAction(true);
  ASSERT_NE(page.DrawRect({300, 300}, {700, 550}), nullptr);
  ASSERT_NE(page.DrawRect({1300, 900}, {1700, 1150}), nullptr);
  // Both points lie in the middle of a box edge: 500, 550 on the first box and 1500, 900 on the
  // second. That is what gives both ends their glue.
  CKVPaint* drawn = page.DrawSmartConnector({500, 550}, {1500, 900});
  m_document.EndUserAction(false);
  ASSERT_NE(drawn, nullptr);
  CKVSmartConnector& connector = *drawn->AsSmartConnector();
  ASSERT_EQ(connector.GetBeginGlueKind(), 1);
  ASSERT_EQ(connector.GetEndGlueKind(), 1);
  // The route is recorded from the original connector and serves as the reference for both later
  // documents.
  std::vector<KV_DPOINT> path;
  connector.BuildPath(path);

  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& archive) { EXPECT_TRUE(WriteVersion1Document(archive, m_document).written); });
  CKVDocument read;
  read.InitNewDocument();
  ASSERT_TRUE(ReadVersion1Bytes(bytes, read));

  // Shared by the version-1 and the native round trip, and always compares with the drawn
  // connector, not with the previous copy. A failed ASSERT leaves only this lambda, so the second
  // round trip is still tried.
  auto glueAndRoute = [&](CKVDocument& document) {
    CKVPaint* found = nullptr;
    for (int32_t i = 0; i < document.GetPageAt(0)->GetPaintCount(); ++i) {
      if (document.GetPageAt(0)->GetPaintAt(i)->AsSmartConnector() != nullptr) found = document.GetPageAt(0)->GetPaintAt(i);
    }
    ASSERT_NE(found, nullptr);
    CKVSmartConnector& back = *found->AsSmartConnector();
    EXPECT_DOUBLE_EQ(back.GetAngleCell().GetDouble(), connector.GetAngleCell().GetDouble());
    EXPECT_EQ(back.GetBeginGlueKind(), 1);
    EXPECT_EQ(back.GetEndGlueKind(), 1);
    ASSERT_NE(back.GetGlueInfo(), nullptr);
    // The boxes follow the fixture's shape in the same order; their ids may be new ones.
    EXPECT_EQ(back.GetGlueInfo()->connectObjBegin.GetInt(), document.GetPageAt(0)->GetPaintAt(1)->GetId());
    EXPECT_EQ(back.GetGlueInfo()->connectObjEnd.GetInt(), document.GetPageAt(0)->GetPaintAt(2)->GetId());
    std::vector<KV_DPOINT> readPath;
    back.BuildPath(readPath);
    // The sizes must match before the loop, which indexes both paths by the length of the first.
    ASSERT_EQ(readPath.size(), path.size());
    for (size_t i = 0; i < path.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(readPath[i].x, path[i].x, 1e-6);
      EXPECT_NEAR(readPath[i].y, path[i].y, 1e-6);
    }
  };
  {
    SCOPED_TRACE("read from the version-1 form");
    glueAndRoute(read);
  }
  // Saves the document that was read, not the drawn one, so the glue rebuilt by the version-1
  // reader has to be complete enough to be stored itself. Serialize works in both directions,
  // depending on the archive it is given.
  const std::vector<uint8_t> native = StoreToBytes([&](CKVBinArch& store) { read.Serialize(store); });
  CKVDocument again;
  ASSERT_TRUE(LoadFromBytes(native, [&](CKVBinArch& load) { again.Serialize(load); }));
  again.AfterLoad();
  {
    SCOPED_TRACE("saved again in the native form");
    glueAndRoute(again);
  }
}

// The program's own scale formulas are stored as a mark without text: the read shape writes them
// again, so that its outline, its pins and its text still follow a resize.
TEST_F(Version1FormulaTest, ScaleFormulasOfAReadShapeAreWrittenAgain) {
  CKVPage& page = *m_document.GetPageAt(0);
  m_document.BeginUserAction(true);
  CKVShape* box = page.DrawRect({300, 300}, {700, 550});
  ASSERT_NE(box, nullptr);
  box->GetTextBlock()->SetTextDirect(u"Alpha", 5);
  m_document.EndUserAction(false);

  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& archive) { EXPECT_TRUE(WriteVersion1Document(archive, m_document).written); });
  CKVDocument read;
  ASSERT_TRUE(ReadVersion1Bytes(bytes, read));
  CKVShape* back = read.GetPageAt(0)->GetPaintAt(1)->AsShape();
  ASSERT_NE(back, nullptr);
  // The result of GetCellFormulaText is dropped, so a cell that yields no formula text shows up as
  // an empty string.
  auto textOf = [](CKVSIOwner& owner, CKVProperty* cell) {
    std::u16string text;
    owner.GetCellFormulaText(cell, text);
    return text;
  };
  ASSERT_EQ(back->GetGeometryCount(), 1);
  const CKVGeometry& rows = *box->GetGeometry(0);
  const CKVGeometry& readRows = *back->GetGeometry(0);
  // Equal row counts are required first, since the loop uses one index for both geometries.
  ASSERT_EQ(readRows.RowCount(), rows.RowCount());
  for (int32_t r = 0; r < rows.RowCount(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(textOf(*back, readRows.GetRow(r)->GetXCell()), textOf(*box, rows.GetRow(r)->GetXCell()));
    EXPECT_EQ(textOf(*back, readRows.GetRow(r)->GetYCell()), textOf(*box, rows.GetRow(r)->GetYCell()));
  }
  EXPECT_EQ(textOf(*back, &back->GetLocPinXCell()), u"Width*0.5");
  EXPECT_EQ(textOf(*back, &back->GetLocPinYCell()), u"Height*0.5");
  // The text block owns its cells, so it is passed to textOf itself instead of the shape.
  CKVText& text = *back->GetTextBlock();
  CKVText& written = *box->GetTextBlock();
  for (auto cell : {&CKVText::GetPinXCell, &CKVText::GetPinYCell, &CKVText::GetWidthCell, &CKVText::GetLocPinXCell}) {
    // Two empty texts would compare as equal, so each cell must first prove to have a formula at
    // all.
    EXPECT_FALSE(textOf(text, &(text.*cell)()).empty());
    EXPECT_EQ(textOf(text, &(text.*cell)()), textOf(written, &(written.*cell)()));
  }
}

// A straight connector comes back as a line shape glued at both ends; its outline keeps reaching
// the box it is glued to when the box moves.
TEST_F(Version1FormulaTest, AStraightConnectorReadBackFollowsAMovedBox) {
  CKVPage& page = *m_document.GetPageAt(0);
  m_document.BeginUserAction(true);
  ASSERT_NE(page.DrawRect({300, 300}, {700, 550}), nullptr);
  ASSERT_NE(page.DrawRect({1300, 900}, {1700, 1150}), nullptr);
  // Runs from the middle of the first box's right edge (700, 425) to the middle of the second
  // box's left edge (1300, 1025).
  ASSERT_NE(page.DrawConnector({700, 425}, {1300, 1025}), nullptr);
  m_document.EndUserAction(false);

  const std::vector<uint8_t> bytes =
      StoreToBytes([&](CKVBinArch& archive) { EXPECT_TRUE(WriteVersion1Document(archive, m_document).written); });
  CKVDocument read;
  ASSERT_TRUE(ReadVersion1Bytes(bytes, read));
  // Index 3 follows the fixture's shape and the two boxes.
  CKVShape* line = read.GetPageAt(0)->GetPaintAt(3)->AsShape();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->GetEndGlueKind(), 1);
  read.BeginUserAction(true);
  // Index 2 is the second box, the one at the line's end. The line itself is not touched, so any
  // change in it comes through the glue.
  read.GetPageAt(0)->GetPaintAt(2)->MoveBy({100, 100}, &read.GetHistory());
  read.EndUserAction(false);
  const KV_DPOINT end = line->GetWorldEnd();
  // The end was drawn at 1300, 1025 and the box moved by 100 both ways, which gives 1400, 1125.
  EXPECT_NEAR(end.x, 1400, 1e-6);
  EXPECT_NEAR(end.y, 1125, 1e-6);
  // The outline's last point lies on the moved end.
  const CKVGeometry& rows = *line->GetGeometry(0);
  // Geometry rows hold local coordinates, so the last one is converted before it is compared with
  // the end point. This catches an outline that stays behind while the end itself moves.
  const KV_DPOINT last = line->LocalToWorldPoint(
      {rows.GetRow(rows.RowCount() - 1)->GetXCell()->GetDouble(), rows.GetRow(rows.RowCount() - 1)->GetYCell()->GetDouble()});
  EXPECT_NEAR(last.x, end.x, 1e-6);
  EXPECT_NEAR(last.y, end.y, 1e-6);
}

}  // namespace
