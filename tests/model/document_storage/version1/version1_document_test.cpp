/*
 * Saves documents in the version-1 form and reads them back, checking what survives, what is
 * reported as lost and how damaged input ends. Most tests go from a CKVDocument through
 * WriteVersion1Document to bytes, and through ReadVersion1Document into another document. Where a
 * stored field itself matters, the bytes are read as raw records instead, or put together by hand
 * from the byte builders. The version is not part of those bytes, so an archive needs SetVersion
 * before it is read. The fixture fills one document with varied content, and its tests change it
 * further before saving.
 */
#include "model/document_storage/version1/doc1x_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/document_defaults.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/placed/guide.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/connectors/smart_connector.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/document/containers/style.h"
#include "model/text/text_block.h"
#include "storage/bin_arch.h"
#include "storage/version1_records.h"
#include "tests/storage/version1_byte_builders.h"
#include "tests/support/memory_archive.h"

namespace {

// The losses are handed over only if the caller passes a list, and they replace what that list
// held.
Bytes SaveVersion1(CKVDocument& document, std::vector<std::u16string>* losses = nullptr) {
  return StoreToBytes([&](CKVBinArch& archive) {
    KVVersion1SaveResult result = WriteVersion1Document(archive, document);
    EXPECT_TRUE(result.written);
    if (losses != nullptr) *losses = result.losses;
  });
}

// The body read into a fresh document as a file of the given version; false on a read error.
bool OpenVersion1(const Bytes& body, CKVDocument& document, int32_t version = 37) {
  CKVBinArch archive;
  archive.ConstructOnMemory(body.data(), static_cast<int64_t>(body.size()), kArchiveLoad, nullptr);
  // Has to come before the read, since the layout depends on it: version 35, for one, has no
  // trailers in its placed records.
  archive.SetVersion(version);
  return ReadVersion1Document(archive, document);
}

CKVShape* AddV1Shape(CKVMasterGroup& container, CKVDocument& document) {
  std::unique_ptr<CKVShape> shape = CKVShape::CreatePlainShape(container.GetOwnerInterface(), document.NewObjectId());
  // Kept because the move below hands the shape to the container, which owns it from then on. The
  // pointer returned is only borrowed.
  CKVShape* made = shape.get();
  container.AppendPaint(std::move(shape));
  // Runs after the append, when the shape already has its place in the container; the group and
  // the connector in this file follow the same order.
  made->Initialize();
  return made;
}

// Looks for a part of a line, so the tests name only the telling words of a loss and not its whole
// text.
bool HasV1Loss(const std::vector<std::u16string>& losses, const std::u16string& part) {
  return std::any_of(losses.begin(), losses.end(),
                     [&](const std::u16string& line) { return line.find(part) != std::u16string::npos; });
}

// A document with one of everything the version-1 form holds.
class Version1RoundTrip : public ::testing::Test {
 protected:
  // Gives nearly every attribute a value of its own choosing, so that a field dropped or swapped
  // on the way shows up. The order of the appends matters: the tests find the shape, the group and
  // the line as paints 0, 1 and 2 of the first page.
  void SetUp() override {
    m_document.InitNewDocument();
    CKVPage& page = *m_document.GetPageAt(0);
    page.SetName(u"Plan");
    // The new page lands behind the first one and is left empty here; the connector test counts on
    // that.
    m_document.InsertPage(nullptr, -1, false)->SetName(u"Second");

    m_shape = AddV1Shape(page, m_document);
    CKVPlaceObject::Placement placement;
    placement.pinX = 300, placement.pinY = 400, placement.width = 200, placement.height = 100;
    placement.angle = 0.5, placement.locPinX = 100, placement.locPinY = 50, placement.flipX = true;
    m_shape->SetPlacementDirect(placement);
    CKVGeometry& section = *m_shape->AddGeometry();
    // The first section holds the four row kinds start, line, arc and ellipse, in that order. The
    // second holds a lone spline start, so a section with a single row is covered too.
    section.SetFilledValue(1);
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
    section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{200, 0}));
    auto arc = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{200, 100});
    // The arc's extra value sits in its A cell and the ellipse's in its C cell, so the two show
    // that each row kind stores the cell it needs.
    arc->GetACell()->SetDouble(12);
    section.AppendRow(std::move(arc));
    auto ellipse = std::make_unique<CKVLineSegment>(kRowEllipseTo, nullptr, KV_DPOINT{0, 100});
    ellipse->GetCCell()->SetDouble(0.25);
    section.AppendRow(std::move(ellipse));
    m_shape->AddGeometry()->AppendRow(std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{5, 6}));

    auto connection = std::make_unique<CKVConnectionRow>();
    connection->x.SetDouble(10);
    m_shape->InsertConnectionPoint(nullptr, std::move(connection), -1);
    auto control = std::make_unique<CKVControlRow>();
    control->yBehaviour.SetByte(3);
    control->comment.SetText(u"drag me");
    m_shape->AppendControl(std::move(control));
    auto variable = std::make_unique<CKVVariableRow>();
    variable->y.SetDouble(-4);
    m_shape->AppendVariable(std::move(variable));
    auto action = std::make_unique<CKVActionRow>();
    action->menu.SetText(u"Run");
    action->checked.SetBool(true);
    m_shape->AppendAction(std::move(action));
    m_shape->GetLockCell(kPropLockRotate)->SetBool(true);
    m_shape->GetNonPrintingCell().SetBool(true);
    m_shape->GetShowAlignBoxCell().SetBool(true);
    m_shape->GetResizeBehaviourCell().SetByte(1);
    m_shape->GetFillPart().pattern.SetInt(3);
    m_shape->GetFillPart().patternColor.SetColor(KV_COLOR::FromIndex(4));
    m_shape->GetFillPart().color.SetColor(KV_COLOR::FromIndex(9));
    m_shape->GetLinePart().weight.SetInt(7);
    m_shape->GetLinePart().color.SetColor(KV_COLOR::FromIndex(2));
    m_shape->SetLineEnd(nullptr, 5);
    m_shape->GetNameCell().SetText(u"Server");
    m_shape->GetDescriptionCell().SetText(u"rack 4");
    m_shape->SetLayerDirect(3);
    KVHyperlinkDesc link;
    link.kind = kLinkAddress;
    link.text = u"http://example.org";
    // The shape keeps only the number the document's link book returns. It means nothing outside
    // this document, so the reading side looks it up in its own book.
    m_shape->GetHyperlinkCell().SetInt(m_document.GetHyperlinkBook().AddLink(link));

    CKVText& text = *m_shape->GetTextBlock();
    const std::u16string words = u"Hello world";
    // Eleven characters, which the row counts below have to add up to. The default rows are then
    // removed so that the inserted ones are the only ones.
    text.SetTextDirect(words.data(), static_cast<int32_t>(words.size()));
    while (text.GetCharacterRowCount() > 0) text.DeleteCharacterRow(0, nullptr);
    while (text.GetParagraphRowCount() > 0) text.DeleteParagraphRow(0, nullptr);
    auto bold = std::make_unique<CKVCharacterRow>();
    // 5 and 6 cover "Hello" and " world", together the 11 characters that the paragraph row spans
    // by itself.
    bold->SetCount(5);
    bold->SetStyle(1);
    bold->SetSize(14);
    // A face index belongs to this document's table, which is why the check after loading compares
    // the face name and not the index.
    bold->SetFaceIndex(m_document.GetIndexDecoder().FindOrAddFace(u"Courier"));
    text.InsertCharacterRow(0, std::move(bold), nullptr);
    auto rest = std::make_unique<CKVCharacterRow>();
    rest->SetCount(6);
    rest->GetColorCell().SetColor(KV_COLOR::FromIndex(5));
    text.InsertCharacterRow(1, std::move(rest), nullptr);
    auto paragraph = std::make_unique<CKVParagraphRow>();
    paragraph->SetCount(11);
    paragraph->m_hAlign.SetByte(2);
    paragraph->m_leftIndent.SetDouble(8);
    text.InsertParagraphRow(0, std::move(paragraph), nullptr);
    text.GetFormat().m_verticalAlign.SetByte(2);

    auto group = std::make_unique<CKVGroup>(page.GetOwnerInterface(), m_document.NewObjectId());
    m_group = group.get();
    page.AppendPaint(std::move(group));
    m_group->Initialize();
    // One shape inside the group shows that nested objects are written and read with their
    // container.
    AddV1Shape(*m_group, m_document)->GetNameCell().SetText(u"inside");

    m_line = AddV1Shape(page, m_document);
    // Gives the shape end points, which makes it one-dimensional.
    m_line->InitEndPoints(10, 20, 110, 20);

    // A guide is a service object and is counted apart from the paints, so the page still has
    // three of those.
    page.AppendServiceObject(CreateGuideAt(page.GetOwnerInterface(), m_document.NewObjectId(), {0, 250}, 0));

    // Relies on InitNewDocument having made layer 3; the result is used without a check.
    CKVLayer& layer3 = *m_document.FindLayerById(3);
    layer3.SetName(nullptr, u"Network");
    layer3.SetLocked(nullptr, true);
    m_document.SetActiveLayerId(3);
    m_document.GetColorTable()[20].color = KV_COLOR::FromRgb(0x123456);
    m_document.GetDocProps().SetUnit(3);
    m_document.GetDocProps().SetOrientation(2);
    m_document.SetSnapSensitivity(9, false);
    m_document.SetOptionFlag(0x40, true, false);
    m_document.GetTitleCell().SetText(u"Office");
    m_document.GetAuthorCell().SetText(u"Ann");
    m_document.SetUndoLimit(12);
    m_document.GetDefaults().SetLineWeight(nullptr, 3);
  }

  // Owns everything the three pointers below refer to, so they hold only while those objects stay
  // in the document.
  CKVDocument m_document;
  CKVShape* m_shape = nullptr;
  CKVGroup* m_group = nullptr;
  CKVShape* m_line = nullptr;
};

