#include "formula/formula_parser.h"

#include <cstring>
#include <vector>

#include "formula/constant_folding.h"
#include "formula/formula_keywords.h"
#include "formula/formula_scanner.h"
#include "formula/table_compiler.h"
#include "model/formula.h"
#include "model/formula_value.h"
#include "model/geometry/plane_geometry.h"
#include "model/property_ids.h"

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

// The stacks of a parse. One set is kept between parses, emptied but not freed, so that compiling
// a formula does not allocate them again.
struct ParseStacks {
  std::vector<ParseOperand> operands;
  std::vector<PendingOperator> operators;
  std::vector<ParseFrame> frames;

  void Clear() {
    operands.clear();
    operators.clear();
    frames.clear();
  }
};

class Parser {
 public:
  Parser(FormulaScanner& scanner, CKVTableCompiler& compiler, ParseStacks& stacks)
      : scanner_(scanner),
        compiler_(compiler),
        operands_(stacks.operands),
        operators_(stacks.operators),
        frames_(stacks.frames) {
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
    token_ = scanner_.Lex();
    value_ = scanner_.TokenValue();
  }
  void Expect(int32_t token) {
    if (token_ != token) SyntaxError();
    Advance();
  }
  int32_t ExpectInteger() {
    if (token_ != FT_INTEGER) SyntaxError();
    int32_t value = value_.intValue;
    Advance();
    return value;
  }

  void AppendConstant(const FormulaTokenValue& constant) {
    compiler_.AppendConstant(ConstantToFormulaValue(constant, scanner_.Literals()));
  }
  void AppendInt(int32_t value) {
    KVFormulaValue v;
    v.SetInt(value);
    compiler_.AppendConstant(v);
  }
  void AppendObject(CKVSIOwner* object) {
    KVFormulaValue v;
    v.SetObject(object);
    compiler_.AppendConstant(v);
  }
  // Opcode 13 ends the prefix chain; the arguments then resolve against the formula's own object.
  void BeginObjectArguments() {
    compiler_.AppendOpcode(kvformula::kOpEndOfPrefix);
    compiler_.SetCurrentOwner(compiler_.OwnOwner());
  }
  void PushTextArgument(const FormulaTokenValue& literal) { AppendConstant(literal); }

  // formula: [=] main_expression (FT_END | SEP dependency_list) | SEP dependency_list
  void ParseFormula() {
    Advance();
    if (token_ == FT_SEP) {
      Advance();
      ParseDependencyList();
      return;
    }
    bool guarded = token_ == FT_EQ;
    if (guarded) Advance();
    Operand main = ParseExpression(nullptr);
    if (main.constant) AppendConstant(main.value);
    if (guarded) compiler_.MarkGuarded();
    if (token_ == FT_END) return;
    if (token_ != FT_SEP) SyntaxError();
    Advance();
    ParseDependencyList();
  }

