#include "formula/formula_parser.h"

#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "formula/constant_folding.h"
#include "formula/formula_compile_env.h"
#include "formula/formula_engine_context.h"
#include "formula/formula_keywords.h"
#include "formula/formula_scanner.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/cells/property_ids.h"
#include "platform/text_encoding.h"

// The parser is an operator-precedence machine with explicit stacks, so nesting depth costs heap
// entries (bounded by kFormulaParseStackLimit), never machine stack. Operands stay unemitted
// constants until an operator or argument decides where they go, which folds literal-only
// subexpressions and puts a literal left operand after its right operand (reversed opcode).

namespace {

struct BinaryOperator {
  int32_t opcode;
  int32_t reversed;
  int precedence;
  bool rightAssociative;
};

// Binding strength, loosest first: IMP, EQV, XOR, OR, AND, NOT (prefix), comparisons, &, + -,
// MOD, \, * /, prefix - +, ^.
const BinaryOperator* FindBinaryOperator(int32_t token) {
  static const BinaryOperator kPlus{14, 35, 9, false}, kMinus{15, 36, 9, false},
      kTimes{16, 37, 12, false}, kDivide{17, 38, 12, false}, kIntDiv{18, 39, 11, false},
      kPower{19, 40, 14, true}, kJoin{21, 41, 8, false}, kAnd{22, 42, 5, false},
      kEqv{23, 43, 2, false}, kImp{24, 44, 1, false}, kMod{25, 45, 10, false},
      kOr{27, 46, 4, false}, kXor{28, 47, 3, false}, kLess{29, 48, 7, false},
      kGreater{30, 49, 7, false}, kLessEqual{31, 50, 7, false}, kGreaterEqual{32, 51, 7, false},
      kEqual{33, 52, 7, false}, kNotEqual{34, 53, 7, false};
  switch (token) {
    case FT_PLUS: return &kPlus;
    case FT_MINUS: return &kMinus;
    case FT_TIMES: return &kTimes;
    case FT_DIVIDE: return &kDivide;
    case FT_INTDIV: return &kIntDiv;
    case FT_POWER: return &kPower;
    case FT_JOIN: return &kJoin;
    case FT_AND: return &kAnd;
    case FT_EQV: return &kEqv;
    case FT_IMP: return &kImp;
    case FT_MOD: return &kMod;
    case FT_OR: return &kOr;
    case FT_XOR: return &kXor;
    case FT_LT: return &kLess;
    case FT_GT: return &kGreater;
    case FT_LE: return &kLessEqual;
    case FT_GE: return &kGreaterEqual;
    case FT_EQ: return &kEqual;
    case FT_NE: return &kNotEqual;
    default: return nullptr;
  }
}

constexpr int kPrefixSignPrecedence = 13;
constexpr int kPrefixNotPrecedence = 6;

enum class RowIndexes : uint8_t { kSectionAndRow, kSectionOnly, kRowOnly };

struct RowCell {
  int32_t sectionToken;
  int32_t cellToken;  // a row cell name token, or the property token HYPERLINK
  int32_t propertyId;
  int16_t referenceTag;
  RowIndexes indexes;
};

int32_t RowToken(FormulaRowCellName name) { return FT_ROWCELL_FIRST + name; }

int32_t KeywordToken(const char* text) {
  return MatchFormulaKeyword(text, std::strlen(text)).token;
}

const std::vector<RowCell>& RowCells() {
  static const std::vector<RowCell> cells = [] {
    constexpr RowIndexes kBoth = RowIndexes::kSectionAndRow, kSection = RowIndexes::kSectionOnly,
                         kRow = RowIndexes::kRowOnly;
    const int32_t hyperlink = KeywordToken("HYPERLINK");
    return std::vector<RowCell>{
        {FT_GEOMETRY, RowToken(kRowX), 14, 16, kBoth},
        {FT_GEOMETRY, RowToken(kRowY), 15, 16, kBoth},
        {FT_GEOMETRY, RowToken(kRowA), 16, 16, kBoth},
        {FT_GEOMETRY, RowToken(kRowB), 17, 16, kBoth},
        {FT_GEOMETRY, RowToken(kRowC), 18, 16, kBoth},
        {FT_GEOMETRY, RowToken(kRowD), 19, 16, kBoth},
        {FT_GEOMETRY, RowToken(kRowVisible), 20, 12, kSection},
        {FT_GEOMETRY, RowToken(kRowFilled), 21, 12, kSection},
        {FT_VARIABLES, RowToken(kRowX), 74, 16, kRow},
        {FT_VARIABLES, RowToken(kRowY), 75, 16, kRow},
        {FT_CONTROLS, RowToken(kRowX), 76, 16, kRow},
        {FT_CONTROLS, RowToken(kRowY), 77, 16, kRow},
        {FT_CONTROLS, RowToken(kRowXDyn), 78, 16, kRow},
        {FT_CONTROLS, RowToken(kRowYDyn), 79, 16, kRow},
        {FT_CONTROLS, RowToken(kRowXBehaviour), 80, 11, kRow},
        {FT_CONTROLS, RowToken(kRowYBehaviour), 81, 11, kRow},
        {FT_CONTROLS, RowToken(kRowComment), 82, 17, kRow},
        {FT_CONNECT, RowToken(kRowX), 83, 16, kRow},
        {FT_CONNECT, RowToken(kRowY), 84, 16, kRow},
        {FT_CHAR, RowToken(kRowFont), 85, 14, kRow},
        {FT_CHAR, RowToken(kRowSize), 86, 13, kRow},
        {FT_CHAR, RowToken(kRowColor), 87, 18, kRow},
        {FT_CHAR, RowToken(kRowStyle), 88, 11, kRow},
        {FT_CHAR, RowToken(kRowCharCount), 89, 14, kRow},
        {FT_CHAR, RowToken(kRowPos), 90, 11, kRow},
        {FT_CHAR, RowToken(kRowLanguage), 91, 11, kRow},
        {FT_CHAR, RowToken(kRowSpacing), 92, 13, kRow},
        {FT_CHAR, hyperlink, 93, 14, kRow},
        {FT_CHAR, RowToken(kRowAlpha), 165, 11, kRow},
        {FT_PARA, RowToken(kRowFirstInd), 94, 15, kRow},
        {FT_PARA, RowToken(kRowLeftInd), 95, 15, kRow},
        {FT_PARA, RowToken(kRowRightInd), 96, 15, kRow},
        {FT_PARA, RowToken(kRowHAlign), 97, 11, kRow},
        {FT_PARA, RowToken(kRowCharCount), 98, 14, kRow},
        {FT_PARA, RowToken(kRowBeforeSpacing), 99, 15, kRow},
        {FT_PARA, RowToken(kRowAfterSpacing), 100, 15, kRow},
        {FT_PARA, RowToken(kRowLineSpacing), 101, 13, kRow},
        {FT_ACTIONS, RowToken(kRowAction), 102, 11, kRow},
        {FT_ACTIONS, RowToken(kRowMenu), 103, 17, kRow},
        {FT_ACTIONS, RowToken(kRowPrompt), 104, 17, kRow},
        {FT_ACTIONS, RowToken(kRowChecked), 105, 12, kRow},
        {FT_ACTIONS, RowToken(kRowDisabled), 106, 12, kRow},
        {FT_CUSTOMPROP, RowToken(kRowLabel), 107, 17, kRow},
        {FT_CUSTOMPROP, RowToken(kRowPrompt), 108, 17, kRow},
        {FT_CUSTOMPROP, RowToken(kRowType), 109, 11, kRow},
        {FT_CUSTOMPROP, RowToken(kRowFormat), 110, 17, kRow},
        {FT_CUSTOMPROP, RowToken(kRowValue), 111, 17, kRow},
        {FT_CUSTOMPROP, RowToken(kRowInvisible), 112, 12, kRow},
        {FT_CUSTOMPROP, RowToken(kRowVerify), 113, 12, kRow},
        {FT_TAB, RowToken(kRowAlign), 40, 11, kRow},
        {FT_TAB, RowToken(kRowPos), 41, 15, kRow},
    };
  }();
  return cells;
}

bool IsSectionToken(int32_t token) {
  switch (token) {
    case FT_VARIABLES: case FT_CONTROLS: case FT_CONNECT: case FT_CHAR: case FT_PARA:
    case FT_ACTIONS: case FT_CUSTOMPROP: case FT_TAB: case FT_GEOMETRY:
      return true;
    default:
      return false;
  }
}

bool IsObjectPrefixToken(int32_t token) {
  return token == FT_PARENT || token == FT_CHILD || token == FT_OBJID ||
         token == FT_SERVICEID || token == FT_SHAPEID;
}

// Functions that act on an object: they may follow an object path and count as references.
bool IsObjectFunction(const FormulaFunctionKeyword& fn) {
  switch (fn.action) {
    case FormulaFunctionAction::kObjectCompile:
    case FormulaFunctionAction::kObjectConstant:
    case FormulaFunctionAction::kCallThis:
    case FormulaFunctionAction::kGlueToService:
      return true;
    default:
      return false;
  }
}

struct ParseFailure {
  int32_t result;
};

struct ParseOperand {
  bool constant = false;
  FormulaTokenValue value;
  // A constant's first step as written; its steps run to the end of the written steps.
  size_t writtenBegin = 0;
};

// One step of a constant expression as it was written: a literal (opcode 0) or an operator.
// A formula that is a constant expression as a whole keeps these tokens, so it keeps its text;
// folded, it would be a bare value that the cell takes in place of its formula.
struct WrittenStep {
  int32_t opcode = 0;
  FormulaTokenValue value;
};

struct PendingOperator {
  int32_t token;
  bool prefix;
  int precedence;
};

struct ParseFrame {
  const FormulaFunctionKeyword* function = nullptr;  // null: a parenthesis
  CKVSIOwner* object = nullptr;  // the object path's object
  bool hasPath = false;
  int argumentsDone = 0;
  size_t operatorBase = 0;
  size_t operandBase = 0;
  size_t stackEntries = 1;  // "(", or a function's name and "(" and each argument with its ";"
};

}  // namespace