TEST_F(Version1RoundTrip, EveryAttributeTheFormHoldsReadsBack) {
  std::vector<std::u16string> losses;
  const Bytes bytes = SaveVersion1(m_document, &losses);
  CKVDocument read;
  ASSERT_TRUE(OpenVersion1(bytes, read));
  // Nothing in the fixture goes beyond the form, so not one loss may be listed. Content added to
  // SetUp must keep to that.
  EXPECT_TRUE(losses.empty()) << losses.size();

  ASSERT_EQ(read.GetPageCount(), 2);
  EXPECT_EQ(read.GetPageAt(0)->GetName(), u"Plan");
  EXPECT_EQ(read.GetPageAt(1)->GetName(), u"Second");
  CKVPage& page = *read.GetPageAt(0);
  // The shape, the group and the line; the shape inside the group is not counted here.
  ASSERT_EQ(page.GetPaintCount(), 3);
  ASSERT_EQ(page.GetServiceObjCount(), 1);
  EXPECT_DOUBLE_EQ(static_cast<CKVGuide*>(page.GetServiceObjAt(0))->GetPinYCell().GetDouble(), 250);

  CKVShape& shape = *page.GetPaintAt(0)->AsShape();
  EXPECT_EQ(shape.GetId(), m_shape->GetId());
  EXPECT_DOUBLE_EQ(shape.GetPinXCell().GetDouble(), 300);
  EXPECT_DOUBLE_EQ(shape.GetWidthCell().GetDouble(), 200);
  EXPECT_DOUBLE_EQ(shape.GetAngleCell().GetDouble(), 0.5);
  EXPECT_TRUE(shape.GetFlipXCell().GetBool());
  EXPECT_DOUBLE_EQ(shape.GetLocPinYCell().GetDouble(), 50);
  ASSERT_EQ(shape.GetGeometryCount(), 2);
  CKVGeometry& section = *shape.GetGeometry(0);
  EXPECT_TRUE(section.IsFilled());
  ASSERT_EQ(section.RowCount(), 4);
  EXPECT_EQ(section.GetRow(2)->GetKind(), kRowArcTo);
  EXPECT_DOUBLE_EQ(section.GetRow(2)->GetACell()->GetDouble(), 12);
  EXPECT_EQ(section.GetRow(3)->GetKind(), kRowEllipseTo);
  EXPECT_DOUBLE_EQ(section.GetRow(3)->GetCCell()->GetDouble(), 0.25);
  EXPECT_EQ(shape.GetGeometry(1)->GetRow(0)->GetKind(), kRowSplineStart);

  EXPECT_DOUBLE_EQ(shape.GetConnectionPoint(0)->x.GetDouble(), 10);
  EXPECT_EQ(shape.GetControl(0)->yBehaviour.GetByte(), 3);
  EXPECT_EQ(shape.GetControl(0)->comment.GetText(), u"drag me");
  EXPECT_DOUBLE_EQ(shape.GetVariable(0)->y.GetDouble(), -4);
  EXPECT_EQ(shape.GetAction(0)->menu.GetText(), u"Run");
  EXPECT_TRUE(shape.GetAction(0)->checked.GetBool());
  EXPECT_TRUE(shape.GetLockCell(kPropLockRotate)->GetBool());
  // A lock that was never set, to show that the rotation lock does not spill over to its
  // neighbours.
  EXPECT_FALSE(shape.GetLockCell(kPropLockWidth)->GetBool());
  EXPECT_TRUE(shape.GetNonPrintingCell().GetBool());
  EXPECT_TRUE(shape.GetShowAlignBoxCell().GetBool());
  EXPECT_EQ(shape.GetResizeBehaviourCell().GetByte(), 1);
  EXPECT_EQ(shape.GetFillPart().pattern.GetValue(), 3);
  // Colours are compared by their stored word, so an indexed colour must come back as the same
  // index and not merely as the same shade.
  EXPECT_EQ(shape.GetFillPart().patternColor.GetValue().GetWord(), KV_COLOR::FromIndex(4).GetWord());
  EXPECT_EQ(shape.GetFillPart().color.GetValue().GetWord(), KV_COLOR::FromIndex(9).GetWord());
  EXPECT_EQ(shape.GetLinePart().weight.GetValue(), 7);
  EXPECT_EQ(shape.GetLinePart().color.GetValue().GetWord(), KV_COLOR::FromIndex(2).GetWord());
  EXPECT_EQ(shape.GetLineEnd(), 5);
  EXPECT_EQ(shape.GetNameCell().GetText(), u"Server");
  EXPECT_EQ(shape.GetDescriptionCell().GetText(), u"rack 4");
  EXPECT_EQ(shape.GetLayer(), 3);
  // Looked up in the book of the document read, because the number may differ from the one in the
  // saved document.
  CKVHyperLink* link = read.GetHyperlinkBook().FindLink(shape.GetHyperlinkCell().GetInt());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetKind(), kLinkAddress);
  EXPECT_EQ(link->GetDesc().text, u"http://example.org");

  CKVText& text = *shape.FindTextBlock();
  EXPECT_EQ(text.GetText(), u"Hello world");
  ASSERT_EQ(text.GetCharacterRowCount(), 2);
  EXPECT_EQ(text.GetCharacterRow(0)->GetCount(), 5);
  EXPECT_EQ(text.GetCharacterRow(0)->GetStyle(), 1);
  EXPECT_EQ(text.GetCharacterRow(0)->GetSize(), 14);
  EXPECT_EQ(read.GetIndexDecoder().GetFaceName(text.GetCharacterRow(0)->GetFaceIndex()), u"Courier");
  EXPECT_EQ(text.GetCharacterRow(1)->GetCount(), 6);
  EXPECT_EQ(text.GetCharacterRow(1)->GetColorCell().GetValue().GetWord(), KV_COLOR::FromIndex(5).GetWord());
  ASSERT_EQ(text.GetParagraphRowCount(), 1);
  EXPECT_EQ(text.GetParagraphRow(0)->m_hAlign.GetValue(), 2);
  EXPECT_DOUBLE_EQ(text.GetParagraphRow(0)->m_leftIndent.GetValue(), 8);
  EXPECT_EQ(text.GetFormat().m_verticalAlign.GetValue(), 2);

  CKVGroup* group = page.GetPaintAt(1)->AsGroup();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetPaintCount(), 1);
  EXPECT_EQ(group->GetPaintAt(0)->GetNameCell().GetText(), u"inside");

  CKVPaint& line = *page.GetPaintAt(2);
  ASSERT_TRUE(line.IsOneDimensional());
  EXPECT_DOUBLE_EQ(line.GetEndPoints()->endX.GetDouble(), 110);

  EXPECT_EQ(read.FindLayerById(3)->GetName(), u"Network");
  EXPECT_TRUE(read.FindLayerById(3)->IsLocked());
  // The form has room for nine layers, and nine come back.
  EXPECT_EQ(read.GetLayerCount(), 9);
  EXPECT_EQ(read.GetActiveLayerId(), 3);
  EXPECT_EQ(read.GetColorTable()[20].color.ToRGB(nullptr), 0x123456u);
  EXPECT_EQ(read.GetDocProps().GetUnit(), 3);
  EXPECT_EQ(read.GetDocProps().GetOrientation(), 2);
  EXPECT_EQ(read.GetSnapSensitivity(), 9);
  EXPECT_NE(read.GetOptionFlags() & 0x40, 0);
  EXPECT_EQ(read.GetTitleCell().GetText(), u"Office");
  EXPECT_EQ(read.GetAuthorCell().GetText(), u"Ann");
  EXPECT_EQ(read.GetHistory().GetUndoLimit(), 12);
  EXPECT_EQ(read.GetDefaults().GetLine().GetWeight(), 3);
  // The defaults become the style "Normal", which saving again does not count as lost.
  CKVStyle* normal = read.GetStyles().FindByName(u"Normal");
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(normal->line.weight.GetValue(), 3);
  EXPECT_FALSE(HasV1Loss(ListVersion1Losses(read), u"styles"));

  // Generated formulas are not read back, so the first save differs in their descriptors; from
  // then on a document read back saves as the same file.
  const Bytes again = SaveVersion1(read);
  CKVDocument third;
  ASSERT_TRUE(OpenVersion1(again, third));
  EXPECT_EQ(SaveVersion1(third), again);
}

