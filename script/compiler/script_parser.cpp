/*
 * Parses a script by recursive descent and emits code as it reads, with one token of lookahead and
 * no syntax tree. Statement methods consume their words and call the program to emit; expression
 * methods return an Operand that is either a constant still held back or a value already pushed at
 * run time. A syntax error throws ParseStop, which unwinds to Run, while other errors set the
 * shared abort flag, tested at the next statement separator. The state lives in the compile
 * context, so ResetParserState must have set the program before ScriptParse runs.
 */
#include "script/compiler/script_parser.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "script/class_registry.h"
#include "script/compiler/codegen_support.h"
#include "script/compiler/compile_context.h"
#include "script/compiler/parser_grammar.h"
#include "script/values/date_record.h"
#include "script/function_table.h"
#include "script/instruction.h"
#include "script/program.h"
#include "script/compiler/script_scanner.h"
#include "script/values/variant.h"

void SetDeclaredArgType(CMethodItem* procedure, const Variant& type, int32_t index);

namespace {

using namespace script_parse;

// Deeper nesting of expressions and blocks than this reports "parser stack overflow". Real scripts
// stay far below it; it keeps the recursion well inside a thread's stack in every build.
constexpr int32_t kMaxNesting = 1000;

// Thrown to leave any depth of recursion at once. The result becomes ScriptParse's answer: 1 for a
// syntax error or an abort, 2 when the nesting limit is passed.
struct ParseStop {
  int result;
};

// Lives for one ScriptParse call and holds just the lookahead token and the last designator name;
// everything else is shared through the context.
class Parser {
 public:
  // Binds a reference to the program, so the pointer must not be null; ScriptParse tests it before
  // it creates a Parser.
  Parser() : m_c(GetScriptCompileContext()), m_p(*m_c.program), m_state(m_c.parser) {}

  int Run() {
    try {
      ParseStatementList();
      // The list stops without an error at a block's closing word, because inside a block that is
      // normal. At the top level nothing is open, so a stray Next is reported here as "no 'For' is
      // open".
      if (Peek() != TK_END_OF_SOURCE) {
        const std::string_view opener = OpeningWord(Peek());
        // Does not return, so the call below it runs only with a known opening word.
        if (opener.empty()) SyntaxError();
        SyntaxError("no '" + std::string(opener) + "' is open");
      }
      return 0;
    } catch (const ParseStop& stop) {
      return stop.result;
    }
  }

 private:
  // ------------------------------------------------------------ tokens

  int Peek() {
    // A token is scanned once and kept until Take releases it, so repeated peeks cost nothing and
    // do not move the scanner.
    if (!m_have) {
      // A fresh token, so that no name or text of the previous one is left in a token that has
      // none.
      m_token = Token();
      m_token.code = ScriptLex(m_token.value);
      if (m_token.code == TK_IDENTIFIER) {
        // Copied out of the pool at once: EndStatement rewinds the pools, after which later names
        // overwrite the same slots, while a token may still be in use.
        m_token.name = m_c.namePool.Get(m_token.value.payload.index);
      } else if ((m_token.code == TK_STRING_LITERAL || m_token.code == TK_DATE_LITERAL) &&
                 m_token.value.type == kVtText) {
        m_token.text = m_c.textPool.Get(m_token.value.payload.index);
      }
      m_have = true;
    }
    return m_token.code;
  }

  Token Take() {
    // Fills the lookahead if it is empty. m_token keeps its contents after it has been taken,
    // which lets SyntaxError name a token that was already consumed, as TypeName and LabelRef
    // need.
    Peek();
    m_have = false;
    return m_token;
  }

  // Consumes the token only on a match, so optional words can be tried one after another.
  bool Accept(int code) {
    if (Peek() != code) return false;
    Take();
    return true;
  }

  Token Expect(int code) {
    if (Peek() != code) {
      const std::string_view word = ExpectedWord(code);
      SyntaxError(word.empty() ? std::string() : "expected " + std::string(word));
    }
    return Take();
  }

  // The word that closes a block, with the block's opening word and line for the message.
  void ExpectBlockEnd(int code, std::string_view opener, int32_t line) {
    if (Peek() == code) {
      Take();
      return;
    }
    SyntaxError("expected " + std::string(ExpectedWord(code)) + " for the '" + std::string(opener) +
                "' of line " + std::to_string(line));
  }

  // Names the token the parse stopped at (the last one scanned) and, when known, why.
  [[noreturn]] void SyntaxError(std::string_view reason = {}) {
    const ScannerState& scanner = m_c.scanner;
    std::string message = "Syntax error at ";
    // An unclosed string takes precedence over the given reason, since it has swallowed the text
    // after it and the token refused here is only a consequence.
    if (!scanner.unclosedString.empty()) {
      message += DescribeToken(TK_STRING_LITERAL, scanner.unclosedString);
      message += ": the string is never closed";
    } else {
      message += DescribeToken(m_token.code, scanner.tokenText);
      if (!reason.empty()) {
        message += ": ";
        message += reason;
      }
    }
    ReportParseError(message, 0);
    throw ParseStop{1};
  }

  // Records the error but does not throw. The current statement is parsed on until
  // ParseStatementList sees the flag, so code after a call must cope with what is missing, such as
  // a null class.
  void Abort(int32_t code, std::optional<std::string_view> text) {
    codegen::Raise(code, text);
    m_state.abort = true;
  }

  // Counts one level for as long as it is in scope: a statement list, an expression level or a
  // designator. The destructor gives the level back on a normal return and also when ParseStop
  // unwinds the stack. Copying is barred, since a copy would give the same level back twice.
  class Nesting {
   public:
    explicit Nesting(ParserState& state) : m_state(state) {
      // Level 1000 is still accepted; the next one stops the parse with result 2 before the
      // recursion goes deeper.
      if (++m_state.nesting > kMaxNesting) {
        ReportParseError("parser stack overflow: more than " + std::to_string(kMaxNesting) +
                             " blocks, parentheses or operators open at once", 0);
        throw ParseStop{2};
      }
    }
    ~Nesting() { --m_state.nesting; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    ParserState& m_state;
  };

  void AddLines(const Token& eol) {
    // The token carries the number of lines it covers, so one separator can move the count by
    // several; zero or less adds nothing.
    if (eol.value.payload.longValue > 0) m_c.currentLine += eol.value.payload.longValue;
  }

  // ------------------------------------------------------------ statement lists

  [[gnu::noinline]] void ParseStatementList() {
    Nesting nesting(m_state);
    // A list begins with a statement and not with a separator, so text may directly follow Then.
    // An empty statement is accepted, which covers a block word followed by a line break.
    ParseStatement();
    EnsureStatementEnded();
    // The classes reached by a designator are of use only within its own statement; left in place
    // they would pile up and mislead the next one.
    m_state.classes.clear();
    // The end of the text counts as a separator only while an include waits. Any other token ends
    // the list and is left for the caller.
    while (Peek() == TK_EOL || (Peek() == TK_END_OF_SOURCE && m_state.includePending)) {
      // Here an earlier Abort takes effect, before any further statement is compiled.
      if (m_state.abort) throw ParseStop{1};
      Token separator = Take();
      if (separator.code == TK_END_OF_SOURCE) {
        // An #INCLUDE on the last line ends with the text: it is read before the program ends.
        separator.value.payload.longValue = 0;
      }
      bool included = false;
      if (m_state.includePending) {
        // The separator has been taken and nothing peeked since, so no lookahead token from the
        // including text is left over when the scanner moves to another stream. The module is
        // remembered to find out below whether the include really switched it.
        const CBSrcModule* before = m_c.currentModule;
        ScriptSourceStream* stream = m_p.BeginInclude(m_state.includeName);
        if (stream == nullptr) {
          m_state.abort = true;
        } else {
          RestartScanner(stream);
        }
        if (m_state.abort) throw ParseStop{1};
        // Reset before the next statement is parsed, so that the included text can hold an
        // #INCLUDE of its own.
        m_state.includeName.clear();
        m_state.includePending = false;
        // The included file starts at its line 1; a refused one resumes after the #INCLUDE line.
        if (m_c.currentModule != before) m_c.currentLine = 1;
        included = true;
      }
      m_state.classes.clear();
      if (!included) AddLines(separator);
      ParseStatement();
      EnsureStatementEnded();
      m_state.classes.clear();
    }
  }