// The stacks of a parse. One set is kept between parses, emptied but not freed, so that compiling
// a formula does not allocate them again.
struct FormulaParseStacks {
  std::vector<ParseOperand> operands;
  std::vector<PendingOperator> operators;
  std::vector<ParseFrame> frames;
  std::vector<WrittenStep> written;
  bool inUse = false;

  void Clear() {
    operands.clear();
    operators.clear();
    frames.clear();
    written.clear();
  }
};

void FormulaParseStacksDeleter::operator()(FormulaParseStacks* stacks) const { delete stacks; }

std::unique_ptr<FormulaParseStacks, FormulaParseStacksDeleter> MakeFormulaParseStacks() {
  return std::unique_ptr<FormulaParseStacks, FormulaParseStacksDeleter>(new FormulaParseStacks);
}

namespace {

class Parser {
 public:
  Parser(FormulaScanner& scanner, KVFormulaCompileEnv& compiler, FormulaParseStacks& stacks)
      : m_scanner(scanner),
        m_compiler(compiler),
        m_operands(stacks.operands),
        m_operators(stacks.operators),
        m_frames(stacks.frames),
        m_written(stacks.written) {
    stacks.Clear();
  }

  int32_t Run() {
    try {
      ParseFormula();
      return kFormulaParseAccepted;
    } catch (const ParseFailure& failure) {
      return failure.result;
    }
  }

