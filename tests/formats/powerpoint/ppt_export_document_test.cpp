// Whole presentations written from small documents, checked record by record: the document
// stream's layout and persist directory, slides and their shapes, connectors, links and the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "formats/powerpoint/export/ppt_export.h"
#include "formats/powerpoint/export/ppt_export_file.h"
#include "model/cells/hyperlink.h"
#include "model/cells/index_decoder.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/pictures/ole_paint.h"
#include "model/text/text_rows.h"
#include "platform/text_encoding.h"
#include "storage/compound/compound_file.h"
#include "tests/formats/powerpoint/ppt_export_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// A file that cannot be opened gives an empty vector and no error, so the tests assert that a file
// was written before they read it.
std::vector<uint8_t> ReadPptTestFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The result goes into a shape's hyperlink cell or a character row. `pageId` matters for page
// links and stays 0 for the other kinds used here, whose target is in `text`.
int32_t AddPptTestLink(CKVDocument& document, int32_t kind, const std::u16string& text, int32_t pageId = 0) {
  KVHyperlinkDesc desc;
  desc.kind = kind;
  desc.text = text;
  desc.pageId = pageId;
  return document.GetIndexDecoder().GetHyperlinkBook().AddLink(desc);
}

// Reads little-endian UTF-16 and checks no bounds, so `at` and `units` must describe a range
// inside `bytes`.
std::u16string PptTestText(const std::vector<uint8_t>& bytes, uint32_t at, uint32_t units) {
  std::u16string text;
  for (uint32_t i = 0; i < units; ++i) text += static_cast<char16_t>(bytes[at + 2 * i] | (bytes[at + 2 * i + 1] << 8));
  return text;
}

}  // namespace

TEST(PptExportDocument, LayoutOfAOnePagePresentation) {
  PptExported drawing;
  ASSERT_TRUE(drawing.Export());
  ASSERT_EQ(drawing.records.size(), 5u);
  // The top level of the stream is the Document, the master, the slide, the persist directory and
  // the user edit, in this order, and the checks below index `records` by it.
  EXPECT_EQ((std::vector<uint32_t>{drawing.records[0].type, drawing.records[1].type, drawing.records[2].type,
                                   drawing.records[3].type, drawing.records[4].type}),
            (std::vector<uint32_t>{0x03E8, 0x03F8, 0x03EE, 0x1772, 0x0FF5}));
  const PptRecordNode& doc = drawing.records[0];
  // The inserted records stand between the DocumentAtom and the slide list, in the container.
  EXPECT_EQ(doc.ChildTypes(),
            (std::vector<uint32_t>{0x03E9, 0x03F2, 0x040B, 0x0FF0, 0x07D0, 0x0FF0, 0x0401, 0x03EA}));
  EXPECT_EQ(doc.children[0].length, 40u);
  EXPECT_EQ(doc.children[3].instance, 1u) << "the master list";
  EXPECT_EQ(doc.children[4].length + 8, 326u);

  // Persist ids: the Document 1, the master 2, the slide 3.
  const PptRecordNode& directory = drawing.records[3];
  EXPECT_EQ(drawing.U32(directory.Body()), (3u << 20) | 1u);
  EXPECT_EQ(drawing.U32(directory.Body() + 4), 0u);
  EXPECT_EQ(drawing.U32(directory.Body() + 8), drawing.records[1].offset);
  EXPECT_EQ(drawing.U32(directory.Body() + 12), drawing.records[2].offset);
  EXPECT_EQ(drawing.U32(doc.children[3].children[0].Body()), 2u);
  EXPECT_EQ(drawing.U32(doc.children[5].children[0].Body()), 3u);
  EXPECT_EQ(drawing.U32(doc.children[5].children[0].Body() + 12), 256u) << "slideId";
  const PptRecordNode& edit = drawing.records[4];
  // Reading starts from the Current User stream: the word at 16 there leads to the user edit, the
  // user edit's word at 12 to the persist directory, and the directory turns persist ids into
  // record offsets. A wrong offset in this chain would cut off all that comes after it.
  EXPECT_EQ(drawing.U32(edit.Body() + 12), directory.offset);
  EXPECT_EQ(drawing.U32(edit.Body() + 16), 1u);
  EXPECT_EQ(drawing.U32(edit.Body() + 20), 3u) << "persistIdSeed";
  const std::vector<uint8_t> user = drawing.exporter->CurrentUserStream().Bytes();
  ASSERT_EQ(user.size(), 44u);
  EXPECT_EQ(PptExportBytes{user}.U32(16), edit.offset);

  // An empty page: the patriarch group, the background shape and no solver container.
  const PptRecordNode* dg = drawing.Slide(0)->Find(0xF002);
  ASSERT_NE(dg, nullptr);
  EXPECT_EQ(dg->ChildTypes(), (std::vector<uint32_t>{0xF008, 0xF003, 0xF004}));
  EXPECT_TRUE(drawing.SlideShapes(0).empty());
  // Two drawings (master and slide) of one cluster each.
  const PptRecordNode* dgg = doc.Find(0xF006);
  ASSERT_NE(dgg, nullptr);
  // The value is one more than the number of clusters, so two clusters give 3.
  EXPECT_EQ(drawing.U32(dgg->Body() + 4), 3u) << "cidcl";
  EXPECT_EQ(drawing.U32(dgg->Body() + 12), 2u) << "cdgSaved";
  EXPECT_EQ(doc.Find(0x0409), nullptr) << "no links, no ExObjList";
}

