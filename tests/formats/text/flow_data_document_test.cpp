/*
 * Runs the flow data export and import on real documents, from the exported text to the shapes and
 * glue that an import builds. The fixture draws two shapes and a connector into one document; the
 * tests export it, or write a small file by hand, and import into a second document. Imported
 * objects are looked up by name, and link ends are compared with the ids of the shapes found that
 * way. A document unit is a tenth of a millimetre here, so a width of 300 is written as 30 mm.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/text/flow_data_export.h"
#include "formats/text/flow_data_import.h"
#include "formula/live/live_formula_context.h"
#include "model/base/length_units.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

// Works on the first page, so the document must have been initialised before the call. The shape
// measures 300 by 100 about its centre: at 500, 400 it spans 350 to 650 across and 350 to 450
// down. The page owns the shape; the caller gets a borrowed pointer.
CKVShape* AddFlowShape(CKVDocument& document, KV_DPOINT centre, const std::u16string& name, const std::u16string& text) {
  CKVPage& page = *document.GetPageAt(0);
  auto made = CKVShape::CreateShapeWithGeometry(&page, document.NewObjectId(), centre, 300, 100);
  // Taken before the move below, after which made no longer holds the shape.
  CKVShape* shape = made.get();
  shape->SetName(nullptr, name);
  // With an empty text the block is not touched at all, which is how the tank comes to export an
  // empty text field.
  if (!text.empty()) shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
  page.AppendPaint(std::move(made));
  return shape;
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadFlowFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces an earlier file of that name. The stream is a temporary, so it is flushed and closed
// before the next statement reads the file.
void WriteFlowFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The comparison is exact, case included, and the first match in page order wins; null means that
// no object has the name.
CKVPaint* FindFlowPaint(CKVPage& page, const std::u16string& name) {
  for (int32_t i = 0; i < page.GetPaintCount(); ++i) {
    if (page.GetPaintAt(i)->GetNameCell().GetText() == name) return page.GetPaintAt(i);
  }
  return nullptr;
}

// The source document holds what an export must cope with: a name with a comma, a text with quotes
// and a line break, a shape with neither name nor text, and a connector glued between the two.
class FlowDataDocumentTest : public ::testing::Test {
 protected:
  // InitNewDocument has to come before AddFlowShape, which needs a first page. The millimetre unit
  // is what makes the export write 500 as "50 mm".
  void SetUp() override {
    InstallFormulaEngine();
    source.InitNewDocument();
    source.GetDocProps().SetUnit(kUnitMillimeters);
    pump = AddFlowShape(source, {500, 400}, u"Pump, main", u"P-1\n\"hot\"");
    tank = AddFlowShape(source, {1500, 800}, u"", u"");
    CKVPage& page = *source.GetPageAt(0);
    source.BeginUserAction(true);
    // Both shapes must exist by now, as the connector is made between them. Creating, naming and
    // routing it happen inside one user action, and the begin and end calls must stay paired.
    CKVSmartConnector* pipe = CreateSmartConnectorBetween(&page, source.NewObjectId(), pump, tank);
    pipe->SetName(nullptr, u"Pipe");
    RecomputeRoute(*pipe);
    source.EndUserAction(false);
  }
  std::u16string PathOf(const char* name) const {
    return kvplatform::Utf8ToUtf16String((folder.path() / name).string());
  }

  TempFolder folder;
  CKVDocument source;
  // Both pointers lead to shapes owned by the page of source, so they hold only as long as that
  // document keeps its shapes.
  CKVShape* pump = nullptr;
  CKVShape* tank = nullptr;
};

// The tank has no name, so the export must make one from "Shape" and its id and use the same one
// in the link's last field; otherwise the link would lead nowhere when read back.
TEST_F(FlowDataDocumentTest, ExportsEveryObjectOfTheFirstPageOnce) {
  std::tm created{};
  // std::tm counts months from 0 and years from 1900, so 2 and 126 stand for March 2026. Passing
  // the time in keeps the result independent of the clock.
  created.tm_mday = 5;
  created.tm_mon = 2;
  created.tm_year = 126;
  KVFlowData data;
  ASSERT_TRUE(CollectFlowData(source, created, data));
  EXPECT_EQ(data.header.createdDate, "05 Mar 2026");
  const std::u16string tankName = u"Shape" + kvplatform::Utf8ToUtf16String(std::to_string(tank->GetId()));
  const std::string body = WriteFlowDataText(data, {u'"', u';', u'/'});
  const std::string tankUtf8 = kvplatform::Utf16ToUtf8String(tankName);
  // Quotes inside the pump's text are doubled and its line break is kept, so that record runs over
  // two lines. An empty value is written without delimiters, as the tank's text shows.
  const std::string expected =
      "Template;\"Blank Drawing.kvt\"\n"
      "Shape;\"Pump, main\";\"Pump, main\";\"P-1\n\"\"hot\"\"\";\"50 mm\";\"40 mm\";\"30 mm\";\"10 mm\";;;\n"
      "Shape;\"" + tankUtf8 + "\";\"" + tankUtf8 + "\";;\"150 mm\";\"80 mm\";\"30 mm\";\"10 mm\";;;\n"
      "Link;\"Pipe\";\"Pipe\";;\"Pump, main\";\"" + tankUtf8 + "\";\n";
  // Exactly the part from "Template" on is compared, as the comment header is not the subject
  // here; this line just checks that an empty line parts the two.
  ASSERT_NE(body.find("\n\nTemplate"), std::string::npos);
  EXPECT_EQ(body.substr(body.find("Template")), expected);
}

// The characters differ from the defaults, so this also shows that both directions follow the ones
// they are given.
TEST_F(FlowDataDocumentTest, ImportsWhatItExportedBack) {
  const std::u16string path = PathOf("plant.txt");
  std::u16string cause;
  const KVFlowCharacters chars{u'\'', u'\t', u'#'};
  ASSERT_TRUE(ExportFlowDataFile(source, path, chars, cause)) << kvplatform::Utf16ToUtf8String(cause);
  CKVDocument imported;
  imported.InitNewDocument();
  imported.GetDocProps().SetUnit(kUnitCentimeters);  // the lengths carry their units
  ASSERT_EQ(ImportFlowDataFile(path, imported, chars, {}), KVFlowImportResult::kDone);
  CKVPage& page = *imported.GetPageAt(0);
  // Pump, tank and pipe, with nothing left over from the header or the Template line.
  ASSERT_EQ(page.GetPaintCount(), 3);
  CKVPaint* made = FindFlowPaint(page, u"Pump, main");
  ASSERT_NE(made, nullptr);
  EXPECT_DOUBLE_EQ(made->GetWidthCell().GetDouble(), 300);
  EXPECT_DOUBLE_EQ(made->GetHeightCell().GetDouble(), 100);
  // The point 150, 50 is the middle of a shape of 300 by 100, so in page coordinates it must land
  // on the source's centre, 500, 400.
  const KV_DPOINT centre = made->LocalToWorldPoint({150, 50});
  EXPECT_NEAR(centre.x, 500, 1e-6);
  EXPECT_NEAR(centre.y, 400, 1e-6);
  ASSERT_NE(made->FindTextBlock(), nullptr);
  EXPECT_EQ(made->FindTextBlock()->GetText(), u"P-1\n\"hot\"");
  CKVPaint* link = FindFlowPaint(page, u"Pipe");
  ASSERT_NE(link, nullptr);
  ASSERT_NE(link->GetGlueInfo(), nullptr);
  EXPECT_EQ(link->GetGlueInfo()->connectObjBegin.GetInt(), made->GetId());
  EXPECT_NE(link->GetGlueInfo()->connectObjEnd.GetInt(), kNoLink);
  // Once routed (as drawing it does), the glued ends lie on their shapes' outlines.
  ASSERT_NE(link->AsSmartConnector(), nullptr);
  RecomputeRoute(*link->AsSmartConnector());
  const KV_DPOINT begin = link->GetWorldBegin();
  // The bounds are the pump's frame: 500 plus or minus 150 and 400 plus or minus 50.
  EXPECT_TRUE(begin.x >= 350 - 1e-6 && begin.x <= 650 + 1e-6 && begin.y >= 350 - 1e-6 && begin.y <= 450 + 1e-6)
      << begin.x << ", " << begin.y;
  // A begin left at the pump's centre would pass the frame check above, so that point is ruled out
  // separately.
  EXPECT_FALSE(std::abs(begin.x - 500) < 1e-6 && std::abs(begin.y - 400) < 1e-6);
}

TEST_F(FlowDataDocumentTest, LengthsFallBackToTheirDefaults) {
  struct Case {
    const char* field;
    double expected;
  } cases[] = {{"", 300}, {"0", 300}, {"wide", 300}, {"1,5 cm", 150}, {"2 cm", 200}, {"12", 120}, {"-1 mm", -10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_DOUBLE_EQ(ParseFlowLength(kvplatform::Utf8ToUtf16String(c.field), kUnitMillimeters, 300), c.expected);
  }
}

TEST_F(FlowDataDocumentTest, LinksReachShapesByTheirExactNames) {
  // Names differing only in case or past 32 characters are different shapes.
  const std::string longName(40, 'n');
  const std::filesystem::path file = folder.path() / "names.txt";
  // The two long names agree in their first 40 characters and differ in the last, so a lookup that
  // cut or folded names would glue "one" to the wrong shape. The default characters apply: double
  // quote, comma and semicolon.
  WriteFlowFile(file, "Shape,\"pump\",\"m\",,\"10 mm\",\"10 mm\",,,,,\n"
                      "Shape,\"PUMP\",\"m\",,\"90 mm\",\"10 mm\",,,,,\n"
                      "Shape,\"" + longName + "a\",\"m\",,\"10 mm\",\"90 mm\",,,,,\n"
                      "Shape,\"" + longName + "b\",\"m\",,\"90 mm\",\"90 mm\",,,,,\n"
                      "Link,\"one\",\"m\",,\"PUMP\",\"" + longName + "b\",\n"
                      "Link,\"free\",\"m\",,\"nobody\",,\n");
  CKVDocument imported;
  imported.InitNewDocument();
  imported.GetDocProps().SetUnit(kUnitMillimeters);
  ASSERT_EQ(ImportFlowDataFile(kvplatform::Utf8ToUtf16String(file.string()), imported, {}, {}), KVFlowImportResult::kDone);
  CKVPage& page = *imported.GetPageAt(0);
  CKVPaint* one = FindFlowPaint(page, u"one");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->GetGlueInfo()->connectObjBegin.GetInt(), FindFlowPaint(page, u"PUMP")->GetId());
  EXPECT_EQ(one->GetGlueInfo()->connectObjEnd.GetInt(),
            FindFlowPaint(page, kvplatform::Utf8ToUtf16String(longName + "b"))->GetId());
  CKVPaint* free = FindFlowPaint(page, u"free");
  ASSERT_NE(free, nullptr);
  // A link naming a shape that is not in the file is still made, with that end unglued, and the
  // import counts as done.
  EXPECT_EQ(free->GetGlueInfo()->connectObjBegin.GetInt(), kNoLink);
}

// A refused file must leave the document as it was, and a refused export must leave the target as
// it was.
TEST_F(FlowDataDocumentTest, AMalformedFileBuildsNothingAndAFailedExportKeepsTheOldFile) {
  const std::filesystem::path bad = folder.path() / "bad.txt";
  // The first record is whole and the second has too few separators. The unchanged object count
  // below shows that reading ends before building starts: the good record is not placed either.
  WriteFlowFile(bad, "Shape,\"a\",\"m\",,\"10 mm\",\"10 mm\",,,,,\nShape,\"b\",\"m\"\n");
  CKVDocument imported;
  imported.InitNewDocument();
  const int32_t before = imported.GetPageAt(0)->GetPaintCount();
  EXPECT_EQ(ImportFlowDataFile(kvplatform::Utf8ToUtf16String(bad.string()), imported, {}, {}), KVFlowImportResult::kMalformed);
  EXPECT_EQ(imported.GetPageAt(0)->GetPaintCount(), before);
  EXPECT_EQ(ImportFlowDataFile(PathOf("missing.txt"), imported, {}, {}), KVFlowImportResult::kUnreadable);

  // A target in a folder that does not exist fails; an earlier file stays whole.
  std::u16string cause;
  EXPECT_FALSE(ExportFlowDataFile(source, PathOf("no/such/folder.txt"), {}, cause));
  EXPECT_FALSE(cause.empty());
  // With no page there is nothing to collect. The export has to find that out before it opens the
  // target, or "old" would already be gone.
  CKVDocument empty;  // no pages
  const std::filesystem::path kept = folder.path() / "kept.txt";
  WriteFlowFile(kept, "old");
  EXPECT_FALSE(ExportFlowDataFile(empty, kvplatform::Utf8ToUtf16String(kept.string()), {}, cause));
  EXPECT_EQ(ReadFlowFile(kept), "old");
}

// A library is looked for in the document's folder and in the listed library folders; a name that
// leads elsewhere gives an empty result, even when such a file exists.
TEST_F(FlowDataDocumentTest, ResolvesLibrariesOnlyInTheAllowedFolders) {
  std::filesystem::create_directories(folder.path() / "libs");
  std::filesystem::create_directories(folder.path() / "doc");
  std::filesystem::create_directories(folder.path() / "elsewhere");
  WriteFlowFile(folder.path() / "libs" / "shapes.kvl", "x");
  WriteFlowFile(folder.path() / "doc" / "local.kvl", "x");
  WriteFlowFile(folder.path() / "elsewhere" / "secret.kvl", "x");
  KVFlowImportPlaces places;
  places.baseFolder = kvplatform::Utf8ToUtf16String((folder.path() / "doc").string());
  places.libraryFolders = {kvplatform::Utf8ToUtf16String((folder.path() / "libs").string())};
  const std::string root = folder.path().string();
  struct Case {
    std::string named;
    // The backslash path shows that a folder written on another machine does not matter: its last
    // part, shapes.kvl, is found in libs. The absolute path and the one with ".." name a file that
    // does exist, yet neither resolves. A bare ".." names a folder and gives nothing.
    std::string expected;  // below the test folder, or empty
  } cases[] = {
      {"local.kvl", "doc/local.kvl"},
      {"C:\\Kalvenstrom\\Libraries\\shapes.kvl", "libs/shapes.kvl"},
      {root + "/elsewhere/secret.kvl", ""},
      {"../elsewhere/secret.kvl", ""},
      {"..", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const std::u16string found = ResolveFlowLibraryFile(kvplatform::Utf8ToUtf16String(c.named), places);
    EXPECT_EQ(kvplatform::Utf16ToUtf8String(found), c.expected.empty() ? "" : root + "/" + c.expected);
  }
}

// Python's csv module reads our records with the chosen characters, and a file it writes imports.
TEST_F(FlowDataDocumentTest, PythonCsvReadsTheRecordsAndWritesAFileThatImports) {
  // The macro holds the interpreter's path; where it is empty or names no file, the test is
  // skipped, not failed.
  if (std::string(KV_FLOW_PYTHON3).empty() || !std::filesystem::exists(KV_FLOW_PYTHON3)) GTEST_SKIP() << "no python3";
  const std::u16string ours = PathOf("ours.txt");
  std::u16string cause;
  ASSERT_TRUE(ExportFlowDataFile(source, ours, {u'"', u';', u'/'}, cause));
  const std::filesystem::path script = folder.path() / "peer.py";
  // The script keeps just the Shape and Link rows, since csv also returns the comment header as
  // rows. It writes with QUOTE_ALL because our reader takes only quoted text from a field: with
  // csv's default quoting, a plain name would be left bare and read as empty.
  WriteFlowFile(script,
                "import csv, sys\n"
                "rows = [r for r in csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), delimiter=';', quotechar='\"')\n"
                "        if r and r[0] in ('Shape', 'Link')]\n"
                "assert rows[0][1] == 'Pump, main' and rows[0][3] == 'P-1\\n\"hot\"', rows[0]\n"
                "assert rows[2][0] == 'Link' and rows[2][4] == 'Pump, main', rows[2]\n"
                "w = csv.writer(open(sys.argv[2], 'w', newline='', encoding='utf-8'), delimiter=';', quotechar='\"',\n"
                "               quoting=csv.QUOTE_ALL, lineterminator='\\n')\n"
                "w.writerow(['Shape', 'a; \"b\"', 'm', 'two\\nlines', '20 mm', '30 mm', '40 mm', '10 mm', '', '', ''])\n"
                "w.writerow(['Shape', 'c', 'm', '', '80 mm', '30 mm', '', '', '', '', ''])\n"
                "w.writerow(['Link', 'l', 'm', '', 'a; \"b\"', 'c', ''])\n");
  const std::string theirs = (folder.path() / "theirs.txt").string();
  const std::string command = std::string(KV_FLOW_PYTHON3) + " '" + script.string() + "' '" +
                              kvplatform::Utf16ToUtf8String(ours) + "' '" + theirs + "'";
  // A failed assert in the script ends Python with a nonzero status, so this line also checks how
  // Python read our records.
  ASSERT_EQ(std::system(command.c_str()), 0);
  CKVDocument imported;
  imported.InitNewDocument();
  imported.GetDocProps().SetUnit(kUnitMillimeters);
  ASSERT_EQ(ImportFlowDataFile(kvplatform::Utf8ToUtf16String(theirs), imported, {u'"', u';', u'/'}, {}),
            KVFlowImportResult::kDone);
  CKVPage& page = *imported.GetPageAt(0);
  CKVPaint* a = FindFlowPaint(page, u"a; \"b\"");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->FindTextBlock()->GetText(), u"two\nlines");
  EXPECT_DOUBLE_EQ(a->GetWidthCell().GetDouble(), 400);
  // The link names its shape with a separator and doubled quotes inside, so both records must
  // decode to the same name for the glue to be found.
  EXPECT_EQ(FindFlowPaint(page, u"l")->GetGlueInfo()->connectObjBegin.GetInt(), a->GetId());
}

}  // namespace

namespace {

// A library of one master, "Valve", in the file "valves.kvl": a shape of 50 by 50.
class FlowTestMasters : public KVFlowMasterSource {
 public:
  // Receives the resolved path, not the one written in the file: a path still holding backslashes
  // would not end in "/valves.kvl".
  bool HasMaster(const std::u16string& libraryPath, const std::u16string& name) override {
    asked.push_back(libraryPath);
    return libraryPath.ends_with(u"/valves.kvl") && name == u"Valve";
  }
  // The shape is created about its centre, so half of its 50 by 50 size is added to the corner: a
  // corner at 0, 0 gives a centre at 25, 25. The page keeps ownership, and the returned pointer
  // stays the page's.
  CKVPaint* PlaceMaster(const std::u16string&, const std::u16string&, CKVPage& page, KV_DPOINT topLeft) override {
    auto made = CKVShape::CreateShapeWithGeometry(&page, page.NewObjectId(), {topLeft.x + 25, topLeft.y + 25}, 50, 50);
    CKVShape* shape = made.get();
    page.AppendPaint(std::move(made));
    ++placed;
    return shape;
  }
  std::vector<std::u16string> asked;
  int placed = 0;
};

// A library that cannot be found is tolerated and its shapes are built without a master, but a
// library that is found and lacks the named master makes the whole file malformed.
TEST_F(FlowDataDocumentTest, MasterLinesPlaceCopiesOfFoundMastersAndRefuseMissingOnes) {
  WriteFlowFile(folder.path() / "valves.kvl", "x");
  struct Case {
    const char* what;
    std::string masterLine;
    KVFlowImportResult result;
    int placed;
  } cases[] = {
      {"a found master", "Master,\"Valve\",\"D:\\\\libs\\\\valves.kvl\"\n", KVFlowImportResult::kDone, 1},
      {"a library without the master", "Master,\"Gate\",\"valves.kvl\"\n", KVFlowImportResult::kMalformed, 0},
      {"a library not found", "Master,\"Valve\",\"pumps.kvl\"\n", KVFlowImportResult::kDone, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = folder.path() / "masters.txt";
    // Both files' shapes differ in their master: "v1" names Valve and "v2" names Gate, which has
    // no usable Master line in the first case, so a single copy is placed there.
    WriteFlowFile(file, c.masterLine + "Shape,\"v1\",\"Valve\",,\"10 mm\",\"10 mm\",\"20 mm\",\"20 mm\",,,\n"
                                       "Shape,\"v2\",\"Gate\",,\"40 mm\",\"10 mm\",,,,,\n");
    FlowTestMasters masters;
    KVFlowImportPlaces places;
    // No folders are given, so valves.kvl can be found only because it lies beside the imported
    // file.
    places.masters = &masters;
    CKVDocument imported;
    imported.InitNewDocument();
    imported.GetDocProps().SetUnit(kUnitMillimeters);
    EXPECT_EQ(ImportFlowDataFile(kvplatform::Utf8ToUtf16String(file.string()), imported, {}, places), c.result);
    EXPECT_EQ(masters.placed, c.placed);
    // A refused file builds nothing, so there is no "v1" to look up.
    if (c.result != KVFlowImportResult::kDone) continue;
    CKVPaint* v1 = FindFlowPaint(*imported.GetPageAt(0), u"v1");
    ASSERT_NE(v1, nullptr);
    EXPECT_DOUBLE_EQ(v1->GetWidthCell().GetDouble(), 200);  // the line's size, not the master's
  }
}

}  // namespace
