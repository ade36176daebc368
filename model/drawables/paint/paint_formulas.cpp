// The default formulas of a paint's own cells: control handles follow their behaviour codes,
// connection points keep their place relative to Width and Height.
#include <cmath>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/formulas/generated_formula.h"
#include "model/base/number_text.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/formulas/relative_formula_text.h"
#include "model/text/text_block.h"

namespace {

bool IsTextFrameProperty(KVPropertyId id) {
  return (id >= kPropTextBeginX && id <= kPropTextHeight) ||
         (id >= kPropTextPinX && id <= kPropTextGPinY) || id == 133 || id == 134;
}

double DocScaleOf(CKVDocumentServices* document) {
  if (document == nullptr) return 1.0;
  CKVProperty* cell = document->AsCellOwner().GetPropertyCellById(kPropDocScale, 0, 0);
  return cell != nullptr ? cell->GetDouble() : 1.0;
}

}  // namespace

void CKVPaint::MakeRelativeFormula(CKVProperty* cell, KVPropertyId id, bool removeWhenDegenerate,
                                   CKVCommandHistory* history) {
  if (cell == nullptr) return;
  if (IsTextFrameProperty(id)) {
    if (m_text) m_text->MakeRelativeFormula(cell, id, removeWhenDegenerate, history);
    return;
  }
  if (id == kPropControlsX || id == kPropControlsY) {
    bool x = id == kPropControlsX;
    for (int32_t i = 0; i < GetControlCount(); ++i) {
      CKVControlRow& row = *m_controls[static_cast<size_t>(i)];
      if ((x ? &row.x : &row.y) != cell) continue;
      double size = x ? GetWidthCell().GetDouble() : GetHeightCell().GetDouble();
      CKVDocumentServices* document = GetDocument();
      const double value = cell->GetDouble();
      std::u16string text = ControlFormulaText(x, i + 1, value, size, DocScaleOf(document));
      bool set = SetFormula(history, cell, id, &text, true);
      if (!set && document == nullptr) {
        // Outside a document there is no DocScale cell to read: its value 1.0 stands in, so the
        // handle still gets its formula.
        text = ControlFormulaText(x, i + 1, value, size, 1.0, u"1");
        set = SetFormula(history, cell, id, &text, true);
      }
      // The handle's own formula is the program's: marked generated, so that dragging the handle
      // keeps it (with new constants) instead of freeing the point from the frame.
      if (set && cell->GetFormula() != nullptr) cell->GetFormula()->SetFlag(kFormulaGenerated);
      return;
    }
    return;
  }
  if (id == kPropConnectX || id == kPropConnectY) {
    bool x = id == kPropConnectX;
    double size = x ? GetWidthCell().GetDouble() : GetHeightCell().GetDouble();
    if (size == 0 && removeWhenDegenerate) {
      RemoveFormulaRecorded(history, cell, id);
      return;
    }
    if (history != nullptr) {
      if (auto command = MakeFormulaCommand(cell, id)) history->AddCommand(std::move(command));
    }
    if (cell->HasFormula()) UnregisterCellFormula(cell, true);
    double ratio = size == 0 ? 0.5 : cell->GetDouble() / size;
    // Not registered with Width or Height: a resize queues these cells itself.
    CompileGeneratedFormula(this, cell, id, (x ? u"Width*" : u"Height*") + FormatFixedText(ratio), false);
    return;
  }
  CKVPlaceObject::MakeRelativeFormula(cell, id, removeWhenDegenerate, history);
}

