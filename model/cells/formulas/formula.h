// A cell's compiled formula: postfix tokens and one flag byte. The flag bits and the token layout
// are part of the stored document format. Compiling, evaluating and printing formulas belong to
// the formula engine, which the model reaches through KVFormulaEngine (formula_interface.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "model/cells/formulas/formula_value.h"

class CKVBinArch;
class CKVProperty;

enum KVFormulaFlag : uint8_t {
  kFormulaReferenced = 0x01,   // other formulas refer to the cell (the cell's mark A)
  kFormulaEvaluated = 0x02,    // the value is current
  kFormulaGuarded = 0x04,      // value setters leave the cell alone; text starts with '='
  kFormulaGenerated = 0x08,    // the program's own reference-times-constant form
  kFormulaNeverFolded = 0x10,  // never folded into a value, references never registered
  kFormulaRowMark = 0x20,      // the cell's mark B
  kFormulaIdForm = 0x40,       // references are in id form
  kFormulaFailed = 0x80,       // the last compilation failed
};

// The opcodes named in code (the evaluator's and text writer's tables go by number). They live
// in a namespace of their own: the script machine names its own opcodes alike.
namespace kvformula {
enum KVOpcode : int32_t {
  kOpPush = 1,                // push a constant or a referenced cell's value
  kOpSelector = 3,            // _IF: chooses a branch, its value where the else branch ends
  kOpJump = 4,                // _IF: the end of the then branch, or the jump past the else branch
  kOpUnit = 5,                // the unit of the constant before it
  kOpDependency = 10,         // a reference that only registers a dependency
  kOpLastWithValue = 10,      // tokens up to this opcode own a value
  kOpParenthesis = 12,
  kOpEndOfPrefix = 13,        // an object prefix chain ends before a function's arguments
  kOpMultiply = 16,
  kOpUnaryMinus = 20,
  kOpUnaryNot = 26,
  kOpMultiplySwapped = 37,    // '*' with its operands exchanged
  kOpHyp = 83,                // _HYP
  kOpGlueToService = 123,     // _GLUETOSERVICE
  kOpStyleFirst = 127,        // _STYLED_LINECOLOR ...
  kOpStyleLast = 159,         // ... _STYLED_TXTDEFTABSTOP
  kOpStyleAlphaLast = 165,    // the alpha style opcodes follow up to _STYLED_FONTALPHA
  kOpCount = 167,
};

// The two-operand operators: 14-34 (20 and 26 are the unary minus and NOT) and, 35-53, the same
// operators with their operands exchanged.
inline bool IsBinaryOpcode(int32_t opcode) {
  return opcode >= 14 && opcode <= 53 && opcode != kOpUnaryMinus && opcode != kOpUnaryNot;
}
// The operator that an exchanged-operand opcode (35-53) applies.
inline int32_t UnswappedOpcode(int32_t opcode) {
  static constexpr int32_t kUnswapped[] = {14, 15, 16, 17, 18, 19, 21, 22, 23, 24,
                                           25, 27, 28, 29, 30, 31, 32, 33, 34};
  return kUnswapped[opcode - 35];
}
}  // namespace kvformula

// A token keeps its value in place: a formula's tokens are one array, so evaluating or writing it
// reads no separate block per constant or reference. "No value" stays apart from an empty value.
class KVToken {
 public:
  KVToken() = default;
  explicit KVToken(int32_t opcode) : m_opcode(opcode) {}
  // The value is kept only for opcodes that own one (0-10).
  KVToken(int32_t opcode, KVFormulaValue value);

  static bool OwnsValue(int32_t opcode) {
    return opcode >= 0 && opcode <= kvformula::kOpLastWithValue;
  }

  int32_t GetOpcode() const { return m_opcode; }
  // Null when the token carries no value.
  const KVFormulaValue* GetValue() const { return m_hasValue ? &m_value : nullptr; }
  KVFormulaValue* GetValue() { return m_hasValue ? &m_value : nullptr; }
  // Ignored for opcodes that own no value.
  void SetValue(KVFormulaValue value);

  // Frees the value; with `clear`, opcode and value become 0.
  void Release(bool clear);
  // Copies the opcode and, for opcodes 0-10, the source's value (copying does the same).
  void Assign(const KVToken& source) { *this = source; }
  // The opcode, then for opcodes 0-10 the value. An opcode outside the engine's table fails the
  // load as damaged data.
  void Serialize(CKVBinArch& archive);
  // Stores the token with its reference value in id form (see KVFormulaValue::StoreInIdForm).
  void StoreInIdForm(CKVBinArch& archive, const KVIdPair& ids) const;

 private:
  int32_t m_opcode = 0;
  bool m_hasValue = false;  // only ever set for opcodes 0-10
  KVFormulaValue m_value;
};

// A formula's tokens. The first few live inside the list itself, and so inside the formula
// record: a short formula (most are) is one block with its flags, which recalculating a large
// document reads as one piece instead of waiting for the record and then for its tokens. Longer
// formulas move their tokens to the heap. The names are the standard container's, so code reads
// it as it would a vector.
class KVTokenList {
 public:
  static constexpr uint32_t kInlineCount = 3;

  KVTokenList() = default;
  // `count` tokens of opcode 0 without value.
  explicit KVTokenList(size_t count);
  KVTokenList(std::initializer_list<KVToken> tokens);
  KVTokenList(const KVTokenList& other);
  KVTokenList(KVTokenList&& other) noexcept;
  KVTokenList& operator=(const KVTokenList& other);
  KVTokenList& operator=(KVTokenList&& other) noexcept;
  KVTokenList& operator=(std::initializer_list<KVToken> tokens);
  ~KVTokenList();