 private:
  using Operand = ParseOperand;
  using Frame = ParseFrame;
  // What a reference or function name at the lookahead turned into.
  struct Head {
    const FormulaFunctionKeyword* function = nullptr;  // null: a finished reference
    CKVSIOwner* object = nullptr;
    bool hasPath = false;
  };
  enum class Context { kExpression, kDependency };

  [[noreturn]] static void SyntaxError() { throw ParseFailure{kFormulaParseSyntaxError}; }

  void Advance() {
    m_token = m_scanner.Lex();
    m_value = m_scanner.TokenValue();
  }
  void Expect(int32_t token) {
    if (m_token != token) SyntaxError();
    Advance();
  }
  int32_t ExpectInteger() {
    if (m_token != FT_INTEGER) SyntaxError();
    int32_t value = m_value.intValue;
    Advance();
    return value;
  }

  void AppendConstant(const FormulaTokenValue& constant) {
    m_compiler.AppendConstant(ConstantToFormulaValue(constant, m_scanner.Literals()));
  }
  void AppendInt(int32_t value) {
    KVFormulaValue v;
    v.SetInt(value);
    m_compiler.AppendConstant(v);
  }
  void AppendObject(CKVSIOwner* object) {
    KVFormulaValue v;
    v.SetObject(object);
    m_compiler.AppendConstant(v);
  }
  // Opcode 13 ends the prefix chain; the arguments then resolve against the formula's own object.
  void BeginObjectArguments() {
    m_compiler.AppendOpcode(kvformula::kOpEndOfPrefix);
    m_compiler.SetCurrentOwner(m_compiler.OwnOwner());
  }
  void PushTextArgument(const FormulaTokenValue& literal) { AppendConstant(literal); }

