/*
 * Exercises shapes made outside a page and inside one: what each factory builds, how a new shape
 * picks up the document's current style, and what Assign and Clone carry over. Two helpers support
 * the tests. ClearedShape owns a shape and calls Clear on it before deletion, while
 * CopyRecordingCompiler stands in as the formula engine and keeps the last pair of ids reported to
 * it. The engine is reached through shared state, so a test has to install its recorder before the
 * call it observes and put the old engine back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/document/containers/style.h"
#include "model/drawables/shapes/shape.h"
#include "tests/model/cells/text_recording_compiler.h"

namespace {

// Clears a shape before it goes, as its owners do.
struct ClearedShape {
  explicit ClearedShape(std::unique_ptr<CKVShape> made) : shape(std::move(made)) {}
  ~ClearedShape() {
    // The null check matters when a factory or Clone returns nothing: the test then fails at its
    // ASSERT_NE, and this destructor still runs on the way out.
    if (shape) shape->Clear(false);
  }
  std::unique_ptr<CKVShape> shape;
};

// Records which object ids the compiler was told were copied.
class CopyRecordingCompiler : public TextRecordingCompiler {
 public:
  void AddCopiedObject(int32_t oldId, int32_t newId) override {
    copiedFrom = oldId;
    copiedTo = newId;
  }
  int32_t copiedFrom = 0;
  int32_t copiedTo = 0;
};

}  // namespace

TEST(ShapeObject, FactoriesStartWithOneStartRowThePlainOneWithNone) {
  ClearedShape made(CKVShape::CreateShapeWithGeometry(nullptr, 3, {50, 25}, 100, 50));
  ASSERT_NE(made.shape, nullptr);
  ASSERT_EQ(made.shape->GetGeometryCount(), 1);
  ASSERT_EQ(made.shape->GetGeometry(0)->RowCount(), 1);
  EXPECT_EQ(made.shape->GetGeometry(0)->GetRow(0)->GetKind(), kRowStart);
  EXPECT_EQ(made.shape->GetWidthCell().GetValue(), 100.0);
  ClearedShape pinned(CKVShape::CreateShape(nullptr, 4, {10, 10}));
  EXPECT_EQ(pinned.shape->GetGeometryCount(), 1);
  ClearedShape plain(CKVShape::CreatePlainShape(nullptr, 5));
  EXPECT_EQ(plain.shape->GetGeometryCount(), 0);
  // The shape answers to kind 57 while its own code is 59, and it refuses 58, so IsKindOf is
  // neither a plain comparison with the code nor a numeric range.
  EXPECT_TRUE(plain.shape->IsKindOf(57));
  EXPECT_FALSE(plain.shape->IsKindOf(58));
  EXPECT_EQ(plain.shape->GetKindCode(), 59);
}

TEST(ShapeObject, NewShapeTakesTheDocumentsCurrentStyle) {
  ScopedCompiler scoped;
  CKVDocument document;
  document.AppendPage(std::make_unique<CKVPage>());
  ASSERT_TRUE(document.AddStyle(std::make_unique<CKVStyle>(u"Bold", 0x01), false));
  // The style must be current before the shape is created, because the formulas are recorded
  // during creation.
  document.SetCurrentStyleIndex(document.GetStyles().IndexOfName(u"Bold"), false);
  ClearedShape made(CKVShape::CreateShape(document.GetPageAt(0), 0, {0, 0}));
  bool lineColorStyled = false;
  for (const auto& [id, text] : scoped.compiler.texts) {
    // One match is enough, wherever it falls among the recorded formulas.
    lineColorStyled |= id == kPropLineColor && text == u"_STYLED_LINECOLOR(\"Bold\")";
  }
  EXPECT_TRUE(lineColorStyled);
}

TEST(ShapeObject, AssignReplacesTheSectionsAndCloneRebindsTheId) {
  ClearedShape source(CKVShape::CreateShapeWithGeometry(nullptr, 7, {50, 25}, 100, 50));
  source.shape->AddGeometry();
  source.shape->GetLinePart().SetWeight(6);
  source.shape->SetLineEnds(nullptr, 2);
  ClearedShape target(CKVShape::CreateShape(nullptr, 8, {0, 0}));
  target.shape->Assign(*source.shape);
  // The target already had one geometry section of its own. Getting 2, the source's count, and not
  // 3 shows that Assign replaces sections and doesn't append them.
  EXPECT_EQ(target.shape->GetGeometryCount(), 2);
  EXPECT_EQ(target.shape->GetGeometry(0)->RowCount(), 1);
  EXPECT_EQ(target.shape->GetLinePart().GetWeight(), 6);
  EXPECT_EQ(target.shape->GetLineEnd(), 2);

  ClearedShape empty(CKVShape::CreatePlainShape(nullptr, 9));
  target.shape->Assign(*empty.shape);
  EXPECT_EQ(target.shape->GetGeometryCount(), 0);

  CopyRecordingCompiler compiler;
  KVFormulaEngine* saved = FormulaEngine();
  FormulaContext().engine = &compiler;
  ClearedShape copy(source.shape->Clone(nullptr, 12));
  // The engine is restored before any assertion can leave the test, since the shared context would
  // otherwise keep a pointer to the local compiler.
  FormulaContext().engine = saved;
  EXPECT_EQ(compiler.copiedFrom, 7);
  EXPECT_EQ(compiler.copiedTo, 12);
  ASSERT_NE(copy.shape, nullptr);
  EXPECT_EQ(copy.shape->GetGeometryCount(), 2);
  EXPECT_EQ(copy.shape->GetId(), 12);
}