TEST(PptExportDocument, AnchorsAreDividedByTheDrawingScale) {
  for (const double scale : {1.0, 2.0}) {
    PptExported drawing;
    if (scale != 1.0) ASSERT_TRUE(drawing.document.SetDrawingScale(scale));
    drawing.AddShape(drawing.page, {500, 500}, 200, 100);
    ASSERT_TRUE(drawing.Export()) << scale;
    const std::vector<const PptRecordNode*> shapes = drawing.SlideShapes(0);
    ASSERT_EQ(shapes.size(), 1u);
    const PptRecordNode* anchor = shapes[0]->Find(0xF010);
    ASSERT_NE(anchor, nullptr);
    // Top and left of a 200 x 100 box at (500, 500): 450 and 400 model units.
    EXPECT_EQ(drawing.U16(anchor->Body()), static_cast<uint32_t>(450 * 2.26772 / scale)) << scale;
    // The anchor has top before left. At scale 1, 450 and 400 become 1020 and 907; at scale 2 they
    // become 510 and 453, cut down rather than rounded, as 453.5 shows.
    EXPECT_EQ(drawing.U16(anchor->Body() + 2), static_cast<uint32_t>(400 * 2.26772 / scale)) << scale;
  }
}

TEST(PptExportDocument, RectangleWithTextIsOneNativeShape) {
  PptExported drawing;
  CKVShape* shape = drawing.AddShape(drawing.page, {1000, 800}, 400, 200);
  PptExported::SetText(*shape, u"Hi\nthere");
  ASSERT_TRUE(drawing.Export());
  const std::vector<const PptRecordNode*> shapes = drawing.SlideShapes(0);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(drawing.ShapeAtom(*shapes[0]).type, 1u);
  EXPECT_EQ(drawing.ShapeAtom(*shapes[0]).id, 2049u) << "the patriarch takes 2048";
  const PptRecordNode* box = shapes[0]->Find(0xF00D);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ChildTypes(), (std::vector<uint32_t>{0x0F9F, 0x0FA0, 0x0FA1, 0x0FA6}));
  const PptRecordNode& chars = box->children[1];
  // The model's line break is written as a carriage return, one unit for one, so the 8 characters
  // stay 8 and both runs below cover 9 with the end mark.
  EXPECT_EQ(PptTestText(drawing.bytes, chars.Body(), chars.length / 2), u"Hi\rthere");
  // One paragraph run and one character run over the text and its end mark.
  const PptRecordNode& styles = box->children[2];
  EXPECT_EQ(drawing.U32(styles.Body()), 9u);
  // The paragraph run is a 4-byte count, a 2-byte level and a 4-byte mask, 10 bytes, plus 2 more
  // when mask bit 0x800 brings an alignment. The character run begins right after it.
  const bool aligned = (drawing.U32(styles.Body() + 6) & 0x800) != 0;
  const uint32_t characters = styles.Body() + (aligned ? 12 : 10);
  EXPECT_EQ(drawing.U32(characters), 9u);
  EXPECT_EQ(drawing.U32(characters + 4) & 0x10000u, 0x10000u) << "the typeface is always given";
  // The sum takes the run's count and mask (8) and the typeface (2), then size, colour and style
  // as far as their mask bits are set. Meeting the atom's end shows that no field is missing and
  // none is left over.
  EXPECT_EQ(characters + 8 + 2 + ((drawing.U32(characters + 4) & 0x20000) != 0 ? 2 : 0) +
                ((drawing.U32(characters + 4) & 0x40000) != 0 ? 4 : 0) + ((drawing.U32(characters + 4) & 0x17) != 0 ? 2 : 0),
            styles.Body() + styles.length)
      << "the atom ends with its last run";
  // Property answers 0xDEADBEEF for a property the shape does not have, so this asks whether it is
  // there and not for a certain value.
  EXPECT_NE(drawing.Property(*shapes[0], 0x0080), 0xDEADBEEFu) << "lTxid";
}