  // A constant that is the whole formula: a literal as its value, an expression as written.
  void AppendWhole(const Operand& main) {
    if (m_written.size() - main.writtenBegin <= 1) {
      AppendConstant(main.value);
      return;
    }
    for (size_t i = main.writtenBegin; i < m_written.size(); ++i) {
      const WrittenStep& step = m_written[i];
      if (step.opcode == 0) {
        AppendConstant(step.value);
      } else {
        m_compiler.AppendOpcode(step.opcode);
      }
    }
  }
  // The operator that makes the constant on top, whose steps end the list, an expression.
  void WriteStep(int32_t opcode) { m_written.push_back({opcode, {}}); }

  // formula: [=] main_expression (FT_END | SEP dependency_list) | SEP dependency_list
  void ParseFormula() {
    Advance();
    if (m_token == FT_SEP) {
      Advance();
      ParseDependencyList();
      return;
    }
    bool guarded = m_token == FT_EQ;
    if (guarded) Advance();
    Operand main = ParseExpression(nullptr);
    if (main.constant) AppendWhole(main);
    if (guarded) m_compiler.MarkGuarded();
    if (m_token == FT_END) return;
    if (m_token != FT_SEP) SyntaxError();
    Advance();
    ParseDependencyList();
  }

  // The list ends, and the formula is accepted, at the first token that cannot continue it;
  // nothing after that token is read.
  void ParseDependencyList() {
    m_compiler.SetDependencyOnly(true);
    for (;;) {
      if (!StartsReference(m_token)) return;
      Head head = ParseReferenceHead(Context::kDependency);
      if (head.function != nullptr) ParseExpression(&head);
      if (m_token != FT_SEP) return;
      Advance();
    }
  }

  bool StartsReference(int32_t token) const {
    if (FindPropertyKeyword(token) != nullptr || IsSectionToken(token) ||
        IsObjectPrefixToken(token)) {
      return true;
    }
    const FormulaFunctionKeyword* fn = FindFunctionKeyword(token);
    return fn != nullptr && IsObjectFunction(*fn);
  }

  // Object prefixes, then a property, a row cell or a function name. Properties and row cells
  // are compiled here; a function name is consumed and handed back.
  Head ParseReferenceHead(Context context) {
    Head head;
    while (IsObjectPrefixToken(m_token)) {
      int32_t prefix = m_token;
      Advance();
      if (prefix == FT_PARENT) {
        Expect(FT_DOT);
        m_compiler.AppendParentPrefix();
      } else {
        int32_t number = ExpectInteger();
        Expect(FT_DOT);
        switch (prefix) {
          case FT_CHILD: m_compiler.AppendChildPrefix(number); break;
          case FT_OBJID: m_compiler.AppendObjIdPrefix(number); break;
          case FT_SERVICEID: m_compiler.AppendServiceIdPrefix(number); break;
          default: m_compiler.AppendShapeIdPrefix(number); break;
        }
      }
      head.hasPath = true;
      head.object = m_compiler.CurrentOwner();
    }

    if (const FormulaPropertyKeyword* property = FindPropertyKeyword(m_token)) {
      Advance();
      if (m_token == FT_LPAREN) {
        // TextWidth( and TextHeight( are the text-size functions, object functions like any
        // other; PageName(), PageWidth() and PageHeight() are the plain functions of the same
        // cells and take no object path.
        if (property->propertyId == 26 || property->propertyId == 27) {
          head.function = FindFunctionKeyword(
              KeywordToken(property->propertyId == 26 ? "_TEXTWIDTH" : "_TEXTHEIGHT"));
          return head;
        }
        if (context == Context::kExpression && !head.hasPath &&
            (property->propertyId == 125 || property->route == FormulaPropertyRoute::kPageWidth ||
             property->route == FormulaPropertyRoute::kPageHeight)) {
          Advance();
          Expect(FT_RPAREN);
        }
      }
      CompileProperty(*property);
      return head;
    }
    if (IsSectionToken(m_token)) {
      ParseRowCell();
      return head;
    }
    if (const FormulaFunctionKeyword* fn = FindFunctionKeyword(m_token)) {
      if (IsObjectFunction(*fn) || (context == Context::kExpression && !head.hasPath)) {
        Advance();
        head.function = fn;
        return head;
      }
    }
    SyntaxError();
  }

