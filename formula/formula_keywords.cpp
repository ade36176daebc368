/*
 * Turns the keywords of formula text into tokens and maps token codes back to the table rows that
 * describe them. On first use the tables are flattened into one list with an entry per spelling,
 * and a character trie is built over that list; both stay unchanged afterwards. A lookup walks the
 * trie to the longest known spelling, and the entry found supplies the token and, for named
 * constants, a value. Property and function tokens are the base of their range plus the row's
 * position, so the reverse lookups are plain subtractions and the order of those two tables
 * defines the codes.
 */
#include "formula/formula_keywords.h"

#include <array>
#include <string>
#include <vector>

namespace {

using Route = FormulaPropertyRoute;
using Args = FormulaArguments;
using Action = FormulaFunctionAction;

constexpr Route kCell = Route::kOwnerCell;
constexpr Route kDoc = Route::kDocumentCell;

// Reference tags: 10 + the value kind of the cell.
constexpr int16_t kEvent = 10, kByte = 11, kBool = 12, kShort = 13, kInt = 14, kFloat = 15,
                  kDouble = 16, kText = 17, kColor = 18;

// A row's position is its token: HEIGHT is FT_PROPERTY_FIRST, WIDTH the next one. Inserting or
// moving a row therefore renumbers the rows behind it, and the spellings within one row share a
// token. PAGEWIDTH and PAGEHEIGHT carry the same numbers as DOCPAGESIZEX and DOCPAGESIZEY, 120 and
// 121, and are told apart from them by their route.
const FormulaPropertyKeyword kPropertyKeywords[] = {
    {{"HEIGHT"}, 2, kDouble, kCell},
    {{"WIDTH"}, 1, kDouble, kCell},
    {{"BEGINX"}, 10, kDouble, kCell},
    {{"BEGINY"}, 11, kDouble, kCell},
    {{"ENDX"}, 12, kDouble, kCell},
    {{"ENDY"}, 13, kDouble, kCell},
    {{"ANGLE"}, 3, kDouble, kCell},
    {{"LOCPINX"}, 8, kDouble, kCell},
    {{"LOCPINY"}, 9, kDouble, kCell},
    {{"GPINX", "ORIGINX"}, 4, kDouble, kCell},
    {{"GPINY", "ORIGINY"}, 5, kDouble, kCell},
    {{"TEXTWIDTH"}, 26, kDouble, kCell},
    {{"TEXTHEIGHT"}, 27, kDouble, kCell},
    {{"DEFTABSTOP"}, 39, kFloat, kCell},
    {{"THETEXT"}, 42, kText, kCell},
    {{"FLIPX"}, 6, kBool, kCell},
    {{"FLIPY"}, 7, kBool, kCell},
    {{"TEXTGPINX", "TEXTORIGINX"}, 31, kDouble, kCell},
    {{"TEXTGPINY", "TEXTORIGINY"}, 32, kDouble, kCell},
    {{"TEXTANGLE"}, 28, kDouble, kCell},
    {{"TEXTPINX"}, 29, kDouble, kCell},
    {{"TEXTPINY"}, 30, kDouble, kCell},
    {{"VERTICALALIGN", "VALIGN"}, 33, kByte, kCell},
    {{"TOPMARGIN"}, 34, kFloat, kCell},
    {{"BOTTOMMARGIN"}, 35, kFloat, kCell},
    {{"LEFTMARGIN"}, 36, kFloat, kCell},
    {{"RIGHTMARGIN"}, 37, kFloat, kCell},
    {{"TEXTBKGND"}, 38, kInt, kCell},
    {{"TEXTBKGNDALPHA"}, 164, kByte, kCell},
    {{"LINEPATTERN", "LINESTYLE"}, 43, kInt, kCell},
    {{"LINEWEIGHT", "LINEWIDTH"}, 44, kInt, kCell},
    {{"LINECOLOR"}, 45, kColor, kCell},
    {{"LINEALPHA"}, 159, kByte, kCell},
    {{"LINEBEGIN", "BEGINARROW"}, 46, kInt, kCell},
    {{"LINEEND", "ENDARROW"}, 47, kInt, kCell},
    {{"LINEENDSSIZE", "ARROWSIZE"}, 48, kByte, kCell},
    {{"FILLPATTERN"}, 49, kInt, kCell},
    {{"FILLPATCOLOR", "FILLFOREGND", "FILLPATTERNCOLOR"}, 50, kColor, kCell},
    {{"FILLCOLOR", "FILLBACKGND"}, 51, kColor, kCell},
    {{"FILLPATALPHA", "FILLFOREGNDALPHA", "FILLPATTERNALPHA"}, 160, kByte, kCell},
    {{"FILLALPHA", "FILLBACKGNDALPHA"}, 161, kByte, kCell},
    {{"SHADOWPATTERN"}, 52, kInt, kCell},
    {{"SHADOWPATCOLOR", "SHADOWFOREGND", "SHADOWPATTERNCOLOR"}, 53, kColor, kCell},
    {{"SHADOWCOLOR", "SHADOWBACKGND"}, 54, kColor, kCell},
    {{"SHADOWPATALPHA", "SHADOWFOREGNDALPHA", "SHADOWPATTERNALPHA"}, 162, kByte, kCell},
    {{"SHADOWALPHA", "SHADOWBACKGNDALPHA"}, 163, kByte, kCell},
    {{"LOCKWIDTH"}, 55, kBool, kCell},
    {{"LOCKHEIGHT"}, 56, kBool, kCell},
    {{"LOCKMOVEX"}, 57, kBool, kCell},
    {{"LOCKMOVEY"}, 58, kBool, kCell},
    {{"LOCKASPECT"}, 59, kBool, kCell},
    {{"LOCKCALCWH"}, 60, kBool, kCell},
    {{"LOCKROTATE"}, 61, kBool, kCell},
    {{"LOCKDELETE"}, 62, kBool, kCell},
    {{"LOCKBEGIN"}, 63, kBool, kCell},
    {{"LOCKEND"}, 64, kBool, kCell},
    {{"LOCKVERTEX"}, 65, kBool, kCell},
    {{"LOCKFLIPX"}, 66, kBool, kCell},
    {{"LOCKFLIPY"}, 67, kBool, kCell},
    {{"SHOWOBJHANDLES", "OBJHANDLES"}, 68, kBool, kCell},
    {{"SHOWALIGNBOX", "ALIGNBOX"}, 70, kBool, kCell},
    {{"SHOWCTRLHANDLES", "CTRLHANDLES"}, 69, kBool, kCell},
    {{"NONPRINTING"}, 71, kBool, kCell},
    {{"RESIZEBEHAVIOUR"}, 72, kByte, kCell},
    {{"SHOWTEXT"}, 73, kBool, kCell},
    {{"DOCTITLE"}, 114, kText, kDoc},
    {{"DOCSUBJ"}, 115, kText, kDoc},
    {{"DOCAUTHOR"}, 116, kText, kDoc},
    {{"DOCCOMPANY"}, 117, kText, kDoc},
    {{"DOCDESC"}, 118, kText, kDoc},
    {{"DOCSNAPSENS"}, 119, kShort, kDoc},
    {{"DOCPAGESIZEX"}, 120, kDouble, kDoc},
    {{"DOCPAGESIZEY"}, 121, kDouble, kDoc},
    {{"DOCSHADOWOFFSETX"}, 122, kDouble, kDoc},
    {{"DOCSHADOWOFFSETY"}, 123, kDouble, kDoc},
    {{"DOCSCALE", "SCALE"}, 124, kDouble, kDoc},
    {{"PAGENAME"}, 125, kText, kDoc},
    {{"PAGEWIDTH"}, 120, kDouble, Route::kPageWidth},
    {{"PAGEHEIGHT"}, 121, kDouble, Route::kPageHeight},
    {{"EVENTMOVE"}, 126, kEvent, kCell},
    {{"EVENTRESIZE"}, 127, kEvent, kCell},
    {{"EVENTDBLCLICK"}, 128, kEvent, kCell},
    {{"CONNECTOBJBEGIN"}, 129, kInt, kCell},
    {{"CONNECTOBJEND"}, 130, kInt, kCell},
    {{"CONNECTTYPEBEGIN"}, 131, kByte, kCell},
    {{"CONNECTTYPEEND"}, 132, kByte, kCell},
    {{"TEXTBEGINX"}, 22, kDouble, kCell},
    {{"TEXTBEGINY"}, 23, kDouble, kCell},
    {{"TEXTENDX"}, 24, kDouble, kCell},
    {{"TEXTENDY"}, 25, kDouble, kCell},
    {{"TEXTFLIPX"}, 133, kBool, kCell},
    {{"TEXTFLIPY"}, 134, kBool, kCell},
    {{"TEXTEVENTMOVE"}, 135, kEvent, kCell},
    {{"TEXTEVENTRESIZE"}, 136, kEvent, kCell},
    {{"TEXTEVENTDBLCLICK"}, 137, kEvent, kCell},
    {{"TEXTCONNECTOBJBEGIN"}, 138, kInt, kCell},
    {{"TEXTCONNECTOBJEND"}, 139, kInt, kCell},
    {{"TEXTCONNECTTYPEBEGIN"}, 140, kByte, kCell},
    {{"TEXTCONNECTTYPEEND"}, 141, kByte, kCell},
    {{"LAYER"}, 142, kInt, kCell},
    {{"HYPERLINK"}, 143, kInt, kCell},
    {{"DBLCLICK"}, 144, kByte, kCell},
    {{"ACTIONDBLCLICK"}, 145, kByte, kCell},
    {{"OBJNAME"}, 146, kText, kCell},
    {{"OBJDESCRIPTION"}, 147, kText, kCell},
    {{"CORNERSROUNDING"}, 148, kDouble, kCell},
    {{"CONNECTMODE"}, 149, kBool, kDoc},
    {{"CONNECTORKNEELIMIT"}, 150, kInt, kDoc},
    {{"CONNECTBYPASSGROUPS"}, 151, kBool, kDoc},
    {{"EVENTPAGESREORDER"}, 152, kEvent, kDoc},
    {{"EVENTPAGESCOUNT"}, 153, kEvent, kDoc},
    {{"EVENTIDLE"}, 154, kEvent, kDoc},
    {{"EVENTTIMER"}, 155, kEvent, kDoc},
    {{"EVENTLOAD"}, 156, kEvent, kDoc},
    {{"EVENTFILENAME"}, 158, kEvent, kDoc},
    {{"CHARPROPEVENT"}, 157, kEvent, kCell},
};

constexpr Args kNone = Args::kNone;
constexpr Args kExpr = Args::kExpressions;
constexpr Args kStr = Args::kText;
constexpr Args kStrExpr = Args::kTextThenExpressions;
constexpr Action kOp = Action::kOpcode;
constexpr Action kObj = Action::kObjectCompile;
constexpr Action kObjConst = Action::kObjectConstant;
constexpr Action kStyle = Action::kStyle;

// The token comes from the row's position and the opcode from its own column, so the two need not
// run in step: _STYLED_LINEALPHA has opcode 160 between 129 and 130. The flag in the third column
// also admits the name without its underscore. It is false where that bare word is an operator, as
// with AND, or a property, as with TEXTWIDTH. The count after the argument kind covers expressions
// only: _CALLTHIS_1ARG takes a text and one expression and says 1. In kOp rows it must equal the
// operand count in CoreFormulaFunctions(), as 2 does for _ATAN2.
const FormulaFunctionKeyword kFunctionKeywords[] = {
    {"_ABS", nullptr, true, kExpr, 1, kOp, 54, 0},
    {"_ACOS", nullptr, true, kExpr, 1, kOp, 55, 0},
    {"_AND", nullptr, false, kExpr, 2, kOp, 56, 0},
    {"_ANG360", nullptr, true, kExpr, 1, kOp, 57, 0},
    {"_ASIN", nullptr, true, kExpr, 1, kOp, 58, 0},
    {"_ATAN", nullptr, true, kExpr, 1, kOp, 59, 0},
    {"_ATAN2", nullptr, true, kExpr, 2, kOp, 60, 0},
    {"_IF", nullptr, true, kExpr, 3, Action::kIf, 0, 0},
    {"_NOT", nullptr, false, kExpr, 1, kOp, 61, 0},
    {"_OR", nullptr, false, kExpr, 2, kOp, 62, 0},
    {"_COS", nullptr, true, kExpr, 1, kOp, 63, 0},
    {"_COSH", nullptr, true, kExpr, 1, kOp, 64, 0},
    {"_DEG", nullptr, true, kExpr, 1, kOp, 65, 0},
    {"_LN", nullptr, true, kExpr, 1, kOp, 66, 0},
    {"_LG10", nullptr, true, kExpr, 1, kOp, 67, 0},
    {"_MAX", nullptr, true, kExpr, 2, kOp, 68, 0},
    {"_MIN", nullptr, true, kExpr, 2, kOp, 69, 0},
    {"_PI", nullptr, true, kNone, 0, Action::kPi, 0, 0},
    {"_POW", nullptr, true, kExpr, 2, kOp, 70, 0},
    {"_RAD", nullptr, true, kExpr, 1, kOp, 71, 0},
    {"_RAND", nullptr, true, kNone, 0, kOp, 72, 0},
    {"_SIGN", nullptr, true, kExpr, 1, kOp, 73, 0},
    {"_SIN", nullptr, true, kExpr, 1, kOp, 74, 0},
    {"_SINH", nullptr, true, kExpr, 1, kOp, 75, 0},
    {"_SQRT", nullptr, true, kExpr, 1, kOp, 76, 0},
    {"_TAN", nullptr, true, kExpr, 1, kOp, 77, 0},
    {"_TANH", nullptr, true, kExpr, 1, kOp, 78, 0},
    {"_WORLDX", nullptr, true, kExpr, 2, kObj, 79, 0},
    {"_WORLDY", nullptr, true, kExpr, 2, kObj, 80, 0},
    {"_LOCALX", nullptr, true, kExpr, 2, kObj, 81, 0},
    {"_LOCALY", nullptr, true, kExpr, 2, kObj, 82, 0},
    {"_HYP", "_HIP", true, kExpr, 2, kOp, 83, 0},
    {"_FABS", nullptr, true, kExpr, 1, kOp, 84, 0},
    {"_ELLIPSE_ASPECT", nullptr, true, kExpr, 4, Action::kCompileOwner, 85, 0},
    {"_ELLIPSE_ANGLE", nullptr, true, kExpr, 4, Action::kCompileOwner, 86, 0},
    {"_TEXTWIDTH", nullptr, false, kExpr, 1, kObj, 87, 0},
    {"_TEXTHEIGHT", nullptr, false, kExpr, 2, kObj, 88, 0},
    {"_SETF", nullptr, true, kStrExpr, 1, kObjConst, 89, 0},
    {"_CENTERX", nullptr, true, kNone, 0, kObj, 90, 0},
    {"_CENTERY", nullptr, true, kNone, 0, kObj, 91, 0},
    {"_MOD", nullptr, false, kExpr, 2, kOp, 92, 0},
    {"_FLOOR", nullptr, true, kExpr, 1, kOp, 93, 0},
    {"_EVALTEXT", nullptr, true, kExpr, 1, kOp, 94, 0},
    {"_VALTOTEXT", nullptr, true, kExpr, 1, kOp, 95, 0},
    {"_VALTOTEXTMES", nullptr, true, kExpr, 1, kObjConst, 96, 0},
    {"_TIME", nullptr, true, kNone, 0, Action::kCompileOwner, 97, 0},
    {"_DATE", nullptr, true, kNone, 0, Action::kCompileOwner, 98, 0},
    {"_TEXTLEFT", nullptr, true, kExpr, 2, kOp, 99, 0},
    {"_TEXTRIGHT", nullptr, true, kExpr, 2, kOp, 100, 0},
    {"_TEXTLENGTH", nullptr, true, kExpr, 1, kOp, 101, 0},
    {"_XOR", nullptr, false, kExpr, 2, kOp, 102, 0},
    {"_GRAVITY", nullptr, true, kExpr, 3, kOp, 103, 0},
    {"_AUTHORNAME", "_AUTORNAME", true, kNone, 0, Action::kDocumentCell, 0, 116},
    {"_COMPANYNAME", nullptr, true, kNone, 0, Action::kDocumentCell, 0, 117},
    {"_TITLE", nullptr, true, kNone, 0, Action::kDocumentCell, 0, 114},
    {"_FILENAME", nullptr, true, kNone, 0, kObj, 104, 0},
    {"_PAGENAME", nullptr, false, kNone, 0, Action::kDocumentCell, 0, 125},
    {"_CIRCLE_CENTERX", nullptr, true, kExpr, 6, kOp, 105, 0},
    {"_CIRCLE_CENTERY", nullptr, true, kExpr, 6, kOp, 106, 0},
    {"_PAGENUMBER", nullptr, true, kNone, 0, kObj, 107, 0},
    {"_PAGESCOUNT", nullptr, true, kNone, 0, kObj, 108, 0},
    {"_PAGEWIDTH", nullptr, false, kNone, 0, Action::kPageWidth, 0, 0},
    {"_PAGEHEIGHT", nullptr, false, kNone, 0, Action::kPageHeight, 0, 0},
    {"_FULLFILENAME", nullptr, true, kNone, 0, kObj, 109, 0},
    {"_SCALE", nullptr, false, kNone, 0, kObjConst, 110, 0},
    {"_CIRCLES3RD_X", nullptr, true, kExpr, 5, kOp, 111, 0},
    {"_CIRCLES3RD_Y", nullptr, true, kExpr, 5, kOp, 112, 0},
    {"_MEASURE", nullptr, true, kNone, 0, kObjConst, 113, 0},
    {"_CUT", nullptr, true, kExpr, 2, kOp, 114, 0},
    {"_ROUND", nullptr, true, kExpr, 2, kOp, 115, 0},
    {"_RGB", nullptr, true, kExpr, 3, kOp, 116, 0},
    {"_CMYK", nullptr, true, kExpr, 4, kOp, 117, 0},
    {"_CHR", nullptr, true, kExpr, 1, kOp, 118, 0},
    {"_HTML2RGB", nullptr, true, kExpr, 1, kOp, 166, 0},
    {"_CONNECTBEGINX", nullptr, true, kExpr, 3, kObj, 119, 0},
    {"_CONNECTBEGINY", nullptr, true, kExpr, 3, kObj, 120, 0},
    {"_CONNECTENDX", nullptr, true, kExpr, 3, kObj, 121, 0},
    {"_CONNECTENDY", nullptr, true, kExpr, 3, kObj, 122, 0},
    {"_GLUETOSERVICE", nullptr, true, Args::kTwoIntegers, 0, Action::kGlueToService, 123, 0},
    {"_CALLTHIS", nullptr, true, kStr, 0, Action::kCallThis, 124, 0},
    {"_CALLTHIS_1ARG", nullptr, true, kStrExpr, 1, Action::kCallThis, 125, 0},
    {"_CALLTHIS_2ARGS", nullptr, true, kStrExpr, 2, Action::kCallThis, 126, 0},
    {"_STYLED_LINECOLOR", nullptr, true, kStr, 0, kStyle, 127, 0},
    {"_STYLED_LINEWEIGHT", nullptr, true, kStr, 0, kStyle, 128, 0},
    {"_STYLED_LINEPATTERN", nullptr, true, kStr, 0, kStyle, 129, 0},
    {"_STYLED_LINEALPHA", nullptr, true, kStr, 0, kStyle, 160, 0},
    {"_STYLED_LINEBEGIN", nullptr, true, kStr, 0, kStyle, 130, 0},
    {"_STYLED_LINEEND", nullptr, true, kStr, 0, kStyle, 131, 0},
    {"_STYLED_ENDSSIZE", nullptr, true, kStr, 0, kStyle, 132, 0},
    {"_STYLED_FILLPATCOLOR", nullptr, true, kStr, 0, kStyle, 133, 0},
    {"_STYLED_FILLCOLOR", nullptr, true, kStr, 0, kStyle, 134, 0},
    {"_STYLED_FILLPATTERN", nullptr, true, kStr, 0, kStyle, 135, 0},
    {"_STYLED_FILLPATALPHA", nullptr, true, kStr, 0, kStyle, 161, 0},
    {"_STYLED_FILLALPHA", nullptr, true, kStr, 0, kStyle, 162, 0},
    {"_STYLED_SHADOWPATCOLOR", nullptr, true, kStr, 0, kStyle, 136, 0},
    {"_STYLED_SHADOWCOLOR", nullptr, true, kStr, 0, kStyle, 137, 0},
    {"_STYLED_SHADOWPATTERN", nullptr, true, kStr, 0, kStyle, 138, 0},
    {"_STYLED_SHADOWPATALPHA", nullptr, true, kStr, 0, kStyle, 163, 0},
    {"_STYLED_SHADOWALPHA", nullptr, true, kStr, 0, kStyle, 164, 0},
    {"_STYLED_FONTNUM", nullptr, true, kStr, 0, kStyle, 139, 0},
    {"_STYLED_FONTCHARLANG", nullptr, true, kStr, 0, kStyle, 140, 0},
    {"_STYLED_FONTCOLOR", nullptr, true, kStr, 0, kStyle, 141, 0},
    {"_STYLED_FONTALPHA", nullptr, true, kStr, 0, kStyle, 165, 0},
    {"_STYLED_FONTSTYLE", nullptr, true, kStr, 0, kStyle, 142, 0},
    {"_STYLED_FONTSIZE", nullptr, true, kStr, 0, kStyle, 143, 0},
    {"_STYLED_FONTPOS", nullptr, true, kStr, 0, kStyle, 144, 0},
    {"_STYLED_FONTSPACING", nullptr, true, kStr, 0, kStyle, 145, 0},
    {"_STYLED_PARALEFTINDENT", nullptr, true, kStr, 0, kStyle, 146, 0},
    {"_STYLED_PARARIGHTINDENT", nullptr, true, kStr, 0, kStyle, 147, 0},
    {"_STYLED_PARAFIRSTLINE", nullptr, true, kStr, 0, kStyle, 148, 0},
    {"_STYLED_PARABEFORESPACING", nullptr, true, kStr, 0, kStyle, 149, 0},
    {"_STYLED_PARAAFTERSPACING", nullptr, true, kStr, 0, kStyle, 150, 0},
    {"_STYLED_PARALINESPACING", nullptr, true, kStr, 0, kStyle, 151, 0},
    {"_STYLED_PARAHALIGNMENT", nullptr, true, kStr, 0, kStyle, 152, 0},
    {"_STYLED_TXTVALIGN", nullptr, true, kStr, 0, kStyle, 153, 0},
    {"_STYLED_TXTLEFTMARGIN", nullptr, true, kStr, 0, kStyle, 154, 0},
    {"_STYLED_TXTRIGHTMARGIN", nullptr, true, kStr, 0, kStyle, 155, 0},
    {"_STYLED_TXTTOPMARGIN", nullptr, true, kStr, 0, kStyle, 156, 0},
    {"_STYLED_TXTBOTTOMMARGIN", nullptr, true, kStr, 0, kStyle, 157, 0},
    {"_STYLED_TXTBKGNDCOLOR", nullptr, true, kStr, 0, kStyle, 158, 0},
    {"_STYLED_TXTDEFTABSTOP", nullptr, true, kStr, 0, kStyle, 159, 0},
};

constexpr size_t kPropertyCount = std::size(kPropertyKeywords);
constexpr size_t kFunctionCount = std::size(kFunctionKeywords);
// Tokens are handed out by position, so a table that outgrew its range would run into the codes of
// the next one. These checks turn that into a compile error; the last property token may at most
// be the one just below FT_FUNCTION_FIRST.
static_assert(FT_PROPERTY_FIRST + kPropertyCount <= FT_FUNCTION_FIRST);
static_assert(FT_FUNCTION_FIRST + kFunctionCount <= FT_TOKEN_LIMIT);

// One spelling and its token. Unlike the property and function tables, the tables of this type
// name the token in each row, so rows can be moved without changing codes, and several spellings
// can share one.
struct FixedForm {
  const char* text;
  int32_t token;
};

// The number added to FT_UNIT_FIRST is the unit code that UnitCodeOfToken() gets back by
// subtraction, not a row position: CM is 7 in either spelling. Degrees and radians appear only
// with the dot, because plain DEG and RAD are bare forms of _DEG and _RAD. Units are listed before
// functions, so adding the plain words here would take them away from those functions.
const FixedForm kUnitForms[] = {
    {"YD", FT_UNIT_FIRST + 0},   {"YD.", FT_UNIT_FIRST + 0},  {"FT", FT_UNIT_FIRST + 1},
    {"FT.", FT_UNIT_FIRST + 1},  {"IN", FT_UNIT_FIRST + 4},   {"IN.", FT_UNIT_FIRST + 4},
    {"M", FT_UNIT_FIRST + 6},    {"M.", FT_UNIT_FIRST + 6},   {"CM", FT_UNIT_FIRST + 7},
    {"CM.", FT_UNIT_FIRST + 7},  {"MM", FT_UNIT_FIRST + 8},   {"MM.", FT_UNIT_FIRST + 8},
    {"KM", FT_UNIT_FIRST + 9},   {"KM.", FT_UNIT_FIRST + 9},  {"MI", FT_UNIT_FIRST + 10},
    {"MI.", FT_UNIT_FIRST + 10}, {"PT", FT_UNIT_FIRST + 12},  {"PT.", FT_UNIT_FIRST + 12},
    {"PIX", FT_UNIT_FIRST + 11}, {"PIX.", FT_UNIT_FIRST + 11}, {"DEG.", FT_UNIT_FIRST + 14},
    {"RAD.", FT_UNIT_FIRST + 13},
};

// Spellings that begin with another one, such as "<=" and "<" or "**" and "*", need no particular
// order, since the trie prefers the longest. The word operators are reachable because the
// functions of the same name, such as _AND and _MOD, have no bare form; functions come earlier in
// the list and would win.
const FixedForm kOperatorForms[] = {
    {"&", FT_JOIN},  {"*", FT_TIMES}, {"+", FT_PLUS},  {"-", FT_MINUS}, {"/", FT_DIVIDE},
    {"\\", FT_INTDIV}, {"^", FT_POWER}, {"**", FT_POWER}, {"NOT", FT_NOT}, {"!", FT_NOT},
    {"AND", FT_AND}, {"EQV", FT_EQV}, {"IMP", FT_IMP}, {"MOD", FT_MOD}, {"OR", FT_OR},
    {"XOR", FT_XOR}, {"<", FT_LT},    {">", FT_GT},    {"<=", FT_LE},   {">=", FT_GE},
    {"=", FT_EQ},    {"<>", FT_NE},   {".", FT_DOT},   {";", FT_SEP},   {",", FT_SEP},
};

// Some of these words also begin longer keywords: CONNECT begins CONNECTMODE and CHAR begins
// CHARCOUNT. The shorter word is reported only when the text does not go on to complete a longer
// one.
const FixedForm kPrefixForms[] = {
    {"VARIABLES", FT_VARIABLES}, {"CONTROLS", FT_CONTROLS},     {"CONNECT", FT_CONNECT},
    {"CHAR", FT_CHAR},           {"PARA", FT_PARA},             {"PARENT", FT_PARENT},
    {"ACTIONS", FT_ACTIONS},     {"CUSTOMPROP", FT_CUSTOMPROP}, {"TAB", FT_TAB},
    {"GEOMETRY", FT_GEOMETRY},   {"OBJID", FT_OBJID},           {"ITEM", FT_OBJID},
    {"SERVICEID", FT_SERVICEID}, {"SHAPEID", FT_SHAPEID},       {"PAINTID", FT_SHAPEID},
    {"CHILD", FT_CHILD},
};

// Row cell tokens follow the values of FormulaRowCellName, so a row cell name is recovered by
// subtracting FT_ROWCELL_FIRST.
constexpr int32_t Row(FormulaRowCellName name) { return FT_ROWCELL_FIRST + name; }

// Alternative spellings, such as LANGUAGE, LANG and SET, give the same token, so later stages
// cannot tell which one was written.
const FixedForm kRowCellForms[] = {
    {"X", Row(kRowX)},
    {"Y", Row(kRowY)},
    {"A", Row(kRowA)},
    {"B", Row(kRowB)},
    {"C", Row(kRowC)},
    {"D", Row(kRowD)},
    {"VISIBLE", Row(kRowVisible)},
    {"FILLED", Row(kRowFilled)},
    {"XDYN", Row(kRowXDyn)},
    {"YDYN", Row(kRowYDyn)},
    {"XBEHAVIOUR", Row(kRowXBehaviour)},
    {"XBEHAVIOR", Row(kRowXBehaviour)},
    {"YBEHAVIOUR", Row(kRowYBehaviour)},
    {"YBEHAVIOR", Row(kRowYBehaviour)},
    {"COMMENT", Row(kRowComment)},
    {"FONT", Row(kRowFont)},
    {"SIZE", Row(kRowSize)},
    {"COLOR", Row(kRowColor)},
    {"ALPHA", Row(kRowAlpha)},
    {"STYLE", Row(kRowStyle)},
    {"POS", Row(kRowPos)},
    {"LANGUAGE", Row(kRowLanguage)},
    {"LANG", Row(kRowLanguage)},
    {"SET", Row(kRowLanguage)},
    {"SPACING", Row(kRowSpacing)},
    {"FIRSTIND", Row(kRowFirstInd)},
    {"FIRSTLN", Row(kRowFirstInd)},
    {"LEFTIND", Row(kRowLeftInd)},
    {"RIGHTIND", Row(kRowRightInd)},
    {"HALIGN", Row(kRowHAlign)},
    {"BEFORESPACING", Row(kRowBeforeSpacing)},
    {"BEFOREIND", Row(kRowBeforeSpacing)},
    {"AFTERSPACING", Row(kRowAfterSpacing)},
    {"AFTERIND", Row(kRowAfterSpacing)},
    {"LINESPACING", Row(kRowLineSpacing)},
    {"BETWEENLN", Row(kRowLineSpacing)},
    {"CHARCOUNT", Row(kRowCharCount)},
    // The property-id table names these rows Char.Count%d and Para.Count%d, and formula text is
    // written with those names, so the short form must read back.
    {"COUNT", Row(kRowCharCount)},
    {"ACTION", Row(kRowAction)},
    {"MENU", Row(kRowMenu)},
    {"PROMPT", Row(kRowPrompt)},
    {"CHECKED", Row(kRowChecked)},
    {"DISABLED", Row(kRowDisabled)},
    {"LABEL", Row(kRowLabel)},
    {"TYPE", Row(kRowType)},
    {"FORMAT", Row(kRowFormat)},
    {"VALUE", Row(kRowValue)},
    {"INVISIBLE", Row(kRowInvisible)},
    {"VERIFY", Row(kRowVerify)},
    {"ALIGN", Row(kRowAlign)},
};

// A keyword that stands for a constant. The token decides how the value is delivered: as a byte
// for FT_BOOLEAN, otherwise as an int.
struct ValueForm {
  const char* text;
  int32_t token;
  int32_t value;
};

// The RESIZEDOT numbers run clockwise from 0 at the top left corner to 7 at the left side. The row
// position is stored as valueIndex in the flattened list.
const ValueForm kValueForms[] = {
    {"TRUE", FT_BOOLEAN, 1},
    {"FALSE", FT_BOOLEAN, 0},
    {"RESIZEDOT_TOP_LEFT", FT_INTEGER, 0},
    {"RESIZEDOT_TOP", FT_INTEGER, 1},
    {"RESIZEDOT_TOP_RIGHT", FT_INTEGER, 2},
    {"RESIZEDOT_RIGHT", FT_INTEGER, 3},
    {"RESIZEDOT_BOTTOM_RIGHT", FT_INTEGER, 4},
    {"RESIZEDOT_BOTTOM", FT_INTEGER, 5},
    {"RESIZEDOT_BOTTOM_LEFT", FT_INTEGER, 6},
    {"RESIZEDOT_LEFT", FT_INTEGER, 7},
};

// One spelling in the flattened list. The trie refers to entries by their index in that list.
struct KeywordEntry {
  std::string text;
  int32_t token;
  int32_t valueIndex;  // into kValueForms, or -1
};

// Folds ASCII letters only and does not depend on the locale; other bytes pass through unchanged.
// Keywords and input both go through it, which is what makes matching ignore case.
char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Keywords in matching priority order: property names, units, function names, operators,
// prefixes, row cell names, named constants.
const std::vector<KeywordEntry>& KeywordEntries() {
  // Built once, on the first call. The order of the loops is significant: when two tables spell
  // the same word, the entry added first keeps it. Indexes into this list are stored in the trie
  // and handed out by FormulaKeywordFormAt(), so it must not change after it is built.
  static const std::vector<KeywordEntry> entries = [] {
    std::vector<KeywordEntry> list;
    for (size_t i = 0; i < kPropertyCount; ++i) {
      for (const char* form : kPropertyKeywords[i].forms) {
        // The token is computed from the row number, not from the length of the list, so extra
        // spellings do not shift later codes. Unused places in forms are null and are skipped.
        if (form != nullptr) list.push_back({form, static_cast<int32_t>(FT_PROPERTY_FIRST + i), -1});
      }
    }
    for (const FixedForm& f : kUnitForms) list.push_back({f.text, f.token, -1});
    for (size_t i = 0; i < kFunctionCount; ++i) {
      const FormulaFunctionKeyword& fn = kFunctionKeywords[i];
      int32_t token = static_cast<int32_t>(FT_FUNCTION_FIRST + i);
      // A row can yield up to four entries with one token: _HYP gives _HYP, HYP, _HIP and HIP.
      for (const char* name : {fn.name, fn.alias}) {
        if (name == nullptr) continue;
        list.push_back({name, token, -1});
        // Skipping one character drops the leading underscore, so names in the function table have
        // to start with one.
        if (fn.bareForm) list.push_back({name + 1, token, -1});
      }
    }
    for (const FixedForm& f : kOperatorForms) list.push_back({f.text, f.token, -1});
    for (const FixedForm& f : kPrefixForms) list.push_back({f.text, f.token, -1});
    for (const FixedForm& f : kRowCellForms) list.push_back({f.text, f.token, -1});
    for (size_t i = 0; i < std::size(kValueForms); ++i) {
      // The row index is kept because tokens alone do not tell constants apart: TRUE and FALSE
      // share FT_BOOLEAN, and the RESIZEDOT names share FT_INTEGER.
      list.push_back({kValueForms[i].text, kValueForms[i].token, static_cast<int32_t>(i)});
    }
    return list;
  }();
  return entries;
}

// A character trie over the upper-cased keyword spellings; children are kept as sibling lists,
// the root's as a direct table.
class KeywordTrie {
 public:
  KeywordTrie() {
    // Insert() takes a negative slot to mean that no keyword begins with that character yet, so
    // the table has to be filled before the first insertion.
    m_root.fill(-1);
    const std::vector<KeywordEntry>& entries = KeywordEntries();
    for (size_t i = 0; i < entries.size(); ++i) Insert(entries[i].text, static_cast<int32_t>(i));
  }