TEST_F(Version1RoundTrip, SmartConnectorBecomesSixPointsAndComesBackAsAConnector) {
  // Placed on the second page, which is otherwise empty, so that it is object 0 there both in the
  // records and in the document read back.
  CKVSmartConnector* connector = CreateSmartConnector(m_document.GetPageAt(1), m_document.NewObjectId());
  ASSERT_NE(connector, nullptr);
  KVRouteDataVector& route = connector->GetRouteState().route;
  // The route runs from the end to the begin point, while the file stores its points from the
  // begin point on. The order is therefore turned round when saving and again when loading.
  route.resize(3);
  route[0].point = {300, 100};  // the end point
  route[1].point = {300, 50};
  route[2].point = {100, 50};  // the begin point
  // Marks the points set by hand as a finished route.
  connector->GetRouteState().routeComputed = true;
  connector->GetTextBlock()->SetTextDirect(u"uplink", 6);
  const Bytes bytes = SaveVersion1(m_document);
  CKVBinArch archive;
  archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr);
  archive.SetVersion(37);
  KV1xDocument records;
  // Reads the raw records without building a document, since the six stored points are merged
  // again on loading.
  KV1xRecordReader(archive).ReadDocument(records);
  const KV1xObject& line = records.pages.at(1).objects.at(0);
  EXPECT_EQ(line.kind, kV1LineShape);
  EXPECT_EQ(line.lineFlag, 1);
  // Six points from the begin side: the begin point four times, then the middle and the end.
  const std::vector<KV1xGeometryRow>& rows = line.geometry.at(0).rows;
  ASSERT_EQ(rows.size(), 6u);
  KV_DPOINT points[6];
  for (int i = 0; i < 6; ++i) {
    points[i] = {rows[i].x.value, rows[i].y.value};
    // The rows are in the connector's own coordinates; this brings them to those of the page, in
    // which the route was given.
    connector->LocalToParent(points[i]);
    EXPECT_EQ(rows[i].x.formula.descriptor, kV1GeneratedScale);
  }
  // Points 0 to 3 are the begin point at x 100, point 4 is the bend at (300, 50) and point 5 the
  // end at y 100.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(points[i].x, 100, 1e-9);
  EXPECT_NEAR(points[4].x, 300, 1e-9);
  EXPECT_NEAR(points[4].y, 50, 1e-9);
  EXPECT_NEAR(points[5].y, 100, 1e-9);

  CKVDocument read;
  ASSERT_TRUE(OpenVersion1(bytes, read));
  CKVPaint* back = read.GetPageAt(1)->GetPaintAt(0);
  ASSERT_NE(back, nullptr);
  CKVSmartConnector* smart = back->AsSmartConnector();
  ASSERT_NE(smart, nullptr);
  // The repeated begin points stand for one vertex.
  const KVRouteDataVector& readRoute = smart->GetRouteState().route;
  // Four equal begin points fold into one, so 6 - 3 = 3 vertices are left, again with the end
  // point at index 0.
  ASSERT_EQ(readRoute.size(), 3u);
  EXPECT_DOUBLE_EQ(readRoute[0].point.x, 300);
  EXPECT_DOUBLE_EQ(readRoute[0].point.y, 100);
  EXPECT_DOUBLE_EQ(readRoute[2].point.x, 100);
  ASSERT_NE(smart->FindTextBlock(), nullptr);
  EXPECT_EQ(smart->FindTextBlock()->GetText(), u"uplink");
}

