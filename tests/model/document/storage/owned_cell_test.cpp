// What an owner adds when it stores one of its cells: the styles its formula names are kept when
// the save keeps only used styles.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/style.h"
#include "model/drawables/shapes/shape.h"
#include "storage/bin_arch.h"

namespace {

// A formula in the form the style functions compile to: the style's name two tokens before the
// reference to the style's cell.
std::unique_ptr<KVFormula> StyledFormula(CKVStyle& style) {
  auto formula = std::make_unique<KVFormula>();
  KVFormulaValue name;
  name.SetText(style.GetName());
  KVFormulaValue zero;
  zero.SetDouble(0.0);
  KVFormulaValue reference;
  reference.SetCellRef(kTagCellRef, style.GetCellById(kPropStyleFirst), kPropStyleFirst);
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(name));
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(zero));
  formula->Tokens().emplace_back(kvformula::kOpPush, std::move(reference));
  return formula;
}

struct StyledShape {
  StyledShape() : shape(nullptr) {}
  ~StyledShape() { shape.Clear(false); }
  CKVShape shape;
};

TEST(OwnedCell, AnObjectSetKeepsTheStylesItsFormulasName) {
  CKVDocument document;
  document.GetStyles().Append(std::make_unique<CKVStyle>(u"Heavy", CKVStyle::kLine));
  document.GetStyles().Append(std::make_unique<CKVStyle>(u"Thin", CKVStyle::kLine));
  CKVStyle& heavy = *document.GetStyles().FindByName(u"Heavy");
  StyledShape owner;
  owner.shape.SetId(3);
  owner.shape.GetPinXCell().SetFormula(StyledFormula(heavy));

  CKVBinArch archive;
  ASSERT_TRUE(archive.ConstructOnMemory(nullptr, 0, kArchiveStore, &document));
  document.WriteObjectSet(archive, {&owner.shape});
  EXPECT_TRUE(archive.Close());
  EXPECT_TRUE(heavy.IsUsed());
  EXPECT_FALSE(document.GetStyles().FindByName(u"Thin")->IsUsed());
  EXPECT_EQ(document.GetStyles().CountUsed(), 1);
}

TEST(OwnedCell, WithoutTheUsedStylesFlagNoStyleIsMarked) {
  CKVDocument document;
  document.GetStyles().Append(std::make_unique<CKVStyle>(u"Heavy", CKVStyle::kLine));
  CKVStyle& heavy = *document.GetStyles().FindByName(u"Heavy");
  StyledShape owner;
  owner.shape.GetPinXCell().SetFormula(StyledFormula(heavy));
  CKVBinArch archive;
  ASSERT_TRUE(archive.ConstructOnMemory(nullptr, 0, kArchiveStore, &document));
  owner.shape.SerializeCell(owner.shape.GetPinXCell(), archive);
  archive.Close();
  EXPECT_FALSE(heavy.IsUsed());
  // Storing leaves the formula bound.
  EXPECT_FALSE(owner.shape.GetPinXCell().GetFormula()->HasFlag(kFormulaIdForm));
}

}  // namespace
