/*
 * Holds the formula record's own logic and leaves evaluation and text to the engine installed in
 * the shared context. Tokens are in postfix order, so the last one is the root that Evaluate and
 * ExpressionText pass to the engine. The rest builds or recognises fixed token shapes by position,
 * above all the reference, constant, multiply triple. SetLinkValue writes that triple,
 * IsProportionalForm detects it, and both record it in kFormulaGenerated.
 */
#include "model/cells/formulas/formula.h"

#include <algorithm>

#include "model/cells/formulas/formula_interface.h"
#include "model/cells/property_ids.h"

KVFormulaContext& FormulaContext() {
  static KVFormulaContext context;
  return context;
}

void KVFormulaEngine::EvaluateToken(const KVFormula&, int32_t, KVFormulaValue&) {
  FormulaError() = kFormulaErrorFunction;
}

std::u16string KVFormulaEngine::TokenText(const KVFormula&, int32_t) { return std::u16string(); }

bool KVFormulaEngine::Compile(const std::u16string*, CKVProperty*, CKVSIOwner*, int32_t, bool) {
  return false;
}

KVToken::KVToken(int32_t opcode, KVFormulaValue value) : m_opcode(opcode) {
  // The initialiser has already set m_opcode, which SetValue tests: with kOpMultiply (16) the
  // value is dropped.
  SetValue(std::move(value));
}

void KVToken::SetValue(KVFormulaValue value) {
  if (!OwnsValue(m_opcode)) return;
  m_value = std::move(value);
  m_hasValue = true;
}

void KVToken::Release(bool clear) {
  m_value = KVFormulaValue();
  m_hasValue = false;
  if (clear) m_opcode = 0;
}

// The flags stay, so a cleared formula can still carry kFormulaGenerated with no tokens.
void KVFormula::Clear() { m_tokens.clear(); }

std::unique_ptr<KVFormula> KVFormula::Clone() const {
  auto copy = std::make_unique<KVFormula>();
  copy->m_flags = m_flags;
  copy->m_tokens = m_tokens;
  return copy;
}

void KVFormula::Evaluate(KVFormulaValue& result) {
  SetFlag(kFormulaEvaluated);  // before any token, so a reference cycle reads the old value
  result = KVFormulaValue();
  if (m_tokens.empty()) return;
  KVFormulaEngine* engine = FormulaEngine();
  if (engine == nullptr) {
    FormulaError() = kFormulaErrorFunction;
    return;
  }
  // For the three tokens of `cell * factor` the root is index 2, the multiply.
  engine->EvaluateToken(*this, static_cast<int32_t>(m_tokens.size()) - 1, result);
}

std::u16string KVFormula::ExpressionText() const {
  KVFormulaEngine* engine = FormulaEngine();
  if (m_tokens.empty() || engine == nullptr) return std::u16string();
  return engine->TokenText(*this, static_cast<int32_t>(m_tokens.size()) - 1);
}

int32_t KVFormula::WriteText(char16_t* buffer, int32_t capacity) const {
  if (m_tokens.empty() || capacity <= 0 || buffer == nullptr) return 0;
  const std::u16string text = ExpressionText();
  const int64_t needed = static_cast<int64_t>(text.size()) + 1;
  if (needed > capacity) {
    // The shortfall counts the NUL: 10 characters into a capacity of 8 need 11, so the result is
    // -3 and the buffer is untouched.
    return static_cast<int32_t>(std::max<int64_t>(capacity - needed, INT32_MIN));
  }
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = u'\0';
  return static_cast<int32_t>(text.size());
}

std::u16string KVFormula::ToText() const {
  std::u16string text = HasFlag(kFormulaGuarded) ? u"=" : u"";
  text += ExpressionText();
  return text;
}

void KVFormula::SetLinkValue(CKVProperty* cell, double factor, int32_t propertyId) {
  // The flag alone is not enough, because Clear keeps it; the size test guards the access to token
  // 1.
  if (HasFlag(kFormulaGenerated) && m_tokens.size() >= 2) {
    KVFormulaValue constant;
    constant.SetDouble(factor);
    // Token 1 is the constant of the triple. The reference in token 0 stays, so `cell` and
    // `propertyId` have no effect on this path.
    m_tokens[1].SetValue(std::move(constant));
    return;
  }
  ClearFlag(kFormulaGuarded);
  SetFlag(kFormulaGenerated);
  KVFormulaValue reference;
  // The tag is the reference base plus the type of the value referred to, here a double.
  reference.SetCellRef(kTagCellRef + kTagDouble, cell, propertyId);
  KVFormulaValue constant;
  constant.SetDouble(factor);
  m_tokens.emplace_back(kvformula::kOpPush, std::move(reference));
  m_tokens.emplace_back(kvformula::kOpPush, std::move(constant));
  m_tokens.emplace_back(kvformula::kOpMultiply);
}

bool KVFormula::IsStyleReference() const {
  if (m_tokens.size() != 3) return false;
  const int32_t opcode = m_tokens[1].GetOpcode();
  return opcode >= kvformula::kOpStyleFirst && opcode <= kvformula::kOpStyleLast;
}

int32_t KVFormula::FindOpcode(int32_t opcode) const {
  for (size_t i = 0; i < m_tokens.size(); ++i) {
    if (m_tokens[i].GetOpcode() == opcode) return static_cast<int32_t>(i);
  }
  return -1;
}

bool KVFormula::IsTripleFor(size_t index, int32_t propertyId) const {
  // Written as an addition because size() is unsigned: size() - 2 would wrap round for a list of
  // one token.
  if (index + 2 >= m_tokens.size()) return false;
  const KVToken& reference = m_tokens[index];
  const KVToken& constant = m_tokens[index + 1];
  const int32_t op = m_tokens[index + 2].GetOpcode();
  return reference.GetOpcode() == kvformula::kOpPush &&
         constant.GetOpcode() == kvformula::kOpPush && reference.GetValue() != nullptr &&
         reference.GetValue()->GetAux() == propertyId && constant.GetValue() != nullptr &&
         constant.GetValue()->GetTag() < kTagCellRef &&
         (op == kvformula::kOpMultiply || op == kvformula::kOpMultiplySwapped);
}

bool KVFormula::IsProportionalForm(int32_t propertyId) {
  // Once the flag is set, the tokens and `propertyId` are no longer examined.
  if (HasFlag(kFormulaGenerated)) return true;
  bool matches = false;
  switch (propertyId) {
    case kPropLocPinX:
    case kPropGeometryX:
    case kPropGeometryA:
    case kPropTextGPinX:
    case kPropConnectX:
      matches = m_tokens.size() == 3 && IsTripleFor(0, kPropWidth);
      break;
    case kPropLocPinY:
    case kPropGeometryY:
    case kPropGeometryB:
    case kPropTextGPinY:
    case kPropConnectY:
      matches = m_tokens.size() == 3 && IsTripleFor(0, kPropHeight);
      break;
    case kPropTextWidth:
    case kPropTextHeight:
      // Two triples at 0-2 and 3-5, then the function that joins them at 6, make the seven tokens.
      matches = m_tokens.size() == 7 && IsTripleFor(0, kPropTextWidth) &&
                IsTripleFor(3, kPropTextHeight) &&
                m_tokens[6].GetOpcode() == kvformula::kOpHyp;
      break;
    default:
      break;
  }
  // Remembers the match, so the next call returns at the flag test.
  if (matches) SetFlag(kFormulaGenerated);
  return matches;
}