  // A complete statement is followed by a separator or a block's word; anything else is a second
  // value or word the statement has no place for.
  void EnsureStatementEnded() {
    // Only peeks, because the separator or closing word still has to be read by the list or the
    // block.
    const int next = Peek();
    if (next == TK_END_OF_INPUT || EndsStatement(next)) return;
    SyntaxError("expected the end of the statement");
  }

  // Also called after the header of If, For, While and Do While, so that the body starts as a new
  // statement with its own number and base depth.
  void EndStatement() {
    ++m_c.statementNumber;
    // From here on a pool index from the finished statement is no longer valid; whatever is needed
    // longer must have been copied into a Token.
    m_c.namePool.Rewind();
    m_c.textPool.Rewind();
    // Without this a call in one statement would let a bare name in the next pass for a procedure
    // call in EndCallStatement.
    m_state.lastCallItem = nullptr;
    m_c.statementBaseDepth = m_c.depth;
  }

  [[gnu::noinline]] void ParseStatement() {
    const int code = Peek();
    switch (code) {
      case TK_INCLUDE: {
        Take();
        const Token name = Expect(TK_STRING_LITERAL);
        // Saved before the switch, while currentLine still counts in the including module.
        if (m_c.currentModule != nullptr) m_c.currentModule->savedLine = m_c.currentLine;
        m_state.includePending = true;
        m_state.includeName = name.text;
        return;  // no statement end: the include starts after the separator
      }
      case TK_BEEP: Take(); m_p.EmitFixed(kOpBeep, 0); break;
      case TK_RESET: Take(); m_p.EmitFixed(kOpReset, 0); break;
      case TK_RANDOMIZE:
        Take();
        if (StartsExpression(Peek())) {
          ParseExpression();
        } else {
          // Without an argument an Empty is pushed, so the instruction finds one value in either
          // form.
          Push(Variant());
        }
        m_p.EmitFixed(kOpRandomize, 1);
        break;
      case TK_STOP: Take(); m_p.EmitFixed(kOpStop, 0); break;
      case TK_RETURN: Take(); m_p.EmitFixed(kOpReturn, 0); break;
      case TK_END: Take(); m_p.EmitFixed(kOpEnd, 0); break;
      case TK_PAUSE: OneExpression(kOpPause); break;
      case TK_WAIT: OneExpression(kOpWait); break;
      case TK_TRACE: OneExpression(kOpTrace); break;
      case TK_DATE_EQ: OneExpression(kOpSetDate); break;
      case TK_TIME_EQ: OneExpression(kOpSetTime); break;
      case TK_CHDIR: OneExpression(kOpChDir); break;
      case TK_CHDRIVE: OneExpression(kOpChDrive); break;
      case TK_KILL: OneExpression(kOpKill); break;
      case TK_MKDIR: OneExpression(kOpMkDir); break;
      case TK_RMDIR: OneExpression(kOpRmDir); break;
      case TK_FILECOPY: TwoExpressions(kOpFileCopy, TK_COMMA); break;
      case TK_SETATTR: TwoExpressions(kOpSetAttr, TK_COMMA); break;
      case TK_NAME: TwoExpressions(kOpName, TK_AS); break;
      case TK_ERROR: Take(); ParseExpression(); m_p.EmitRaiseError(); break;
      case TK_EXIT_DO: Take(); m_p.EmitExitDo(); break;
      case TK_EXIT_FOR: Take(); m_p.EmitExitFor(); break;
      case TK_EXIT_SUB: Take(); m_p.EmitExitSub(); break;
      case TK_EXIT_FUNCTION: Take(); m_p.EmitExitFunction(); break;
      case TK_ERASE:
        Take();
        m_p.EmitErase(Expect(TK_IDENTIFIER).name);
        while (Accept(TK_COMMA)) m_p.EmitErase(Expect(TK_IDENTIFIER).name);
        break;
      case TK_GOTO: Take(); m_p.EmitGoTo(LabelRef()); break;
      case TK_GOSUB: Take(); m_p.EmitGoSub(LabelRef()); break;
      case TK_ON_ERROR_GOTO_0: Take(); m_p.EmitFixed(kOpOnErrorGoToZero, 0); break;
      case TK_ON_ERROR_RESUME_NEXT: Take(); m_p.EmitFixed(kOpOnErrorResumeNext, 0); break;
      case TK_ON: ParseOn(); break;
      case TK_RESUME_NEXT: Take(); m_p.EmitFixed(kOpResumeNext, 0); break;
      case TK_RESUME:
        Take();
        // Only a number or a name is taken as a label. Anything else stays unread, and
        // EnsureStatementEnded then judges it.
        if (Peek() == TK_LONG_LITERAL || Peek() == TK_IDENTIFIER) {
          m_p.EmitResume(LabelRef());
        } else {
          m_p.EmitResume(std::nullopt);
        }
        break;
      case TK_CONST: ParseConst(); break;
      case TK_DIM: ParseDim(); break;
      case TK_REDIM: ParseReDim(); break;
      case TK_STATIC: ParseStatic(); break;
      case TK_ENUM: ParseEnum(); break;
      case TK_FUNCTION: ParseFunction(); break;
      case TK_SUB: ParseSub(); break;
      case TK_DECLARE: ParseDeclare(); break;
      case TK_EVENT: ParseEvent(); break;
      case TK_IF: ParseIf(); break;
      case TK_FOR: ParseFor(); break;
      case TK_WHILE: ParseWhile(); break;
      case TK_DO:
      case TK_DO_WHILE:
      case TK_DO_UNTIL: ParseDo(); break;
      case TK_SELECT_CASE: ParseSelect(); break;
      case TK_LET: Take(); ParseAssignment(); break;
      case TK_IDENTIFIER: ParseAssignment(); break;
      case TK_CALL: ParseCall(); break;
      case TK_SET: ParseSet(); break;
      case TK_LSET:
      case TK_RSET: ParseStringStore(code); break;
      case TK_MID: ParseMid(); break;
      case TK_OPEN: ParseOpen(); break;
      case TK_CLOSE:
      case TK_FLUSH: ParseCloseFlush(code); break;
      case TK_SEEK:
      case TK_SEEK_HASH: Take(); TwoArguments(); m_p.EmitSeek(); break;
      case TK_WIDTH_HASH: Take(); TwoArguments(); m_p.EmitWidth(); break;
      case TK_PUT:
      case TK_PUT_HASH: ParseGetPut(false); break;
      case TK_GET:
      case TK_GET_HASH: ParseGetPut(true); break;
      case TK_INPUT: ParseInput(); break;
      case TK_INPUT_HASH: ParseInputFile(); break;
      case TK_LINE_INPUT: ParseLineInput(); break;
      case TK_LINE_INPUT_HASH: ParseLineInputFile(); break;
      case TK_WRITE_HASH: ParseWrite(); break;
      case TK_PRINT_HASH: ParsePrintFile(); break;
      case TK_PRINT: ParsePrint(); break;
      default:
        // A separator or closing word here is an empty statement. It is not consumed, and the
        // return skips EndStatement, so empty statements do not advance the statement number.
        if (!EndsStatement(code) && code != TK_END_OF_INPUT) SyntaxError("no statement begins with it");
        return;  // the empty statement
    }
    EndStatement();
  }