  size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  KVToken* data() { return IsInline() ? InlineTokens() : m_heap; }
  const KVToken* data() const { return IsInline() ? InlineTokens() : m_heap; }
  KVToken* begin() { return data(); }
  KVToken* end() { return data() + m_size; }
  const KVToken* begin() const { return data(); }
  const KVToken* end() const { return data() + m_size; }
  KVToken& operator[](size_t i) { return data()[i]; }
  const KVToken& operator[](size_t i) const { return data()[i]; }
  KVToken& front() { return data()[0]; }
  const KVToken& front() const { return data()[0]; }
  KVToken& back() { return data()[m_size - 1]; }
  const KVToken& back() const { return data()[m_size - 1]; }
  // The tokens lie in the list itself (no heap block to ask for). A heap block always holds more
  // than the list does, so the capacity tells.
  bool IsInline() const { return m_capacity == kInlineCount; }

  void clear();
  void reserve(size_t capacity);
  void push_back(const KVToken& token) { emplace_back(token); }
  void push_back(KVToken&& token) { emplace_back(std::move(token)); }
  template <class... Args>
  KVToken& emplace_back(Args&&... args) {
    if (m_size == m_capacity) {
      // Made first in the new block, so arguments that refer to a token here stay valid.
      KVToken* block = Allocate(GrownCapacity());
      try {
        new (block + m_size) KVToken(std::forward<Args>(args)...);
      } catch (...) {
        Free(block);
        throw;
      }
      MoveInto(block, GrownCapacity());
    } else {
      new (data() + m_size) KVToken(std::forward<Args>(args)...);
    }
    return data()[m_size++];
  }

 private:
  KVToken* InlineTokens() { return reinterpret_cast<KVToken*>(m_inline); }
  const KVToken* InlineTokens() const { return reinterpret_cast<const KVToken*>(m_inline); }
  uint32_t GrownCapacity() const { return m_capacity * 2; }
  static KVToken* Allocate(uint32_t capacity);
  static void Free(KVToken* block);
  // Moves the tokens into `block`, which holds `capacity`, and frees the old heap block.
  void MoveInto(KVToken* block, uint32_t capacity);
  // Destroys the tokens and frees the heap block; the list is empty and inline afterwards.
  void Reset();

  // The heap block's address shares the room of the inline tokens: a formula record is then
  // 88 bytes, which the allocator serves without rounding up to its next size.
  union {
    alignas(KVToken) unsigned char m_inline[kInlineCount * sizeof(KVToken)];
    KVToken* m_heap;
  };
  uint32_t m_size = 0;
  uint32_t m_capacity = kInlineCount;
};

// The id forms a save writes for a bound formula's references, by the place of their token:
// the formula itself stays bound, so nothing has to be turned back after the write.
struct KVFormulaIds {
  static constexpr size_t kCapacity = 16;
  struct Entry {
    uint32_t token;
    KVIdPair ids;
  };
  Entry entries[kCapacity];
  size_t count = 0;
};

class KVFormula {
 public:
  KVFormula() = default;
  KVFormula(const KVFormula&) = delete;
  KVFormula& operator=(const KVFormula&) = delete;

  KVTokenList& Tokens() { return m_tokens; }
  const KVTokenList& Tokens() const { return m_tokens; }
  uint8_t GetFlags() const { return m_flags; }
  void SetFlags(uint8_t flags) { m_flags = flags; }
  bool HasFlag(uint8_t flag) const { return (m_flags & flag) != 0; }
  void SetFlag(uint8_t flag) { m_flags = static_cast<uint8_t>(m_flags | flag); }
  void ClearFlag(uint8_t flag) { m_flags = static_cast<uint8_t>(m_flags & ~flag); }

  // Releases every token.
  void Clear();
  // A record with the same flags and a deep copy of every token.
  std::unique_ptr<KVFormula> Clone() const;

  // Marks the formula evaluated, then evaluates its last token through the installed engine.
  // Without tokens the result is empty; without an engine FormulaError becomes 1.
  void Evaluate(KVFormulaValue& result);
  // The whole formula as text, however long, with a leading '=' when guarded. The expression is
  // empty when no engine is installed or the tokens make no text.
  std::u16string ToText() const;
  // Writes the expression of the last token, NUL-terminated; the count written, 0 when there are
  // no tokens, no room, no engine or no text, or the shortfall (negative) when the text and its
  // NUL do not fit.
  int32_t WriteText(char16_t* buffer, int32_t capacity) const;

  // Makes the formula the generated `cell * factor`, or replaces only the factor of one that
  // already carries kFormulaGenerated.
  void SetLinkValue(CKVProperty* cell, double factor, int32_t propertyId);
  // Three tokens whose middle opcode is one of the _STYLED_ functions (the alpha ones excepted).
  bool IsStyleReference() const;
  // Index of the first token with the opcode, -1 when none.
  int32_t FindOpcode(int32_t opcode) const;
  // True (and kFormulaGenerated set) when the tokens are the proportional form the paints write
  // for the property.
  bool IsProportionalForm(int32_t propertyId);

  // Section 128: the whole flag byte, the token count and the tokens. On load the record takes
  // the stored flags and tokens; an absent section leaves it as it was.
  void Serialize(CKVBinArch& archive);
  // Stores the formula as Serialize would once its references had been turned into `ids`
  // (entries in token order) and the id-form flag set.
  void StoreInIdForm(CKVBinArch& archive, const KVFormulaIds& ids);

 private:
  bool IsTripleFor(size_t index, int32_t propertyId) const;
  // The text of the last token's expression through the installed engine.
  std::u16string ExpressionText() const;

  // The flags first: queueing reads them without the tokens.
  uint8_t m_flags = 0;
  KVTokenList m_tokens;
};