  // The list ends, and the formula is accepted, at the first token that cannot continue it;
  // nothing after that token is read.
  void ParseDependencyList() {
    compiler_.SetDependencyOnly(true);
    for (;;) {
      if (!StartsReference(token_)) return;
      Head head = ParseReferenceHead(Context::kDependency);
      if (head.function != nullptr) ParseExpression(&head);
      if (token_ != FT_SEP) return;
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
    while (IsObjectPrefixToken(token_)) {
      int32_t prefix = token_;
      Advance();
      if (prefix == FT_PARENT) {
        Expect(FT_DOT);
        compiler_.AppendParentPrefix();
      } else {
        int32_t number = ExpectInteger();
        Expect(FT_DOT);
        switch (prefix) {
          case FT_CHILD: compiler_.AppendChildPrefix(number); break;
          case FT_OBJID: compiler_.AppendObjIdPrefix(number); break;
          case FT_SERVICEID: compiler_.AppendServiceIdPrefix(number); break;
          default: compiler_.AppendShapeIdPrefix(number); break;
        }
      }
      head.hasPath = true;
      head.object = compiler_.CurrentOwner();
    }

    if (const FormulaPropertyKeyword* property = FindPropertyKeyword(token_)) {
      Advance();
      if (token_ == FT_LPAREN) {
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
    if (IsSectionToken(token_)) {
      ParseRowCell();
      return head;
    }
    if (const FormulaFunctionKeyword* fn = FindFunctionKeyword(token_)) {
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
        compiler_.AppendPropertyReference(property.propertyId, property.referenceTag, 0, 0);
        break;
      case FormulaPropertyRoute::kDocumentCell:
        compiler_.AppendDocumentCellReference(property.propertyId);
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
    compiler_.AppendDocumentCellReference(sizeId);
    compiler_.AppendDocumentCellReference(kPropDocScale);
    compiler_.AppendOpcode(kvformula::kOpMultiply);
  }

  // Geometry n . X m, Geometry n . Visible, Section . Name m: the text's 1-based numbers reach
  // the owner 0-based.
  void ParseRowCell() {
    int32_t sectionToken = token_;
    Advance();
    int32_t section = 0;
    if (sectionToken == FT_GEOMETRY) section = ExpectInteger() - 1;
    Expect(FT_DOT);
    int32_t cellToken = token_;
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
    compiler_.AppendPropertyReference(cell->propertyId, cell->referenceTag, row, section);
  }

  // ---- expressions ----

  // Parses an expression; with `call`, the function whose name was just read, and returns once
  // its closing parenthesis is done. Otherwise it returns at the first token that cannot
  // continue the expression outside all brackets, leaving that token unread.
  Operand ParseExpression(const Head* call) {
    operands_.clear();
    operators_.clear();
    frames_.clear();
    bracketEntries_ = 0;
    bool expectOperand = true;
    if (call != nullptr) {
      if (OpenFunction(*call)) return Operand{};
    }

    for (;;) {
      CheckDepth();
      if (expectOperand) {
        switch (token_) {
          case FT_MINUS:
          case FT_PLUS:
            operators_.push_back({token_, true, kPrefixSignPrecedence});
            Advance();
            continue;
          case FT_NOT:
            operators_.push_back({token_, true, kPrefixNotPrecedence});
            Advance();
            continue;
          case FT_LPAREN: {
            Frame frame;
            frame.operatorBase = operators_.size();
            frame.operandBase = operands_.size();
            PushFrame(frame);
            Advance();
            continue;
          }
          case FT_INTEGER:
          case FT_REAL:
          case FT_BOOLEAN:
          case FT_STRING:
            operands_.push_back({true, value_});
            Advance();
            expectOperand = false;
            continue;
          default:
            break;
        }
        if (!StartsReference(token_) && FindFunctionKeyword(token_) == nullptr) SyntaxError();
        Head head = ParseReferenceHead(Context::kExpression);
        if (head.function != nullptr && !OpenFunction(head)) continue;  // arguments follow
        operands_.push_back({false, {}});
        expectOperand = false;
        continue;
      }

      if (const BinaryOperator* op = FindBinaryOperator(token_)) {
        ReduceWhileStronger(*op);
        operators_.push_back({token_, false, op->precedence});
        Advance();
        expectOperand = true;
        continue;
      }
      int32_t unit = UnitCodeOfToken(token_);
      if (unit >= 0) {
        // A unit binds only the literal or parenthesised constant right before it.
        Operand& top = operands_.back();
        if (!top.constant) SyntaxError();
        AppendConstant(top.value);
        compiler_.AppendUnitSuffix(static_cast<int16_t>(unit));
        top.constant = false;
        Advance();
        continue;
      }
      if (frames_.empty()) {
        ReduceTo(0);
        return operands_.back();
      }
      if (token_ == FT_RPAREN) {
        ReduceTo(frames_.back().operatorBase);
        Frame frame = frames_.back();
        if (frame.function == nullptr) {
          PopFrame();
          if (!operands_.back().constant) compiler_.AppendOpcode(kvformula::kOpParenthesis);
          Advance();
          continue;
        }
        FinishArgument(frame);
        if (frame.argumentsDone != frame.function->argumentCount) SyntaxError();
        Advance();
        PopFrame();
        FinishFunction(*frame.function, frame.hasPath, frame.object);
        if (call != nullptr && frames_.empty()) return Operand{};
        operands_.push_back({false, {}});
        continue;
      }
      if (token_ == FT_SEP && frames_.back().function != nullptr) {
        ReduceTo(frames_.back().operatorBase);
        Frame& frame = frames_.back();
        FinishArgument(frame);
        if (frame.argumentsDone >= frame.function->argumentCount) SyntaxError();
        frame.stackEntries += 2;
        bracketEntries_ += 2;
        if (frame.function->action == FormulaFunctionAction::kIf) {
          if (frame.argumentsDone == 1) compiler_.BeginIfBranches();
          if (frame.argumentsDone == 2) compiler_.EndIfThenBranch();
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
        if (token_ != FT_STRING) SyntaxError();
        FormulaTokenValue literal = value_;
        Advance();
        if (fn.action == FormulaFunctionAction::kCallThis) BeginObjectArguments();
        PushTextArgument(literal);
        Expect(FT_RPAREN);
        FinishFunction(fn, head.hasPath, head.object);
        return true;
      }
      case FormulaArguments::kTwoIntegers: {
        BeginObjectArguments();
        glueNumbers_[0] = ExpectInteger();
        Expect(FT_SEP);
        glueNumbers_[1] = ExpectInteger();
        Expect(FT_RPAREN);
        FinishFunction(fn, head.hasPath, head.object);
        return true;
      }
      case FormulaArguments::kTextThenExpressions: {
        if (fn.action != FormulaFunctionAction::kCallThis) BeginObjectArguments();
        if (token_ != FT_STRING) SyntaxError();
        FormulaTokenValue literal = value_;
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
    frame.operatorBase = operators_.size();
    frame.operandBase = operands_.size();
    frame.stackEntries = 2;
    PushFrame(frame);
    return false;
  }

  void PushFrame(const Frame& frame) {
    frames_.push_back(frame);
    bracketEntries_ += frame.stackEntries;
  }
  void PopFrame() {
    bracketEntries_ -= frames_.back().stackEntries;
    frames_.pop_back();
  }

  // argument: expression | constant (a constant argument is appended in its turn).
  void FinishArgument(Frame& frame) {
    if (operands_.size() != frame.operandBase + 1) SyntaxError();
    Operand argument = operands_.back();
    operands_.pop_back();
    if (argument.constant) AppendConstant(argument.value);
    ++frame.argumentsDone;
  }

  void FinishFunction(const FormulaFunctionKeyword& fn, bool hasPath, CKVSIOwner* pathObject) {
    // After the arguments the current owner is the formula's own object again, so without a
    // path the function acts on the own object.
    CKVSIOwner* object = hasPath ? pathObject : compiler_.CurrentOwner();
    switch (fn.action) {
      case FormulaFunctionAction::kOpcode:
        compiler_.AppendOpcode(fn.opcode);
        break;
      case FormulaFunctionAction::kIf:
        compiler_.EndIfElseBranch();
        break;
      case FormulaFunctionAction::kPi: {
        KVFormulaValue pi;
        pi.SetDouble(KV_PI);
        compiler_.AppendConstant(pi);
        break;
      }
      case FormulaFunctionAction::kDocumentCell:
        compiler_.AppendDocumentCellReference(fn.propertyId);
        break;
      case FormulaFunctionAction::kPageWidth:
        CompilePageSize(kPropDocPageSizeX);
        break;
      case FormulaFunctionAction::kPageHeight:
        CompilePageSize(kPropDocPageSizeY);
        break;
      case FormulaFunctionAction::kCompileOwner:
        compiler_.CompileObjectFunction(fn.opcode, compiler_.CurrentOwner());
        break;
      case FormulaFunctionAction::kObjectCompile:
        compiler_.CompileObjectFunction(fn.opcode, object);
        break;
      case FormulaFunctionAction::kObjectConstant:
        AppendObject(object);
        compiler_.AppendOpcode(fn.opcode);
        break;
      case FormulaFunctionAction::kCallThis:
        compiler_.CompileObjectFunction(fn.opcode, compiler_.CurrentOwner());
        break;
      case FormulaFunctionAction::kGlueToService:
        AppendInt(glueNumbers_[0]);
        AppendInt(glueNumbers_[1]);
        compiler_.CompileObjectFunction(kvformula::kOpGlueToService, object);
        break;
      case FormulaFunctionAction::kStyle:
        compiler_.CompileStyleFunction(fn.opcode);
        break;
    }
  }

  bool ShouldReduce(const PendingOperator& top, const BinaryOperator& incoming) const {
    return incoming.rightAssociative ? top.precedence > incoming.precedence
                                     : top.precedence >= incoming.precedence;
  }

  void ReduceWhileStronger(const BinaryOperator& incoming) {
    size_t base = frames_.empty() ? 0 : frames_.back().operatorBase;
    while (operators_.size() > base && ShouldReduce(operators_.back(), incoming)) ReduceOne();
  }

  void ReduceTo(size_t base) {
    while (operators_.size() > base) ReduceOne();
    // Bracket contents and the whole expression reduce to exactly one operand.
    size_t operandBase = frames_.empty() ? 0 : frames_.back().operandBase;
    if (operands_.size() != operandBase + 1) SyntaxError();
  }

  void ReduceOne() {
    PendingOperator op = operators_.back();
    operators_.pop_back();
    if (op.prefix) {
      Operand& operand = operands_.back();
      if (op.token == FT_PLUS) return;
      if (operand.constant) {
        if (op.token == FT_MINUS) {
          FoldNegatedConstant(operand.value, scanner_.Literals());
        } else {
          FoldNotConstant(operand.value, scanner_.Literals());
        }
      } else {
        compiler_.AppendOpcode(op.token == FT_MINUS ? kvformula::kOpUnaryMinus
                                                    : kvformula::kOpUnaryNot);
      }
      return;
    }
    const BinaryOperator& binary = *FindBinaryOperator(op.token);
    Operand right = operands_.back();
    operands_.pop_back();
    Operand& left = operands_.back();
    if (left.constant && right.constant &&
        FoldBinaryConstant(op.token, left.value, right.value, scanner_.Literals())) {
      return;
    }
    if (left.constant && right.constant) {
      AppendConstant(left.value);
      AppendConstant(right.value);
      compiler_.AppendOpcode(binary.opcode);
      left.constant = false;
    } else if (right.constant) {
      AppendConstant(right.value);
      compiler_.AppendOpcode(binary.opcode);
    } else if (left.constant) {
      AppendConstant(left.value);
      compiler_.AppendOpcode(binary.reversed);
      left.constant = false;
    } else {
      compiler_.AppendOpcode(binary.opcode);
    }
  }

  // Counted as a shift-reduce parser's stacks would hold the same symbols.
  void CheckDepth() const {
    size_t entries = operands_.size() + operators_.size() + bracketEntries_;
    if (entries > static_cast<size_t>(kFormulaParseStackLimit)) {
      throw ParseFailure{kFormulaParseStackOverflow};
    }
  }

  FormulaScanner& scanner_;
  CKVTableCompiler& compiler_;
  int32_t token_ = 0;
  FormulaTokenValue value_;
  std::vector<Operand>& operands_;
  std::vector<PendingOperator>& operators_;
  std::vector<Frame>& frames_;
  size_t bracketEntries_ = 0;
  int32_t glueNumbers_[2] = {0, 0};
};

}  // namespace

int32_t FormulaParse(FormulaScanner& scanner, CKVTableCompiler& compiler) {
  static ParseStacks shared;
  static bool sharedInUse = false;
  if (sharedInUse) {  // a parse started while another runs keeps its own stacks
    ParseStacks own;
    return Parser(scanner, compiler, own).Run();
  }
  struct Use {
    explicit Use(bool& flag) : flag_(flag) { flag_ = true; }
    ~Use() {
      shared.Clear();  // texts of the last parse go now
      flag_ = false;
    }
    bool& flag_;
  } use(sharedInUse);
  return Parser(scanner, compiler, shared).Run();
}

int32_t FormulaParse() {
  FormulaScanner& scanner = GetFormulaScanner();
  if (scanner.Compiler() == nullptr) return kFormulaParseSyntaxError;
  return FormulaParse(scanner, *scanner.Compiler());
}
