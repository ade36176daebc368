// The outline import into a real document and the export back out of it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/text/outline_export.h"
#include "formats/text/outline_import.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/end_points.h"
#include "model/placed/glue_index.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

// Gives each test a newly initialised document, whose first page receives the imports and is the
// source of the exports.
class OutlineDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallFormulaEngine();
    document.InitNewDocument();
  }
  CKVPage& Page() { return *document.GetPageAt(0); }
  std::string Export(const OutlineExportOptions& options) {
    std::string out;
    std::u16string error;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. After a failure the caller still gets whatever was written.
    EXPECT_TRUE(WriteOutlineText(CollectOutlineSource(document, Page()), FirstOutlineStart(Page()), options, out, error))
        << kvplatform::Utf16ToUtf8String(error);
    return out;
  }
  CKVDocument document;
};

// Shapes are 400 by 100. A and B lie side by side with a gap of 100, so their pins are 500 apart,
// at 500 and 1000; Hub is centred above them at 750. A level is 200 further down, which is the
// height plus a gap of 100.
TEST_F(OutlineDocumentTest, MakesPlacedShapesJoinedToTheirParents) {
  OutlineImportOptions options;
  options.smartConnect = false;
  // The level-0 item after the first tree gets no shape and no connector.
  ASSERT_TRUE(ImportOutlineText("\tHub\n\t\tA\n>>Link: http://a/\n\t\tB\n>>Note: spare\n\tOther\n", document, options));
  const auto& children = Page().Children();
  // Three shapes come first, in outline order, and then the two connectors; the indexes below
  // depend on that order.
  ASSERT_EQ(children.size(), 5u);
  struct Expect {
    std::u16string text;
    double pinX, pinY;
  } const shapes[] = {{u"Hub", 750, 300}, {u"A", 500, 500}, {u"B", 1000, 500}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    CKVPaint& shape = *children[i];
    ASSERT_EQ(shape.AsConnector(), nullptr);
    ASSERT_NE(shape.FindTextBlock(), nullptr);
    EXPECT_EQ(shape.FindTextBlock()->GetText(), shapes[i].text);
    EXPECT_NEAR(shape.GetWidthCell().GetDouble(), 400, 1e-9);
    EXPECT_NEAR(shape.GetHeightCell().GetDouble(), 100, 1e-9);
    EXPECT_NEAR(shape.GetWorldPin().x, shapes[i].pinX, 1e-9);
    EXPECT_NEAR(shape.GetWorldPin().y, shapes[i].pinY, 1e-9);
  }
  EXPECT_EQ(children[2]->GetDescriptionCell().GetText(), u"spare");
  CKVGlueIndex& glue = document.GetGlueIndex();
  for (size_t i = 3; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(children[i]->AsConnector(), nullptr);
    // Connectors 3 and 4 both begin at Hub and end at children 1 and 2, hence the i - 2.
    EXPECT_EQ(glue.GetBeginLink(children[i]->GetId()), children[0]->GetId());
    EXPECT_EQ(glue.GetEndLink(children[i]->GetId()), children[i - 2]->GetId());
    // Every connector's glue is evaluated: its ends sit on its shapes' frames, its pin between.
    const CKVEndPoints& ends = *children[i]->GetEndPoints();
    const KV_DPOINT begin{ends.beginX.GetDouble(), ends.beginY.GetDouble()};
    const KV_DPOINT end{ends.endX.GetDouble(), ends.endY.GetDouble()};
    for (auto [point, shape] : {std::pair{begin, children[0].get()}, std::pair{end, children[i - 2].get()}}) {
      const KV_DRECT frame = shape->GetWorldBounds();
      // Being level with a side is not enough, since that also holds for points beyond the
      // corners; the check below therefore adds that the point lies within the frame.
      const bool onSide = std::abs(point.x - frame.left) < 1e-6 || std::abs(point.x - frame.right) < 1e-6 ||
                          std::abs(point.y - frame.top) < 1e-6 || std::abs(point.y - frame.bottom) < 1e-6;
      EXPECT_TRUE(onSide && point.x >= frame.left - 1e-6 && point.x <= frame.right + 1e-6 &&
                  point.y >= frame.top - 1e-6 && point.y <= frame.bottom + 1e-6)
          << point.x << " " << point.y;
    }
    EXPECT_NEAR(children[i]->GetWorldPin().x, (begin.x + end.x) / 2, 1e-6);
    EXPECT_NEAR(children[i]->GetWorldPin().y, (begin.y + end.y) / 2, 1e-6);
  }
}

// The same text must come back with either kind of connector, as the tree is the same. The line
// "cabinet 4" has no number, and the note and link lines belong to their items; all must return in
// their places.
TEST_F(OutlineDocumentTest, ExportsWhatItImportedByteForByte) {
  const std::string outline =
      "1.Core\ncabinet 4\n>>Note: main room\n\t1.1.Switch \xC3\xA9\n>>Link: http://s/\n\t\t1.1.1.Printer\n\t1.2.Server\n";
  OutlineExportOptions numbered;
  numbered.useEnums = true;
  for (bool smart : {true, false}) {
    SCOPED_TRACE(smart);
    // Starts each round afresh, so the second import does not meet the shapes of the first.
    document.InitNewDocument();
    OutlineImportOptions options;
    options.smartConnect = smart;
    ASSERT_TRUE(ImportOutlineText(outline, document, options));
    // The numbers come back as part of each text; without numbering the export gives them back.
    EXPECT_EQ(Export({}), outline);
  }
}

TEST_F(OutlineDocumentTest, RefusesTextWithNoOutline) {
  // An empty text and one that begins with a blank line are both refused, and the page stays
  // empty.
  for (const char* bytes : {"", "\nA\n"}) {
    EXPECT_FALSE(ImportOutlineText(bytes, document, {}));
    EXPECT_TRUE(Page().Children().empty());
  }
}

// First a failing export over an existing file, then a good one to the same path. The second shows
// that the target was writable all along, so the first failure came from the start id alone.
TEST_F(OutlineDocumentTest, AFailedExportLeavesTheTargetWhole) {
  ASSERT_TRUE(ImportOutlineText("A\n\tB\n", document, {}));
  TempFolder folder;
  const std::filesystem::path target = folder.path() / "tree.txt";
  { std::ofstream(target) << "kept"; }
  std::u16string error;
  const std::u16string path = kvplatform::Utf8ToUtf16String(target.string());
  // A start that is not on the page writes nothing.
  EXPECT_FALSE(ExportOutlineFile(document, Page(), 9999, {}, path, error));
  EXPECT_EQ(error, kOutlineUnknownStartText);
  std::ifstream kept(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  // The old content is replaced as a whole: "kept" must not remain before or after the new text.
  ASSERT_TRUE(ExportOutlineFile(document, Page(), FirstOutlineStart(Page()), {}, path, error));
  std::ifstream written(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "A\n\tB\n");
}

}  // namespace