  void CompileProperty(const FormulaPropertyKeyword& property) {
    switch (property.route) {
      case FormulaPropertyRoute::kOwnerCell:
        m_compiler.AppendPropertyReference(property.propertyId, property.referenceTag, 0, 0);
        break;
      case FormulaPropertyRoute::kDocumentCell:
        m_compiler.AppendDocumentCellReference(property.propertyId);
        break;
      case FormulaPropertyRoute::kPageWidth:
        CompilePageSize(kPropDocPageSizeX);
        break;
      case FormulaPropertyRoute::kPageHeight:
        CompilePageSize(kPropDocPageSizeY);
        break;
    }
  }

  // The page size on paper: DocPageSizeX (or Y) * DocScale.
  void CompilePageSize(int32_t sizeId) {
    m_compiler.AppendDocumentCellReference(sizeId);
    m_compiler.AppendDocumentCellReference(kPropDocScale);
    m_compiler.AppendOpcode(kvformula::kOpMultiply);
  }

  // Geometry n . X m, Geometry n . Visible, Section . Name m: the text's 1-based numbers reach
  // the owner 0-based.
  void ParseRowCell() {
    int32_t sectionToken = m_token;
    Advance();
    int32_t section = 0;
    if (sectionToken == FT_GEOMETRY) section = ExpectInteger() - 1;
    Expect(FT_DOT);
    int32_t cellToken = m_token;
    const RowCell* cell = nullptr;
    for (const RowCell& candidate : RowCells()) {
      if (candidate.sectionToken == sectionToken && candidate.cellToken == cellToken) {
        cell = &candidate;
        break;
      }
    }
    if (cell == nullptr) SyntaxError();
    Advance();
    int32_t row = 0;
    if (cell->indexes != RowIndexes::kSectionOnly) row = ExpectInteger() - 1;
    m_compiler.AppendPropertyReference(cell->propertyId, cell->referenceTag, row, section);
  }

  // ---- expressions ----