  // Index of the longest matching entry and its length.
  int32_t Match(const char* text, size_t length, size_t& matched) const {
    matched = 0;
    if (length == 0) return -1;
    // The unsigned cast keeps bytes from 128 up from becoming negative indexes where char is
    // signed. Such bytes then return no match, because the root table covers only the 128 ASCII
    // codes.
    unsigned char first = static_cast<unsigned char>(FoldCase(text[0]));
    if (first >= 128) return -1;
    int32_t node = m_root[first];
    int32_t best = -1;
    size_t pos = 1;
    // Remembers the last complete keyword passed and goes on while the text fits. For "<>5" it
    // records "<" with length 1, then "<>" with length 2, finds no child for "5" and returns the
    // second. For "RESIZEDOT_TOP_X" it runs past RESIZEDOT_TOP, fails, and falls back to that
    // keyword with length 13.
    while (node >= 0) {
      if (m_nodes[node].entry >= 0) {
        best = m_nodes[node].entry;
        matched = pos;
      }
      // Tested before text[pos] is read, so the input needs no terminating null and nothing beyond
      // length is touched.
      if (pos == length) break;
      node = Child(node, FoldCase(text[pos]));
      ++pos;
    }
    return best;
  }

 private:
  // One character of a spelling. The links are indexes into m_nodes, not pointers, because the
  // vector moves its nodes when it grows; -1 means no link. An entry of -1 marks a node that is
  // only the beginning of longer keywords.
  struct Node {
    char ch;
    int32_t entry = -1;
    int32_t firstChild = -1;
    int32_t nextSibling = -1;
  };