  [[gnu::noinline]] void OneExpression(int16_t opcode) {
    Take();
    ParseExpression();
    // The number given to EmitFixed fits the values an opcode uses up on balance: 1 here, 2 for
    // two expressions, 1 for a binary operator, which takes two and leaves one, and 0 for Not.
    m_p.EmitFixed(opcode, 1);
  }

  [[gnu::noinline]] void TwoExpressions(int16_t opcode, int separator) {
    Take();
    ParseExpression();
    Expect(separator);
    ParseExpression();
    m_p.EmitFixed(opcode, 2);
  }

  [[gnu::noinline]] void TwoArguments() {
    ParseExpression();
    Expect(TK_COMMA);
    ParseExpression();
  }

  [[gnu::noinline]] std::string LabelRef() {
    const Token label = Take();
    // Numeric labels are handed on as text, 100 becoming "100", so numbers and names are treated
    // alike by the emitter.
    if (label.code == TK_LONG_LITERAL) return std::to_string(label.value.payload.longValue);
    if (label.code == TK_IDENTIFIER) return label.name;
    SyntaxError("expected a label");
  }

  [[gnu::noinline]] void ParseOn() {
    Take();
    if (Accept(TK_ERROR)) {
      Expect(TK_GOTO);
      m_p.EmitOnErrorGoTo(LabelRef());
      return;
    }
    // The selector is pushed before the keyword is known. The targets then go out one by one in
    // source order, between the opening call and the matching End call, so that their position in
    // the list is kept.
    ParseExpression();
    if (Accept(TK_GOTO)) {
      m_p.EmitOnGoTo();
      m_p.EmitOnGoToTarget(LabelRef());
      while (Accept(TK_COMMA)) m_p.EmitOnGoToTarget(LabelRef());
      m_p.EndOnGoTo();
    } else {
      Expect(TK_GOSUB);
      m_p.EmitOnGoSub();
      m_p.EmitOnGoSubTarget(LabelRef());
      while (Accept(TK_COMMA)) m_p.EmitOnGoSubTarget(LabelRef());
      m_p.EndOnGoSub();
    }
  }

  // ------------------------------------------------------------ declarations

  struct TypeInfo {
    // Also stands for a declaration that names no type.
    uint8_t type = kVtEmpty;
    CClassItem* classItem = nullptr;
  };

  [[gnu::noinline]] TypeInfo TypeName() {
    const Token t = Take();
    switch (t.code) {
      case TK_BYTE: case TK_BOOLEAN: case TK_INTEGER: case TK_LONG: case TK_SINGLE: case TK_DOUBLE:
      case TK_VARIANT: case TK_ANY: case TK_OBJECT:
        // The scanner has already put the type code into the token's value, so these words need no
        // table here.
        return {t.value.type, nullptr};
      case TK_IDENTIFIER: {
        CClassItem* item = FindClassItemByName(t.name);
        // An unknown class aborts with error 42, yet a typed object with a null class is still
        // returned, as Abort comes back.
        if (item == nullptr) Abort(42, t.name);
        return {kVtTypedObject, item};
      }
      default:
        SyntaxError("expected a type");
    }
  }

  // opt_as_type: AS type | AS DATE | AS STRING [* expression].
  [[gnu::noinline]] TypeInfo OptAsType() {
    // "As Date" and "As String" arrive as single tokens, separate from a plain As, which is why
    // each is tried on its own.
    if (Accept(TK_AS)) return TypeName();
    if (Accept(TK_AS_DATE)) return {kVtDate, nullptr};
    if (Accept(TK_AS_STRING)) {
      if (Accept('*')) {
        // The length is pushed on the run-time stack and is not part of TypeInfo; the caller sees
        // only that the type is kVtText and no longer kVtString.
        ParseExpression();
        return {kVtText, nullptr};
      }
      return {kVtString, nullptr};
    }
    return {};
  }

  [[gnu::noinline]] void ParseConst() {
    Take();
    do {
      const Token name = Expect(TK_IDENTIFIER);
      const TypeInfo type = OptAsType();
      Expect(TK_EQ);
      const Operand value = ParseConstExpr();
      // After an abort, for example over an unknown class, the constant is neither converted nor
      // defined.
      if (!m_state.abort) {
        Variant constant = ConstantVariant(value);
        constant.ChangeType(type.type);
        m_p.DefineConstant(name.name, constant);
      }
    } while (Accept(TK_COMMA));
  }

  // opt_bounds: ( bound, ... ), each bound a long literal, a name or nothing. The bounds pushed.
  [[gnu::noinline]] int32_t OptBounds() {
    int32_t count = 0;
    if (!Accept('(')) return count;
    for (;;) {
      const int code = Peek();
      if (code == TK_LONG_LITERAL) {
        Push(Variant::FromLong(Take().value.payload.longValue));
      } else if (code == TK_IDENTIFIER) {
        // In Dim and Static the push goes to the declaration's prologue together with the constant
        // bounds, so the order of the bounds is kept.
        m_p.EmitPushName(Take().name, 0, m_state.inDeclaration);
      } else {
        // An omitted bound pushes a Long 0 and still counts: "A()" gives one bound, "A(3, n)" two,
        // and a name without parentheses none. A computed bound such as 2 + 3 is refused at the
        // closing parenthesis.
        Push(Variant::FromLong(0));
      }
      ++count;
      if (!Accept(TK_COMMA)) break;
    }
    Expect(')');
    return count;
  }

  [[gnu::noinline]] void ParseDim() {
    Take();
    // While this is set, constants and plain names that are pushed go to the prologue, so it must
    // cover the bounds and a string length, and be cleared before ordinary statements follow.
    m_state.inDeclaration = true;
    do {
      const Token name = Expect(TK_IDENTIFIER);
      const int32_t bounds = OptBounds();
      TypeInfo type;
      bool asNew = false;
      if (Accept(TK_AS)) {
        // New is allowed only after As in a Dim, so this clause is read here and not by OptAsType.
        asNew = Accept(TK_NEW);
        type = TypeName();
      } else if (Accept(TK_AS_STRING)) {
        type.type = kVtString;
        if (Accept('*')) {
          ParseExpression();
          type.type = kVtText;
        }
      } else if (Accept(TK_AS_DATE)) {
        type.type = kVtDate;
      }
      m_p.DeclareVariable(name.name, type.type, type.classItem, asNew, bounds);
    } while (Accept(TK_COMMA));
    m_state.inDeclaration = false;
  }

  [[gnu::noinline]] void ParseReDim() {
    Take();
    // One Preserve holds for all arrays of the statement. The declaration flag stays off, so the
    // bounds are pushed in the statement's own place in the code.
    const bool preserve = Accept(TK_PRESERVE);
    do {
      const Token name = Expect(TK_IDENTIFIER);
      const int32_t bounds = OptBounds();
      const TypeInfo type = OptAsType();
      m_p.EmitReDim(name.name, type.type, type.classItem, preserve, bounds);
    } while (Accept(TK_COMMA));
  }

