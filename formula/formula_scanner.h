// The formula scanner: turns the UTF-8 text of a cell formula into the parser's tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formula/formula_tokens.h"

class KVFormulaCompileEnv;

// Texts of the literals met by the current parse, addressed by index from the token values.
class FormulaLiteralPool {
 public:
  int32_t Append(std::u16string text);
  // Null for an index the pool does not hold.
  const std::u16string* Find(int32_t index) const;
  void Clear() { m_texts.clear(); }
  size_t Size() const { return m_texts.size(); }

 private:
  std::vector<std::u16string> m_texts;
};

class FormulaScanner {
 public:
  enum class Condition { kInitial, kPrefixNumber, kStringBody };

  // Starts a new text (null reads as empty) for the given compile environment. The literal pool is emptied:
  // an entry is read only by the parse during which it was appended.
  void SetInput(const char* text, KVFormulaCompileEnv* compiler);
  // The next token code; the literal tokens also set TokenValue(). 0 after the end of the text.
  int32_t Lex();
  // Frees the input buffer; the next text allocates a new one.
  void Reset();

  const FormulaTokenValue& TokenValue() const { return m_value; }
  KVFormulaCompileEnv* Compiler() const { return m_compiler; }
  FormulaLiteralPool& Literals() { return m_literals; }
  Condition CurrentCondition() const { return m_condition; }

 private:
  void FillBuffer();
  int32_t LexInitial();
  int32_t LexPrefixNumber();
  int32_t LexStringBody();
  size_t MatchNumber(size_t pos, bool& isReal) const;
  size_t MatchExponent(size_t pos) const;
  void SetIntegerValue(size_t begin, size_t end);
  void SetRealValue(size_t begin, size_t end);

  const char* m_input = nullptr;
  bool m_filled = false;
  std::string m_buffer;  // the whole text and a closing newline
  size_t m_pos = 0;
  Condition m_condition = Condition::kInitial;
  FormulaTokenValue m_value;
  KVFormulaCompileEnv* m_compiler = nullptr;
  FormulaLiteralPool m_literals;
};

// The scanner of the formula engine context.
FormulaScanner& GetFormulaScanner();

void SetFormulaScannerInput(const char* text, KVFormulaCompileEnv* compiler);
int32_t FormulaLex();
void ResetFormulaScanner();