  int32_t Child(int32_t node, char ch) const {
    // A linear walk over the siblings. The character must already be folded, since the stored ones
    // are.
    for (int32_t c = m_nodes[node].firstChild; c >= 0; c = m_nodes[c].nextSibling) {
      if (m_nodes[c].ch == ch) return c;
    }
    return -1;
  }

  int32_t AddChild(int32_t parent, char ch) {
    // The push may relocate the nodes, so the parent is passed as an index and looked up again
    // afterwards. The new node goes to the head of the sibling list; sibling order has no effect
    // on the result, because Insert() adds a child only when none with that character exists.
    m_nodes.push_back({ch});
    int32_t index = static_cast<int32_t>(m_nodes.size() - 1);
    m_nodes[index].nextSibling = m_nodes[parent].firstChild;
    m_nodes[parent].firstChild = index;
    return index;
  }

  void Insert(const std::string& text, int32_t entry) {
    // Keywords must begin with an ASCII character: the value indexes the 128 root slots directly,
    // without a range test.
    unsigned char first = static_cast<unsigned char>(FoldCase(text[0]));
    if (m_root[first] < 0) {
      m_nodes.push_back({static_cast<char>(first)});
      m_root[first] = static_cast<int32_t>(m_nodes.size() - 1);
    }
    int32_t node = m_root[first];
    for (size_t i = 1; i < text.size(); ++i) {
      char ch = FoldCase(text[i]);
      int32_t child = Child(node, ch);
      // Reuses the path shared with earlier keywords and branches at the first differing
      // character. CONNECT and CONNECTMODE share seven nodes, and only the rest is added for the
      // longer one.
      node = child >= 0 ? child : AddChild(node, ch);
    }
    // When two rules spell the same text, the earlier one wins.
    if (m_nodes[node].entry < 0) m_nodes[node].entry = entry;
  }