  [[gnu::noinline]] void ParseStatic() {
    Take();
    m_state.inDeclaration = true;
    do {
      const Token name = Expect(TK_IDENTIFIER);
      // The scope has to surround the bounds and the type, because the code they emit belongs to
      // the program level. It is closed again before the variable is declared.
      m_p.BeginStaticScope();
      const int32_t bounds = OptBounds();
      const TypeInfo type = OptAsType();
      m_p.EndStaticScope();
      m_p.DeclareStatic(name.name, type.type, type.classItem, false, bounds);
    } while (Accept(TK_COMMA));
    m_state.inDeclaration = false;
  }

  [[gnu::noinline]] void ParseEnum() {
    Take();
    Expect(TK_IDENTIFIER);  // the enum's own name is not recorded
    AddLines(Expect(TK_EOL));
    int32_t counter = 0;
    do {
      const Token name = Expect(TK_IDENTIFIER);
      if (Accept(TK_EQ)) {
        Variant value = ConstantVariant(ParseConstExpr());
        value.ChangeType(kVtLong);
        // An explicit value also sets where counting goes on: after A = 5 the next member without
        // a value becomes 6. Without one the first member is 0.
        counter = value.payload.longValue;
      }
      const Token eol = Expect(TK_EOL);
      m_p.DefineConstant(name.name, Variant::FromLong(counter));
      ++counter;
      AddLines(eol);
    } while (Peek() == TK_IDENTIFIER);
    Expect(TK_END_ENUM);
  }

  // ------------------------------------------------------------ procedures

  [[gnu::noinline]] void ParseParameters() {
    // The list is shared state that lasts only until DeclareParameters or SetArgumentTypes clears
    // it, so ParameterCount must be read before either of them runs.
    m_state.parameters.clear();
    Expect('(');
    if (Peek() != ')') {
      if (Peek() != TK_COMMA) ParseParameter();
      while (Accept(TK_COMMA)) ParseParameter();
    }
    Expect(')');
  }

  int32_t ParameterCount() const { return static_cast<int32_t>(m_state.parameters.size()); }

  [[gnu::noinline]] void ParseParameter() {
    uint8_t byRefOffset = 0;
    // ByVal is accepted but changes nothing, being the default. At most one of the two words is
    // taken.
    if (!Accept(TK_BYVAL) && Accept(TK_BYREF)) byRefOffset = kVtByRefOffset;
    ParameterNode node;
    node.name = Expect(TK_IDENTIFIER).name;
    const TypeInfo type = OptAsType();
    node.type.SetType(static_cast<uint8_t>(type.type + byRefOffset), true);
    node.type.classItem = type.classItem;
    if (Accept(TK_EQ)) {
      const Operand value = ParseConstExpr();
      // A default value is stored only for a ByVal parameter, converted to its declared type. For
      // ByRef the constant is read and dropped.
      if (byRefOffset == 0) {
        Variant initial = ConstantVariant(value);
        initial.ChangeType(node.type.GetEffectiveType());
        node.type.Assign(initial);
      }
    }
    m_state.parameters.push_back(std::move(node));
  }

  // Runs after BeginFunction or BeginSub has succeeded, since the parameters are declared in the
  // procedure just opened, with positions counted from 0.
  [[gnu::noinline]] void DeclareParameters() {
    for (size_t i = 0; i < m_state.parameters.size(); ++i) {
      const ParameterNode& node = m_state.parameters[i];
      m_p.DeclareParameter(node.name, node.type, static_cast<int32_t>(i), nullptr);
    }
    m_state.parameters.clear();
  }

  [[gnu::noinline]] void SetArgumentTypes(CFunctionItem* item) {
    // A refused declaration has no item to receive types, but the parameter list must still be
    // emptied for the next one.
    if (item != nullptr) {
      for (size_t i = 0; i < m_state.parameters.size(); ++i) {
        SetDeclaredArgType(item, m_state.parameters[i].type, static_cast<int32_t>(i));
      }
    }
    m_state.parameters.clear();
  }

  [[gnu::noinline]] void ParseFunction() {
    // Taken before the body is parsed, as currentLine will have moved on when a missing End
    // Function is reported.
    const int32_t line = m_c.currentLine;
    Take();
    const Token name = Expect(TK_IDENTIFIER);
    ParseParameters();
    const TypeInfo type = OptAsType();
    if (m_p.BeginFunction(name.name, ParameterCount(), type.type, type.classItem)) {
      DeclareParameters();
    } else {
      // The parameters are dropped here because DeclareParameters did not run. The body is entered
      // all the same, and its first separator ends the parse because of the abort flag.
      m_state.parameters.clear();
      Abort(43, name.name);
    }
    ParseStatementList();
    ExpectBlockEnd(TK_END_FUNCTION, "Function", line);
    m_p.EmitEndFunction();
  }

  // Follows the same steps as ParseFunction, but without a result type and with error 44 when the
  // name is refused.
  [[gnu::noinline]] void ParseSub() {
    const int32_t line = m_c.currentLine;
    Take();
    const Token name = Expect(TK_IDENTIFIER);
    ParseParameters();
    if (m_p.BeginSub(name.name, ParameterCount())) {
      DeclareParameters();
    } else {
      m_state.parameters.clear();
      Abort(44, name.name);
    }
    ParseStatementList();
    ExpectBlockEnd(TK_END_SUB, "Sub", line);
    m_p.EmitEndSub();
  }

  [[gnu::noinline]] std::optional<std::u16string> OptString(int keyword) {
    // A missing clause answers nullopt; the keyword without a string literal after it is a syntax
    // error.
    if (!Accept(keyword)) return std::nullopt;
    return Expect(TK_STRING_LITERAL).text;
  }

  [[gnu::noinline]] void ParseDeclare() {
    Take();
    const bool function = Accept(TK_FUNCTION);
    // Without Function the word Sub is mandatory.
    if (!function) Expect(TK_SUB);
    const Token name = Expect(TK_IDENTIFIER);
    const std::optional<std::u16string> library = OptString(TK_LIB);
    const std::optional<std::u16string> alias = OptString(TK_ALIAS);
    ParseParameters();
    CFunctionItem* item = nullptr;
    if (function) {
      const TypeInfo type = OptAsType();
      item = m_p.DeclareFunction(name.name, library, ParameterCount(), type.type, type.classItem, alias);
    } else {
      item = m_p.DeclareSub(name.name, library, ParameterCount(), alias);
    }
    SetArgumentTypes(item);
  }

  [[gnu::noinline]] void ParseEvent() {
    Take();
    const Token name = Expect(TK_IDENTIFIER);
    ParseParameters();
    // An event is recorded through the same path as a declared function, with no library, alias,
    // result type or class; what remains is its name and parameter types.
    SetArgumentTypes(m_p.DeclareFunction(name.name, std::nullopt, ParameterCount(), kVtEmpty, nullptr, std::nullopt));
  }

  // ------------------------------------------------------------ control structures

  [[gnu::noinline]] void ParseIf() {
    const int32_t line = m_c.currentLine;
    Take();
    ParseExpression();
    Expect(TK_THEN);
    // Follows the condition, whose value has by now been pushed for the test.
    m_p.EmitIf();
    EndStatement();
    ParseStatementList();
    while (Accept(TK_ELSEIF)) {
      // Must precede the next condition: expressions emit their code while they are read, and that
      // code may not land in the branch just finished.
      m_p.EmitElseIf();
      ParseExpression();
      Expect(TK_THEN);
      m_p.EmitIf();
      EndStatement();
      ParseStatementList();
    }
    if (Accept(TK_ELSE)) {
      m_p.EmitElse();
      ParseStatementList();
    }
    ExpectBlockEnd(TK_END_IF, "If", line);
    m_p.EmitEndIf();
  }