TEST(PptExportDocument, DiagonalShapeIsWrittenOneDegreeFurtherAndLeftAsItWas) {
  PptExported drawing;
  CKVShape* turned = drawing.AddShape(drawing.page, {1000, 800}, 400, 200);
  CKVShape* plain = drawing.AddShape(drawing.page, {2000, 800}, 400, 200);
  // 45 degrees is the case under test, and 44 is the neighbour that must come through unchanged.
  // The rotation property is 16.16 fixed point, so whole degrees sit in its upper half.
  turned->GetAngleCell().SetDouble(std::numbers::pi / 4);
  plain->GetAngleCell().SetDouble(44 * std::numbers::pi / 180);
  ASSERT_TRUE(drawing.Export());
  const std::vector<const PptRecordNode*> shapes = drawing.SlideShapes(0);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(drawing.Property(*shapes[0], 0x0004), 46u << 16);
  EXPECT_EQ(drawing.Property(*shapes[1], 0x0004), 44u << 16);
  // The extra degree belongs to the written file; the model's angle must be the same after the
  // export as before it.
  EXPECT_DOUBLE_EQ(turned->GetAngleCell().GetDouble(), std::numbers::pi / 4);
}

TEST(PptExportDocument, FreeFormTriangleCarriesItsOutline) {
  PptExported drawing;
  // The fourth point repeats the first to close the outline and is written as a vertex of its own,
  // which is why the array below has 16 bytes and not 12.
  drawing.AddOutline(drawing.page, {1000, 800}, 400, 200, {{0, 0}, {400, 0}, {200, 200}, {0, 0}});
  ASSERT_TRUE(drawing.Export());
  const std::vector<const PptRecordNode*> shapes = drawing.SlideShapes(0);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(drawing.ShapeAtom(*shapes[0]).type, 0u);
  EXPECT_EQ(drawing.Property(*shapes[0], 0x0144), 4u);
  const uint32_t vertexBytes = drawing.Property(*shapes[0], 0x0145);
  EXPECT_EQ(vertexBytes, 4u * 4) << "four points of 4 bytes, without the array header";
  EXPECT_EQ(drawing.Property(*shapes[0], 0x0142), 907u) << "geoRight is the box width";
}

