// Cells with formulas: the F attribute, and the value on its own line once the formula is long.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/xml/xml_arch.h"
#include "model/cells/formulas/formula.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "tests/formats/xml_parsed.h"
#include "tests/model/cells/fake_formula_engine.h"

namespace {

// Makes a formula of a single push token holding x, so the cell carries a real formula object. The
// text in the F attribute does not come from this token: the test puts it into the fake engine.
std::unique_ptr<KVFormula> XmlConstantFormula(double x) {
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue value;
  value.SetDouble(x);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(value));
  return formula;
}

}  // namespace

TEST(XmlFormulaCells, AFormulaOfMoreThanFortyCharactersPutsTheValueOnItsOwnLine) {
  struct XmlFormulaLayoutCase {
    const char* what;
    std::u16string formula;
    std::string expected;
  };
  // The first two cases sit on both sides of the limit. 36 digits plus the four characters of
  // "*0.5" make 40 and stay on one line; 37 make 41, so the value moves to a line with seven tabs
  // and the end tag goes back to six.
  const XmlFormulaLayoutCase cases[] = {
      {"40 characters: one line", std::u16string(36, u'1') + u"*0.5",
       "\t\t\t\t\t\t<Width F='" + std::string(36, '1') + "*0.5'>2.5</Width>\n"},
      {"41 characters: the value one level deeper", std::u16string(37, u'1') + u"*0.5",
       "\t\t\t\t\t\t<Width F='" + std::string(37, '1') + "*0.5'>\n\t\t\t\t\t\t\t2.5\n\t\t\t\t\t\t</Width>\n"},
      {"an apostrophe in a formula is escaped", u"Prop.'My Name'",
       "\t\t\t\t\t\t<Width F='Prop.&apos;My Name&apos;'>2.5</Width>\n"},
  };
  for (const XmlFormulaLayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared ahead of the document, so it is destroyed after the document and the formula cell
    // in it.
    ScopedFakeEngine scope;
    scope.engine.text = c.formula;
    CKVDocument document;
    document.InitNewDocument();
    CKVPage* page = document.GetPageAt(0);
    auto shape = CKVShape::CreateShapeWithGeometry(page, document.NewObjectId(), {10, 10}, 20, 20);
    shape->GetWidthCell().SetFormula(XmlConstantFormula(2.5));
    shape->GetWidthCell().SetDouble(2.5);
    page->AppendPaint(std::move(shape));
    CKVXmlArch arch;
    std::string written;
    ASSERT_TRUE(arch.WriteTo(&document, [&written](std::string_view bytes) {
      written += bytes;
      return true;
    }));
    EXPECT_NE(written.find(c.expected), std::string::npos) << written.substr(written.find("<Transform>"), 200);
    XmlParsed parsed(written);
    ASSERT_TRUE(parsed.WellFormed());
    // The parser turns &apos; back into an apostrophe, so the attribute must equal the unescaped
    // formula. Copying char16_t into char unit by unit is enough because the formulas are plain
    // ASCII.
    EXPECT_EQ(parsed.Text("//Shape/Transform/Width/@F"), std::string(c.formula.begin(), c.formula.end()));
  }
}