namespace {

constexpr int32_t kOpParentPrefix = 11;

const CKVProperty* PushedCell(const KVToken& token) {
  const KVFormulaValue* value = token.GetValue();
  if (token.GetOpcode() != kvformula::kOpPush || value == nullptr) return nullptr;
  if (value->GetTag() < kTagCellRef || value->GetTag() > kTagCellRefLast) return nullptr;
  return value->GetCell();
}

bool PushesNumber(const KVToken& token) {
  const KVFormulaValue* value = token.GetValue();
  return token.GetOpcode() == kvformula::kOpPush && value != nullptr &&
         (value->GetTag() == kTagInt || value->GetTag() == kTagDouble || value->GetTag() == kTagFloat ||
          value->GetTag() == kTagShort || value->GetTag() == kTagByte);
}

// Tokens i and i+1 push `reference` and a plain number (either order), token i+2 multiplies.
bool IsProduct(const KVTokenList& tokens, size_t i, const CKVProperty* reference) {
  if (reference == nullptr || i + 2 >= tokens.size()) return false;
  int32_t op = tokens[i + 2].GetOpcode();
  if (op != kvformula::kOpMultiply && op != kvformula::kOpMultiplySwapped) return false;
  return (PushedCell(tokens[i]) == reference && PushesNumber(tokens[i + 1])) ||
         (PushesNumber(tokens[i]) && PushedCell(tokens[i + 1]) == reference);
}

// The factor that gives the value again when the reference is multiplied by it, to the last bit
// where one of the nearest doubles does.
double ExactFactor(double value, double reference) {
  double factor = value / reference;
  for (int step = 0; step < 4 && factor * reference != value; ++step) {
    const bool low = (factor * reference < value) == (reference > 0.0);
    factor = std::nextafter(factor, low ? HUGE_VAL : -HUGE_VAL);
  }
  return factor;
}

// The text of a member's link to the group's frame carries its factors to six places; written
// back whole, they give the member's value again, so that grouping moves nothing.
void TakeExactFactors(KVFormula& formula, double value, const CKVProperty* width, const CKVProperty* height) {
  KVTokenList& tokens = formula.Tokens();
  auto factor = [&tokens](size_t at) { return PushesNumber(tokens[at]) ? tokens[at].GetValue() : nullptr; };
  if (tokens.size() == 4 && tokens[0].GetOpcode() == kOpParentPrefix &&
      (IsProduct(tokens, 1, width) || IsProduct(tokens, 1, height))) {
    const CKVProperty* reference = PushedCell(tokens[1]);
    KVFormulaValue* constant = factor(2);
    if (constant != nullptr && reference != nullptr && reference->GetDouble() != 0.0) {
      constant->SetDouble(ExactFactor(value, reference->GetDouble()));
    }
    return;
  }
  if (tokens.size() != 9 || tokens[0].GetOpcode() != kOpParentPrefix || tokens[4].GetOpcode() != kOpParentPrefix ||
      !IsProduct(tokens, 1, width) || !IsProduct(tokens, 5, height) || tokens[8].GetOpcode() != kvformula::kOpHyp) {
    return;
  }
  KVFormulaValue* a = factor(2);
  KVFormulaValue* b = factor(6);
  if (a == nullptr || b == nullptr) return;
  const double w = width->GetDouble();
  const double h = height->GetDouble();
  // An unturned member's length lies along one side of the frame.
  if (b->GetDoubleValue() == 0.0 && w != 0.0) {
    a->SetDouble(std::fabs(ExactFactor(value, w)));
  } else if (a->GetDoubleValue() == 0.0 && h != 0.0) {
    b->SetDouble(std::fabs(ExactFactor(value, h)));
  } else if (const double length = std::hypot(w * a->GetDoubleValue(), h * b->GetDoubleValue()); length != 0.0) {
    a->SetDouble(a->GetDoubleValue() * value / length);
    b->SetDouble(b->GetDoubleValue() * value / length);
  }
}

}  // namespace