TEST(PptExportDocument, GluedConnectorAddsARuleNamingTheWrittenShapes) {
  PptExported drawing;
  CKVShape* a = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
  CKVShape* b = drawing.AddShape(drawing.page, {1500, 900}, 200, 100);
  drawing.Glue(a, b);
  ASSERT_TRUE(drawing.Export());
  const std::vector<const PptRecordNode*> shapes = drawing.SlideShapes(0);
  ASSERT_EQ(shapes.size(), 3u);
  const PptExported::Sp connector = drawing.ShapeAtom(*shapes[2]);
  EXPECT_EQ(connector.type, 32u);
  EXPECT_EQ(connector.flags & 0x100u, 0x100u);
  const PptRecordNode* solver = drawing.Slide(0)->Find(0xF005);
  ASSERT_NE(solver, nullptr);
  ASSERT_EQ(solver->children.size(), 1u);
  const uint32_t rule = solver->children[0].Body();
  EXPECT_EQ(drawing.U32(rule), 2u);
  // The rule names its shapes by the ids in their written shape atoms: the start at 4, the end at
  // 8 and the connector at 12. Ids that differ from the written ones would tie the connector to
  // nothing or to the wrong shape.
  EXPECT_EQ(drawing.U32(rule + 4), drawing.ShapeAtom(*shapes[0]).id);
  EXPECT_EQ(drawing.U32(rule + 8), drawing.ShapeAtom(*shapes[1]).id);
  EXPECT_EQ(drawing.U32(rule + 12), connector.id);
}

TEST(PptExportDocument, TextMovedOffTheShapeIsAGroupInPageUnits) {
  PptExported drawing;
  CKVShape* shape = drawing.AddShape(drawing.page, {1000, 800}, 400, 200);
  PptExported::SetText(*shape, u"label");
  CKVText* text = shape->GetTextBlock();
  // Moving the pin by 300 puts the label clear of the 200-high box. The box then bounds the group
  // on one side and the label on the other: the shape's top is the group's top, and the text's
  // bottom is the group's bottom.
  text->GetPinYCell().SetDouble(text->GetPinYCell().GetDouble() + 300);
  ASSERT_TRUE(drawing.Export());
  const PptRecordNode* slide = drawing.Slide(0);
  std::vector<const PptRecordNode*> groups;
  slide->Collect(0xF003, groups);
  ASSERT_EQ(groups.size(), 2u) << "the patriarch and the shape's group";
  // Entry 0 is the patriarch. Inside the group, child 0 is the shape that stands for the group
  // itself, and the members follow from child 1.
  const PptRecordNode& group = *groups[1];
  const PptRecordNode* spgr = group.children[0].Find(0xF009);
  ASSERT_NE(spgr, nullptr);
  const uint32_t left = drawing.U32(spgr->Body()), top = drawing.U32(spgr->Body() + 4);
  const uint32_t right = drawing.U32(spgr->Body() + 8), bottom = drawing.U32(spgr->Body() + 12);
  // The group's space is where it stands on the page: its anchor equals it.
  const PptRecordNode* anchor = group.children[0].Find(0xF010);
  ASSERT_NE(anchor, nullptr);
  // The two records order their sides differently: top, left, right, bottom in the anchor, but
  // left, top, right, bottom in the group's space.
  EXPECT_EQ(drawing.U16(anchor->Body()), top);
  EXPECT_EQ(drawing.U16(anchor->Body() + 2), left);
  EXPECT_EQ(drawing.U16(anchor->Body() + 4), right);
  EXPECT_EQ(drawing.U16(anchor->Body() + 6), bottom);
  // The shape and its text box, each anchored in page units inside that space.
  ASSERT_EQ(group.children.size(), 3u);
  const PptRecordNode* shapeAnchor = group.children[1].Find(0xF00F);
  const PptRecordNode* textAnchor = group.children[2].Find(0xF00F);
  ASSERT_NE(shapeAnchor, nullptr);
  ASSERT_NE(textAnchor, nullptr);
  EXPECT_EQ(drawing.U32(shapeAnchor->Body()), 1814u);
  EXPECT_EQ(drawing.U32(shapeAnchor->Body() + 4), top);
  EXPECT_EQ(drawing.ShapeAtom(group.children[2]).type, 202u);
  EXPECT_EQ(drawing.U32(textAnchor->Body() + 12), bottom);
  // Coordinates are signed, so the words are cast before they are ordered; compared unsigned, a
  // small negative side would count as a huge one.
  EXPECT_LE(static_cast<int32_t>(drawing.U32(textAnchor->Body() + 8)), static_cast<int32_t>(right));
}