  [[gnu::noinline]] void ParseFor() {
    const int32_t line = m_c.currentLine;
    Take();
    const Token counter = Expect(TK_IDENTIFIER);
    Expect(TK_EQ);
    ParseExpression();
    m_p.EmitStoreName(counter.name, 0);  // the start value is stored first
    Expect(TK_TO);
    ParseExpression();
    if (Accept(TK_STEP)) {
      ParseExpression();
    } else {
      // The step defaults to an Integer 1, so EmitFor always finds the limit and, above it, a
      // step.
      Push(Variant::FromInteger(1));
    }
    m_p.EmitFor(counter.name);
    EndStatement();
    ParseStatementList();
    ExpectBlockEnd(TK_NEXT, "For", line);
    // A name after Next is accepted but not compared with the loop's counter.
    if (Peek() == TK_IDENTIFIER) Take();
    m_p.EmitNext();
  }

  [[gnu::noinline]] void ParseWhile() {
    const int32_t line = m_c.currentLine;
    Take();
    // Called before the condition is read, so that the loop can return to the point where the
    // condition's code begins and test it again.
    m_p.EmitWhile();
    ParseExpression();
    m_p.EmitWhileCondition();
    EndStatement();
    ParseStatementList();
    ExpectBlockEnd(TK_WEND, "While", line);
    m_p.EmitWend();
  }

  [[gnu::noinline]] void ParseDo() {
    const int32_t line = m_c.currentLine;
    const int head = Take().code;
    m_p.EmitDo();
    if (head != TK_DO) {
      ParseExpression();
      // Mode 1 loops while the condition is true, mode 2 until it is true, with the same codes
      // used for a test after Loop; 0 means no test there. With a test at the head, a second one
      // after Loop is not read here, and EnsureStatementEnded refuses it.
      m_p.EmitDoCondition(head == TK_DO_WHILE ? 1 : 2);
      EndStatement();
      ParseStatementList();
      ExpectBlockEnd(TK_LOOP, "Do", line);
      m_p.EmitLoop(0);
      return;
    }
    ParseStatementList();
    ExpectBlockEnd(TK_LOOP, "Do", line);
    if (Accept(TK_WHILE)) {
      ParseExpression();
      m_p.EmitLoop(1);
    } else if (Accept(TK_UNTIL)) {
      ParseExpression();
      m_p.EmitLoop(2);
    } else {
      m_p.EmitLoop(0);
    }
  }

  [[gnu::noinline]] void ParseSelect() {
    const int32_t line = m_c.currentLine;
    Take();
    ParseExpression();
    // Line breaks up to the first Case are summed and added only after EmitSelectCase, so the code
    // for the selection keeps the line of the Select Case header.
    int32_t lines = 0;
    do {
      const Token eol = Expect(TK_EOL);
      if (eol.value.payload.longValue > 0) lines += eol.value.payload.longValue;
    } while (Peek() == TK_EOL);
    m_p.EmitSelectCase();
    m_c.currentLine += lines;
    while (Accept(TK_CASE)) {
      // The start value of the branch's test. Each alternative is joined to it by Or, so "Case 1,
      // 5" amounts to False Or x = 1 Or x = 5, and EmitCaseJump finds a single Boolean.
      Push(Variant::FromBoolean(false));
      ParseCaseTest();
      while (Accept(TK_COMMA)) ParseCaseTest();
      const Token eol = Expect(TK_EOL);
      // Emitted before the line count moves on, so the jump belongs to the line of the Case.
      m_p.EmitCaseJump();
      AddLines(eol);
      ParseStatementList();
      const int next = Peek();
      // The body may have stopped at another block's closing word, such as Next. ExpectBlockEnd
      // then throws, as the token is known not to be End Select.
      if (next != TK_CASE && next != TK_CASE_ELSE && next != TK_END_SELECT) {
        ExpectBlockEnd(TK_END_SELECT, "Select Case", line);
      }
      m_p.EmitCase();
    }
    if (Accept(TK_CASE_ELSE)) {
      const Token eol = Expect(TK_EOL);
      m_p.ClearCaseFlag();
      AddLines(eol);
      ParseStatementList();
    }
    ExpectBlockEnd(TK_END_SELECT, "Select Case", line);
    m_p.EmitEndSelect();
  }

  [[gnu::noinline]] void ParseCaseTest() {
    if (Accept(TK_IS)) {
      // The stack now holds the running result and the selected value. The expression adds the
      // right operand, the comparison turns the upper two into a Boolean, and Or merges that into
      // the running result.
      m_p.EmitPushSelectValue();
      int16_t opcode = 0;
      switch (Take().code) {
        case TK_EQ: opcode = kOpEqual; break;
        case TK_NE: opcode = kOpNotEqual; break;
        case TK_LT: opcode = kOpLess; break;
        case TK_LE: opcode = kOpLessEqual; break;
        case TK_GT: opcode = kOpGreater; break;
        case TK_GE: opcode = kOpGreaterEqual; break;
        default: SyntaxError("expected a comparison");
      }
      ParseExpression();
      m_p.EmitFixed(opcode, 1);
      m_p.EmitFixed(kOpOr, 1);
      return;
    }
    ParseExpression();
    if (Accept(TK_TO)) {
      // The lower bound is tested while it is on top, before the upper one is pushed. "Case 2 To
      // 5" thus calls EmitCaseTest with true after the 2 and with false after the 5; a single
      // value makes only the second call.
      m_p.EmitCaseTest(true);
      ParseExpression();
    }
    m_p.EmitCaseTest(false);
  }

  // ------------------------------------------------------------ assignments, calls, objects

  [[gnu::noinline]] void ParseAssignment() {
    // Whether the name is a target or a call is known only once the next token is seen, so it is
    // compiled as a value first.
    ParseDesignator();
    if (Accept(TK_EQ)) {
      // Withdraws the value code of the target; the name stays pending in the context until the
      // right side has been pushed and EmitPendingAssignment can store it. The three calls must
      // keep this order.
      m_p.RetractPendingName();
      ParseExpression();
      m_p.EmitPendingAssignment();
      return;
    }
    EndCallStatement(true);
  }

  [[gnu::noinline]] void ParseCall() {
    Take();
    ParseDesignator();
    EndCallStatement(false);
  }

  // A designator used as a statement must have called a procedure (error 5 aborts otherwise);
  // a bare name first reports the error it held back for an assignment.
  void EndCallStatement(bool reportHeldError) {
    // Tested before the call is judged, so that a procedure name followed by a bare argument gets
    // the message about parentheses and not error 5.
    if (!EndsStatement(Peek())) {
      if (reportHeldError && (StartsExpression(Peek()) || Peek() == TK_COMMA)) {
        SyntaxError("a procedure called as a statement takes its arguments in parentheses or after Call");
      }
      SyntaxError("expected the end of the statement");
    }
    // Set by ParseDesignator when it called something; null means that the statement only named a
    // value.
    if (m_state.lastCallItem != nullptr) {
      m_p.EndCallStatement(m_state.lastCallItem);
    } else {
      if (reportHeldError) m_p.ReportHeldError();
      Abort(5, codegen::Key(m_designatorName));
    }
    m_state.lastCallItem = nullptr;
  }