// Each change goes just past something the form can store, and each has its own line in the list
// of losses. The second half checks what is stored in place of such a value.
TEST_F(Version1RoundTrip, WhatTheFormCannotHoldIsListed) {
  m_shape->GetLinePart().alpha.SetByte(30);
  m_shape->SetCornersRounding(nullptr, 5);
  // One above the limit of 54; the line pattern of 16 below likewise stands one above its limit of
  // 15.
  m_shape->GetFillPart().pattern.SetInt(55);
  m_shape->GetLinePart().pattern.SetInt(16);
  m_shape->SetLineEndsSize(nullptr, 7);
  m_shape->AppendCustomProp(std::make_unique<CKVCustomProp>());
  // Only this test gives the group a text, since the form keeps no text on a group.
  m_group->GetTextBlock()->SetTextDirect(u"Rack", 4);
  const int32_t extraLayer = [&] {
    // Adds layers until one has a number above 9, whatever numbers the document hands out, so the
    // line ends up on a layer the form cannot name.
    int32_t id = 0;
    while (id <= 9) id = m_document.AddLayer(nullptr);
    return id;
  }();
  m_line->SetLayerDirect(extraLayer);

  std::vector<std::u16string> losses;
  const Bytes bytes = SaveVersion1(m_document, &losses);
  // Listing the losses without saving must give the same lines in the same order, so that a
  // warning shown beforehand matches the result.
  EXPECT_EQ(ListVersion1Losses(m_document), losses);
  for (const char16_t* part : {u"Transparency", u"Rounded corners", u"patterns above 54", u"Line patterns above 15",
                               u"sizes above 4", u"Custom properties", u"separate text shape", u"layers after the ninth",
                               u"numbers 1 to 9"}) {
    EXPECT_TRUE(HasV1Loss(losses, part)) << std::string(part, part + std::char_traits<char16_t>::length(part));
  }

  CKVDocument read;
  ASSERT_TRUE(OpenVersion1(bytes, read));
  CKVPage& page = *read.GetPageAt(0);
  // The group's text follows the group as a text shape of its own, counted on the page.
  ASSERT_EQ(page.GetPaintCount(), 4);
  // The text shape comes straight after its group and so takes index 2, which moves the line to
  // index 3.
  CKVPaint& textShape = *page.GetPaintAt(2);
  ASSERT_NE(textShape.FindTextBlock(), nullptr);
  EXPECT_EQ(textShape.FindTextBlock()->GetText(), u"Rack");
  CKVShape& shape = *page.GetPaintAt(0)->AsShape();
  // A pattern beyond the limit is not cut down to the limit but falls back to 1.
  EXPECT_EQ(shape.GetFillPart().pattern.GetValue(), 1);
  EXPECT_EQ(shape.GetLinePart().pattern.GetValue(), 1);
  // The size, by contrast, is clamped: 7 becomes 4.
  EXPECT_EQ(shape.GetLineEndsSize(), 4);
  // The line was on a layer numbered above 9 and falls back to layer 1.
  EXPECT_EQ(page.GetPaintAt(3)->GetLayer(), 1);
}