bool CKVPaint::IsGeneratedFormula(CKVSIOwner* context, CKVProperty* cell, KVPropertyId id) {
  if (cell == nullptr || !cell->HasFormula()) return false;
  KVFormula* formula = cell->GetFormula();
  if (formula->HasFlag(kFormulaGenerated)) return true;
  // A formula of the generated shape typed by hand counts as generated: Parent.Width*c and
  // _HYP(Parent.Width*a;Parent.Height*b), read against the container's frame.
  CKVPaintOwner* parent = GetParentOwner();
  CKVObject* container = parent != nullptr ? parent->GetOwnerObject() : nullptr;
  CKVPlaceObject* frame = container != nullptr ? container->AsPlaceObject() : nullptr;
  if (frame == nullptr) return CKVPlaceObject::IsGeneratedFormula(context, cell, id);
  const KVTokenList& tokens = formula->Tokens();
  const CKVProperty* width = &frame->GetWidthCell();
  const CKVProperty* height = &frame->GetHeightCell();
  bool generated = false;
  switch (id) {
    case kPropWidth:
    case kPropHeight:
      generated = tokens.size() == 9 && tokens[0].GetOpcode() == kOpParentPrefix &&
                  tokens[4].GetOpcode() == kOpParentPrefix && IsProduct(tokens, 1, width) &&
                  IsProduct(tokens, 5, height) && tokens[8].GetOpcode() == kvformula::kOpHyp;
      break;
    case kPropGPinX:
    case kPropBeginX:
    case kPropEndX:
      generated = tokens.size() == 4 && tokens[0].GetOpcode() == kOpParentPrefix && IsProduct(tokens, 1, width);
      break;
    case kPropGPinY:
    case kPropBeginY:
    case kPropEndY:
      generated = tokens.size() == 4 && tokens[0].GetOpcode() == kOpParentPrefix && IsProduct(tokens, 1, height);
      break;
    default: return CKVPlaceObject::IsGeneratedFormula(context, cell, id);
  }
  if (generated) formula->SetFlag(kFormulaGenerated);
  return generated;
}

void CKVPaint::ComputeGluePoint(CKVSIOwner* child, CKVProperty* cell, KVPropertyId id,
                                int32_t flag, CKVCommandHistory* history) {
  if (child == nullptr || cell == nullptr) return;
  if (history != nullptr) {
    if (auto command = child->MakeFormulaCommand(cell, id)) history->AddCommand(std::move(command));
  }
  WriteRelativeFormula(child, cell, id, flag != 0);
}

void CKVPaint::WriteRelativeFormula(CKVSIOwner* child, CKVProperty* cell, KVPropertyId id,
                                    bool removeWhenDegenerate) {
  CKVPlaceObject* placed = child != nullptr ? child->AsPlaceObject() : nullptr;
  if (placed == nullptr || cell == nullptr) return;
  KVRelativeFormulaInput input;
  input.id = id;
  input.textBlockChild = child->IsKindOf(kKindText);
  input.oneDimensional = placed->IsOneDimensional();
  input.ownerWidth = GetWidthCell().GetDouble();
  input.ownerHeight = GetHeightCell().GetDouble();
  input.value = cell->GetDouble();
  input.childWidth = placed->GetWidthCell().GetDouble();
  input.childHeight = placed->GetHeightCell().GetDouble();
  input.childAngle = placed->GetAngleCell().GetDouble();
  input.removeWhenDegenerate = removeWhenDegenerate;
  bool remove = false;
  std::u16string text = RelativeFormulaText(input, remove);
  if (remove || text.empty()) {
    child->RemoveFormulaRecorded(nullptr, cell, id);
    return;
  }
  if (child->GetChangeTracker() != nullptr && cell->HasFormula()) {
    child->UnregisterCellFormula(cell, true);
  }
  // A text block's pins are queued by the paint on a resize instead of depending on it.
  bool textPin = input.textBlockChild && (id == kPropGPinX || id == kPropGPinY ||
                                          id == kPropTextGPinX || id == kPropTextGPinY);
  CKVSIOwner* owner = input.textBlockChild ? static_cast<CKVSIOwner*>(this) : child;
  CompileGeneratedFormula(owner, cell, id, text, !textPin);
  if (KVFormula* formula = !input.textBlockChild ? cell->GetFormula() : nullptr) {
    TakeExactFactors(*formula, input.value, &GetWidthCell(), &GetHeightCell());
  }
}