  [[gnu::noinline]] void ParseSet() {
    Take();
    ParseDesignator();
    Expect(TK_EQ);
    m_p.RetractPendingName();
    // The target's class is dropped so that the designator on the right starts with an empty
    // stack.
    m_state.classes.clear();
    if (Accept(TK_NOTHING)) {
      Variant nothing;
      nothing.SetType(kVtTypedObject, true);
      Push(nothing);
    } else if (Accept(TK_NEW)) {
      const Token name = Expect(TK_IDENTIFIER);
      if (!m_p.EmitSetNew(name.name)) Abort(42, name.name);
    } else {
      // Beside Nothing and New, only a designator may follow: a computed expression is refused
      // once the statement should have ended.
      ParseDesignator();
      m_state.classes.clear();
    }
    m_p.EmitPendingAssignment();
  }

  [[gnu::noinline]] void ParseStringStore(int code) {
    Take();
    const Token name = Expect(TK_IDENTIFIER);
    Expect(TK_EQ);
    // The value is pushed before the target is named, and the target is a plain name without
    // subscripts.
    ParseExpression();
    if (code == TK_LSET) {
      m_p.EmitLSetName(name.name, 0);
    } else {
      m_p.EmitRSetName(name.name, 0);
    }
  }

  [[gnu::noinline]] void ParseMid() {
    Take();
    Expect('(');
    const Token name = Expect(TK_IDENTIFIER);
    Expect(TK_COMMA);
    // Held back as a constant, since it has to be pushed last. "Mid(s, 3, 2) = t" pushes 2, then
    // t, then 3. Start and length must both be constant expressions.
    const Operand start = ParseConstExpr();
    if (Accept(TK_COMMA)) {
      Push(ConstantVariant(ParseConstExpr()));
    } else {
      // A missing length is passed as 0, so the number of values pushed stays the same.
      Push(Variant::FromLong(0));
    }
    Expect(')');
    Expect(TK_EQ);
    ParseExpression();
    Push(ConstantVariant(start));
    m_p.EmitMidStatementName(name.name);
  }

  // ------------------------------------------------------------ files and console

  [[gnu::noinline]] void ParseOpen() {
    Take();
    ParseExpression();
    // Without a For clause the file is opened as For Random. The mode, access and lock clauses are
    // optional but must come in this order, since each is looked for only once.
    int32_t mode = 5;
    switch (Peek()) {
      case TK_FOR_APPEND: Take(); mode = 1; break;
      case TK_FOR_BINARY: Take(); mode = 2; break;
      case TK_FOR_INPUT: Take(); mode = 3; break;
      case TK_FOR_OUTPUT: Take(); mode = 4; break;
      case TK_FOR_RANDOM: Take(); mode = 5; break;
      default: break;
    }
    int32_t access = 0;
    switch (Peek()) {
      case TK_ACCESS_READ: Take(); access = 1; break;
      case TK_ACCESS_WRITE: Take(); access = 2; break;
      case TK_ACCESS_READ_WRITE: Take(); access = 3; break;
      default: break;
    }
    int32_t lock = 0;
    switch (Peek()) {
      case TK_SHARED: Take(); lock = 1; break;
      case TK_LOCK_READ: Take(); lock = 2; break;
      case TK_LOCK_WRITE: Take(); lock = 3; break;
      case TK_LOCK_READ_WRITE: Take(); lock = 4; break;
      default: break;
    }
    if (!Accept(TK_AS)) Expect(TK_AS_HASH);
    ParseExpression();
    if (Accept(TK_LEN_EQ)) {
      ParseExpression();
    } else {
      // Without a Len clause a 0 takes its place, so EmitOpen always finds the path, the file
      // number and a length on the stack.
      Push(Variant::FromLong(0));
    }
    m_p.EmitOpen(mode, access, lock);
  }

  [[gnu::noinline]] void ParseCloseFlush(int code) {
    Take();
    // Stays 0 for a bare Close or Flush. The number sign is optional in front of each file number.
    int32_t files = 0;
    if (Peek() == TK_HASH || StartsExpression(Peek())) {
      Accept(TK_HASH);
      ParseExpression();
      files = 1;
      while (Accept(TK_COMMA)) {
        Accept(TK_HASH);
        ParseExpression();
        ++files;
      }
    }
    if (code == TK_CLOSE) {
      m_p.EmitClose(files);
    } else {
      m_p.EmitFlush(files);
    }
  }

  [[gnu::noinline]] void ParseGetPut(bool get) {
    Take();
    ParseExpression();
    Expect(TK_COMMA);
    if (Peek() == TK_COMMA) {
      Push(Variant::FromLong(0));  // no record number
    } else {
      ParseExpression();
    }
    Expect(TK_COMMA);
    const Token name = Expect(TK_IDENTIFIER);
    if (get) {
      m_p.EmitGetName(name.name, 0);
    } else {
      m_p.EmitPutName(name.name, 0);
    }
  }

  [[gnu::noinline]] void InputVariables() {
    do {
      const Token name = Expect(TK_IDENTIFIER);
      // OptBounds emits its pushes while the argument is being evaluated, so the subscripts are on
      // the stack before the input instruction. They are limited to what a bound allows: a long
      // literal, a name or nothing.
      m_p.EmitInputName(name.name, OptBounds());
    } while (Accept(TK_COMMA));
  }

  [[gnu::noinline]] void ParseInput() {
    Take();
    m_p.BeginConsoleStatement();
    InputVariables();
    m_p.ClearFileNumber();
  }

  [[gnu::noinline]] void ParseInputFile() {
    Take();
    ParseExpression();
    Expect(TK_COMMA);
    // The file number is pushed first and taken up here, before the variables are read into. The
    // closing call must follow the last variable.
    m_p.BeginFileStatement();
    InputVariables();
    m_p.EndFileStatement();
  }

  [[gnu::noinline]] void ParseLineInput() {
    Take();
    const Token name = Expect(TK_IDENTIFIER);
    m_p.BeginConsoleStatement();
    m_p.EmitLineInputName(name.name, 0);
    m_p.ClearFileNumber();
  }

  [[gnu::noinline]] void ParseLineInputFile() {
    Take();
    ParseExpression();
    Expect(TK_COMMA);
    const Token name = Expect(TK_IDENTIFIER);
    if (Accept('(')) {
      // The file number is stored before the subscripts are pushed above it.
      m_p.BeginFileStatement();
      // With no procedure given, the arguments are merely counted, so the index after the last one
      // is the number of subscripts.
      const int32_t subscripts = ParseCallArguments(nullptr).argumentIndex;
      m_p.EmitLineInputName(name.name, subscripts);
      m_p.EndFileStatement();
      return;
    }
    m_p.BeginFileStatement();
    m_p.EmitLineInputName(name.name, 0);
    m_p.EndFileStatement();
  }

  [[gnu::noinline]] void PushText(std::u16string_view text) { Push(Variant::FromText(text)); }

  [[gnu::noinline]] void ParseWrite() {
    Take();
    ParseExpression();
    Expect(TK_COMMA);
    m_p.BeginFileStatement();
    while (StartsExpression(Peek())) {
      ParseExpression();
      // Either separator produces a comma in the file. An item without one after it gets an empty
      // text, so EmitWriteItem finds two values each time.
      if (Accept(TK_COMMA) || Accept(TK_SEMICOLON)) {
        PushText(u",");
      } else {
        PushText(u"");
      }
      m_p.EmitWriteItem();
    }
    m_p.EmitPrintNewLine();
  }

  [[gnu::noinline]] void ParsePrintFile() {
    Take();
    ParseExpression();
    Expect(TK_COMMA);
    m_p.BeginFileStatement();
    if (StartsPrintItem(Peek())) {
      while (StartsPrintItem(Peek())) ParsePrintItem();
    } else {
      // With nothing after the comma one item is still emitted, without a value or a separator.
      // The console form requires at least one item instead.
      m_p.EmitPrintItem(0, false, false);
    }
    m_p.EndFileStatement();
  }