  // Node index for each folded first character, or -1 if no keyword begins with it.
  std::array<int32_t, 128> m_root;
  std::vector<Node> m_nodes;
};

const KeywordTrie& Trie() {
  // Constructed on the first call. The constructor calls KeywordEntries(), so the list exists
  // before the trie that indexes it.
  static const KeywordTrie trie;
  return trie;
}

}  // namespace

FormulaKeywordMatch MatchFormulaKeyword(const char* text, size_t length) {
  FormulaKeywordMatch match;
  size_t matched = 0;
  // The match is by prefix and does not look for a word boundary: "XYZ" gives the row cell X with
  // length 1. A caller that needs whole words has to look at the character after the reported
  // length.
  int32_t entry = Trie().Match(text, length, matched);
  // Without a keyword at the start of the text, the match is returned as it was constructed.
  if (entry < 0) return match;
  const KeywordEntry& e = KeywordEntries()[entry];
  match.token = e.token;
  match.length = matched;
  // The tag records which member was filled. For "true+1" the token is FT_BOOLEAN, the length 4,
  // byteValue 1 and the tag kBoolean; "RESIZEDOT_LEFT" fills intValue with 7 and sets kInt.
  if (e.valueIndex >= 0) {
    match.hasValue = true;
    const ValueForm& v = kValueForms[e.valueIndex];
    if (v.token == FT_BOOLEAN) {
      match.value.byteValue = static_cast<uint8_t>(v.value);
      match.value.tag = FormulaTokenValue::kBoolean;
    } else {
      match.value.intValue = v.value;
      match.value.tag = FormulaTokenValue::kInt;
    }
  }
  return match;
}