  // Parses an expression; with `call`, the function whose name was just read, and returns once
  // its closing parenthesis is done. Otherwise it returns at the first token that cannot
  // continue the expression outside all brackets, leaving that token unread.
  Operand ParseExpression(const Head* call) {
    m_operands.clear();
    m_operators.clear();
    m_frames.clear();
    m_bracketEntries = 0;
    bool expectOperand = true;
    if (call != nullptr) {
      if (OpenFunction(*call)) return Operand{};
    }

    for (;;) {
      CheckDepth();
      if (expectOperand) {
        switch (m_token) {
          case FT_MINUS:
          case FT_PLUS:
            m_operators.push_back({m_token, true, kPrefixSignPrecedence});
            Advance();
            continue;
          case FT_NOT:
            m_operators.push_back({m_token, true, kPrefixNotPrecedence});
            Advance();
            continue;
          case FT_LPAREN: {
            Frame frame;
            frame.operatorBase = m_operators.size();
            frame.operandBase = m_operands.size();
            PushFrame(frame);
            Advance();
            continue;
          }
          case FT_INTEGER:
          case FT_REAL:
          case FT_BOOLEAN:
          case FT_STRING:
            m_operands.push_back({true, m_value, m_written.size()});
            m_written.push_back({0, m_value});
            Advance();
            expectOperand = false;
            continue;
          default:
            break;
        }
        if (!StartsReference(m_token) && FindFunctionKeyword(m_token) == nullptr) SyntaxError();
        Head head = ParseReferenceHead(Context::kExpression);
        if (head.function != nullptr && !OpenFunction(head)) continue;  // arguments follow
        m_operands.push_back({false, {}});
        expectOperand = false;
        continue;
      }

      if (const BinaryOperator* op = FindBinaryOperator(m_token)) {
        ReduceWhileStronger(*op);
        m_operators.push_back({m_token, false, op->precedence});
        Advance();
        expectOperand = true;
        continue;
      }
      int32_t unit = UnitCodeOfToken(m_token);
      if (unit >= 0) {
        // A unit binds only the literal or parenthesised constant right before it.
        Operand& top = m_operands.back();
        if (!top.constant) SyntaxError();
        AppendConstant(top.value);
        m_compiler.AppendUnitSuffix(static_cast<int16_t>(unit));
        top.constant = false;
        Advance();
        continue;
      }
      if (m_frames.empty()) {
        ReduceTo(0);
        return m_operands.back();
      }
      if (m_token == FT_RPAREN) {
        ReduceTo(m_frames.back().operatorBase);
        Frame frame = m_frames.back();
        if (frame.function == nullptr) {
          PopFrame();
          if (!m_operands.back().constant) {
            m_compiler.AppendOpcode(kvformula::kOpParenthesis);
          } else if (m_written.size() - m_operands.back().writtenBegin > 1) {
            WriteStep(kvformula::kOpParenthesis);
          }
          Advance();
          continue;
        }
        FinishArgument(frame);
        if (frame.argumentsDone != frame.function->argumentCount) SyntaxError();
        Advance();
        PopFrame();
        FinishFunction(*frame.function, frame.hasPath, frame.object);
        if (call != nullptr && m_frames.empty()) return Operand{};
        m_operands.push_back({false, {}});
        continue;
      }
      if (m_token == FT_SEP && m_frames.back().function != nullptr) {
        ReduceTo(m_frames.back().operatorBase);
        Frame& frame = m_frames.back();
        FinishArgument(frame);
        if (frame.argumentsDone >= frame.function->argumentCount) SyntaxError();
        frame.stackEntries += 2;
        m_bracketEntries += 2;
        if (frame.function->action == FormulaFunctionAction::kIf) {
          if (frame.argumentsDone == 1) m_compiler.BeginIfBranches();
          if (frame.argumentsDone == 2) m_compiler.EndIfThenBranch();
        }
        Advance();
        expectOperand = true;
        continue;
      }
      SyntaxError();
    }
  }

  // Reads a function's "(" and whatever precedes its expression arguments. Answers true when
  // the call is complete (no expression arguments); otherwise a frame is open for them.
  bool OpenFunction(const Head& head) {
    const FormulaFunctionKeyword& fn = *head.function;
    bool objectFunction = IsObjectFunction(fn);
    Expect(FT_LPAREN);
    switch (fn.arguments) {
      case FormulaArguments::kNone:
        Expect(FT_RPAREN);
        if (objectFunction) BeginObjectArguments();
        FinishFunction(fn, head.hasPath, head.object);
        return true;
      case FormulaArguments::kText: {
        if (m_token != FT_STRING) SyntaxError();
        FormulaTokenValue literal = m_value;
        Advance();
        if (fn.action == FormulaFunctionAction::kCallThis) BeginObjectArguments();
        PushTextArgument(literal);
        Expect(FT_RPAREN);
        FinishFunction(fn, head.hasPath, head.object);
        return true;
      }
      case FormulaArguments::kTwoIntegers: {
        BeginObjectArguments();
        m_glueNumbers[0] = ExpectInteger();
        Expect(FT_SEP);
        m_glueNumbers[1] = ExpectInteger();
        Expect(FT_RPAREN);
        FinishFunction(fn, head.hasPath, head.object);
        return true;
      }
      case FormulaArguments::kTextThenExpressions: {
        if (fn.action != FormulaFunctionAction::kCallThis) BeginObjectArguments();
        if (m_token != FT_STRING) SyntaxError();
        FormulaTokenValue literal = m_value;
        Advance();
        if (fn.action == FormulaFunctionAction::kCallThis) BeginObjectArguments();
        PushTextArgument(literal);
        Expect(FT_SEP);
        break;
      }
      case FormulaArguments::kExpressions:
        if (objectFunction) BeginObjectArguments();
        break;
    }
    Frame frame;
    frame.function = &fn;
    frame.object = head.object;
    frame.hasPath = head.hasPath;
    frame.operatorBase = m_operators.size();
    frame.operandBase = m_operands.size();
    frame.stackEntries = 2;
    PushFrame(frame);
    return false;
  }