TEST(Version1Template, TailCarriesTheTextAndTheLibraries) {
  CKVDocument document;
  document.InitNewDocument();
  KVTemplateRecord record;
  record.text = u"Network plan";
  record.libraries = {u"basic.kvl", u"..\\net.kvl"};
  const Bytes bytes = StoreToBytes([&](CKVBinArch& archive) {
    CKVDoc1xFile file;
    EXPECT_TRUE(file.WriteTemplate(archive, document, record));
  });
  // What follows the document in a template, with the library count of 2 ahead of the two names.
  // The strings are built as ANSI, while the record holds them as UTF-16.
  const Bytes tail = Concat({Le32(0), Bytes{0}, AnsiString("Network plan"), Le32(2), AnsiString("basic.kvl"),
                             AnsiString("..\\net.kvl")});
  // Asserted first, because stepping back by the tail's length in a shorter buffer would leave its
  // bounds.
  ASSERT_GT(bytes.size(), tail.size());
  EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

  CKVDocument read;
  KVTemplateRecord back;
  CKVBinArch archive;
  archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr);
  archive.SetVersion(37);
  ASSERT_TRUE(CKVDoc1xFile().ReadTemplate(archive, read, back));
  EXPECT_EQ(back.text, record.text);
  EXPECT_EQ(back.libraries, record.libraries);
  EXPECT_EQ(read.GetPageCount(), 1);
}

