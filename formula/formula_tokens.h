// Tokens shared by the formula scanner and the formula parser, and the descriptions of the
// keyword tokens (which property, unit, function, prefix or row cell each one names).
#pragma once

#include <cstdint>

// Token codes. "(" and ")" are their own character codes, and every other character that starts
// no keyword comes back as its code too (a control character as 32). 0 is the end of the input.
enum FormulaTokenCode : int32_t {
  FT_EOF = 0,
  FT_LPAREN = '(',
  FT_RPAREN = ')',

  FT_END = 258,  // the newline that ends every formula text
  FT_INTEGER,
  FT_REAL,
  FT_BOOLEAN,
  FT_STRING,

  // Operators and separators.
  FT_JOIN,    // &
  FT_TIMES,   // *
  FT_PLUS,    // +
  FT_MINUS,   // -
  FT_DIVIDE,  // /
  FT_INTDIV,  // backslash
  FT_POWER,   // ^ **
  FT_NOT,     // NOT !
  FT_AND,
  FT_EQV,
  FT_IMP,
  FT_MOD,
  FT_OR,
  FT_XOR,
  FT_LT,
  FT_GT,
  FT_LE,
  FT_GE,
  FT_EQ,
  FT_NE,
  FT_DOT,  // member dot
  FT_SEP,  // ; ,

  // Section and object prefixes.
  FT_VARIABLES,
  FT_CONTROLS,
  FT_CONNECT,
  FT_CHAR,
  FT_PARA,
  FT_PARENT,
  FT_ACTIONS,
  FT_CUSTOMPROP,
  FT_TAB,
  FT_GEOMETRY,
  FT_OBJID,
  FT_SERVICEID,
  FT_SHAPEID,
  FT_CHILD,
};

// The keyword tokens of the larger groups follow in ranges.
inline constexpr int32_t FT_ROWCELL_FIRST = 320;   // + FormulaRowCellName
inline constexpr int32_t FT_UNIT_FIRST = 380;      // + unit code
inline constexpr int32_t FT_PROPERTY_FIRST = 400;  // + index into the property keyword table
inline constexpr int32_t FT_FUNCTION_FIRST = 600;  // + index into the function keyword table
inline constexpr int32_t FT_TOKEN_LIMIT = 800;

// Value of the literal tokens; the tag and payload follow the formula value conventions.
struct FormulaTokenValue {
  static constexpr int32_t kBoolean = 2;
  static constexpr int32_t kInt = 4;
  static constexpr int32_t kDouble = 6;
  static constexpr int32_t kText = 7;    // payload: index into the literal pool
  static constexpr int32_t kObject = 9;  // parser only: an object reached by a prefix chain

  union {
    uint8_t bytes[8];
    uint8_t byteValue;
    int16_t shortValue;
    int32_t intValue;
    float floatValue;
    double doubleValue;
    void* pointerValue;
  };
  int32_t tag = 0;

  FormulaTokenValue() : doubleValue(0.0) {}
};

// Row cell names, the words after "Section." ("Geometry1.X2", "Char.Font1").
enum FormulaRowCellName : int32_t {
  kRowX,
  kRowY,
  kRowA,
  kRowB,
  kRowC,
  kRowD,
  kRowVisible,
  kRowFilled,
  kRowXDyn,
  kRowYDyn,
  kRowXBehaviour,
  kRowYBehaviour,
  kRowComment,
  kRowFont,
  kRowSize,
  kRowColor,
  kRowAlpha,
  kRowStyle,
  kRowPos,
  kRowLanguage,
  kRowSpacing,
  kRowFirstInd,
  kRowLeftInd,
  kRowRightInd,
  kRowHAlign,
  kRowBeforeSpacing,
  kRowAfterSpacing,
  kRowLineSpacing,
  kRowCharCount,
  kRowAction,
  kRowMenu,
  kRowPrompt,
  kRowChecked,
  kRowDisabled,
  kRowLabel,
  kRowType,
  kRowFormat,
  kRowValue,
  kRowInvisible,
  kRowVerify,
  kRowAlign,
  kRowCellNameCount,
};

// How a property keyword compiles.
enum class FormulaPropertyRoute : uint8_t {
  kOwnerCell,     // a cell of the current owner
  kDocumentCell,  // a cell of the current owner's document (PageName: of its page)
  kPageWidth,     // DocPageSizeX * DocScale
  kPageHeight,    // DocPageSizeY * DocScale
};

struct FormulaPropertyKeyword {
  const char* forms[3];  // the first form names the token; the others are aliases
  int32_t propertyId;
  int16_t referenceTag;  // 10 + the value kind of the cell
  FormulaPropertyRoute route;
};

// The argument list a function takes, fixed by the grammar.
enum class FormulaArguments : uint8_t {
  kNone,           // "()"
  kExpressions,    // argumentCount expressions separated by ";"
  kText,           // one text literal (style names, _CALLTHIS)
  kTextThenExpressions,  // a text literal, then argumentCount expressions (_SETF, _CALLTHIS_nARG)
  kTwoIntegers,    // two integer literals (_GLUETOSERVICE)
};

// What the parser does once a function's arguments are read.
enum class FormulaFunctionAction : uint8_t {
  kOpcode,              // append the opcode
  kIf,                  // the _IF branch markers
  kPi,                  // append the constant 3.1415926535
  kDocumentCell,        // a document or page cell, like the property keyword
  kPageWidth,           // like the property keyword PageWidth
  kPageHeight,
  kCompileOwner,        // compiler operation on the current owner (_ELLIPSE_*, _TIME, _DATE)
  kObjectCompile,       // object function: compiler operation on the object
  kObjectConstant,      // object function: append the object as a constant, then the opcode
  kCallThis,            // object function on the current owner, the text argument first
  kGlueToService,       // object function: the two integers as constants, then the operation
  kStyle,               // style function
};

struct FormulaFunctionKeyword {
  const char* name;   // with its leading "_"
  const char* alias;  // a second spelling ("_HIP", "_AUTORNAME"), or null
  bool bareForm;      // also written without the leading "_"
  FormulaArguments arguments;
  uint8_t argumentCount;  // expressions after any text literal
  FormulaFunctionAction action;
  int32_t opcode;      // opcode appended or compile operation selected
  int32_t propertyId;  // kDocumentCell: the cell's property id
};

inline bool IsRowCellToken(int32_t code) {
  return code >= FT_ROWCELL_FIRST && code < FT_ROWCELL_FIRST + kRowCellNameCount;
}
inline bool IsUnitToken(int32_t code) { return code >= FT_UNIT_FIRST && code < FT_UNIT_FIRST + 15; }

// The property keyword of a token, or null when the token names no property.
const FormulaPropertyKeyword* FindPropertyKeyword(int32_t code);
// The function keyword of a token, or null when the token names no function.
const FormulaFunctionKeyword* FindFunctionKeyword(int32_t code);
// The unit code a token stands for after a constant: the unit words and the function names
// "DEG" and "RAD"; -1 for every other token.
int32_t UnitCodeOfToken(int32_t code);
