/*
 * Holds a formula as a list of tokens in postfix order, the root last, and leaves evaluation and
 * text to the engine found in the process-wide context. Evaluate and WriteText both enter the
 * engine at the last token. A token keeps a value only when its opcode owns one, a rule that the
 * constructor, SetValue and Assign all apply. SetLinkValue builds formulas of the form reference
 * times constant, and IsProportionalForm recognises the same form in formulas that came from
 * elsewhere, marking them as generated.
 */
#include "model/formula.h"

#include "model/formula_engine.h"
#include "model/property_ids.h"

// The context is built on the first call, so it can be used whatever the order in which other
// static objects are initialised.
KVFormulaContext& FormulaContext() {
  static KVFormulaContext context;
  return context;
}

// A value given with an opcode that owns none is dropped here and freed with the parameter.
KVToken::KVToken(int32_t opcode, std::unique_ptr<KVFormulaValue> value) : m_opcode(opcode) {
  if (OwnsValue(opcode)) m_value = std::move(value);
}

void KVToken::SetValue(std::unique_ptr<KVFormulaValue> value) {
  m_value = OwnsValue(m_opcode) ? std::move(value) : nullptr;
}

// Without clear the opcode stays, so SetValue can still fill the token again.
void KVToken::Release(bool clear) {
  m_value.reset();
  if (clear) m_opcode = 0;
}

void KVToken::Assign(const KVToken& source) {
  // Assigning a token to itself would otherwise destroy the value before it is copied.
  if (this == &source) return;
  m_value.reset();
  m_opcode = source.m_opcode;
  if (OwnsValue(m_opcode) && source.m_value) {
    m_value = std::make_unique<KVFormulaValue>(*source.m_value);
  }
}

void KVFormula::Clear() { m_tokens.clear(); }

// The flags go along with the tokens, so a guarded copy still writes its leading '=' and a
// generated one can still be updated in place.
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
  KVFormulaEngine* engine = FormulaContext().engine;
  // Without an engine the caller gets the default value together with the error code; an empty
  // formula gives the default value and raises no error.
  if (engine == nullptr) {
    FormulaError() = kFormulaErrorFunction;
    return;
  }
  // For push, push, multiply the cursor starts at 2, on the multiply, and the engine moves it back
  // over the operands.
  int32_t cursor = static_cast<int32_t>(m_tokens.size()) - 1;
  engine->EvaluateToken(*this, cursor, result);
}

int32_t KVFormula::WriteText(char16_t* buffer, int32_t capacity) const {
  if (m_tokens.empty() || capacity <= 0 || buffer == nullptr) return 0;
  KVFormulaEngine* engine = FormulaContext().engine;
  if (engine == nullptr) return 0;
  return engine->WriteToken(*this, static_cast<int32_t>(m_tokens.size()) - 1, buffer, capacity);
}

// Writes into a buffer of fixed size and trims it to the length used. A guarded formula whose
// tokens write 5 characters gives 6, with '=' first; a guarded formula without tokens gives '='
// alone.
std::u16string KVFormula::ToText() const {
  std::u16string text(kFormulaTextCapacity, u'\0');
  const bool guarded = HasFlag(kFormulaGuarded);
  size_t length = 0;
  if (guarded) text[length++] = u'=';
  if (!m_tokens.empty()) {
    const int32_t written = WriteText(text.data() + length,
                                      kFormulaTextCapacity - static_cast<int32_t>(length));
    // A text cut short would be stored back as a different formula: give none at all.
    if (written <= 0) return std::u16string();
    length += static_cast<size_t>(written);
  }
  text.resize(length);
  return text;
}

void KVFormula::SetLinkValue(CKVProperty* cell, double factor, int32_t propertyId) {
  // A generated formula already has its constant at token 1, so only the factor is replaced; cell
  // and propertyId are not looked at. Built from an empty formula with 0.5, the tokens are
  // reference, 0.5, multiply, and a later call with 0.75 changes the middle one.
  if (HasFlag(kFormulaGenerated) && m_tokens.size() >= 2) {
    KVToken& constant = m_tokens[1];
    if (constant.GetValue() == nullptr) constant.SetValue(std::make_unique<KVFormulaValue>());
    constant.GetValue()->SetDouble(factor);
    return;
  }
  ClearFlag(kFormulaGuarded);
  SetFlag(kFormulaGenerated);
  auto reference = std::make_unique<KVFormulaValue>();
  reference->SetCellRef(kTagCellRef + kTagDouble, cell, propertyId);
  auto constant = std::make_unique<KVFormulaValue>();
  constant->SetDouble(factor);
  m_tokens.emplace_back(kOpPush, std::move(reference));
  m_tokens.emplace_back(kOpPush, std::move(constant));
  m_tokens.emplace_back(kOpMultiply);
}

bool KVFormula::IsStyleReference() const {
  if (m_tokens.size() != 3) return false;
  const int32_t opcode = m_tokens[1].GetOpcode();
  return opcode >= kOpStyleFirst && opcode <= kOpStyleLast;
}

int32_t KVFormula::FindOpcode(int32_t opcode) const {
  for (size_t i = 0; i < m_tokens.size(); ++i) {
    if (m_tokens[i].GetOpcode() == opcode) return static_cast<int32_t>(i);
  }
  return -1;
}

// Tests for reference, constant, multiply starting at index. A tag below kTagCellRef tells a plain
// constant from a cell reference, and both multiply opcodes are accepted.
bool KVFormula::IsTripleFor(size_t index, int32_t propertyId) const {
  if (index + 2 >= m_tokens.size()) return false;
  const KVToken& reference = m_tokens[index];
  const KVToken& constant = m_tokens[index + 1];
  const int32_t op = m_tokens[index + 2].GetOpcode();
  return reference.GetOpcode() == kOpPush && constant.GetOpcode() == kOpPush &&
         reference.GetValue() != nullptr && reference.GetValue()->GetAux() == propertyId &&
         constant.GetValue() != nullptr && constant.GetValue()->GetTag() < kTagCellRef &&
         (op == kOpMultiply || op == kOpMultiplySwapped);
}

// A match is remembered in the generated flag, so later calls return at once without looking at
// propertyId, and SetLinkValue may then edit the formula in place.
bool KVFormula::IsProportionalForm(int32_t propertyId) {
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
      // Seven tokens: the width triple at 0 to 2, the height triple at 3 to 5 and the operator
      // joining them at 6.
      matches = m_tokens.size() == 7 && IsTripleFor(0, kPropTextWidth) &&
                IsTripleFor(3, kPropTextHeight) &&
                m_tokens[6].GetOpcode() == kOpHyp;
      break;
    default:
      break;
  }
  if (matches) SetFlag(kFormulaGenerated);
  return matches;
}
