/*
 * Runs DXF text through the import and checks what reaches the document and what the outcome
 * reports. Bytes go in through ImportDxfBytes, or through ImportDxfFile for a file on disk,
 * together with a table of parser entry points; the outcome carries a read flag, a refusal message
 * and a warning. Most tests start from one small drawing and cut it, change its version or replace
 * its text. The parser allows one running import at a time, so each init has to be matched by an
 * end before the next import. Tests with several successful cases use a new document for each.
 */
#include "formats/dxf/import/dxf_file_import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formats/dxf/import/dxf_linked_parser.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_records.h"
#include "model/base/progress.h"
#include "platform/library_binding.h"

namespace {

// A drawing of AC1015 (Windows-1252 texts) with one layer, a block based off the origin and two
// inserts of it, and CR LF line ends.
std::string SmallDxfDrawing(std::string_view version = "AC1015", std::string_view text = "caf\xE9") {
  // DXF is a run of line pairs, a group code and then its value, so an edit has to add or remove
  // whole pairs or everything after it is misread. The block's base point is (50, 50) and its line
  // runs from there to (60, 50). The insert at (0, 0) therefore draws (0, 0) to (10, 0), and the
  // one at (100, 40) draws (100, 40) to (110, 40).
  std::string text_ = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + std::string(version) +
                      "\n9\n$LUNITS\n70\n2\n0\nENDSEC\n"
                      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nWalls\n70\n0\n62\n1\n6\nCONTINUOUS\n"
                      "0\nENDTAB\n0\nENDSEC\n"
                      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nDOOR\n70\n0\n10\n50\n20\n50\n30\n0\n"
                      "0\nLINE\n8\n0\n10\n50\n20\n50\n11\n60\n21\n50\n0\nENDBLK\n0\nENDSEC\n"
                      "0\nSECTION\n2\nENTITIES\n"
                      "0\nLINE\n8\nWalls\n10\n0\n20\n0\n11\n100\n21\n0\n"
                      "0\nINSERT\n8\n0\n2\nDOOR\n10\n0\n20\n0\n0\nINSERT\n8\n0\n2\nDOOR\n10\n100\n20\n40\n"
                      "0\nTEXT\n8\n0\n10\n0\n20\n10\n40\n5\n1\n" +
                      std::string(text) + "\n0\nENDSEC\n0\nEOF\n";
  // The drawing is written with plain line feeds above and converted in one place. Tests that
  // search the result for a line end have to look for CR LF.
  std::string crlf;
  for (char c : text_) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// The characters of every text record of the first page's picture, in order.
std::u16string PictureTexts(CKVDocument& document) {
  std::u16string texts;
  CKVPage* page = document.GetPageAt(0);
  // An imported drawing is expected as a picture at the front of the first page. If the page, the
  // picture, its link or its list is absent, the result is an empty text and not a crash, so the
  // comparison in the test fails readably.
  CKVVFPicture* picture = page != nullptr && page->GetPaintCount() > 0 ? page->GetPaintAt(0)->AsVFPicture() : nullptr;
  auto* link = picture != nullptr ? static_cast<CKVResIfcVF*>(picture->GetLink()) : nullptr;
  CKVVectorFormat* list = link != nullptr ? link->GetList() : nullptr;
  if (list == nullptr) return texts;
  for (const auto& record : list->GetRecords()) {
    // The type is checked before the cast, since the records of the list are of different kinds.
    if (record->GetType() == kVFText) texts += static_cast<const VF_TEXT&>(*record).text;
  }
  return texts;
}

// Each test gets its own new document, which already has one page, and the parser linked into the
// program.
struct DxfFileImportTest : ::testing::Test {
  void SetUp() override { document.InitNewDocument(); }
  CKVDocument document;
  DxfParserEntryPoints parser = LinkedDxfParser();
};

TEST_F(DxfFileImportTest, ADrawingBecomesAPageWithItsLayers) {
  const DxfImportOutcome outcome = ImportDxfBytes(document, SmallDxfDrawing(), parser);
  // The message is narrowed character by character just to be printable when the assertion fails.
  ASSERT_TRUE(outcome.read) << std::string(outcome.message.begin(), outcome.message.end());
  // The import uses the page the new document already had, so the count stays at 1.
  ASSERT_EQ(document.GetPageCount(), 1);
  EXPECT_EQ(document.GetPageAt(0)->GetName(), u"Default");
  // The line, the two inserts and the text arrive together as one object on the page, not as four.
  EXPECT_EQ(document.GetPageAt(0)->GetPaintCount(), 1);
  ASSERT_GE(document.GetLayerCount(), 1);
  EXPECT_EQ(document.GetLayer(0)->GetName(), u"Walls");
}

// A file cut short opens with what comes before the cut and says so; a whole one says nothing,
// whatever blanks follow its EOF record.
TEST_F(DxfFileImportTest, AFileCutShortOpensWhatItHoldsWithAWarning) {
  const std::string whole = SmallDxfDrawing();
  const size_t entities = whole.find("ENTITIES");
  ASSERT_NE(entities, std::string::npos);
  struct Case {
    const char* name;
    std::string bytes;
    bool warned;
  };
  // A cut just before INSERT or EOF leaves a group code 0 with no value after it, while the cut
  // before "0 EOF" ends on a complete pair; both warn. In the last case EOF is the value of group
  // 1, a text's content, so it does not end the file. The blanks before the 0 in the line-feed
  // case must not hide the end record.
  const Case cases[] = {
      {"whole", whole, false},
      {"whole, blank lines after EOF", whole + "\r\n\r\n  ", false},
      {"whole, line feeds only", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n  0\nEOF", false},
      {"cut inside the entities", whole.substr(0, whole.find("INSERT")), true},
      {"cut before EOF", whole.substr(0, whole.rfind("EOF")), true},
      {"cut inside EOF's group code", whole.substr(0, whole.rfind("0\r\nEOF")), true},
      {"EOF as another group's value", "0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\nEOF\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case keeps the content of one import out of the next.
    CKVDocument fresh;
    fresh.InitNewDocument();
    const DxfImportOutcome outcome = ImportDxfBytes(fresh, c.bytes, parser);
    // A cut is a warning and not a refusal: read stays true and message is not the place to look.
    ASSERT_TRUE(outcome.read) << std::string(outcome.message.begin(), outcome.message.end());
    EXPECT_EQ(outcome.warning, c.warned ? kDxfCutShortMessage : u"");
  }
}

TEST_F(DxfFileImportTest, BrokenInputIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string message;
  };
  // The line is ten characters over the limit and stands where a value is expected.
  const Case cases[] = {
      {"a line longer than the import reads", "0\nSECTION\n2\n" + std::string(kDxfMaxLineLength + 10, 'x') + "\n",
       kDxfLineTooLongMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DxfImportOutcome outcome = ImportDxfBytes(document, c.bytes, parser);
    EXPECT_FALSE(outcome.read);
    EXPECT_EQ(outcome.message, c.message);
    // A refused import leaves the document with the one page it started with.
    EXPECT_EQ(document.GetPageCount(), 1);
  }
}

TEST_F(DxfFileImportTest, OneImportAtATime) {
  TCallbackDxfParserHandlers handlers{};
  // Starting the parser directly stands in for an import that is still running.
  ASSERT_EQ(parser.init(&handlers), 1);
  const DxfImportOutcome refused = ImportDxfBytes(document, SmallDxfDrawing(), parser);
  // Ends the run started above; without it the last import of this test would be refused too.
  parser.end();
  EXPECT_FALSE(refused.read);
  EXPECT_EQ(refused.message, kDxfImportRunningMessage);
  EXPECT_TRUE(ImportDxfBytes(document, SmallDxfDrawing(), parser).read);
}

TEST_F(DxfFileImportTest, AParserWithoutEveryEntryPointIsNotUsed) {
  // Works on a copy, so the fixture's own table stays whole. One empty entry is enough to have the
  // entire table turned down.
  DxfParserEntryPoints incomplete = parser;
  incomplete.context = nullptr;
  EXPECT_EQ(ImportDxfBytes(document, SmallDxfDrawing(), incomplete).message, kDxfParserMissingMessage);

  // Three libraries are tried: a path where there is none, one that loads but lacks the parser's
  // calls, and the one beside the program, which has to supply them all.
  DxfParserLibrary missing;
  EXPECT_FALSE(missing.Load(u"/nonexistent/dxfio.dll"));
  DxfParserLibrary lacking;
  const std::string other = KV_BINDING_TEST_LIBRARY;
  EXPECT_FALSE(lacking.Load(std::u16string(other.begin(), other.end())));
  DxfParserLibrary beside;
  ASSERT_TRUE(beside.Load(DxfLibraryPath()));
  EXPECT_TRUE(beside.EntryPoints().Complete());
}

// Remembers every position it is set to.
class RecordedDxfProgress final : public CKVProgressInterface {
 public:
  void StepIt() override {}
  int32_t GetPos() override { return positions.empty() ? 0 : positions.back(); }
  void SetPos(int32_t position) override { positions.push_back(position); }
  // The import scales its positions to this limit, so 1000 is the value expected at the end of the
  // file.
  int32_t GetUpperLimit() override { return 1000; }
  std::vector<int32_t> positions;
};

TEST_F(DxfFileImportTest, AFileIsReadInChunksThatMoveTheProgressToItsEnd) {
  // Long enough for several chunks: 200 KB of lines.
  std::string entities;
  for (int i = 0; i < 4000; ++i) entities += "0\nLINE\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n11\n" + std::to_string(i) + "\n21\n5\n";
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "dxf_import_progress.dxf";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the import opens it.
  std::ofstream(path, std::ios::binary) << "0\nSECTION\n2\nENTITIES\n" << entities << "0\nENDSEC\n0\nEOF\n";
  RecordedDxfProgress progress;
  const DxfImportOutcome outcome = ImportDxfFile(document, path, parser, &progress);
  // Removed before the checks, so a failed assertion leaves no file behind. The last check also
  // needs the path to be gone.
  std::filesystem::remove(path);
  EXPECT_TRUE(outcome.read);
  ASSERT_GE(progress.positions.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
  // The first report comes before the end, which shows that the file was not taken in one piece.
  EXPECT_LT(progress.positions.front(), 1000);
  EXPECT_EQ(progress.positions.back(), 1000);
  EXPECT_EQ(ImportDxfFile(document, path, parser).message, u"The file cannot be opened.");
}

TEST_F(DxfFileImportTest, TextsAreDecodedByTheDrawingsVersion) {
  struct Case {
    std::string_view version, bytes;
    std::u16string text;
  };
  // The same letter is the single byte E9 in AC1015 and the pair C3 A9, UTF-8, in AC1021. In the
  // third case an escape takes exactly four hex digits: \U+0063 gives "c", and the "af" after it
  // stays text although both letters are hex digits.
  const Case cases[] = {
      {"AC1015", "caf\xE9", u"caf\u00E9"},
      {"AC1021", "caf\xC3\xA9", u"caf\u00E9"},
      {"AC1015", "\\U+0063af\\U+20AC", u"caf\u20AC"},
  };
  for (const Case& c : cases) {
    CKVDocument fresh;
    fresh.InitNewDocument();
    ASSERT_TRUE(ImportDxfBytes(fresh, SmallDxfDrawing(c.version, c.bytes), parser).read);
    EXPECT_EQ(PictureTexts(fresh), c.text) << c.version;
  }
}

}  // namespace