  void PushFrame(const Frame& frame) {
    m_frames.push_back(frame);
    m_bracketEntries += frame.stackEntries;
  }
  void PopFrame() {
    m_bracketEntries -= m_frames.back().stackEntries;
    m_frames.pop_back();
  }

  // argument: expression | constant (a constant argument is appended in its turn).
  void FinishArgument(Frame& frame) {
    if (m_operands.size() != frame.operandBase + 1) SyntaxError();
    Operand argument = m_operands.back();
    m_operands.pop_back();
    if (argument.constant) AppendConstant(argument.value);
    ++frame.argumentsDone;
  }

  void FinishFunction(const FormulaFunctionKeyword& fn, bool hasPath, CKVSIOwner* pathObject) {
    // After the arguments the current owner is the formula's own object again, so without a
    // path the function acts on the own object.
    CKVSIOwner* object = hasPath ? pathObject : m_compiler.CurrentOwner();
    switch (fn.action) {
      case FormulaFunctionAction::kOpcode:
        m_compiler.AppendOpcode(fn.opcode);
        break;
      case FormulaFunctionAction::kIf:
        m_compiler.EndIfElseBranch();
        break;
      case FormulaFunctionAction::kPi: {
        KVFormulaValue pi;
        pi.SetDouble(KV_PI);
        m_compiler.AppendConstant(pi);
        break;
      }
      case FormulaFunctionAction::kDocumentCell:
        m_compiler.AppendDocumentCellReference(fn.propertyId);
        break;
      case FormulaFunctionAction::kPageWidth:
        CompilePageSize(kPropDocPageSizeX);
        break;
      case FormulaFunctionAction::kPageHeight:
        CompilePageSize(kPropDocPageSizeY);
        break;
      case FormulaFunctionAction::kCompileOwner:
        m_compiler.CompileObjectFunction(fn.opcode, m_compiler.CurrentOwner());
        break;
      case FormulaFunctionAction::kObjectCompile:
        m_compiler.CompileObjectFunction(fn.opcode, object);
        break;
      case FormulaFunctionAction::kObjectConstant:
        AppendObject(object);
        m_compiler.AppendOpcode(fn.opcode);
        break;
      case FormulaFunctionAction::kCallThis:
        m_compiler.CompileObjectFunction(fn.opcode, m_compiler.CurrentOwner());
        break;
      case FormulaFunctionAction::kGlueToService:
        AppendInt(m_glueNumbers[0]);
        AppendInt(m_glueNumbers[1]);
        m_compiler.CompileObjectFunction(kvformula::kOpGlueToService, object);
        break;
      case FormulaFunctionAction::kStyle:
        m_compiler.CompileStyleFunction(fn.opcode);
        break;
    }
  }

  bool ShouldReduce(const PendingOperator& top, const BinaryOperator& incoming) const {
    return incoming.rightAssociative ? top.precedence > incoming.precedence
                                     : top.precedence >= incoming.precedence;
  }

  void ReduceWhileStronger(const BinaryOperator& incoming) {
    size_t base = m_frames.empty() ? 0 : m_frames.back().operatorBase;
    while (m_operators.size() > base && ShouldReduce(m_operators.back(), incoming)) ReduceOne();
  }

  void ReduceTo(size_t base) {
    while (m_operators.size() > base) ReduceOne();
    // Bracket contents and the whole expression reduce to exactly one operand.
    size_t operandBase = m_frames.empty() ? 0 : m_frames.back().operandBase;
    if (m_operands.size() != operandBase + 1) SyntaxError();
  }