TEST(PptExportDocument, LinksOfShapesAndTextRuns) {
  PptExported drawing;
  auto second = CKVPage::CreatePage(drawing.document.NewPageId(), &drawing.document);
  // The pointer is taken before `second` is moved into the document, because `second` no longer
  // holds the page afterwards and the page link below needs its id.
  CKVPage* page2 = second.get();
  drawing.document.AppendPage(std::move(second));
  const struct {
    int32_t kind;
    std::u16string text;
    int32_t pageId;
    std::u16string written;  // empty: no link written
  } cases[] = {
      {kLinkAddress, u"example.com/a", 0, u"http://example.com/a"},
      {kLinkAddress, u"https://example.com/b", 0, u"https://example.com/b"},
      {kLinkAddress, u"mailto:someone@example.com", 0, u"mailto:someone@example.com"},
      {kLinkPage, u"", page2->GetId(), u"257,2,Slide 2"},
      {kLinkPage, u"", 987654, u""},
  };
  double x = 500;
  for (const auto& c : cases) {
    CKVShape* shape = drawing.AddShape(drawing.page, {x, 500}, 200, 100);
    x += 300;
    shape->GetHyperlinkCell().SetValue(AddPptTestLink(drawing.document, c.kind, c.text, c.pageId));
  }
  // A text run's own link, not its text, is where it leads.
  CKVShape* labelled = drawing.AddShape(drawing.page, {500, 1500}, 400, 100);
  PptExported::SetText(*labelled, u"click");
  labelled->GetTextBlock()->GetCharacterRow(0)->SetHyperlink(AddPptTestLink(drawing.document, kLinkAddress, u"www.example.org"));
  ASSERT_TRUE(drawing.Export());
  std::vector<std::u16string> written;
  for (const CPptExport::HyperlinkEntry& entry : drawing.exporter->Hyperlinks()) written.push_back(entry.text);
  EXPECT_EQ(written, (std::vector<std::u16string>{u"http://example.com/a", u"https://example.com/b",
                                                  u"mailto:someone@example.com", u"257,2,Slide 2",
                                                  u"http://www.example.org"}));
  const std::vector<const PptRecordNode*> shapes = drawing.SlideShapes(0);
  ASSERT_EQ(shapes.size(), 6u);
  EXPECT_EQ(shapes[4]->Find(0xF011), nullptr) << "a link to a page that is gone writes none";
  const PptRecordNode* click = shapes[3]->Find(0x0FF3);
  ASSERT_NE(click, nullptr);
  // Links are numbered from 1 in the order they are written. The shape whose page is gone uses up
  // no number, so the text run's link is 5 although its shape is the sixth.
  EXPECT_EQ(drawing.U32(click->Body() + 4), 4u) << "exHyperlinkIdRef";
  EXPECT_EQ(drawing.bytes[click->Body() + 12], 7u) << "slide number";
  const PptRecordNode* range = shapes[5]->Find(0x0FDF);
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(drawing.U32(range->Body() + 4), 5u);
  const PptRecordNode* list = drawing.records[0].Find(0x0409);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(drawing.U32(list->children[0].Body()), 5u) << "objectIdSeed";
  // The first child is the atom with the seed, and the five links follow it.
  EXPECT_EQ(list->children.size(), 6u);
  const std::vector<uint8_t> summary = drawing.exporter->SummaryStream().Bytes();
  const std::u16string hlinks = u"_PID_HLINKS";
  // The search compares each byte with one UTF-16 unit, so it succeeds because the name is stored
  // with one byte per character; in UTF-16 the zero bytes in between would prevent a match.
  EXPECT_NE(std::search(summary.begin(), summary.end(), hlinks.begin(), hlinks.end()), summary.end());
}

