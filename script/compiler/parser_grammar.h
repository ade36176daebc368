// What the parser knows of tokens beside the grammar: which tokens start and end what, the words
// its messages use for them, the binary operators with their levels, and the folding of constants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "script/compiler/script_tokens.h"
#include "script/values/variant.h"

namespace script_parse {

// A token with the texts its pool indexes named when it was scanned.
struct Token {
  int code = 0;
  ScriptTokenValue value;
  std::string name;     // identifiers
  std::u16string text;  // string and date literals, text constants
};

// A grammar value: a constant carried in the record (nothing emitted yet) or a value already
// pushed on the run-time stack.
struct Operand {
  bool constant = false;
  ScriptTokenValue value;
  std::u16string text;  // a constant of type 9
};

bool IsLiteral(int code);
bool StartsExpression(int code);
bool StartsPrintItem(int code);
// The tokens that may follow a complete statement.
bool EndsStatement(int code);

// The word or sign a script writes for a token the parser expects, empty for tokens it names no
// better than the refused one would.
std::string_view ExpectedWord(int code);

// For a block's closing word met where no block is open: the word that opens that block.
std::string_view OpeningWord(int code);

// How a message shows the refused token: its text as written, quoted, on one line and short.
std::string DescribeToken(int code, std::string_view written);

// How a constant operation's result takes its type.
enum class Fold { kArithmetic, kIntDivide, kJoin, kPower, kComparison, kLogical };

struct BinaryOperator {
  int level;
  int16_t opcode;
  Fold fold;
};

// The binary operator a token is, with its level (higher binds tighter); none for other tokens.
std::optional<BinaryOperator> BinaryInfo(int code);

constexpr int kUnaryLevel = 13;
constexpr int kNotLevel = 6;
constexpr int kPowerLevel = 14;

// A Variant from a constant record: a Text for type 9, else the payload with its type.
Variant ConstantVariant(const Operand& operand);

// The record of a folded constant, by the operator's rule and the result's type.
Operand ConstantRecord(Variant& result, Fold fold);

}  // namespace script_parse
