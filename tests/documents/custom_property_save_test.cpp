// A shape's custom properties saved in each native format and opened again: every row keeps its
// label, prompt, type, format, value and both flags, in order.
#include <vector>

#include "documents/document_commands.h"
#include "formats/registry/format_registry.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/objects/custom_prop.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "platform/text_encoding.h"
#include "tests/documents/documents_test_support.h"

namespace {

// Writes a shape with one custom property row of each type to both native formats, opens the file
// again and compares row by row. RouterProps holds the rows as plain values; the test turns them
// into model rows, and PropsOf turns the reopened rows back into the same plain form, so one
// vector comparison covers content and order. One value comes from a formula instead, and a second
// shape without rows shows that none are invented. The shapes are found again by id, since the
// file is read into a new document.
struct SavedProp {
  std::u16string label;
  std::u16string prompt;
  uint8_t type;
  std::u16string format;
  std::u16string value;
  bool invisible;
  bool verify;
};

// A field added to SavedProp has to be compared here as well, or its loss in a file would go
// unnoticed.
bool operator==(const SavedProp& a, const SavedProp& b) {
  return a.label == b.label && a.prompt == b.prompt && a.type == b.type && a.format == b.format &&
         a.value == b.value && a.invisible == b.invisible && a.verify == b.verify;
}

// GoogleTest calls this to show a row when a comparison fails. The type is widened to int because
// a uint8_t would be written as a character.
void PrintTo(const SavedProp& p, std::ostream* out) {
  *out << kvplatform::Utf16ToUtf8String(p.label) << " prompt=" << kvplatform::Utf16ToUtf8String(p.prompt)
       << " type=" << int{p.type} << " format=" << kvplatform::Utf16ToUtf8String(p.format)
       << " value=" << kvplatform::Utf16ToUtf8String(p.value) << " invisible=" << p.invisible
       << " verify=" << p.verify;
}

// One row of each type, texts a file format must quote or encode, and the two flags alone and
// together.
const std::vector<SavedProp>& RouterProps() {
  // Built once and returned by reference, so the rows set and the rows expected are the same list.
  static const std::vector<SavedProp> props = {
      {u"IP address", u"The router's address\non the office network", kCustomPropString, u"", u"10.0.0.1", false,
       true},
      {u"Ports", u"", kCustomPropNumber, u"", u"100", true, false},  // what its formula gives
      {u"Vendor <&>", u"\"Who\" made it", kCustomPropFixedList, u"Acme;Globex;Initech;", u"Globex", false, false},
      {u"Rack", u"Where it stands", kCustomPropVariableList, u"A1;B2;", u"C3 \u00e9t\u00e9 \u65e5 ", true, true},
      {u"Managed", u"", kCustomPropBoolean, u"", u"TRUE", false, true},
      {u"Cable colour", u"", kCustomPropColor, u"#FF0000;#00FF00;", u"#00FF00", false, false},
      {u"", u"", kCustomPropString, u"", u"", false, false},
  };
  return props;
}

// Reads the values of the cells, not their formulas, so the "Ports" row gives "100" where the cell
// holds Width*2.
std::vector<SavedProp> PropsOf(const CKVPaint& paint) {
  std::vector<SavedProp> props;
  for (int32_t i = 0; i < paint.GetCustomPropCount(); ++i) {
    const CKVCustomProp& p = *paint.GetCustomProp(i);
    props.push_back({p.label.GetValue(), p.prompt.GetValue(), p.type.GetValue(), p.format.GetValue(),
                     p.value.GetValue(), p.invisible.GetValue(), p.verify.GetValue()});
  }
  return props;
}

class CustomPropertySaveTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    // The test sets a formula and reads its result, so the engine must be in place before the
    // drawing is made.
    InstallFormulaEngine();
  }
};

TEST_F(CustomPropertySaveTest, EveryCellOfEveryRowSurvivesSaveAndReopenInBothNativeFormats) {
  struct Case {
    const char* label;
    uint32_t format;
    const char* fileName;
  };
  const Case cases[] = {
      {"binary", kFormatNativeDocument, "router.kvd"},
      {"XML", kFormatNativeXml, "router.kvx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CKalvenDoc* document = NewDrawing();
    ASSERT_NE(document, nullptr);
    CKVDocument& model = *document->GetModelDocument();
    model.BeginUserAction(true);
    // From x 10 to 60 the width is 50, which makes Width*2 the "100" that RouterProps lists for
    // "Ports".
    CKVShape* router = model.GetPageAt(0)->DrawRect({10.0, 10.0}, {60.0, 40.0});
    CKVShape* plain = model.GetPageAt(0)->DrawRect({80.0, 10.0}, {120.0, 40.0});
    for (const SavedProp& p : RouterProps()) {
      auto row = std::make_unique<CKVCustomProp>();
      row->label.SetText(p.label);
      row->prompt.SetText(p.prompt);
      row->type.SetByte(p.type);
      row->format.SetText(p.format);
      row->value.SetText(p.value);
      row->invisible.SetBool(p.invisible);
      row->verify.SetBool(p.verify);
      // The position -1 puts the row after those already there, which keeps the order of
      // RouterProps.
      router->InsertCustomPropRow(&model.GetHistory(), std::move(row), -1);
    }
    // A value may come from a formula (twice the width of 50); the formula is kept with the row.
    ASSERT_TRUE(router->SetFormulaById(u"Width*2", kPropCustomPropValue, 1));
    model.EndUserAction(false);
    std::u16string formulaBefore;
    // The text is taken as the model gives it back, so the later comparison does not depend on how
    // the model spells a formula.
    ASSERT_TRUE(router->GetFormulaTextById(formulaBefore, kPropCustomPropValue, 1));
    // The ids are noted now because the shape pointers are of no use once the document is closed.
    const int32_t routerId = router->GetId();
    const int32_t plainId = plain->GetId();

    const std::filesystem::path path = Folder() / c.fileName;
    // The save below gets an empty path, so the queued answer supplies both the file name and the
    // format.
    saveAs.Queue(path, c.format);
    ASSERT_TRUE(document->SaveDocumentTo({}, 0, true, true));
    document->OnCloseDocument();

    CKalvenDoc* reopened = Open(path);
    ASSERT_NE(reopened, nullptr);
    CKVDocument& read = *reopened->GetModelDocument();
    CKVCommonObj* readRouter = read.FindObjectById(routerId);
    CKVCommonObj* readPlain = read.FindObjectById(plainId);
    ASSERT_NE(readRouter, nullptr);
    ASSERT_NE(readPlain, nullptr);
    ASSERT_NE(readRouter->AsPaint(), nullptr);
    EXPECT_EQ(PropsOf(*readRouter->AsPaint()), RouterProps());
    EXPECT_TRUE(readRouter->AsPaint()->HasVerifiedCustomProps());
    std::u16string formula;
    EXPECT_TRUE(readRouter->AsPaint()->GetFormulaTextById(formula, kPropCustomPropValue, 1));
    EXPECT_EQ(kvplatform::Utf16ToUtf8String(formula), kvplatform::Utf16ToUtf8String(formulaBefore));
    EXPECT_TRUE(readRouter->AsPaint()->HasNoFormulaById(kPropCustomPropValue, 0)) << "no formula appears";
    EXPECT_TRUE(PropsOf(*readPlain->AsPaint()).empty()) << "a shape without rows gains none";
    reopened->OnCloseDocument();
  }
  EXPECT_TRUE(boxes.texts.empty());
}

}  // namespace