TEST(PptExportFile, FourStreamsThatOurReaderAndOlefileList) {
  PptExported drawing;
  drawing.AddShape(drawing.page, {500, 500}, 200, 100);
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "deck.ppt";
  ASSERT_TRUE(ExportDocumentAsPowerPoint(drawing.document, path.u16string(), nullptr));
  const std::vector<uint8_t> file = ReadPptTestFile(path);
  KVCompoundFile compound;
  ASSERT_TRUE(compound.Open(file.data(), file.size()));
  std::vector<std::u16string> names = compound.StreamNames();
  std::sort(names.begin(), names.end());
  // The name is split into two literals because a hex escape takes in all the hex digits that
  // follow it, and the D of Document is one.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"\x0005" u"DocumentSummaryInformation", u"Current User", u"Pictures",
                                                u"PowerPoint Document"}));
  std::vector<uint8_t> document;
  ASSERT_TRUE(compound.ReadStream(u"PowerPoint Document", document));
  EXPECT_EQ(PptExportBytes{document}.U16(2), 0x03E8u);
  // The checks with our own reader have run by now, so a machine without olefile misses just the
  // second opinion.
  if (std::system("/usr/bin/python3 -c 'import olefile' 2>/dev/null") != 0) GTEST_SKIP() << "python3-olefile missing";
  // The path reaches Python as an argument, and the listing goes to a file because std::system
  // returns a status and not the output.
  const std::string command = "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
                              "print(sorted('/'.join(e) for e in o.listdir()))\" '" + path.string() + "' > '" +
                              (folder.path() / "list.txt").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<uint8_t> listed = ReadPptTestFile(folder.path() / "list.txt");
  EXPECT_EQ(std::string(listed.begin(), listed.end()),
            "['\\x05DocumentSummaryInformation', 'Current User', 'Pictures', 'PowerPoint Document']\n");
}

TEST(PptExportFile, RefusedTargetLeavesNothingWritten) {
  PptExported drawing;
  TempFolder folder;
  // A folder in the file's place, and a folder that does not exist.
  const std::filesystem::path occupied = folder.path() / "taken.ppt";
  std::filesystem::create_directory(occupied);
  // The first target fails because a folder has its name, the second because its parent is
  // missing. Afterwards the folder must still be a folder, and the missing parent must not have
  // been created.
  for (const std::filesystem::path& target : {occupied, folder.path() / "missing" / "deck.ppt"}) {
    std::string diagnostic;
    EXPECT_FALSE(ExportDocumentAsPowerPoint(drawing.document, target.u16string(), &diagnostic)) << target;
    EXPECT_FALSE(diagnostic.empty());
  }
  EXPECT_TRUE(std::filesystem::is_directory(occupied));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
  // An existing presentation stays whole when the next export to it fails.
  const std::filesystem::path kept = folder.path() / "kept.ppt";
  ASSERT_TRUE(ExportDocumentAsPowerPoint(drawing.document, kept.u16string(), nullptr));
  const std::vector<uint8_t> before = ReadPptTestFile(kept);
  CPptExport exporter;
  EXPECT_FALSE(exporter.WritePowerPointFile(nullptr, kept.u16string()));
  EXPECT_EQ(ReadPptTestFile(kept), before);
}

TEST(PptExportDocument, EllipseIsNativeWithTheBoxOfItsCurves) {
  // The ellipse's rows end on one line; its box is where its curves reach.
  PptExported drawing;
  drawing.page->DrawOval({1000, 1500}, {1200, 1600});
  ASSERT_TRUE(drawing.Export());
  const std::vector<const PptRecordNode*> shapes = drawing.SlideShapes(0);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(drawing.ShapeAtom(*shapes[0]).type, 3u);
  const PptRecordNode* anchor = shapes[0]->Find(0xF010);
  ASSERT_NE(anchor, nullptr);
  // U16 gives the 16 bits without a sign, so they are cast before any arithmetic; otherwise a side
  // above the page's top would come out near 65536.
  const int32_t top = static_cast<int16_t>(drawing.U16(anchor->Body()));
  const int32_t bottom = static_cast<int16_t>(drawing.U16(anchor->Body() + 6));
  // The oval is 100 high, about 226.8 units, with its top at 1500, about 3401.6. The margin of 2
  // covers the cut of each side to a whole number.
  EXPECT_NEAR(bottom - top, 100 * 2.26772, 2);
  EXPECT_NEAR(top, 1500 * 2.26772, 2);
}

