// A copied connector's glue links are re-pointed when its formulas are compiled again for the
// copy: the link cell's leading id, its value and its reference all name the copied target.
#include <memory>
#include <string>

#include "glue_fixture.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/cells/formulas/formula_interface.h"

namespace {

class CopiedLinkTest : public GlueFixture {
 protected:
  // The copy map is the compiler's, shared by every test.
  void TearDown() override { FormulaEngine()->ResetCompileState(); }
};

TEST_F(CopiedLinkTest, RecompilingAfterACopyRenumbersTheLinkFormula) {
  CKVShape* left = Add(1, {100, 100}, 40, 40);
  CKVShape* right = Add(2, {300, 100}, 40, 40);
  Add(41, {100, 300}, 40, 40);  // the copy of the begin target
  CKVConnector* connector = AddConnector(3, {100, 100}, {300, 100});
  Act([&](CKVCommandHistory*) { connector->GlueEndsToShapes(left, right); });
  CKVGlueInfo& glue = *connector->GetGlueInfo();
  ASSERT_EQ(TextOf(*connector, glue.connectObjBegin), u"1;ShapeID1.EventMove");

  FormulaEngine()->AddCopiedObject(1, 41);
  connector->RecompileFormulas(connector, nullptr);
  EXPECT_EQ(TextOf(*connector, glue.connectObjBegin), u"41;ShapeID41.EventMove");
  EXPECT_EQ(glue.connectObjBegin.GetInt(), 41);
  // The end's target was not copied: its link stays.
  EXPECT_EQ(TextOf(*connector, glue.connectObjEnd), u"2;ShapeID2.EventMove");
  EXPECT_EQ(glue.connectObjEnd.GetInt(), 2);

  // Compiling once more maps nothing further.
  connector->RecompileFormulas(connector, nullptr);
  EXPECT_EQ(TextOf(*connector, glue.connectObjBegin), u"41;ShapeID41.EventMove");
  EXPECT_EQ(glue.connectObjBegin.GetInt(), 41);
}

}  // namespace