TEST(Version1Reader, StoredValuesAreConvertedOnLoad) {
  V1PlacedFields below;
  // Stored layers count from 0 and those of the document from 1. A negative one such as -3 becomes
  // layer 1, and the 8 below becomes layer 9.
  below.layer = -3;
  // The stored number is one higher than the action it stands for.
  below.dblClick = 9;  // action 8: go to a page
  below.dblClickPage = 2;
  below.width = std::numeric_limits<double>::quiet_NaN();  // no writer makes it: read as 0
  below.pinX = std::numeric_limits<double>::infinity();
  V1PlacedFields top;
  top.layer = 8;
  // Taking 1 from 0x80000000 wraps to 0x7FFFFFFF, whose low byte is the 0xFF expected below.
  top.dblClick = std::numeric_limits<int32_t>::min();  // a damaged word: wraps, never overflows
  V1TextFields text;
  text.text = "Hello, world";
  // Rows store where they end, not how long they are. The ends 5, 5 and 12 give lengths 5, 0 and
  // 7; the empty row is dropped, and the other two cover the 12 characters.
  text.charRows = Concat({Le32(3), Le32(5), V1CharFormat(), Le32(5), V1CharFormat(), Le32(12), V1CharFormat()});
  const Bytes objects = Concat({Le32(2), V1ShapeBody(V1Placed(below), Le32(0), V1Text(text)), Le32(2),
                                V1ShapeBody(V1Placed(top))});
  const Bytes body = Concat({Le32(1), V1Page(0, "", 2, objects), V1DocumentTail()});
  CKVDocument read;
  ASSERT_TRUE(OpenVersion1(body, read));
  CKVPage& page = *read.GetPageAt(0);
  // A page stored without a name gets one made from its id.
  EXPECT_EQ(page.GetName(), u"Page" + page.GetIdText());
  CKVPaint& first = *page.GetPaintAt(0);
  EXPECT_EQ(first.GetLayer(), 1);
  EXPECT_EQ(first.GetWidthCell().GetDouble(), 0.0);
  EXPECT_EQ(first.GetPinXCell().GetDouble(), 0.0);
  EXPECT_EQ(page.GetPaintAt(1)->GetLayer(), 9);
  EXPECT_EQ(page.GetPaintAt(1)->GetDblClickCell().GetByte(), 0xFF);
  // The action becomes a plain code on the shape, and the page it leads to moves into a hyperlink,
  // checked next.
  EXPECT_EQ(first.GetDblClickCell().GetByte(), 4);
  CKVHyperLink* link = read.GetHyperlinkBook().FindLink(first.GetHyperlinkCell().GetInt());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetKind(), kLinkPage);
  // The file has a single page, so there is no second one to match; the link is still expected to
  // carry the 2.
  EXPECT_EQ(link->GetDesc().pageId, 2);
  CKVText& block = *first.FindTextBlock();
  ASSERT_EQ(block.GetCharacterRowCount(), 2);
  EXPECT_EQ(block.GetCharacterRow(0)->GetCount(), 5);
  EXPECT_EQ(block.GetCharacterRow(1)->GetCount(), 7);
}