  [[gnu::noinline]] void ParsePrint() {
    Take();
    m_p.BeginConsoleStatement();
    if (!StartsPrintItem(Peek())) SyntaxError("expected something to print");
    while (StartsPrintItem(Peek())) ParsePrintItem();
    m_p.ClearFileNumber();
  }

  // Answers true exactly when a separator text was pushed, and the caller passes this on so that
  // EmitPrintItem knows what lies on the stack.
  [[gnu::noinline]] bool PrintSeparator() {
    if (Accept(TK_COMMA)) {
      PushText(u"              ");  // 14 blanks
      return true;
    }
    if (Accept(TK_SEMICOLON)) {
      PushText(u"");
      return true;
    }
    return false;
  }

  [[gnu::noinline]] void ParsePrintItem() {
    // 0 is a plain item, 1 a Tab and 2 a Spc. For 1 and 2 a number is pushed below the item's
    // value.
    int16_t kind = 0;
    if (Accept(TK_TAB)) {
      Push(Variant::FromLong(0));
      kind = 1;
    } else if (Accept(TK_TAB_PAREN)) {
      ParseExpression();
      // The opening parenthesis is part of the TAB token here, so only the closing one is
      // expected, while Spc reads both itself.
      Expect(')');
      kind = 1;
    } else if (Accept(TK_SPC)) {
      Expect('(');
      ParseExpression();
      Expect(')');
      kind = 2;
    }
    bool value = false;
    // A value may follow Tab or Spc directly and then belongs to the same item: "Tab(5) x;" pushes
    // the 5, x and the separator for one EmitPrintItem.
    if (StartsExpression(Peek())) {
      ParseExpression();
      value = true;
    }
    const bool separator = PrintSeparator();
    m_p.EmitPrintItem(kind, value, separator);
  }

  // ------------------------------------------------------------ expressions

  // expression: any value, pushed on the run-time stack when it is reduced.
  [[gnu::noinline]] void ParseExpression() {
    const Operand value = ParseExpr(1, false);
    // Operators try to fold before anything is emitted, so a constant result has not been pushed
    // yet.
    if (value.constant) PushConstant(value);
  }

  // ParsePrimary then refuses anything but a literal, so every operation folds, the result is
  // always a constant and no code is emitted.
  [[gnu::noinline]] Operand ParseConstExpr() { return ParseExpr(1, true); }

  [[gnu::noinline]] void PushConstant(const Operand& value) { Push(ConstantVariant(value)); }

  // A constant pushed where the statement's code goes (a declaration's prologue inside Dim and
  // Static).
  [[gnu::noinline]] void Push(const Variant& value) { m_p.EmitPushConstant(value, m_state.inDeclaration, false); }

  Operand ParseExpr(int minLevel, bool constantOnly) {
    Nesting nesting(m_state);
    Operand left = ParseUnary(constantOnly);
    for (;;) {
      const std::optional<BinaryOperator> op = BinaryInfo(Peek());
      // A weaker operator is left unread for the caller further up, which continues with it at its
      // own level.
      if (!op || op->level < minLevel) return left;
      Take();
      // Asking for one level more on the right groups equal operators from the left: 8 - 3 - 2 is
      // (8 - 3) - 2 = 3. Power asks for its own level again and groups from the right: 2 ^ 3 ^ 2
      // is 2 ^ 9 = 512.
      const Operand right = ParseExpr(op->level == kPowerLevel ? kPowerLevel : op->level + 1, constantOnly);
      left = Combine(left, *op, right);
    }
  }

  [[gnu::noinline]] Operand Combine(const Operand& left, const BinaryOperator& op, const Operand& right) {
    // Two constants are combined without emitting code, so 2 + 3 reaches the program as a single
    // constant.
    if (left.constant && right.constant) return FoldBinary(left, op, right);
    if (right.constant) {
      PushConstant(right);
      m_p.EmitFixed(op.opcode, 1);
    } else if (left.constant) {
      PushConstant(left);  // lands above the right operand
      // A constant on the left is pushed after the right side has been computed, which reverses
      // the operands. For 10 - x the stack holds x and then 10, so the swapped opcode is needed to
      // keep the meaning.
      m_p.EmitFixed(SwappedOpcode(op.opcode), 1);
    } else {
      m_p.EmitFixed(op.opcode, 1);
    }
    // The default Operand is not a constant and so tells the caller that the value lies on the
    // run-time stack.
    return Operand();
  }

  [[gnu::noinline]] Operand FoldBinary(const Operand& left, const BinaryOperator& op, const Operand& right) {
    Variant a = ConstantVariant(left);
    Variant b = ConstantVariant(right);
    switch (op.opcode) {
      case kOpAdd: a.Add(b); break;
      case kOpSubtract: a.Subtract(b); break;
      case kOpMultiply: a.Multiply(b); break;
      case kOpDivide: a.Divide(b); break;
      case kOpIntDivide: a.IntDivide(b); break;
      case kOpPower: a.Power(b); break;
      case kOpJoinText: a.Join(b); break;
      case kOpMod: a.Mod(b); break;
      case kOpAnd: a.And(b); break;
      case kOpOr: a.Or(b); break;
      case kOpXor: a.Xor(b); break;
      case kOpEqv: a.Eqv(b); break;
      case kOpImp: a.Imp(b); break;
      case kOpIs: a.Is(b); break;
      case kOpLike: a.Like(b); break;
      case kOpLess: a.Less(b); break;
      case kOpGreater: a.Greater(b); break;
      case kOpLessEqual: a.LessEqual(b); break;
      case kOpGreaterEqual: a.GreaterEqual(b); break;
      case kOpEqual: a.Equal(b); break;
      case kOpNotEqual: a.NotEqual(b); break;
      default: break;
    }
    return ConstantRecord(a, op.fold);
  }

  // The recursive path (ParseExpr, ParseUnary, a parenthesis) keeps its frames small; the work
  // with larger locals happens in functions that are not inlined into it.
  Operand ParseUnary(bool constantOnly) {
    const int code = Peek();
    if (code == TK_NOT || code == '-') {
      Take();
      // Not reads from level 7 on, so "Not a = b And c" means (Not (a = b)) And c. A minus reads
      // from level 14 on, so only a power binds tighter: -2 ^ 2 is -(2 ^ 2) = -4.
      const Operand operand = ParseExpr(code == TK_NOT ? kNotLevel + 1 : kUnaryLevel + 1, constantOnly);
      return ApplyUnary(code, operand);
    }
    if (code == '+') {
      Take();
      // A unary plus emits nothing, but it limits its operand in the same way as a minus.
      return ParseExpr(kUnaryLevel + 1, constantOnly);
    }
    if (code == '(') {
      Take();
      // Restarts at the lowest level. A constant comes out still unpushed, so (2 + 3) * 4 folds to
      // 20.
      const Operand inner = ParseExpr(1, constantOnly);
      Expect(')');
      return inner;
    }
    return ParsePrimary(constantOnly);
  }

  [[gnu::noinline]] Operand ApplyUnary(int code, const Operand& operand) {
    if (!operand.constant) {
      // The operand is already on the stack and is replaced there, so the Operand returned below
      // remains a run-time value.
      m_p.EmitFixed(code == TK_NOT ? kOpNot : kOpNegate, 0);
      return operand;
    }
    Variant v = ConstantVariant(operand);
    if (code == TK_NOT) {
      v.Not();
      return ConstantRecord(v, Fold::kLogical);
    }
    // A constant is negated as 0 - v, with a Byte as the zero; the arithmetic rule then gives -5
    // the type Long.
    Variant zero;
    zero.staticType = kVtByte;
    zero.dynamicType = kVtByte;
    zero.flags = kVariantValueSet;
    zero.Subtract(v);
    return ConstantRecord(zero, Fold::kArithmetic);
  }

