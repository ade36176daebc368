// Token codes of the script scanner (the contract between scanner, parser and
// CBProgram::ConstantToToken) and the value record that travels with each token and grammar symbol.
#pragma once

#include <cstdint>

class CClassItem;

enum ScriptToken : int {
  TK_END_OF_INPUT = 0,
  TK_EOL = 258,
  TK_BOOLEAN_LITERAL, TK_DOUBLE_LITERAL, TK_LONG_LITERAL, TK_IDENTIFIER, TK_DATE_LITERAL,
  TK_STRING_LITERAL, TK_BYTE, TK_BOOLEAN, TK_INTEGER, TK_LONG, TK_SINGLE, TK_DOUBLE, TK_AS_DATE,
  TK_AS_STRING, TK_ANY, TK_VARIANT, TK_OBJECT, TK_END_OF_SOURCE, TK_LIB, TK_AS, TK_AS_HASH,
  TK_BYREF, TK_BEEP, TK_CALL, TK_CHDIR, TK_CHDRIVE, TK_CLOSE, TK_CONST, TK_DECLARE, TK_ALIAS,
  TK_DO, TK_EXIT_DO, TK_LOOP, TK_ENUM, TK_END_ENUM, TK_ERASE, TK_ERROR, TK_EVENT, TK_BYVAL,
  TK_FILECOPY, TK_FOR, TK_EXIT_FOR, TK_FUNCTION, TK_EXIT_FUNCTION, TK_END_FUNCTION, TK_GET,
  TK_GET_HASH, TK_GOTO, TK_GOSUB, TK_ON_ERROR_GOTO_0, TK_AMPERSAND, TK_FLUSH, TK_IF, TK_THEN,
  TK_ELSE, TK_ELSEIF, TK_END_IF, TK_END, TK_ON_ERROR_RESUME_NEXT, TK_INPUT, TK_INPUT_HASH, TK_KILL,
  TK_LET, TK_LINE_INPUT, TK_LINE_INPUT_HASH, TK_LSET, TK_MID, TK_MKDIR, TK_NEXT, TK_NEW, TK_ON,
  TK_OPEN, TK_PRINT, TK_PRINT_HASH, TK_PUT, TK_PUT_HASH, TK_RANDOMIZE, TK_DIM, TK_RESET, TK_RESUME,
  TK_RETURN, TK_RMDIR, TK_RSET, TK_SEEK, TK_SEEK_HASH, TK_UNTIL, TK_INCLUDE, TK_LEN_EQ,
  TK_SELECT_CASE, TK_CASE_ELSE, TK_CASE, TK_END_SELECT, TK_COMMA, TK_SEMICOLON, TK_SET, TK_SETATTR,
  TK_STATIC, TK_STEP, TK_STOP, TK_SUB, TK_END_SUB, TK_EXIT_SUB, TK_TO, TK_WHILE, TK_WEND,
  TK_WIDTH_HASH, TK_WRITE_HASH, TK_WAIT, TK_PAUSE, TK_TRACE, TK_DATE_EQ, TK_TIME_EQ, TK_DOT, TK_SPC,
  TK_TAB, TK_TAB_PAREN, TK_FOR_APPEND, TK_FOR_BINARY, TK_FOR_INPUT, TK_FOR_OUTPUT, TK_FOR_RANDOM,
  TK_ACCESS_READ, TK_ACCESS_WRITE, TK_ACCESS_READ_WRITE, TK_NAME, TK_DO_WHILE, TK_DO_UNTIL,
  TK_SHARED, TK_LOCK_READ, TK_LOCK_WRITE, TK_LOCK_READ_WRITE, TK_RESUME_NEXT, TK_EMPTY, TK_NOTHING,
  TK_NULL, TK_PRESERVE, TK_REDIM, TK_HASH, TK_NE, TK_LE, TK_GE, TK_EQ, TK_LT, TK_GT, TK_ADDRESSOF,
  TK_AND, TK_OR, TK_NOT, TK_XOR, TK_EQV, TK_IMP, TK_IS, TK_LIKE, TK_MOD, TK_SLASH, TK_BACKSLASH,
  TK_POWER,
  TK_UNARY,  // a precedence mark only; never returned
};
static_assert(TK_POWER == 415 && TK_UNARY == 416, "token codes are a contract");

// The value of a token or grammar symbol: an 8-byte payload whose meaning follows `type` (a
// Variant type code: 2 boolean, 4 long, 6 double, 7 date, 9 index into a literal pool; for type
// words the declared type) and the class a type name names.
struct ScriptTokenValue {
  union {
    int16_t boolean;
    int32_t longValue;
    double doubleValue;  // doubles and dates
    int32_t index;       // identifier or text-literal pool
    int64_t raw;
  } payload{.raw = 0};  // every byte, whichever member is read
  uint8_t type = 0;
  CClassItem* classItem = nullptr;
};