TEST(Version1Reader, FilePagesReplaceWhatTheDocumentHeld) {
  CKVDocument document;
  document.InitNewDocument();
  // Content that has to be gone after the load, for which the first page is checked to have no
  // paints.
  AddV1Shape(*document.GetPageAt(0), document)->GetNameCell().SetText(u"old");
  V1PlacedFields toFirst;
  toFirst.dblClick = 9;
  toFirst.dblClickPage = 1;  // the page stored as number 0
  const Bytes body = Concat({Le32(2), V1Page(0, "One", 0, {}),
                             V1Page(1, "Two", 1, Concat({Le32(2), V1ShapeBody(V1Placed(toFirst))})),
                             V1DocumentTail()});
  ASSERT_TRUE(OpenVersion1(body, document));
  // Two pages and nine layers are what the file alone brings; had the old ones stayed, both counts
  // would be higher.
  ASSERT_EQ(document.GetPageCount(), 2);
  EXPECT_EQ(document.GetPageAt(0)->GetName(), u"One");
  EXPECT_EQ(document.GetPageAt(0)->GetPaintCount(), 0);
  EXPECT_EQ(document.GetLayerCount(), 9);
  CKVPaint& shape = *document.GetPageAt(1)->GetPaintAt(0);
  CKVHyperLink* link = document.GetHyperlinkBook().FindLink(shape.GetHyperlinkCell().GetInt());
  ASSERT_NE(link, nullptr);
  // The page the link names is the file's first page, whatever id it took.
  EXPECT_EQ(link->GetDesc().pageId, document.GetPageAt(0)->GetId());
}

TEST(Version1Reader, VersionsAndDamagedFilesAreRefusedWithoutTouchingTheDocument) {
  // Version 35 writes no trailer in any placed record, the page trailer included.
  const Bytes shape = Concat({Le32(2), V1ShapeBody(V1Placed(V1PlacedFields{.trailer = false}))});
  // Spelled out field by field rather than with V1Page, because the placed record that closes the
  // page must lack its trailer as well.
  const Bytes body35 = Concat({Le32(1), Le32(0), AnsiString("P"), Le32(0), Le32(1), shape,
                               V1Placed(V1PlacedFields{.trailer = false}), V1DocumentTail()});
  CKVDocument old;
  EXPECT_TRUE(OpenVersion1(body35, old, 35));
  EXPECT_EQ(old.GetPageAt(0)->GetPaintCount(), 1);

  const Bytes good = Concat({Le32(1), V1Page(0, "P", 1, Concat({Le32(2), V1ShapeBody(V1Placed())})),
                             V1DocumentTail()});
  // The neighbours of the range 35 to 37. The body itself is well formed, so the refusal is down
  // to the version.
  for (int32_t version : {34, 38}) {
    CKVDocument document;
    EXPECT_FALSE(OpenVersion1(good, document, version)) << version;
  }
  // The cuts fall inside the first four-byte count, in the middle and one byte before the end, so
  // that even a failure at the very last byte is covered.
  for (size_t cut : {size_t{3}, good.size() / 2, good.size() - 1}) {
    CKVDocument document;
    EXPECT_FALSE(OpenVersion1(Bytes(good.begin(), good.begin() + static_cast<long>(cut)), document));
    // The document was never initialised, so untouched means no pages and no layers, not even
    // default ones.
    EXPECT_EQ(document.GetPageCount(), 0);
    EXPECT_EQ(document.GetLayerCount(), 0);
  }
}