  [[gnu::noinline]] Operand ParsePrimary(bool constantOnly) {
    const int code = Peek();
    if (IsLiteral(code)) {
      const Token literal = Take();
      Operand out;
      out.constant = true;
      out.value = literal.value;
      // A date literal that arrives as text is parsed now and carried as its serial number, so it
      // can take part in folding like any other constant.
      if (code == TK_DATE_LITERAL && literal.value.type == kVtText) {
        DateRecord record;
        if (!record.Parse(literal.text)) codegen::Raise(2, m_c.scanner.tokenText);  // as written
        out.value = ScriptTokenValue();
        out.value.type = kVtDate;
        out.value.payload.doubleValue = record.ToSerial();
      } else if (literal.value.type == kVtText) {
        out.text = literal.text;
      }
      return out;
    }
    // Placed after the literals, so it refuses names, Null, Empty, Nothing and AddressOf before
    // any of them can emit code.
    if (constantOnly) SyntaxError("expected a constant");
    switch (code) {
      case TK_NULL: {
        Take();
        Variant nullValue;
        nullValue.flags = kVariantValueSet;
        Push(nullValue);
        return Operand();
      }
      case TK_EMPTY:
        Take();
        Push(Variant());
        return Operand();
      case TK_NOTHING: {
        Take();
        Variant nothing;
        nothing.SetType(kVtTypedObject, true);
        nothing.flags = kVariantValueSet;
        Push(nothing);
        return Operand();
      }
      case TK_ADDRESSOF: {
        Take();
        const Token name = Expect(TK_IDENTIFIER);
        if (Accept('(')) {
          m_p.EmitAddressOf(name.name, ParseCallArguments(nullptr).argumentIndex);
        } else {
          m_p.EmitAddressOf(name.name, 0);
        }
        return Operand();
      }
      case TK_IDENTIFIER:
        ParseDesignator();
        // Removes the class the designator pushed. In an argument such as b in a(b).c this leaves
        // the class of a on top again, which the member c is looked up in.
        if (!m_state.classes.empty()) m_state.classes.pop_back();
        return Operand();
      default:
        SyntaxError("expected a value");
    }
  }

  // ------------------------------------------------------------ designators

  [[gnu::noinline]] void ParseDesignator() {
    Nesting nesting(m_state);
    const Token head = Expect(TK_IDENTIFIER);
    m_designatorName = head.name;
    if (Accept('(')) {
      CMethodItem* procedure = m_p.FindProcedure(head.name);
      // Pushed before the arguments are parsed; the designators inside them push above it and are
      // popped again.
      m_state.classes.push_back({m_p.GetResultClass(head.name, nullptr)});
      const CallContext call = ParseCallArguments(procedure);
      m_p.EmitCallName(head.name, call.argumentIndex);
      // Assigned after the arguments, because calls nested in them set the same field.
      m_state.lastCallItem = call.item;
    } else {
      m_p.EmitPushName(head.name, 0, m_state.inDeclaration);
      m_state.classes.push_back({m_p.GetResultClass(head.name, nullptr)});
    }
    while (Accept(TK_DOT)) {
      const Token member = Expect(TK_IDENTIFIER);
      m_designatorName = member.name;
      if (Accept('(')) {
        CMethodItem* method = nullptr;
        if (m_state.classes.empty()) {
          Abort(40, member.name);
        } else {
          method = m_p.FindClassMember(member.name, m_state.classes.back().classItem);
        }
        const CallContext call = ParseCallArguments(method);
        if (m_state.classes.empty()) {
          Abort(40, member.name);
          continue;
        }
        // Taken only now, since parsing the arguments can grow the vector and would leave an
        // earlier reference dangling.
        ClassContext& top = m_state.classes.back();
        m_p.EmitMemberCall(member.name, top.classItem, call.argumentIndex);
        // The order matters: the call needs the class of the object, and only then is it replaced
        // by the class of the result, in which the next member of the chain is looked up.
        top.classItem = m_p.GetResultClass(member.name, top.classItem);
        m_state.lastCallItem = call.item;
      } else {
        if (m_state.classes.empty()) {
          Abort(40, member.name);
          continue;
        }
        ClassContext& top = m_state.classes.back();
        // A member without parentheses is emitted with no arguments, and the item returned allows
        // it to stand alone as a statement.
        m_state.lastCallItem = m_p.EmitMemberCall(member.name, top.classItem, 0);
        top.classItem = m_p.GetResultClass(member.name, top.classItem);
      }
    }
  }

  // "( arguments )" after a name, counted against the procedure when it is known.
  CallContext ParseCallArguments(CMethodItem* procedure) {
    // Expects the opening parenthesis to be consumed already. Each call gets its own entry, so a
    // nested one counts its arguments without disturbing the outer count; the entry is copied
    // before it is popped.
    m_state.calls.push_back({procedure, 0});
    ParseArgumentList();
    Expect(')');
    const CallContext call = m_state.calls.back();
    m_state.calls.pop_back();
    return call;
  }

  [[gnu::noinline]] void ParseArgumentList() {
    // Runs at least once, even for empty parentheses, so ParseArgument has to deal with a closing
    // parenthesis straight away.
    ParseArgument();
    while (Accept(TK_COMMA)) ParseArgument();
  }

  [[gnu::noinline]] void ParseArgument() {
    CallContext& call = m_state.calls.back();
    if (Peek() == TK_COMMA || Peek() == ')') {
      // An omitted argument counts only for a procedure that takes arguments.
      if (call.item != nullptr && call.item->GetParameterCount() >= 1) {
        // For a procedure with parameters "f()" thus passes one Empty and "f(a,,b)" counts three
        // arguments. Without a known procedure an omitted position pushes nothing and is not
        // counted.
        m_p.EmitPushConstant(Variant(), false, false);
        m_p.AdjustArgument(call.item, call.argumentIndex);
        ++call.argumentIndex;
      }
      return;
    }
    ParseExpression();
    CallContext& after = m_state.calls.back();  // nested calls may have grown the stack
    // Follows the push, so that it concerns the value just emitted, and uses the position before
    // it is advanced, counted from 0.
    m_p.AdjustArgument(after.item, after.argumentIndex);
    ++after.argumentIndex;
  }

  ScriptCompileContext& m_c;
  CBProgram& m_p;
  ParserState& m_state;
  // True while m_token is scanned but not yet taken; when false, m_token is still the last token
  // consumed.
  bool m_have = false;
  Token m_token;
  std::string m_designatorName;  // the last name a designator read, for error 5
};

}  // namespace

// Answers 0 when the text was parsed to its end, otherwise the result of the ParseStop that ended
// it; without a program it answers 1 and reads nothing.
int ScriptParse() {
  if (GetScriptCompileContext().program == nullptr) return 1;
  Parser parser;
  return parser.Run();
}

void ResetParserState(CBProgram* program) {
  ScriptCompileContext& context = GetScriptCompileContext();
  // Replaces the whole state, so an abort flag, nesting count or pending include from an earlier
  // parse cannot affect the next one.
  context.parser = ParserState();
  context.program = program;
  context.currentLine = 1;
}

void ReleaseParserState() {
  ScriptCompileContext& context = GetScriptCompileContext();
  // Only the pointer is dropped; the stream itself is not freed here. The context's program
  // pointer is left as it was.
  context.scanner.input = nullptr;
  context.parser = ParserState();
}