// Counts spellings, not tokens: a keyword with an alias or a bare form is counted once for each.
size_t FormulaKeywordFormCount() { return KeywordEntries().size(); }

FormulaKeywordForm FormulaKeywordFormAt(size_t index) {
  // The index is not checked and must be below FormulaKeywordFormCount(). Forms come in priority
  // order, and the text pointer stays valid because it points into the static list.
  const KeywordEntry& e = KeywordEntries()[index];
  return {e.text.c_str(), e.token};
}

const FormulaPropertyKeyword* FindPropertyKeyword(int32_t code) {
  // The count is cast to int32_t so the comparison stays signed; as size_t it would turn a
  // negative code into a large number. Codes between the last property and FT_FUNCTION_FIRST get
  // null.
  if (code < FT_PROPERTY_FIRST || code >= FT_PROPERTY_FIRST + static_cast<int32_t>(kPropertyCount)) {
    return nullptr;
  }
  return &kPropertyKeywords[code - FT_PROPERTY_FIRST];
}

const FormulaFunctionKeyword* FindFunctionKeyword(int32_t code) {
  // Same half-open range test as for properties. FT_FUNCTION_FIRST gives the row of _ABS, and the
  // code 7 above it gives _IF.
  if (code < FT_FUNCTION_FIRST || code >= FT_FUNCTION_FIRST + static_cast<int32_t>(kFunctionCount)) {
    return nullptr;
  }
  return &kFunctionKeywords[code - FT_FUNCTION_FIRST];
}

// Gives the unit code a token stands for, or -1 when it is not a unit. Two routes lead to degrees:
// "DEG." is a unit token and yields 14 by subtraction, while "DEG" has the token of _DEG and is
// recognised by opcode 65.
int32_t UnitCodeOfToken(int32_t code) {
  if (IsUnitToken(code)) return code - FT_UNIT_FIRST;
  if (const FormulaFunctionKeyword* fn = FindFunctionKeyword(code)) {
    // The function names DEG and RAD double as the degree and radian units after a constant.
    if (fn->action == FormulaFunctionAction::kOpcode && fn->opcode == 65) return 14;
    // Testing the opcode instead of the token keeps this independent of where the rows of _DEG and
    // _RAD stand in the function table. The underscore spellings share those tokens and so give
    // the same answer.
    if (fn->action == FormulaFunctionAction::kOpcode && fn->opcode == 71) return 13;
  }
  return -1;
}