TEST(Version1Writer, StraightConnectorBecomesALineShapeWithItsText) {
  CKVDocument document;
  document.InitNewDocument();
  CKVPage& page = *document.GetPageAt(0);
  auto connector = std::make_unique<CKVConnector>(page.GetOwnerInterface());
  // The connector is constructed without an id, unlike the shapes above, so it gets one before it
  // joins the page.
  connector->SetId(document.NewObjectId());
  CKVConnector* made = connector.get();
  page.AppendPaint(std::move(connector));
  made->Initialize();
  // Comes after Initialize, so that the end points set here are the ones that get saved.
  made->InitEndPoints(10, 20, 110, 70);
  made->GetTextBlock()->SetTextDirect(u"link", 4);
  CKVDocument read;
  ASSERT_TRUE(OpenVersion1(SaveVersion1(document), read));
  CKVPage& readPage = *read.GetPageAt(0);
  // One record: the text stays on the shape the connector becomes.
  ASSERT_EQ(readPage.GetPaintCount(), 1);
  CKVShape* shape = readPage.GetPaintAt(0)->AsShape();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->FindTextBlock()->GetText(), u"link");
  ASSERT_EQ(shape->GetGeometryCount(), 1);
  // A start row and one line row are enough for a straight connector; row 1 is its end.
  ASSERT_EQ(shape->GetGeometry(0)->RowCount(), 2);
  KV_DPOINT end{shape->GetGeometry(0)->GetRow(1)->GetXCell()->GetDouble(),
                shape->GetGeometry(0)->GetRow(1)->GetYCell()->GetDouble()};
  // Row coordinates belong to the shape, so they are converted before being compared with the end
  // point (110, 70) given above.
  shape->LocalToWorld(end);
  EXPECT_NEAR(end.x, 110, 1e-6);
  EXPECT_NEAR(end.y, 70, 1e-6);
}

// Reads the raw records, because loading into a document would hide how the values are stored.
TEST(Version1Writer, ClampsAndFixedFieldsAreWrittenAsTheFormSays) {
  CKVDocument document;
  document.InitNewDocument();
  document.DeleteLayer(nullptr, 3);  // a missing layer is written as a default one
  CKVShape* shape = AddV1Shape(*document.GetPageAt(0), document);
  // The highest line pattern the form keeps, which must be stored unchanged; the test of losses
  // uses 16, one more.
  shape->GetLinePart().pattern.SetInt(15);
  CKVPage& page = *document.GetPageAt(0);
  // This angle falls short of a right angle by about 4.5e-11 and is stored with orientation 0. The
  // next one is the nearest double to a right angle and gives 1, so the comparison leaves no room
  // for rounding.
  page.AppendServiceObject(CreateGuideAt(page.GetOwnerInterface(), document.NewObjectId(), {0, 0}, 1.57079632675));
  page.AppendServiceObject(CreateGuideAt(page.GetOwnerInterface(), document.NewObjectId(), {0, 0}, 1.5707963267948966));
  const Bytes bytes = SaveVersion1(document);

  CKVBinArch archive;
  archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, nullptr);
  archive.SetVersion(37);
  KV1xDocument records;
  KV1xRecordReader(archive).ReadDocument(records);
  EXPECT_EQ(records.pages.at(0).objects.at(0).placed.attributes.linePattern, 15);
  EXPECT_EQ(records.pages[0].objects.at(1).guideOrientation, 0);
  EXPECT_EQ(records.pages[0].objects.at(2).guideOrientation, 1);
  // Layers are stored by position, so index 2 is layer 3, the one deleted above. Its place is
  // filled rather than skipped, otherwise the later layers would move up by one.
  const KV1xLayer& missing = records.layers[2];
  EXPECT_TRUE(missing.visible);
  EXPECT_FALSE(missing.locked);
  EXPECT_FALSE(missing.colored);
  EXPECT_EQ(missing.name, u"Layer 3");
  EXPECT_EQ(missing.colorref, 0u);
  // These bytes do not depend on the document's content and have to be written exactly so.
  EXPECT_EQ(records.reserved2, (std::array<uint8_t, 5>{0, 1, 0, 0, 1}));
}

}  // namespace