TEST(PptExportDocument, EmbeddedObjectWithoutPresentationIsAnEmptyFrame) {
  PptExported drawing;
  drawing.page->AppendPaint(CKVOlePaint::CreateOlePaint(drawing.page, drawing.document.NewObjectId()));
  ASSERT_TRUE(drawing.Export());
  const std::vector<const PptRecordNode*> shapes = drawing.SlideShapes(0);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(drawing.ShapeAtom(*shapes[0]).type, 75u);
  EXPECT_EQ(drawing.Property(*shapes[0], 0x0104), 0xDEADBEEFu) << "no picture to point at";
  EXPECT_EQ(drawing.records[0].Find(0xF001), nullptr) << "an empty picture store";
  EXPECT_EQ(drawing.exporter->PicturesStream().GetSize(), 0u);
}

TEST(PptExportDocument, CharacterRunsGiveTheirStyleSizeAndFont) {
  PptExported drawing;
  CKVShape* shape = drawing.AddShape(drawing.page, {1000, 800}, 400, 200);
  PptExported::SetText(*shape, u"ab");
  CKVCharacterRow* row = shape->GetTextBlock()->GetCharacterRow(0);
  ASSERT_NE(row, nullptr);
  row->SetStyle(0x03);  // bold italic
  row->SetSize(12);
  CIndexDecoder& faces = drawing.document.GetIndexDecoder();
  const int32_t first = faces.FindOrAddFace(u"Arial");
  const int32_t face = faces.FindOrAddFace(u"An Unusual Face Name That Is Long");
  // The run's face has to differ from face 0, which comes first in the font list, so that the run
  // must refer to entry 1 and a reference left at 0 would show.
  ASSERT_EQ(first, 0);
  ASSERT_NE(face, first);
  row->SetFaceIndex(face);
  ASSERT_TRUE(drawing.Export());
  const PptRecordNode* styles = drawing.SlideShapes(0)[0]->Find(0x0FA1);
  ASSERT_NE(styles, nullptr);
  const bool aligned = (drawing.U32(styles->Body() + 6) & 0x800) != 0;
  const uint32_t run = styles->Body() + (aligned ? 12 : 10);
  EXPECT_EQ(drawing.U32(run), 3u);
  // The fields follow in a fixed order and without gaps: style at 8, typeface at 10 and size at
  // 12. A further bit in the mask would mean a field the checks below do not expect.
  EXPECT_EQ(drawing.U32(run + 4), 0x00030003u) << "bold, italic, typeface and size";
  EXPECT_EQ(drawing.U16(run + 8), 3u) << "fontStyle";
  EXPECT_EQ(drawing.U16(run + 10), 1u) << "the face's place in the font list";
  EXPECT_EQ(drawing.U16(run + 12), 12u);
  // The font list: the document's default face, then the run's, cut to 31 characters.
  const PptRecordNode* fonts = drawing.records[0].Find(0x07D5);
  ASSERT_NE(fonts, nullptr);
  ASSERT_EQ(fonts->children.size(), 2u);
  // The name has 33 characters; 31 are kept, and the 32nd unit is the terminating zero.
  EXPECT_EQ(PptTestText(drawing.bytes, fonts->children[1].Body(), 32),
            std::u16string(u"An Unusual Face Name That Is Lo") + std::u16string(1, u'\0'));
  // Each font adds 76 bytes to this record, so two add 152 to the other 164.
  EXPECT_EQ(drawing.records[0].Find(0x03F2)->length, 164u + 76 * 2);
}

