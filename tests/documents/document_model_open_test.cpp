// Saved files opened without a window, as the programs that draw and print them open them: every
// kind the editor saves reads back with its drawing, and a file that is no drawing is refused
// with the reader's message.
#include <fstream>
#include <string>

#include "documents/files/document_model_open.h"
#include "formats/registry/format_registry.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "tests/documents/documents_test_support.h"

namespace {

// Each test puts a file into the fixture's folder, reads it through OpenDocumentModelFile and
// inspects the model that comes back in a unique_ptr, so no test closes or frees it by hand. The
// native kinds are first written by a drawing the editor made and closed; the other inputs are
// literal text. The texts in boxes are the second result: they must stay empty when a model is
// returned, and the first one must name the reason when null is returned.
class DocumentModelOpenTest : public DocumentsTest {};

TEST_F(DocumentModelOpenTest, EveryKindTheEditorSavesOpensWithItsDrawing) {
  struct SavedCase {
    const char* name;
    uint32_t format;
  } cases[] = {
      {"plan.kvd", kFormatNativeDocument},
      {"plan.kvt", kFormatNativeTemplate},
      {"plan.kvx", kFormatNativeXml},
  };
  for (const SavedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = Folder() / c.name;
    // A fresh drawing per case keeps the expected counts at one page and one shape; reusing one
    // would add a second box on the second pass.
    CKalvenDoc* document = NewDrawing();
    ASSERT_NE(document, nullptr);
    CKVShape* box = document->Model().GetPageAt(0)->DrawRect({200, 200}, {600, 600});
    ASSERT_NE(box, nullptr);
    box->SetName(nullptr, u"router");
    // Templates are saved through a call of their own; the other two kinds share SaveDocumentTo
    // and differ only in the format number.
    ASSERT_TRUE(c.format == kFormatNativeTemplate
                    ? document->SaveAsTemplate(path, static_cast<int32_t>(c.format), false)
                    : document->SaveDocumentTo(path, static_cast<int32_t>(c.format), false, false));
    // The drawing is finished with before the file is read, and the pointers document and box are
    // not used after this.
    document->OnCloseDocument();

    const std::unique_ptr<CKVDocument> opened = OpenDocumentModelFile(path);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetPageCount(), 1);
    ASSERT_EQ(opened->GetPageAt(0)->GetPaintCount(), 1);
    EXPECT_EQ(opened->GetPageAt(0)->Children().front()->GetNameCell().GetText(), u"router");
  }
  // Checked once after the loop, so a message from any of the three opens fails here without a
  // case name.
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(DocumentModelOpenTest, AVisioDrawingOpensWithItsPagesAndShapes) {
  const std::filesystem::path path = Folder() / "net.vdx";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the open below reads it.
  std::ofstream(path, std::ios::binary)
      << "<?xml version='1.0' encoding='utf-8'?>\n"
         "<VisioDocument xmlns='http://schemas.microsoft.com/visio/2003/core'><Pages>"
         "<Page ID='0' NameU='Floor'><Shapes><Shape ID='1' Name='router'/><Shape ID='2'/></Shapes></Page>"
         "<Page ID='1' NameU='Roof'/></Pages></VisioDocument>";
  const std::unique_ptr<CKVDocument> opened = OpenDocumentModelFile(path);
  // The message is added only on failure, and the test for empty keeps front() from being called
  // on an empty list.
  ASSERT_NE(opened, nullptr) << (boxes.texts.empty() ? "" : boxes.texts.front());
  ASSERT_EQ(opened->GetPageCount(), 2);
  EXPECT_EQ(opened->GetPageAt(0)->GetName(), u"Floor");
  EXPECT_EQ(opened->GetPageAt(1)->GetName(), u"Roof");
  ASSERT_EQ(opened->GetPageAt(0)->GetPaintCount(), 2);
  EXPECT_EQ(opened->GetPageAt(0)->Children().front()->GetNameCell().GetText(), u"router");
  EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(DocumentModelOpenTest, TextOpensAsAnOutlineTreeOrAsFlowDataInItsOwnCharacters) {
  const struct {
    const char* what;
    std::string bytes;
    const char16_t* firstName;  // null: the outline's shapes have no names
  } cases[] = {
      {"an outline", "Router\n\tSwitch\n", nullptr},
      {"flow data quoted with apostrophes", "#--\nTemplate;'Blank Drawing.kvt'\nShape;'router';'router';'R';;;;;;;\n"
       "Shape;'switch';'switch';;;;;;;;\nLink;'cable';'cable';;'router';'switch'\n", u"router"},
  };
  // Both cases use the name net.txt and the second overwrites the first, so only the content can
  // decide between outline and flow data.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path path = Folder() / "net.txt";
    std::ofstream(path, std::ios::binary) << c.bytes;
    const std::unique_ptr<CKVDocument> opened = OpenDocumentModelFile(path);
    ASSERT_NE(opened, nullptr) << (boxes.texts.empty() ? "" : boxes.texts.front());
    // Three in both cases: two shapes and the connector between them, which the next check expects
    // last in the child list.
    ASSERT_EQ(opened->GetPageAt(0)->GetPaintCount(), 3);
    EXPECT_NE(opened->GetPageAt(0)->Children().back()->AsConnector(), nullptr);
    if (c.firstName != nullptr) EXPECT_EQ(opened->GetPageAt(0)->Children().front()->GetNameCell().GetText(), c.firstName);
    EXPECT_TRUE(boxes.texts.empty());
  }
}

TEST_F(DocumentModelOpenTest, AFileThatIsNoDrawingIsRefusedWithItsMessage) {
  struct RefusedCase {
    const char* name;
    const char* bytes;  // null: no such file
    const char* told;   // null: the file's path
  } cases[] = {
      // Text opens as an outline; one that starts with an empty line holds none.
      {"notes.txt", "\na line of text\n", "The file holds no outline to import."},
      {"broken.kvx", "<?xml version=\"1.0\"?>\n<KalvenDocument><Pages><Page>", "inside the element Page"},
      {"missing.kvd", nullptr, nullptr},
      {"broken.vdx", "<?xml version=\"1.0\"?>\n<VisioDocument><Pages><Page ID='0'>", "Page"},
      {"other.vdx", "<?xml version=\"1.0\"?>\n<Drawing/>", nullptr},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = Folder() / c.name;
    if (c.bytes != nullptr) std::ofstream(path, std::ios::binary) << c.bytes;
    // Messages of the previous case must go, because front() below has to be this case's own.
    boxes.texts.clear();
    EXPECT_EQ(OpenDocumentModelFile(path), nullptr);
    ASSERT_FALSE(boxes.texts.empty());
    // With no text given, the message must contain the path: missing.kvd is never written, and
    // other.vdx is well-formed but has another root element.
    const std::string told = c.told != nullptr ? c.told : path.string();
    EXPECT_NE(boxes.texts.front().find(told), std::string::npos) << boxes.texts.front();
  }
}

}  // namespace
