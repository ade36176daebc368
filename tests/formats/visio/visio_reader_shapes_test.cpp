// The Visio reader's pages, shapes, groups and masters: which model objects a small drawing
// gives, under which ids, and what a damaged drawing leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/cells/index_decoder.h"
#include "model/cells/objects/kind.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "tests/formats/visio/visio_reader_fixture.h"

namespace {

// Builds small drawings from XML fragments, reads them through VisioRead and checks the model
// objects that come out: pages, paints, groups, text rows, fonts and the library of masters. Ids
// in the model are the file's plus one wherever a test names an exact id. Input that is merely
// odd, such as a repeated id or an unknown type, must leave the read successful with the rest
// kept, while a missing master or broken XML must fail it with the archive's error. One test
// passes its own reader, TargetProbe, to watch the state in the middle of a read.
std::string Pages(const std::string& pages) { return VisioDrawing("<Pages>" + pages + "</Pages>"); }

// The page has no PageSheet, so tests built on it say nothing about sizes or positions, only about
// which objects are made.
std::string OnePage(const std::string& shapes) {
  return Pages("<Page ID='0' NameU='Page-1'><Shapes>" + shapes + "</Shapes></Page>");
}

std::u16string U(const char* text) { return kvplatform::Utf8ToUtf16String(text); }

// The ids 0 and 4 become 1 and 5, so the file's 0 does not end up as a model id of 0. The first
// page has only Name and the second only NameU, and either one gives the name.
TEST(VisioReaderPages, PagesTakeTheFileIdsAndNames) {
  VisioRead file(Pages("<Page ID='0' Name='First'/><Page ID='4' NameU='Fifth'/>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.document->GetPageCount(), 2);
  EXPECT_EQ(file.Page(0)->GetId(), 1);
  EXPECT_EQ(file.Page(0)->GetName(), U("First"));
  EXPECT_EQ(file.Page(1)->GetId(), 5);
  EXPECT_EQ(file.Page(1)->GetName(), U("Fifth"));
}

// If a missing ID were read as 0 for both, the second page would count as a repeat and be skipped,
// as in the next test.
TEST(VisioReaderPages, PagesWithoutIdsAreDistinct) {
  VisioRead file(Pages("<Page/><Page/>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.document->GetPageCount(), 2);
  EXPECT_NE(file.Page(0)->GetId(), file.Page(1)->GetId());
}

// The repeated page goes with its contents: its shape has a different ID, so it would show up as a
// second paint if it were added to page A.
TEST(VisioReaderPages, ASecondPageOfAnIdIsSkippedWithAWarning) {
  VisioRead file(Pages("<Page ID='2' Name='A'><Shapes><Shape ID='1'/></Shapes></Page>"
                       "<Page ID='2' Name='B'><Shapes><Shape ID='2'/></Shapes></Page>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.document->GetPageCount(), 1);
  EXPECT_EQ(file.Page(0)->GetName(), U("A"));
  EXPECT_EQ(file.Page(0)->GetPaintCount(), 1);
  EXPECT_FALSE(file.warnings.empty());
}

TEST(VisioReaderPages, ADrawingWithoutPagesGetsOne) {
  VisioRead file(VisioDrawing("<DocumentProperties><Title>Plan</Title></DocumentProperties>"));
  ASSERT_TRUE(file.read) << file.errors;
  EXPECT_EQ(file.document->GetPageCount(), 1);
}

TEST(VisioReaderPages, DocumentPropertiesSetTheDocumentsInformation) {
  VisioRead file(VisioDrawing(
      "<DocumentProperties><Title>Plan</Title><Creator>Ann</Creator></DocumentProperties>"));
  ASSERT_TRUE(file.read) << file.errors;
  CKVProperty* title = file.document->GetPropertyCell(kPropDocTitle, -1, -1, nullptr);
  CKVProperty* author = file.document->GetPropertyCell(kPropDocAuthor, -1, -1, nullptr);
  // The file gives no subject, yet the cell must exist and hold empty text.
  CKVProperty* subject = file.document->GetPropertyCell(kPropDocSubj, -1, -1, nullptr);
  ASSERT_NE(title, nullptr);
  ASSERT_NE(author, nullptr);
  ASSERT_NE(subject, nullptr);
  EXPECT_EQ(title->GetText(), U("Plan"));
  EXPECT_EQ(author->GetText(), U("Ann"));
  EXPECT_EQ(subject->GetText(), U(""));
}

TEST(VisioReaderShapes, ShapesOfAPageBecomeItsPaintsUnderTheirIdsPlusOne) {
  VisioRead file(OnePage("<Shape ID='1' Name='Box'/><Shape ID='7' Type='Shape'/>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.Page(0)->GetPaintCount(), 2);
  CKVPaint* box = file.Page(0)->GetPaintAt(0);
  EXPECT_EQ(box->GetId(), 2);
  EXPECT_EQ(box->GetNameCell().GetText(), U("Box"));
  // The element names no Type, so a plain shape is what a missing Type means.
  EXPECT_TRUE(box->IsKindOf(kKindShape));
  EXPECT_EQ(file.Page(0)->GetPaintAt(1)->GetId(), 8);
}

// Groups nest two deep, so the reader must return to the right container as each list ends. File
// ids 2, 4 and 5 come out as 3, 5 and 6.
TEST(VisioReaderShapes, AGroupHoldsTheShapesOfItsShapeList) {
  VisioRead file(OnePage("<Shape ID='1' Type='Group'><Shapes><Shape ID='2'/>"
                         "<Shape ID='3' Type='Group'><Shapes><Shape ID='4'/></Shapes></Shape>"
                         "</Shapes></Shape><Shape ID='5'/>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.Page(0)->GetPaintCount(), 2);
  CKVGroup* group = file.Page(0)->GetPaintAt(0)->AsGroup();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetPaintCount(), 2);
  EXPECT_EQ(group->GetPaintAt(0)->GetId(), 3);
  CKVGroup* inner = group->GetPaintAt(1)->AsGroup();
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(inner->GetPaintCount(), 1);
  EXPECT_EQ(inner->GetPaintAt(0)->GetId(), 5);
  // The shape after the group is the page's again.
  EXPECT_EQ(file.Page(0)->GetPaintAt(1)->GetId(), 6);
}

// A guide makes no paint, so its end must not close the group around it. Otherwise Unit would miss
// the group, or Rack and Desk would get the wrong name or place.
TEST(VisioReaderShapes, AGuideInAGroupLeavesTheGroupTheShapeBeingRead) {
  VisioRead file(OnePage("<Shape ID='1' Type='Group' Name='Rack'><Shapes><Shape ID='2' Type='Guide'/>"
                         "<Shape ID='3' Name='Unit'/></Shapes></Shape><Shape ID='4' Name='Desk'/>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.Page(0)->GetPaintCount(), 2);
  CKVGroup* group = file.Page(0)->GetPaintAt(0)->AsGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetNameCell().GetText(), U("Rack"));
  ASSERT_EQ(group->GetPaintCount(), 1);
  EXPECT_EQ(group->GetPaintAt(0)->GetNameCell().GetText(), U("Unit"));
  EXPECT_EQ(file.Page(0)->GetPaintAt(1)->GetNameCell().GetText(), U("Desk"));
}

// The file numbers shapes per page, but the ids must differ across the document. Plus one alone
// would give 2 on both pages, so the second shape has to get another id.
TEST(VisioReaderShapes, ShapesOfTheSameIdOnTwoPagesGetTheirOwnObjects) {
  VisioRead file(Pages("<Page ID='0'><Shapes><Shape ID='1'/></Shapes></Page>"
                       "<Page ID='1'><Shapes><Shape ID='1'/></Shapes></Page>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.document->GetPageCount(), 2);
  ASSERT_EQ(file.Page(0)->GetPaintCount(), 1);
  ASSERT_EQ(file.Page(1)->GetPaintCount(), 1);
  EXPECT_NE(file.Page(0)->GetPaintAt(0)->GetId(), file.Page(1)->GetPaintAt(0)->GetId());
}

struct SkippedShape {
  // Becomes part of the test's name in gtest, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  const char* shapes;
  int32_t kept;
};

class VisioReaderSkippedShapes : public ::testing::TestWithParam<SkippedShape> {};

TEST_P(VisioReaderSkippedShapes, AreLeftOutWithAWarning) {
  VisioRead file(OnePage(GetParam().shapes));
  ASSERT_TRUE(file.read) << file.errors;
  EXPECT_EQ(file.Page(0)->GetPaintCount(), GetParam().kept);
  EXPECT_FALSE(file.warnings.empty());
}

// The repeated shape 3 holds a shape 9, which must be dropped along with it and not land on the
// page. In the other case the unknown type comes first, so the shape after it shows that reading
// goes on.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisioReaderSkippedShapes,
    ::testing::Values(
        SkippedShape{"DuplicateId", "<Shape ID='3'/><Shape ID='3'><Shapes><Shape ID='9'/></Shapes></Shape>", 1},
        SkippedShape{"UnknownType", "<Shape ID='1' Type='Cloud'/><Shape ID='2'/>", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisioReaderShapes, ADeletedShapeIsNotMade) {
  VisioRead file(OnePage("<Shape ID='1' Del='1'/><Shape ID='2'/>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.Page(0)->GetPaintCount(), 1);
  // The id 3 shows that the survivor is the file's shape 2, and that the deleted shape does not
  // shift the numbering.
  EXPECT_EQ(file.Page(0)->GetPaintAt(0)->GetId(), 3);
}

// Rows are made up to the IX given, so Char 2 makes rows 0, 1 and 2. Without a bound, the
// paragraph's IX would ask for 100000001 rows.
TEST(VisioReaderShapes, TextRowsBeyondTheBoundAreRefusedWithAWarning) {
  VisioRead file(OnePage("<Shape ID='1'><Char IX='2'/><Para IX='100000000'/></Shape>"));
  ASSERT_TRUE(file.read) << file.errors;
  CKVText* text = file.Page(0)->GetPaintAt(0)->FindTextBlock();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetCharacterRowCount(), 3);
  EXPECT_LT(text->GetParagraphRowCount(), 2);
  EXPECT_NE(file.warnings.find("100000000"), std::string::npos) << file.warnings;
}

TEST(VisioReaderShapes, TabsBeyondTheBoundAreRefusedWithAWarning) {
  VisioRead file(OnePage("<Shape ID='1'><Tabs><Tab IX='1'/><Tab IX='50000'/></Tabs></Shape>"));
  ASSERT_TRUE(file.read) << file.errors;
  CKVText* text = file.Page(0)->GetPaintAt(0)->FindTextBlock();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetFormat().GetTabStopCount(), 2);
  EXPECT_NE(file.warnings.find("50000"), std::string::npos) << file.warnings;
}

// Deleting row 1 does not undo the rows made to reach it: rows 0 and 1 both remain.
TEST(VisioReaderShapes, ADeletedCharacterRowStillMakesTheRowsUpToIt) {
  VisioRead file(OnePage("<Shape ID='1'><Char IX='1' Del='1'/></Shape>"));
  ASSERT_TRUE(file.read) << file.errors;
  CKVText* text = file.Page(0)->GetPaintAt(0)->FindTextBlock();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetCharacterRowCount(), 2);
}

// An entry without a name and one whose ID is no number must not stop the read. The latter is not
// added even though it has a name.
TEST(VisioReaderFonts, TheFontsOfTheFileJoinTheDocumentsFaces) {
  VisioRead file(VisioDrawing("<Fonts><FontEntry ID='3' Name='Quill Serif Test'/>"
                              "<FontEntry ID='4'/><FontEntry ID='x' Name='Nowhere Test'/></Fonts>"));
  ASSERT_TRUE(file.read) << file.errors;
  const CIndexDecoder& decoder = file.document->GetIndexDecoder();
  EXPECT_GE(decoder.FindFace(u"Quill Serif Test"), 0);
  EXPECT_LT(decoder.FindFace(u"Nowhere Test"), 0);
}

// Asks for the drawing target at each XForm, as the cell sections do.
struct TargetProbe : CVisioXmlSerializer {
  std::vector<std::u16string> proxyWidths;
  // Counts the groups that had no proxy when their XForm began.
  int32_t groupsWithoutProxy = 0;

  // Runs before the section itself is read. A group's own cells need a proxy to draw them, while a
  // plain shape is its own target. The argument tells whether a missing proxy may be made.
  bool ReadXForm(CNewXmlArch& archive, std::u16string_view name) override {
    CKVPaint* object = GetCurrentObject();
    if (object != nullptr && object->AsGroup() != nullptr) {
      // This must come before the call with true, which makes the proxy and would leave nothing to
      // count.
      if (GetDrawingTarget(false) == nullptr) ++groupsWithoutProxy;
      CKVPaint* proxy = GetDrawingTarget(true);
      if (proxy != nullptr && proxy != object) {
        std::u16string formula;
        proxy->GetFormulaTextById(formula, kPropWidth);
        proxyWidths.push_back(formula);
        // Once made, the proxy is found again and not made twice.
        EXPECT_EQ(GetDrawingTarget(false), proxy);
      }
    } else {
      EXPECT_EQ(GetDrawingTarget(true), object);
    }
    // The base class still has to read the section, and its result is passed on so that the probe
    // does not change the outcome.
    return CVisioXmlSerializer::ReadXForm(archive, name);
  }
};

TEST(VisioReaderShapes, AGroupDrawsItsOwnCellsThroughAProxyThatFollowsItsSize) {
  // Made without text, because the constructor that takes text would read at once with the
  // ordinary reader instead of the probe.
  VisioRead file;
  TargetProbe probe;
  file.ReadWith(OnePage("<Shape ID='1' Type='Group'><XForm/><Shapes><Shape ID='2'><XForm/></Shape>"
                        "</Shapes></Shape>"),
                probe);
  ASSERT_TRUE(file.read) << file.errors;
  // Two XForms are read but only the first belongs to a group; the inner shape takes the other
  // branch of the probe.
  EXPECT_EQ(probe.groupsWithoutProxy, 1);
  ASSERT_EQ(probe.proxyWidths.size(), 1u);
  EXPECT_EQ(probe.proxyWidths.front(), U("Parent.Width"));
  // A proxy that got no geometry leaves the group at its end.
  CKVGroup* group = file.Page(0)->GetPaintAt(0)->AsGroup();
  ASSERT_NE(group, nullptr);
  // The one paint is the file's shape 2; a proxy left behind would make it two.
  EXPECT_EQ(group->GetPaintCount(), 1);
}

// Adds no document around the text, unlike Pages, so that masters and pages can be joined in one
// VisioDrawing.
std::string Masters(const std::string& masters) { return "<Masters>" + masters + "</Masters>"; }

// A single shape is the content itself, with no group around it; several shapes get one, as the
// next test shows.
TEST(VisioReaderMasters, AMasterOfOneShapeHasThatShapeAsItsContent) {
  VisioRead file(VisioDrawing(Masters("<Master ID='2' NameU='Box' Prompt='A box'><Shapes>"
                                      "<Shape ID='5' Type='Shape'/></Shapes></Master>") +
                              "<Pages><Page ID='0'/></Pages>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_NE(file.library, nullptr);
  ASSERT_EQ(file.library->GetMasterCount(), 1);
  CKVMasterObject* master = file.library->GetMaster(0);
  EXPECT_EQ(master->GetId(), 3);
  EXPECT_EQ(master->GetName(), U("Box"));
  EXPECT_EQ(master->GetDescription(), U("A box"));
  ASSERT_NE(master->GetContent(), nullptr);
  EXPECT_EQ(master->GetContent()->AsGroup(), nullptr);
  // Nothing of the master stays on the page it was built on.
  EXPECT_EQ(file.Page(0)->GetPaintCount(), 0);
}

TEST(VisioReaderMasters, AMasterOfThreeShapesHasOneGroupOfThree) {
  VisioRead file(VisioDrawing(Masters("<Master ID='0'><Shapes><Shape ID='1'/><Shape ID='2'/>"
                                      "<Shape ID='3'/></Shapes></Master>")));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_NE(file.library, nullptr);
  ASSERT_EQ(file.library->GetMasterCount(), 1);
  CKVPaint* content = file.library->GetMaster(0)->GetContent();
  ASSERT_NE(content, nullptr);
  ASSERT_NE(content->AsGroup(), nullptr);
  EXPECT_EQ(content->AsGroup()->GetPaintCount(), 3);
}

// Masters are built on the first page and then taken off it. Here that page already holds a shape
// before the read, so the reader must tell its own shapes from those that were there.
TEST(VisioReaderMasters, AMasterTakesOnlyTheShapesItMadeOffTheFirstPage) {
  VisioRead file;
  CKVPage* first = file.document->InsertPage(nullptr, -1, false);
  ASSERT_NE(first, nullptr);
  std::unique_ptr<CKVShape> own = CKVShape::CreatePlainShape(first->GetOwnerInterface(), 0);
  own->SetId(file.document->NewObjectId());
  // The container takes over the shape, so the returned pointer is what is left to recognise it by
  // after the read.
  CKVPaint* kept = file.document->AddPaintToContainer(std::move(own), *first, -1, false);
  file.Read(VisioDrawing(Masters("<Master ID='0'><Shapes><Shape ID='1'/></Shapes></Master>")));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_NE(file.library, nullptr);
  ASSERT_EQ(file.library->GetMasterCount(), 1);
  CKVPaint* content = file.library->GetMaster(0)->GetContent();
  ASSERT_NE(content, nullptr);
  // Had the existing shape been taken as well, the content would be a group of two.
  EXPECT_EQ(content->AsGroup(), nullptr);
  ASSERT_EQ(file.Page(0)->GetPaintCount(), 1);
  EXPECT_EQ(file.Page(0)->GetPaintAt(0), kept);
}

TEST(VisioReaderMasters, AMasterWithoutShapesLeavesTheLibrary) {
  VisioRead file(VisioDrawing(Masters("<Master ID='0' NameU='Empty'/>"
                                      "<Master ID='1'><Shapes><Shape ID='1'/></Shapes></Master>")));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_NE(file.library, nullptr);
  ASSERT_EQ(file.library->GetMasterCount(), 1);
  // The id 2 is the file's master 1, so the empty master was the one removed.
  EXPECT_EQ(file.library->GetMaster(0)->GetId(), 2);
}

TEST(VisioReaderMasters, ASecondMasterOfAnIdIsSkippedWithAWarning) {
  VisioRead file(VisioDrawing(Masters("<Master ID='0' NameU='A'><Shapes><Shape ID='1'/></Shapes></Master>"
                                      "<Master ID='0' NameU='B'><Shapes><Shape ID='1'/></Shapes></Master>")));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_NE(file.library, nullptr);
  ASSERT_EQ(file.library->GetMasterCount(), 1);
  EXPECT_EQ(file.library->GetMaster(0)->GetName(), U("A"));
  EXPECT_FALSE(file.warnings.empty());
}

// The instances name no Type and no children; the group and its two named shapes come from the
// master. Each instance is a separate copy with its own id.
TEST(VisioReaderMasters, AnInstanceIsACopyOfItsMastersContent) {
  VisioRead file(VisioDrawing(
      Masters("<Master ID='4' NameU='Pair'><Shapes><Shape ID='1' Name='Left'/>"
              "<Shape ID='2' Name='Right'/></Shapes></Master>") +
      "<Pages><Page ID='0'><Shapes><Shape ID='1' Master='4'/><Shape ID='2' Master='4'/>"
      "</Shapes></Page></Pages>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.Page(0)->GetPaintCount(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    CKVGroup* instance = file.Page(0)->GetPaintAt(i)->AsGroup();
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(instance->GetPaintCount(), 2);
    EXPECT_EQ(instance->GetPaintAt(1)->GetNameCell().GetText(), U("Right"));
  }
  EXPECT_NE(file.Page(0)->GetPaintAt(0)->GetId(), file.Page(0)->GetPaintAt(1)->GetId());
}

// MasterShape refers to the shape's ID inside the master, not to its ID on the page. So Del on
// MasterShape 1 removes the copy of Left, and the name Mine replaces Right on the copy that stays.
TEST(VisioReaderMasters, ADeletedSubShapeLeavesTheInstancesGroup) {
  VisioRead file(VisioDrawing(
      Masters("<Master ID='0'><Shapes><Shape ID='1' Name='Left'/><Shape ID='2' Name='Right'/>"
              "</Shapes></Master>") +
      "<Pages><Page ID='0'><Shapes><Shape ID='1' Master='0' Type='Group'><Shapes>"
      "<Shape ID='2' MasterShape='1' Del='1'/><Shape ID='3' MasterShape='2' Name='Mine'/>"
      "</Shapes></Shape></Shapes></Page></Pages>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.Page(0)->GetPaintCount(), 1);
  CKVGroup* instance = file.Page(0)->GetPaintAt(0)->AsGroup();
  ASSERT_NE(instance, nullptr);
  ASSERT_EQ(instance->GetPaintCount(), 1);
  EXPECT_EQ(instance->GetPaintAt(0)->GetNameCell().GetText(), U("Mine"));
}

// The deleted sub-shape is the last thing read in the instance. Its name must not reach the
// instance, which stays Pair, and After must go to the page and not into the group.
TEST(VisioReaderMasters, AnInstanceEndsAsItsOwnShapeAfterALastDeletedSubShape) {
  VisioRead file(VisioDrawing(
      Masters("<Master ID='0'><Shapes><Shape ID='1'/><Shape ID='2'/></Shapes></Master>") +
      "<Pages><Page ID='0'><Shapes><Shape ID='1' Master='0' Type='Group' Name='Pair'><Shapes>"
      "<Shape ID='3' MasterShape='2' Del='1' Name='Gone'/></Shapes></Shape><Shape ID='4' Name='After'/>"
      "</Shapes></Page></Pages>"));
  ASSERT_TRUE(file.read) << file.errors;
  ASSERT_EQ(file.Page(0)->GetPaintCount(), 2);
  CKVGroup* instance = file.Page(0)->GetPaintAt(0)->AsGroup();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetNameCell().GetText(), U("Pair"));
  // The copy of the master's shape 1 stays although the instance does not list it; leaving a
  // sub-shape out does not delete it.
  EXPECT_EQ(instance->GetPaintCount(), 1);
  EXPECT_EQ(file.Page(0)->GetPaintAt(1)->GetNameCell().GetText(), U("After"));
}

// Unlike a repeated id or an unknown type, this is no warning: there is nothing to copy, so the
// whole read fails.
TEST(VisioReaderMasters, AnInstanceOfAMasterTheFileLacksStopsTheRead) {
  VisioRead file(OnePage("<Shape ID='1' Master='9'/>"));
  EXPECT_FALSE(file.read);
  EXPECT_EQ(file.error, CNewXmlArch::kErrCreateObject);
}

struct DamagedDrawing {
  const char* name;
  std::string text;
};

class VisioReaderDamaged : public ::testing::TestWithParam<DamagedDrawing> {};

TEST_P(VisioReaderDamaged, GivesTheArchivesError) {
  VisioRead file(GetParam().text);
  EXPECT_FALSE(file.read);
  EXPECT_NE(file.error, CNewXmlArch::kErrNone);
  EXPECT_FALSE(file.errors.empty());
}

// CutFile ends right after the opening of Shapes, with every element still open. WrongRoot is
// well-formed, so only its root name can refuse it. Doctype is refused although its entity is
// declared and used properly.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisioReaderDamaged,
    ::testing::Values(
        DamagedDrawing{"CutFile", OnePage("<Shape ID='1'/><Shape ID='2'/>").substr(0, 150)},
        DamagedDrawing{"WrongRoot", "<?xml version='1.0'?><Drawing><Pages><Page ID='0'/></Pages></Drawing>"},
        DamagedDrawing{"Doctype", "<?xml version='1.0'?><!DOCTYPE VisioDocument [<!ENTITY a 'aaaa'>]>"
                                  "<VisioDocument><Pages><Page ID='0' Name='&a;'/></Pages></VisioDocument>"},
        DamagedDrawing{"NotXml", "PK\x03\x04 not a drawing"}),
    [](const auto& info) { return std::string(info.param.name); });

// A drawing cut anywhere, inside a master, an instance or a group, is read or refused with the
// archive's error; nothing made so far outlives the document.
TEST(VisioReaderDamagedCuts, EveryCutIsReadOrRefusedWithAnError) {
  // Puts a nested group in a master, an instance that reaches into that group to delete a shape,
  // and a plain group into one text, so that cuts fall in all of these states.
  const std::string whole = VisioDrawing(
      Masters("<Master ID='0' NameU='Pair'><Shapes><Shape ID='1' Type='Group'><Shapes>"
              "<Shape ID='2' Name='Left'/></Shapes></Shape><Shape ID='3'/></Shapes></Master>") +
      "<Pages><Page ID='0'><Shapes><Shape ID='1' Master='0' Type='Group'><Shapes>"
      "<Shape ID='2' MasterShape='1'><Shapes><Shape ID='4' MasterShape='2' Del='1'/></Shapes></Shape>"
      "</Shapes></Shape><Shape ID='5' Type='Group'><Shapes><Shape ID='6'/></Shapes></Shape>"
      "</Shapes></Page></Pages>");
  // The XML declaration and its line break take 39 characters, so the first cut falls just inside
  // the root element. Steps of 9 then stop at 49, 58 and so on, within names and values as well as
  // between elements.
  for (size_t length = 40; length < whole.size(); length += 9) {
    SCOPED_TRACE(length);
    VisioRead file(whole.substr(0, length));
    // A cut that still reads is accepted; what is not allowed is a failed read without an error
    // code.
    if (!file.read) EXPECT_NE(file.error, CNewXmlArch::kErrNone);
  }
  // The loop stops short of the full length, so the whole text is read here, which also shows that
  // the failures came from the cuts.
  VisioRead file(whole);
  EXPECT_TRUE(file.read) << file.errors;
}

}  // namespace