  void ReduceOne() {
    PendingOperator op = m_operators.back();
    m_operators.pop_back();
    if (op.prefix) {
      Operand& operand = m_operands.back();
      if (op.token == FT_PLUS) return;
      if (operand.constant) {
        // A negative literal stays a literal; anything else is written as an expression.
        const bool literal = m_written.size() - operand.writtenBegin == 1 && m_written.back().opcode == 0;
        if (op.token == FT_MINUS) {
          FoldNegatedConstant(operand.value, m_scanner.Literals());
          if (literal) {
            m_written.back().value = operand.value;
          } else {
            WriteStep(kvformula::kOpUnaryMinus);
          }
        } else {
          FoldNotConstant(operand.value, m_scanner.Literals());
          WriteStep(kvformula::kOpUnaryNot);
        }
      } else {
        m_compiler.AppendOpcode(op.token == FT_MINUS ? kvformula::kOpUnaryMinus
                                                    : kvformula::kOpUnaryNot);
      }
      return;
    }
    const BinaryOperator& binary = *FindBinaryOperator(op.token);
    Operand right = m_operands.back();
    m_operands.pop_back();
    Operand& left = m_operands.back();
    if (left.constant && right.constant &&
        FoldBinaryConstant(op.token, left.value, right.value, m_scanner.Literals())) {
      WriteStep(binary.opcode);
      return;
    }
    if (left.constant && right.constant) {
      AppendConstant(left.value);
      AppendConstant(right.value);
      m_compiler.AppendOpcode(binary.opcode);
      left.constant = false;
    } else if (right.constant) {
      AppendConstant(right.value);
      m_compiler.AppendOpcode(binary.opcode);
    } else if (left.constant) {
      AppendConstant(left.value);
      m_compiler.AppendOpcode(binary.reversed);
      left.constant = false;
    } else {
      m_compiler.AppendOpcode(binary.opcode);
    }
  }

  // Counted as a shift-reduce parser's stacks would hold the same symbols.
  void CheckDepth() const {
    size_t entries = m_operands.size() + m_operators.size() + m_bracketEntries;
    if (entries > static_cast<size_t>(kFormulaParseStackLimit)) {
      throw ParseFailure{kFormulaParseStackOverflow};
    }
  }

  FormulaScanner& m_scanner;
  KVFormulaCompileEnv& m_compiler;
  int32_t m_token = 0;
  FormulaTokenValue m_value;
  std::vector<Operand>& m_operands;
  std::vector<PendingOperator>& m_operators;
  std::vector<Frame>& m_frames;
  std::vector<WrittenStep>& m_written;
  size_t m_bracketEntries = 0;
  int32_t m_glueNumbers[2] = {0, 0};
};

}  // namespace

int32_t FormulaParse(FormulaScanner& scanner, KVFormulaCompileEnv& compiler) {
  FormulaParseStacks& shared = FormulaEngineContext().ParseStacks();
  if (shared.inUse) {  // a parse started while another runs keeps its own stacks
    FormulaParseStacks own;
    return Parser(scanner, compiler, own).Run();
  }
  struct Use {
    explicit Use(FormulaParseStacks& stacks) : m_stacks(stacks) { m_stacks.inUse = true; }
    ~Use() {
      m_stacks.Clear();  // texts of the last parse go now
      m_stacks.inUse = false;
    }
    FormulaParseStacks& m_stacks;
  } use(shared);
  return Parser(scanner, compiler, shared).Run();
}

int32_t FormulaParse() {
  FormulaScanner& scanner = GetFormulaScanner();
  if (scanner.Compiler() == nullptr) return kFormulaParseSyntaxError;
  return FormulaParse(scanner, *scanner.Compiler());
}

int32_t ParseFormulaText(const std::u16string* text, KVFormulaCompileEnv& env) {
  try {
    // Any length: the text is converted into a string of its own size.
    std::string utf8;
    if (text != nullptr) utf8 = kvplatform::Utf16ToUtf8String(*text);
    FormulaScanner& scanner = GetFormulaScanner();
    scanner.SetInput(text != nullptr ? utf8.c_str() : nullptr, &env);
    const int32_t result = FormulaParse(scanner, env);
    scanner.SetInput(nullptr, nullptr);
    return result;
  } catch (const std::exception&) {
    return kFormulaParseAborted;
  }
}
