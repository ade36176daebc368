// Programs that reach documents, pages, shapes, text, rows, layers and the script's own points and
// rectangles through the document-side script classes, run against an in-memory document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scriptmodel/document_object_classes.h"
#include "tests/model/document/script_run_support.h"

namespace {

// Each test runs one or more script programs through the base fixture's Run and reads two results:
// `trace`, the text written by the program's Trace statements, one line each, and `errors`, the
// reported messages. Booleans trace as TRUE and FALSE, so the expected strings use capitals.
class DocumentObjectScriptTest : public DocumentScriptRunTest {
 protected:
  void SetUp() override {
    // The base set-up comes first and the document classes are registered on top of it, the same
    // order as the reset and registration in the save test at the end.
    DocumentScriptRunTest::SetUp();
    RegisterDocumentObjectClasses();
  }
  // The program after a shape `s`, a rectangle drawn on the first page.
  ScriptRun RunOnRectangle(const std::string& body) {
    // The two lines put in front declare `s`, so the bodies give their own variables other names.
    // Line positions inside the compiled program are two more than those counted in `body`.
    return Run("Dim s As SHAPE\nSet s = thisDoc.PAGE(1).DRAWRECT(0, 0, 100, 50)\n" + body);
  }
};

// Gives an empty string when there are no errors, since indexing an empty vector is undefined
// behaviour. Used as the failure text of the checks that expect a clean run.
std::string FirstError(const ScriptRun& run) { return run.errors.empty() ? std::string() : run.errors[0]; }

// One program over the rectangles r, a and b, which the test declares. `what` labels a failure,
// and `trace` is the whole expected output, including the edges line when `traceEdges` is set.
struct RectProgramCase {
  const char* what;
  const char* program;
  bool traceEdges;  // the program ends by tracing r's four edges
  const char* trace;
};

// Checks the results of DRECT's methods by tracing numbers, since a script sees nothing else of
// the rectangle. Most rows change r and then let the shared suffix print it.
TEST_F(DocumentObjectScriptTest, RectanglesFollowTheirArithmetic) {
  // Prints left, top, right and bottom, the same order as SETRECT's arguments, so a row's last
  // line can be compared directly with the numbers it set.
  const std::string edges = "Trace r.LEFT & \" \" & r.TOP & \" \" & r.RIGHT & \" \" & r.BOTTOM\n";
  // Some rows traced: SETRECT(10, 20, 5, 30) has width 5 - 10 = -5 until NORMALIZERECT swaps left
  // and right. PTINRECT accepts 10.000000001 against an edge at 10 but not 10.0001, so the
  // tolerance lies between those two excesses. Touching rectangles meet at x = 10 and still answer
  // TRUE with zero width, while a gap from 10 to 11 answers FALSE and overwrites r's old 1 1 2 2
  // with zeros. UNIONRECT(r, a) has its target as an argument, so it must not lose r's old edges
  // before they are used.
  const RectProgramCase cases[] = {
      {"a new rectangle is empty", "Trace r.ISEMPTY() & \" \" & r.GETWIDTH()\n", false, "TRUE 0\n"},
      {"edges stay unordered until normalised",
       "r.SETRECT(10, 20, 5, 30)\nTrace r.GETWIDTH() & \" \" & r.GETHEIGHT()\nr.NORMALIZERECT()\n"
       "Trace r.LEFT & \" \" & r.RIGHT\n",
       false, "-5 10\n5 10\n"},
      {"edges belong to the rectangle within the tolerance",
       "r.SETRECT(0, 0, 10, 10)\nTrace r.PTINRECT(10, 10) & \" \" & r.PTINRECT(10.000000001, 5) & \" \" & "
       "r.PTINRECT(10.0001, 5) & \" \" & r.PTINRECT(-1, 5)\n",
       false, "TRUE TRUE FALSE FALSE\n"},
      {"touching rectangles intersect in a line",
       "a.SETRECT(0, 0, 10, 10)\nb.SETRECT(10, 0, 20, 10)\nTrace r.INTERSECTRECT(a, b)\n",
       true, "TRUE\n10 0 10 10\n"},
      {"apart rectangles give an empty intersection",
       "r.SETRECT(1, 1, 2, 2)\na.SETRECT(0, 0, 10, 10)\nb.SETRECT(11, 0, 20, 10)\n"
       "Trace r.INTERSECTRECT(a, b)\n",
       true, "FALSE\n0 0 0 0\n"},
      {"the union with an empty rectangle is the other one",
       "b.SETRECT(1, 2, 3, 4)\nTrace r.UNIONRECT(a, b)\n", true, "TRUE\n1 2 3 4\n"},
      {"the union may take the rectangle itself",
       "r.SETRECT(0, 0, 1, 1)\na.SETRECT(5, 5, 6, 7)\nTrace r.UNIONRECT(r, a)\n", true,
       "TRUE\n0 0 6 7\n"},
      {"inflating and deflating restore the rectangle",
       "r.SETRECT(1, 2, 3, 4)\nr.INFLATERECT(1, 2)\nTrace r.LEFT & \" \" & r.BOTTOM\nr.DEFLATERECT(1, 2)\n",
       true, "0 6\n1 2 3 4\n"},
      {"offsetting moves every edge", "r.SETRECT(1, 2, 3, 4)\nr.OFFSETRECT(10, -2)\n", true, "11 0 13 2\n"},
      {"copying and emptying", "a.SETRECT(1, 2, 3, 4)\nr.EQUAL(a)\nTrace r.ISEMPTY()\nr.SETRECTEMPTY()\n",
       true, "FALSE\n0 0 0 0\n"},
  };
  for (const RectProgramCase& c : cases) {
    // Names the row in any failure message, because every row fails at the same source line.
    SCOPED_TRACE(c.what);
    // The rectangles are declared afresh for each row. The row about the union with an empty
    // rectangle depends on this: it never sets a, which must therefore still be empty.
    std::string program = "Dim r As New DRECT\nDim a As New DRECT\nDim b As New DRECT\n";
    program += c.program;
    // Rows that print everything they need leave the suffix out; the others get one more output
    // line, which their expected text has to contain.
    if (c.traceEdges) program += edges;
    const ScriptRun run = Run(program);
    // The first error message is shown with the failure. The check does not stop the loop, so the
    // trace is compared as well and the remaining rows still run.
    EXPECT_TRUE(run.errors.empty()) << FirstError(run);
    EXPECT_EQ(run.trace, c.trace);
  }
}

// `program` is a single statement that has to fail, and `member` is the text the script's error
// object must hold afterwards.
struct ObjectArgumentCase {
  const char* program;
  const char* member;
};

// Nothing, a point where a rectangle is due, a rectangle where a point is due, or a document:
// each is the script's type mismatch, reported with the member's name, and the target keeps its
// value.
TEST_F(DocumentObjectScriptTest, ObjectArgumentsOfAnotherKindAreATypeMismatch) {
  // In these rows n is declared without New and so is Nothing, p is a DPOINT and r a filled DRECT.
  // The methods with two arguments appear with the wrong object in the first place and in the
  // second, so a check of one argument alone would not pass.
  const ObjectArgumentCase cases[] = {
      {"r.EQUAL(n)", "EQUAL"},
      {"r.EQUAL(p)", "EQUAL"},
      {"r.UNIONRECT(n, r)", "UNIONRECT"},
      {"r.UNIONRECT(r, p)", "UNIONRECT"},
      {"r.UNIONRECT(thisDoc, r)", "UNIONRECT"},
      {"r.INTERSECTRECT(p, r)", "INTERSECTRECT"},
      {"r.INTERSECTRECT(r, Nothing)", "INTERSECTRECT"},
      {"p.EQUAL(r)", "EQUAL"},
      {"p.EQUAL(Nothing)", "EQUAL"},
  };
  for (const ObjectArgumentCase& c : cases) {
    SCOPED_TRACE(c.program);
    // r and p get values first, so the failing call works on filled objects. The closing Trace
    // shows whether the program went on after the bad statement; an empty trace means it stopped
    // there.
    const ScriptRun run = Run(
        "Dim r As New DRECT\nDim n As DRECT\nDim p As New DPOINT\n"
        "r.SETRECT(1, 2, 3, 4)\np.X = 7\n" +
        std::string(c.program) + "\nTrace \"not reached\"\n");
    // An assertion, because the next lines read errors[0]. When it fails it leaves the whole test,
    // so later rows are not tried.
    ASSERT_EQ(run.errors.size(), 1u) << run.trace;
    // Only a part of the message is looked for, which leaves the rest of its wording free.
    EXPECT_NE(run.errors[0].find("Runtime error 13: Type mismatch"), std::string::npos) << run.errors[0];
    EXPECT_EQ(GetScriptError().Current().code, 13);
    // The text is optional. A missing one is compared as an empty string, which matches no row, so
    // an error that lacks the member's name fails here.
    EXPECT_EQ(GetScriptError().Current().text.value_or(""), c.member);
    EXPECT_EQ(run.trace, "");
  }
}

// An object of one class never reaches the handlers of another: a typed variable refuses it at
// Set, and a member reached any other way checks its object's class before it runs.
TEST_F(DocumentObjectScriptTest, AnObjectOfAnotherClassIsATypeMismatchBeforeAnyMemberRuns) {
  // In the first three programs the Trace stands between the Set and the use of the member. An
  // empty trace therefore proves that the Set itself was refused, not the later access. The fourth
  // passes a page to a parameter typed SHAPE, and there the call has to fail before the Trace
  // behind it.
  const char* const programs[] = {
      "Dim s As SHAPE\nSet s = thisDoc.PAGE(1)\nTrace \"not reached\"\ns.TEXT = \"x\"\n",
      "Dim s As SHAPE\nSet s = thisDoc\nTrace \"not reached\"\nTrace s.TEXT\n",
      "Dim p As PAGE\nSet p = thisDoc.PAGE(1).DRAWRECT(0, 0, 10, 10)\nTrace \"not reached\"\nTrace p.NAME\n",
      "Sub Retitle(s As SHAPE)\ns.TEXT = \"x\"\nEnd Sub\nCall Retitle(thisDoc.PAGE(1))\nTrace \"not reached\"\n",
  };
  // Every program must end with exactly one error and no output, so a second message caused by the
  // first would also be noticed.
  for (const char* program : programs) {
    SCOPED_TRACE(program);
    const ScriptRun run = Run(program);
    ASSERT_EQ(run.errors.size(), 1u) << run.trace;
    EXPECT_NE(run.errors[0].find("Runtime error 13: Type mismatch"), std::string::npos) << run.errors[0];
    EXPECT_EQ(run.trace, "");
  }
}

TEST_F(DocumentObjectScriptTest, LayersAreNamedSwitchedAndColoured) {
  // The layer is changed through `l` and then found again under its new name with the same ID, so
  // the rename reached the document's own list. SETRGB receives 300 for blue and the trace shows
  // 255: a component above the range is cut to the limit instead of being refused or wrapped.
  const ScriptRun run = Run(
      "Dim l As LAYER\nSet l = thisDoc.ADDLAYER()\n"
      "l.NAME = \"Walls\"\nl.LOCKED = True\nl.PRINTABLE = False\nl.COLORED = True\n"
      "l.COLOR.SETRGB(10, 20, 300)\n"
      "Trace l.NAME & \" \" & l.LOCKED & \" \" & l.PRINTABLE & \" \" & l.COLORED\n"
      "Trace (thisDoc.LAYERBYNAME(\"Walls\").ID = l.ID) & \" \" & l.COLOR.ISRGB & \" \" & "
      "l.COLOR.RED & \" \" & l.COLOR.BLUE\n");
  EXPECT_TRUE(run.errors.empty()) << FirstError(run);
  EXPECT_EQ(run.trace, "Walls TRUE FALSE TRUE\nTRUE TRUE 10 255\n");
}

TEST_F(DocumentObjectScriptTest, ShapeRowsAreReadAndChangedThroughTheirClasses) {
  // Rows are added through one object and mostly read back by position, for example
  // s.CONTROLDOT(1), so the values must live in the shape and not in the variable. Positions start
  // at 1. DISABLED and VERIFY are never set and trace FALSE, which checks the state a new row
  // starts with.
  const ScriptRun run = RunOnRectangle(
      "Dim c As CONTROLDOT\nSet c = s.ADDCONTROLDOT()\n"
      "c.X = 5\nc.YDYN = 2.5\nc.XBEHAVIOUR = 2\nc.COMMENT = \"grip\"\n"
      "Trace s.CONTROLDOT(1).X & \" \" & s.CONTROLDOT(1).YDYN & \" \" & s.CONTROLDOT(1).XBEHAVIOUR & \" \" & "
      "s.CONTROLDOT(1).COMMENT\n"
      "Dim a As ACTION\nSet a = s.ADDACTION()\n"
      "a.MENU = \"Open\"\na.PROMPT = \"Opens it\"\na.CHECKED = True\na.ACTION = 3\n"
      "Trace a.MENU & \" \" & a.PROMPT & \" \" & a.CHECKED & \" \" & a.DISABLED & \" \" & a.ACTION\n"
      "Dim d As CONNECTDOT\nSet d = s.ADDCONNECTDOT()\nd.X = 12\nd.Y = 3\n"
      "Dim v As VARIABLE\nSet v = s.ADDVARIABLE()\nv.Y = 4\n"
      "Trace s.CONNECTDOT(1).X & \" \" & s.CONNECTDOT(1).Y & \" \" & s.VARIABLE(1).Y\n"
      "Dim p As CUSTOMPROP\nSet p = s.ADDCUSTOMPROP()\n"
      "p.LABEL = \"Cost\"\np.VALUE = \"12\"\np.TYPE = 1\np.INVISIBLE = True\n"
      "Trace s.CUSTOMPROP(1).LABEL & \" \" & p.VALUE & \" \" & p.TYPE & \" \" & p.INVISIBLE & \" \" & p.VERIFY\n");
  EXPECT_TRUE(run.errors.empty()) << FirstError(run);
  // One output line for each Trace: the control dot, the action, the connect dot together with the
  // variable, and the custom property.
  EXPECT_EQ(run.trace, "5 2.5 2 grip\nOpen Opens it TRUE FALSE 3\n12 3 4\nCost 12 1 TRUE FALSE\n");
}

TEST_F(DocumentObjectScriptTest, TextFormatsAreReadAndChanged) {
  // The text is set before the formats are read, because COUNT is 5 for the five letters of
  // "Hello". With one tab stop added, TABSTOP(2) is past the end and gives Nothing instead of an
  // error. The colours inside a format exist without being set, so both Is Nothing tests on them
  // give FALSE. The last lines repeat the writing and reading on the document's default formats.
  const ScriptRun run = RunOnRectangle(
      "s.TEXT = \"Hello\"\n"
      "Dim tb As TEXTBLOCK\nSet tb = s.TEXTBLOCK\n"
      "tb.TOPMARGIN = 3\ntb.VALIGN = 2\n"
      "Dim t As TABSTOP\nSet t = tb.ADDTABSTOP()\nt.POS = 50\nt.ALIGN = 2\n"
      "Trace tb.TOPMARGIN & \" \" & tb.VALIGN & \" \" & tb.TABSTOPSNUM() & \" \" & tb.TABSTOP(1).POS & \" \" & "
      "tb.TABSTOP(1).ALIGN & \" \" & (tb.TABSTOP(2) Is Nothing)\n"
      "Trace tb.REMOVETABSTOP(1) & \" \" & (tb.TEXTBKGND Is Nothing)\n"
      "s.PARAGRAPH(1).HALIGN = 2\ns.PARAGRAPH(1).LEFTIND = 4\n"
      "Trace s.PARAGRAPH(1).HALIGN & \" \" & s.PARAGRAPH(1).LEFTIND & \" \" & s.PARAGRAPH(1).COUNT\n"
      "s.CHARACTER(1).SIZE = 14\ns.CHARACTER(1).STYLE = 1\n"
      "Trace s.CHARACTER(1).SIZE & \" \" & s.CHARACTER(1).STYLE & \" \" & s.CHARACTER(1).COUNT & \" \" & "
      "(s.CHARACTER(1).COLOR Is Nothing)\n"
      "thisDoc.DEFCHARACTER.SIZE = 12\nthisDoc.DEFPARAGRAPH.RIGHTIND = 1.5\nthisDoc.DEFTEXTBLOCK.DEFTABSTOP = 20\n"
      "Trace thisDoc.DEFCHARACTER.SIZE & \" \" & thisDoc.DEFPARAGRAPH.RIGHTIND & \" \" & "
      "thisDoc.DEFTEXTBLOCK.DEFTABSTOP\n");
  EXPECT_TRUE(run.errors.empty()) << FirstError(run);
  EXPECT_EQ(run.trace, "3 2 1 50 2 TRUE\n0 FALSE\n2 4 5\n14 1 5 FALSE\n12 1.5 20\n");
}

TEST_F(DocumentObjectScriptTest, StylesColoursAndColourEntriesAreChangedInPlace) {
  // STYLEBYNAME has to reach the style changed through `st`, hence the size 9 read back at the end
  // of that line. Colour entry 5 is set to 255, 128, 0 before the pen colour becomes index 5.
  // GETRED and GETGREEN then look the index up in the document passed to them and give 255 and
  // 128, while GETRED(Nothing) has no document to look in and gives 0.
  const ScriptRun run = Run(
      "Dim st As STYLE\nSet st = thisDoc.ADDSTYLE(\"Heavy\")\n"
      "st.HASPENATTR = True\nst.HASFILLATTR = False\nst.PENWEIGHT = 7\nst.LINEEND = 2\n"
      "st.PENCOLOR.SETCMYK(0, 100, 100, 0)\nst.CHARACTER.SIZE = 9\n"
      "Trace st.NAME & \" \" & st.HASPENATTR & \" \" & st.HASFILLATTR & \" \" & st.PENWEIGHT & \" \" & "
      "st.LINEEND & \" \" & st.PENCOLOR.ISCMYK & \" \" & st.PENCOLOR.MAGENTA & \" \" & "
      "thisDoc.STYLEBYNAME(\"Heavy\").CHARACTER.SIZE\n"
      "thisDoc.COLORENTRY(5).SETRGB(255, 128, 0)\n"
      "Trace thisDoc.COLORENTRY(5).ISRGB & \" \" & thisDoc.COLORENTRY(5).GREEN\n"
      "thisDoc.DEFPENCOLOR.INDEX = 5\n"
      "Trace thisDoc.DEFPENCOLOR.ISINDEX & \" \" & thisDoc.DEFPENCOLOR.INDEX & \" \" & "
      "thisDoc.DEFPENCOLOR.GETRED(thisDoc) & \" \" & thisDoc.DEFPENCOLOR.GETGREEN(thisDoc) & \" \" & "
      "thisDoc.DEFPENCOLOR.GETRED(Nothing)\n"
      "thisDoc.DEFFILLCOLOR.ISTRANSPARENT = True\nTrace thisDoc.DEFFILLCOLOR.ISTRANSPARENT\n");
  EXPECT_TRUE(run.errors.empty()) << FirstError(run);
  EXPECT_EQ(run.trace, "Heavy TRUE FALSE 7 2 TRUE 100 9\nTRUE 128\nTRUE 5 255 128 0\nTRUE\n");
}

TEST_F(DocumentObjectScriptTest, GuidesHyperlinksAndGeometriesAnswerForThemselves) {
  // A guide drawn straight on the page has the page as its container and Nothing as its PARENT;
  // the group test below shows the other case. ADDHYPERLINKTOURL returns an ID and not a position,
  // so its result goes to HYPERLINKBYID. FILLED is written as the number 0 and read back as FALSE.
  const ScriptRun run = RunOnRectangle(
      "Dim g As SERVOBJ\nSet g = thisDoc.PAGE(1).DRAWGUIDE(10, 0, 0)\n"
      "g.NAME = \"Margin\"\ng.GPINX = 25\n"
      "Trace g.NAME & \" \" & g.GPINX & \" \" & (g.DOCUMENT Is thisDoc) & \" \" & "
      "(g.PAGE.ID = thisDoc.PAGE(1).ID) & \" \" & (g.PARENT Is Nothing) & \" \" & thisDoc.PAGE(1).SERVOBJSNUM()\n"
      "Dim h As HYPERLINK\nSet h = thisDoc.HYPERLINKBYID(thisDoc.ADDHYPERLINKTOURL(\"http://example.org/\"))\n"
      "Trace h.LINKTYPE & \" \" & h.ADDRESS & \" \" & h.LOCALPATH & \" \" & h.PAGEID\n"
      "Dim geo As GEOMETRY\nSet geo = s.GEOMETRY(1)\n"
      "geo.FILLED = 0\ngeo.VISIBLE = False\n"
      "Trace s.GEOMETRIESNUM() & \" \" & geo.SEGMENTSNUM() & \" \" & geo.FILLED & \" \" & geo.VISIBLE\n");
  EXPECT_TRUE(run.errors.empty()) << FirstError(run);
  EXPECT_EQ(run.trace, "Margin 25 TRUE TRUE TRUE 1\n2 http://example.org/ FALSE 0\n1 5 FALSE FALSE\n");
}

// EQUAL of a shape copies another drawable; itself or Nothing answers False and changes nothing.
TEST_F(DocumentObjectScriptTest, AShapeCopiesNeitherItselfNorNothing) {
  // The width is changed to 30 first, so that an unwanted change would show. Both refused copies
  // leave it at 30, and copying the rectangle of width 80 then sets it to 80. Unlike the EQUAL of
  // a point or a rectangle, this one answers Nothing with False and raises no error.
  const ScriptRun run = RunOnRectangle(
      "s.WIDTH = 30\nDim o As SHAPE\nSet o = thisDoc.PAGE(1).DRAWRECT(0, 0, 80, 20)\n"
      "Trace s.EQUAL(s) & \" \" & s.EQUAL(Nothing) & \" \" & s.WIDTH\n"
      "Trace s.EQUAL(o) & \" \" & s.WIDTH\n");
  EXPECT_TRUE(run.errors.empty()) << FirstError(run);
  EXPECT_EQ(run.trace, "FALSE FALSE 30\nTRUE 80\n");
}

// A group's service objects are reordered by 1-based positions, as a page's are.
TEST_F(DocumentObjectScriptTest, AGroupReordersItsServiceObjectsByPosition) {
  // `a` is the first of two guides. After REORDERSERVOBJ(1, 2) it must be found at position 2,
  // compared by ID, and its PARENT must still be the group.
  const ScriptRun run = Run(
      "Dim g As SHAPE\nSet g = thisDoc.PAGE(1).DRAWGROUP(0, 0, 100, 100)\n"
      "Dim a As SERVOBJ\nSet a = g.DRAWGUIDE(10, 10, 0)\ng.DRAWGUIDE(20, 20, 0)\n"
      "Trace g.REORDERSERVOBJ(1, 2) & \" \" & (g.SERVOBJ(2).ID = a.ID) & \" \" & (a.PARENT.ID = g.ID)\n");
  EXPECT_TRUE(run.errors.empty()) << FirstError(run);
  EXPECT_EQ(run.trace, "TRUE TRUE TRUE\n");
}

// `error` is the part of the compiler's message that has to appear, its number included.
struct MemberErrorCase {
  const char* program;
  const char* error;
};

// The compiler's errors for members used against their tables.
TEST_F(DocumentObjectScriptTest, MembersUsedAgainstTheirTablesAreRefused) {
  // The numbers separate the reasons: 39 for writing a read-only property, with or without Set, 37
  // for a name the class does not have, 12 for using the result of a method that has none, 4 for a
  // fifth argument to SETRECT, and 26 for New on a class that scripts can't create. COLORENTRY has
  // no INDEX although COLOR does, so one of the rows keeps the two classes apart.
  const MemberErrorCase cases[] = {
      {"thisDoc.FULLNAME = \"x\"", "error 39: Property 'FULLNAME' is read-only"},
      {"Set thisDoc.ACTIVEPAGE = Nothing", "error 39: Property 'ACTIVEPAGE' is read-only"},
      {"thisDoc.PAGE(1).ID = 3", "error 39: Property 'ID' is read-only"},
      {"Set thisDoc.DEFPENCOLOR = Nothing", "error 39: Property 'DEFPENCOLOR' is read-only"},
      {"thisDoc.DEFPENCOLOR.ISINDEX = True", "error 39: Property 'ISINDEX' is read-only"},
      {"thisDoc.DEFPARAGRAPH.COUNT = 2", "error 39: Property 'COUNT' is read-only"},
      {"thisDoc.STYLE(1).NAME = \"x\"", "error 39: Property 'NAME' is read-only"},
      {"thisDoc.LAYER(1).ID = 2", "error 39: Property 'ID' is read-only"},
      {"Set thisDoc.PAGE(1).SHAPE(1).PENCOLOR = Nothing", "error 39: Property 'PENCOLOR' is read-only"},
      {"Set thisDoc.DEFTEXTBLOCK.TEXTBKGND = Nothing", "error 39: Property 'TEXTBKGND' is read-only"},
      {"Set thisDoc.DEFCHARACTER.COLOR = Nothing", "error 39: Property 'COLOR' is read-only"},
      {"thisDoc.DEFPARAGRAPH.RESET()", "error 37: Undefined method or property 'RESET'"},
      {"thisDoc.LAYER(1).REMOVE()", "error 37: Undefined method or property 'REMOVE'"},
      {"Trace thisDoc.COLORENTRY(1).INDEX", "error 37: Undefined method or property 'INDEX'"},
      {"Dim v\nv = thisDoc.PAGE(1).SERVOBJ(1).EQUAL(Nothing)", "error 12: Expected function or variable"},
      {"Dim r As New DRECT\nr.SETRECT(1, 2, 3, 4, 5)", "error 4: Too many parameters"},
      {"Dim s As New SHAPE", "error 26: Can't create object"},
  };
  for (const MemberErrorCase& c : cases) {
    SCOPED_TRACE(c.program);
    const ScriptRun run = Run(std::string(c.program) + "\n");
    // At least one error is required and only the first is compared, so a program may report
    // further ones after it.
    ASSERT_FALSE(run.errors.empty()) << run.trace;
    EXPECT_NE(run.errors[0].find(c.error), std::string::npos) << run.errors[0];
  }
}

// Omitted trailing arguments take the declared defaults: cells read from row 1 and the first
// section, a moved shape keeps its place in the target's list (-1). FLOWAROUNDOBJECTS reads as a
// Boolean and is set from a Long.
TEST_F(DocumentObjectScriptTest, ArgumentsTakeTheirDeclaredTypesAndDefaults) {
  // Property 1 is the width just set to 70. It reads as 70 with the row and section left out, with
  // both given as 1, and with 0 and -4, so for this property the other two arguments do not change
  // the result. The move leaves out the fifth argument; page 1 then holds no shape and the new
  // page holds one.
  const ScriptRun run = RunOnRectangle(
      "thisDoc.FLOWAROUNDOBJECTS = True\nTrace thisDoc.FLOWAROUNDOBJECTS\n"
      "s.WIDTH = 70\n"
      "Trace s.GETDOUBLEPROPERTY(1) & \" \" & s.GETDOUBLEPROPERTY(1, 1, 1) & \" \" & s.GETDOUBLEPROPERTY(1, 0, -4)\n"
      "Dim pg As PAGE\nSet pg = thisDoc.ADDPAGE()\n"
      "thisDoc.MOVESHAPETOPAGE(s, pg, 10, 10)\n"
      "Trace thisDoc.PAGE(1).SHAPESNUM() & \" \" & pg.SHAPESNUM()\n");
  EXPECT_TRUE(run.errors.empty()) << FirstError(run);
  EXPECT_EQ(run.trace, "TRUE\n70 70 70\n0 1\n");
}

// Records the saves a program asks for instead of writing files.
class SaveRecordingDocument : public CKVDocument {
 public:
  // Joins name, version, kind and keepName into one string, so that two calls can be compared at
  // once; keepName becomes 0 or 1. The unnamed last flag is not recorded. Returning true is what
  // lets SAVEAS trace TRUE.
  bool SaveDocument(const std::u16string& name, int32_t version, int32_t kind, bool keepName,
                    bool) override {
    saved.push_back(kvplatform::Utf16ToUtf8String(name) + " " + std::to_string(version) + " " +
                    std::to_string(kind) + " " + std::to_string(keepName));
    return true;
  }
  std::vector<std::string> saved;
};

TEST(DocumentObjectSaveTest, SaveAsWithoutAVersionSavesTheCurrentOne) {
  // This test stands outside the fixture, so it resets the engine and registers the classes
  // itself.
  ResetScriptEngine();
  RegisterDocumentObjectClasses();
  // Declared before the level, so it is destroyed after it and the pointer given to thisDoc stays
  // valid for as long as the level exists.
  SaveRecordingDocument document;
  TracingDocumentLevel level;
  ASSERT_TRUE(level.CreateProgram(nullptr, 16, 32));
  // The name is defined before the compile, because the source below refers to thisDoc.
  level.DefineObjectVariable("thisDoc", &document, "DOCUMENT", true);
  // The first call leaves out the last two arguments and the second spells them out as 200 and
  // False. If the defaults are right, both calls ask for the same save.
  const std::string source =
      "Trace thisDoc.SAVEAS(\"a.kvd\", 0)\n"
      "Trace thisDoc.SAVEAS(\"a.kvd\", 0, 200, False)\n";
  CBProgram& program = *level.GetProgram();
  program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
  // The callback ignores the messages, so a compile failure shows only as a result other than
  // kCompiled.
  ASSERT_EQ(program.Compile([](const std::u16string&, const CBErrItem*) {}), CBProgram::kCompiled);
  program.Run(ScriptPermission::kAllowed);
  EXPECT_EQ(level.trace, "TRUE\nTRUE\n");
  // Makes sure both records exist before they are indexed.
  ASSERT_EQ(document.saved.size(), 2u);
  EXPECT_EQ(document.saved[0], document.saved[1]);
  level.ClearScript();
  ResetScriptEngine();
}

}  // namespace