TEST(PptExportDocument, GroupMembersStandInTheGroupsPageSpace) {
  PptExported drawing;
  CKVShape* a = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
  CKVShape* b = drawing.AddShape(drawing.page, {900, 700}, 200, 100);
  // The members cover 400 to 600 by 450 to 550 and 800 to 1000 by 650 to 750, so the group's box
  // starts at 400, 450, which gives 907 and 1020 in the file.
  std::vector<CKVPaint*> members{a, b};
  CKVGroup* group = drawing.document.GroupPaints(CKVGroup::CreateGroupAround(drawing.page, members), members,
                                                 *drawing.page, -1, false, false);
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(drawing.Export());
  std::vector<const PptRecordNode*> groups;
  drawing.Slide(0)->Collect(0xF003, groups);
  ASSERT_EQ(groups.size(), 2u);
  const PptRecordNode& written = *groups[1];
  ASSERT_EQ(written.children.size(), 3u) << "the group shape and its two members";
  // The group's space and its place on the slide are one rectangle, the members' box.
  const PptRecordNode* spgr = written.children[0].Find(0xF009);
  const PptRecordNode* place = written.children[0].Find(0xF010);
  ASSERT_NE(spgr, nullptr);
  ASSERT_NE(place, nullptr);
  EXPECT_EQ(drawing.U32(spgr->Body()), static_cast<uint32_t>(400 * 2.26772));
  EXPECT_EQ(drawing.U32(spgr->Body() + 4), static_cast<uint32_t>(450 * 2.26772));
  EXPECT_EQ(drawing.U16(place->Body() + 2), drawing.U32(spgr->Body()));
  // Members are children anchored where they stand on the page.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(drawing.ShapeAtom(written.children[i]).flags & 0x2u, 0x2u) << "fChild";
    // Members have a child anchor (0xF00F), read in the space of their group. The client anchor
    // (0xF010) places a shape on the slide itself, and here the group's own shape has that one.
    EXPECT_NE(written.children[i].Find(0xF00F), nullptr) << i;
    EXPECT_EQ(written.children[i].Find(0xF010), nullptr) << i;
  }
  const PptRecordNode* second = written.children[2].Find(0xF00F);
  // 800 gives 1814, the member's place on the page. Measured from the group's left side it would
  // be 400 and give 907.
  EXPECT_EQ(drawing.U32(second->Body()), static_cast<uint32_t>(800 * 2.26772));
}

TEST(PptExportDocument, ProgramLinkRunsItsPathWithoutTheQuotes) {
  PptExported drawing;
  CKVShape* shape = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
  // The text is quoted as a whole and has quotes inside it as well. The outer pair is taken off
  // and the inner pair stays, so removing all quotes would fail here.
  shape->GetHyperlinkCell().SetValue(AddPptTestLink(drawing.document, kLinkFile, u"\"/opt/a \"b\"/run\""));
  ASSERT_TRUE(drawing.Export());
  const PptRecordNode* program = drawing.SlideShapes(0)[0]->Find(0x0FBA);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(PptTestText(drawing.bytes, program->Body(), program->length / 2), u"/opt/a \"b\"/run");
  const PptRecordNode* click = drawing.SlideShapes(0)[0]->Find(0x0FF3);
  EXPECT_EQ(drawing.bytes[click->Body() + 8], 2u) << "run a program";
  EXPECT_TRUE(drawing.exporter->Hyperlinks().empty()) << "no external object";
}

TEST(PptExportDocument, ConnectorWithTextIsAGroupWithoutARule) {
  PptExported drawing;
  CKVShape* a = drawing.AddShape(drawing.page, {500, 500}, 200, 100);
  CKVShape* b = drawing.AddShape(drawing.page, {1500, 900}, 200, 100);
  // Glue returns the connector, and its label is what changes the result. Without text the same
  // connector is a single shape with a rule in the solver container; with text it is written as a
  // group, and the slide has no such container.
  PptExported::SetText(*drawing.Glue(a, b), u"uplink");
  ASSERT_TRUE(drawing.Export());
  std::vector<const PptRecordNode*> groups;
  drawing.Slide(0)->Collect(0xF003, groups);
  EXPECT_EQ(groups.size(), 2u);
  EXPECT_EQ(drawing.Slide(0)->Find(0xF005), nullptr);
}
