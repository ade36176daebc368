/*
 * Holds, as plain data, the members that the document-side script classes are expected to offer. A
 * small builder for each larger class returns its name, whether a script may create it with New,
 * its properties and its methods, with types and arguments written as text. Rows that two classes
 * share come from helper functions, so PAGE and SHAPE, or COLOR and COLORENTRY, can't drift apart.
 * ExpectedDocumentSideClasses joins the results into one list, built on the first call and shared
 * by later callers.
 */
#include "tests/scriptmodel/expected_member_tables.h"

namespace {

// The flag in a property row answers whether a script may write it. For a property that returns an
// object, kRO forbids only replacing the object: DEFPENCOLOR can't be assigned, yet
// thisDoc.DEFPENCOLOR.INDEX = 5 is allowed.
constexpr bool kRO = false;
constexpr bool kRW = true;

// Methods of anything that holds shapes and service objects. PAGE uses the list as it is and SHAPE
// adds it to its own methods, because a group holds content as a page does. A change here
// therefore changes what is expected of both classes.
std::vector<ExpectedScriptMethod> PageContentMethods() {
  // Each row gives the name, the argument types separated by commas, and the result, with "-" for
  // no arguments or no result. Positions and IDs are both Long, so the types can't tell
  // REMOVESHAPE from REMOVESHAPEBYID; only the name shows which number is meant.
  return {
      {"SERVOBJSNUM", "-", "Long"},
      {"SHAPESNUM", "-", "Long"},
      {"DRAWGUIDE", "Double, Double, Double", "SERVOBJ"},
      {"DRAWLINE", "Double, Double, Double, Double", "SHAPE"},
      {"DRAWRECT", "Double, Double, Double, Double", "SHAPE"},
      {"DRAWOVAL", "Double, Double, Double, Double", "SHAPE"},
      {"DRAWSECTOR", "Double, Double, Double, Double, Double, Double", "SHAPE"},
      {"DRAWSTAMP", "Object, Double, Double, Double, Double", "SHAPE"},
      {"DROPSTAMP", "Object, Double, Double", "SHAPE"},
      {"DRAWSTAMPSELECTION", "Double, Double, Double, Double", "SHAPE"},
      {"DROPSTAMPSELECTION", "Double, Double", "SHAPE"},
      {"DRAWCONNECTOR", "Double, Double, Double, Double", "SHAPE"},
      {"DRAWSMARTCONNECTOR", "Double, Double, Double, Double", "SHAPE"},
      {"DRAWGROUP", "Double, Double, Double, Double", "SHAPE"},
      {"CONVERTTOGROUP", "Long", "SHAPE"},
      {"CONVERTTOVFPICTURE", "Long", "SHAPE"},
      {"INSERTPICTURE", "Text, Double, Double", "SHAPE"},
      {"BEGINSHAPE", "-", "SHAPE"},
      {"ENDSHAPE", "-", "SHAPE"},
      {"MOVETO", "Double, Double", "SHAPE"},
      {"LINETO", "Double, Double", "SHAPE"},
      {"ARCTO", "Double, Double, Double, Double", "SHAPE"},
      {"SPLINESTART", "Double, Double, Double, Double", "SHAPE"},
      {"SPLINETO", "Double, Double, Double, Double", "SHAPE"},
      {"REMOVESERVOBJ", "Long", "Long"},
      {"REMOVESERVOBJBYID", "Long", "Long"},
      {"REMOVEALLSERVOBJS", "-", "-"},
      {"REMOVESHAPE", "Long", "Long"},
      {"REMOVESHAPEBYID", "Long", "Long"},
      {"REMOVEALLSHAPES", "-", "-"},
      {"SERVOBJ", "Long", "SERVOBJ"},
      {"SERVOBJBYID", "Long", "SERVOBJ"},
      {"SHAPE", "Long", "SHAPE"},
      {"SHAPEBYID", "Long", "SHAPE"},
      {"REORDERSERVOBJ", "Long, Long", "Boolean"},
      {"REORDERSHAPE", "Long, Long", "Boolean"},
      {"REORDERSERVOBJBYID", "Long, Long", "Boolean"},
      {"REORDERSHAPEBYID", "Long, Long", "Boolean"},
  };
}

// The largest group of rows after SHAPE: document settings, default formats, and access to pages,
// styles, layers, colours, fonts, hyperlinks and views.
ExpectedScriptClass DocumentClass() {
  // The false after the name means that New is refused; a script gets its document from outside,
  // as thisDoc. FLOWAROUNDOBJECTS carries a fourth value, the type its setter takes when it
  // differs from the one read: it is read as Boolean and written as Long. "Long = 200" gives the
  // value used when the argument is left out, and "Long = -1" in the two move methods keeps a
  // moved shape's place in the target's list.
  return {"DOCUMENT",
          false,
          {
              {"NAME", "Text", kRW},
              {"FULLNAME", "Text", kRO},
              {"PATH", "Text", kRW},
              {"TITLE", "Text", kRW},
              {"AUTHOR", "Text", kRW},
              {"SUBJ", "Text", kRW},
              {"COMPANY", "Text", kRW},
              {"DESC", "Text", kRW},
              {"SNAPSENSITIVITY", "Integer", kRW},
              {"SCALE", "Double", kRW},
              {"PAGESIZEX", "Double", kRW},
              {"PAGESIZEY", "Double", kRW},
              {"SHADOWOFFSETX", "Double", kRW},
              {"SHADOWOFFSETY", "Double", kRW},
              {"UNITINDEX", "Long", kRW},
              {"MAXNUMOFLEGS", "Long", kRW},
              {"MINDISTTOSHAPES", "Double", kRW},
              {"FLOWAROUNDOBJECTS", "Boolean", kRW, "Long"},
              {"PASSTHROUGHGROUPS", "Boolean", kRW},
              {"LINEJUMPORIENT", "Long", kRW},
              {"LINEJUMPTYPE", "Long", kRW},
              {"LINEJUMPSIZE", "Double", kRW},
              {"SPLINESMOOTH", "Long", kRW},
              {"ACTIVELAYER", "Long", kRW},
              {"DEFSTYLE", "Long", kRW},
              {"DEFPENCOLOR", "COLOR", kRO},
              {"DEFPENPATTERN", "Long", kRW},
              {"DEFPENWEIGHT", "Long", kRW},
              {"DEFFILLCOLOR", "COLOR", kRO},
              {"DEFFILLPATTERN", "Long", kRW},
              {"DEFFILLPATCOLOR", "COLOR", kRO},
              {"DEFSHADOWCOLOR", "COLOR", kRO},
              {"DEFSHADOWPATTERN", "Long", kRW},
              {"DEFSHADOWPATCOLOR", "COLOR", kRO},
              {"DEFPARAGRAPH", "PARAGRAPH", kRO},
              {"DEFCHARACTER", "CHARACTER", kRO},
              {"DEFTEXTBLOCK", "TEXTBLOCK", kRO},
              {"ACTIVEPAGE", "PAGE", kRO},
              {"CUSTOMMENU", "MENU", kRO},
              {"ACTIVEVIEW", "WINDOW", kRO},
          },
          {
              {"SAVE", "Long", "Boolean"},
              {"SAVEAS", "Text, Long, Long = 200, Boolean", "Boolean"},
              {"EXPORT", "Text, Long, Boolean, Boolean", "Boolean"},
              {"ADDPAGE", "-", "PAGE"},
              {"REMOVEPAGE", "Long", "Long"},
              {"REMOVEPAGEBYID", "Long", "Long"},
              {"PAGESNUM", "-", "Long"},
              {"PAGE", "Long", "PAGE"},
              {"PAGEBYID", "Long", "PAGE"},
              {"REORDERPAGE", "Long, Long", "Boolean"},
              {"REORDERPAGEBYID", "Long, Long", "Boolean"},
              {"SETACTIVEPAGE", "Long", "-"},
              {"SETACTIVEPAGEBYID", "Long", "-"},
              {"FINDPAGE", "Object", "Long"},
              {"STYLESNUM", "-", "Long"},
              {"STYLE", "Long", "STYLE"},
              {"STYLEBYNAME", "Text", "STYLE"},
              {"FINDSTYLE", "Object", "Long"},
              {"ADDSTYLE", "Text", "STYLE"},
              {"REMOVESTYLE", "Long", "Long"},
              {"REMOVESTYLEBYNAME", "Text", "Long"},
              {"RENAMESTYLE", "Text, Text", "Boolean"},
              {"LAYERSNUM", "-", "Long"},
              {"LAYER", "Long", "LAYER"},
              {"LAYERBYID", "Long", "LAYER"},
              {"LAYERBYNAME", "Text", "LAYER"},
              {"ADDLAYER", "-", "LAYER"},
              {"REMOVELAYER", "Long", "Long"},
              {"REMOVELAYERBYID", "Long", "Long"},
              {"COLORSNUM", "-", "Long"},
              {"COLORENTRY", "Long", "COLORENTRY"},
              {"FONTSNUM", "-", "Long"},
              {"FONTNAME", "Long", "Text"},
              {"FINDFONTBYNAME", "Text", "Long"},
              {"HYPERLINKSNUM", "-", "Long"},
              {"ADDHYPERLINKTOURL", "Text", "Long"},
              {"ADDHYPERLINKTOFILE", "Text, Boolean", "Long"},
              {"ADDHYPERLINKTOPAGESHAPE", "Long, Long", "Long"},
              {"ADDHYPERLINKTODOCUMENT", "Text, Boolean, Long, Long", "Long"},
              {"REMOVEUNUSEDHYPERLINKS", "-", "Long"},
              {"HYPERLINK", "Long", "HYPERLINK"},
              {"HYPERLINKBYID", "Long", "HYPERLINK"},
              {"STARTREBUILD", "-", "-"},
              {"ENDREBUILD", "-", "-"},
              {"UPDATEALLVIEWS", "-", "-"},
              {"VIEWSNUM", "-", "Long"},
              {"VIEWBYID", "Long", "WINDOW"},
              {"FIRSTVIEW", "-", "WINDOW"},
              {"NEXTVIEW", "-", "WINDOW"},
              {"SETACTIVEVIEW", "Long", "Boolean"},
              {"MOVESHAPETOPAGE", "Object, Object, Double, Double, Long = -1", "-"},
              {"MOVESHAPETOGROUP", "Object, Object, Double, Double, Long = -1", "-"},
          }};
}

// The descriptive properties match those of DOCUMENT, but the save methods do not. SAVE takes no
// argument here and a Long there, and SAVEAS has one Long fewer, which puts the default of 200 in
// second place instead of third.
ExpectedScriptClass LibraryClass() {
  return {"LIBRARY",
          false,
          {
              {"NAME", "Text", kRW},
              {"FULLNAME", "Text", kRO},
              {"PATH", "Text", kRW},
              {"TITLE", "Text", kRW},
              {"AUTHOR", "Text", kRW},
              {"SUBJ", "Text", kRW},
              {"COMPANY", "Text", kRW},
              {"DESC", "Text", kRW},
          },
          {
              {"SAVE", "-", "Boolean"},
              {"SAVEAS", "Text, Long = 200, Boolean", "Boolean"},
              {"MASTERSNUM", "-", "Long"},
              {"ADDMASTER", "Object", "MASTER"},
              {"MASTER", "Long", "MASTER"},
              {"MASTERBYNAME", "Text", "MASTER"},
              {"FINDMASTER", "Object", "Long"},
              {"REMOVEMASTER", "Long", "Long"},
              {"REMOVEMASTERBYNAME", "Text", "Long"},
          }};
}

// SHAPE is read-only as a property and is replaced through the method SETSHAPE. EQUAL returns a
// Boolean, as it does for SHAPE, while the EQUAL of SERVOBJ, DPOINT and DRECT returns nothing.
ExpectedScriptClass MasterClass() {
  return {"MASTER",
          false,
          {
              {"SHAPE", "SHAPE", kRO},
              {"NAME", "Text", kRW},
              {"PROMPT", "Text", kRW},
          },
          {
              {"EQUAL", "Object", "Boolean"},
              {"SETSHAPE", "Object", "-"},
              {"SETICON", "Text", "-"},
          }};
}

// PAGE has no methods beyond the shared content list. Its ID is read-only, but BACKPAGEID, which
// is also a Long, can be written.
ExpectedScriptClass PageClass() {
  return {"PAGE",
          false,
          {
              {"NAME", "Text", kRW},
              {"ID", "Long", kRO},
              {"ISBACKGROUND", "Boolean", kRW},
              {"BACKPAGEID", "Long", kRW},
              {"DOCUMENT", "DOCUMENT", kRO},
          },
          PageContentMethods()};
}

// Service objects, such as the guides that DRAWGUIDE returns. PARENT is typed SHAPE: it gives the
// group that holds the object, or Nothing when the object lies directly on a page.
ExpectedScriptClass ServObjClass() {
  // The property methods take just the number of the property, without the row and section that
  // SHAPE's versions accept. The setters take the value first and the number second. EQUAL has no
  // result, so using it inside an expression is already refused when the program is compiled.
  return {"SERVOBJ",
          false,
          {
              {"ID", "Long", kRO},
              {"SUBID", "Long", kRO},
              {"OBJTYPE", "Long", kRO},
              {"LAYER", "Long", kRW},
              {"NAME", "Text", kRW},
              {"DESC", "Text", kRW},
              {"ANGLE", "Double", kRW},
              {"GPINX", "Double", kRW},
              {"GPINY", "Double", kRW},
              {"DOCUMENT", "DOCUMENT", kRO},
              {"PAGE", "PAGE", kRO},
              {"PARENT", "SHAPE", kRO},
          },
          {
              {"EQUAL", "Object", "-"},
              {"GETDOUBLEPROPERTY", "Long", "Double"},
              {"GETSTRINGPROPERTY", "Long", "Text"},
              {"SETDOUBLEPROPERTY", "Double, Long", "-"},
              {"SETSTRINGPROPERTY", "Text, Long", "-"},
              {"ISDEFAULTFORMULA", "Long", "Boolean"},
              {"ISNULLFORMULA", "Long", "Boolean"},
              {"GETPROPERTYFORMULA", "Long", "Text"},
              {"SETPROPERTYFORMULA", "Text, Long", "Boolean"},
              {"SETDEFAULTFORMULA", "Long", "-"},
              {"SETNULLFORMULA", "Long", "-"},
              {"RECALCPROPERTY", "Long", "-"},
              {"PROPERTYCHANGED", "Long", "-"},
          }};
}

// Every property is read-only and there are no methods. Links are made by the ADDHYPERLINKTO...
// methods of DOCUMENT, which return a Long that HYPERLINKBYID turns into one of these objects.
ExpectedScriptClass HyperlinkClass() {
  return {"HYPERLINK",
          false,
          {
              {"ID", "Long", kRO},
              {"LINKTYPE", "Integer", kRO},
              {"ADDRESS", "Text", kRO},
              {"LOCALPATH", "Boolean", kRO},
              {"PAGEID", "Long", kRO},
              {"SHAPEID", "Long", kRO},
          },
          {}};
}

// FILLED is the second property with a setter type of its own: a script writes a number, as in
// geo.FILLED = 0, and reads back FALSE.
ExpectedScriptClass GeometryClass() {
  return {"GEOMETRY",
          false,
          {
              {"VISIBLE", "Boolean", kRW},
              {"FILLED", "Boolean", kRW, "Long"},
          },
          {{"SEGMENTSNUM", "-", "Long"}}};
}

// NAME is read-only here; a style is renamed through RENAMESTYLE of DOCUMENT, which takes two
// names. The colour and format properties can't be replaced either, but the objects they return
// are changed in place, for example with st.PENCOLOR.SETCMYK.
ExpectedScriptClass StyleClass() {
  // Some names differ from those for the same kind of value on SHAPE: ENDSSIZE here is LINEENDSIZE
  // there. The names are part of what scripts use, so they have to stay different.
  return {"STYLE",
          false,
          {
              {"NAME", "Text", kRO},
              {"HASPENATTR", "Boolean", kRW},
              {"HASENDSATTR", "Boolean", kRW},
              {"HASFILLATTR", "Boolean", kRW},
              {"HASSHADOWATTR", "Boolean", kRW},
              {"HASCHARATTR", "Boolean", kRW},
              {"HASPARAATTR", "Boolean", kRW},
              {"HASTXTBLOCKATTR", "Boolean", kRW},
              {"PENCOLOR", "COLOR", kRO},
              {"PENPATTERN", "Long", kRW},
              {"PENWEIGHT", "Long", kRW},
              {"LINEBEGIN", "Long", kRW},
              {"LINEEND", "Long", kRW},
              {"ENDSSIZE", "Long", kRW},
              {"FILLCOLOR", "COLOR", kRO},
              {"FILLPATTERN", "Long", kRW},
              {"FILLPATCOLOR", "COLOR", kRO},
              {"SHADOWCOLOR", "COLOR", kRO},
              {"SHADOWPATTERN", "Long", kRW},
              {"SHADOWPATCOLOR", "COLOR", kRO},
              {"CHARACTER", "CHARACTER", kRO},
              {"PARAGRAPH", "PARAGRAPH", kRO},
              {"TEXTBLOCK", "TEXTBLOCK", kRO},
          },
          {}};
}

// Built in steps instead of one braced list, because its methods come from three sources: its own
// rows, the shared page content and a few short conversion rows.
ExpectedScriptClass ShapeClass() {
  // Grouped by purpose to make the long list readable. The types are not uniform within a group:
  // RESIZEBEHAVIOUR and DBLCLICK are Byte while DBLCLICKACTION is Integer, and these differences
  // are part of the expectation.
  std::vector<ExpectedScriptProperty> properties = {
      // identity
      {"ID", "Long", kRO}, {"SUBID", "Long", kRO}, {"OBJTYPE", "Long", kRO},
      {"LAYER", "Long", kRW}, {"NAME", "Text", kRW}, {"DESC", "Text", kRW},
      {"HYPERLINK", "Long", kRW}, {"IS1D", "Boolean", kRW},
      // placement
      {"WIDTH", "Double", kRW}, {"HEIGHT", "Double", kRW}, {"ANGLE", "Double", kRW},
      {"GPINX", "Double", kRW}, {"GPINY", "Double", kRW}, {"LPINX", "Double", kRW},
      {"LPINY", "Double", kRW}, {"FLIPX", "Boolean", kRW}, {"FLIPY", "Boolean", kRW},
      // ends of one-dimensional shapes
      {"BEGINX", "Double", kRW}, {"BEGINY", "Double", kRW}, {"ENDX", "Double", kRW},
      {"ENDY", "Double", kRW}, {"CONNECTOBJBEGIN", "Long", kRW}, {"CONNECTOBJEND", "Long", kRW},
      {"CONNECTTYPEBEGIN", "Long", kRW}, {"CONNECTTYPEEND", "Long", kRW},
      // text
      {"TEXT", "Text", kRW}, {"TEXTBLOCK", "TEXTBLOCK", kRO}, {"TEXTWIDTH", "Double", kRW},
      {"TEXTHEIGHT", "Double", kRW}, {"TEXTANGLE", "Double", kRW}, {"TEXTGPINX", "Double", kRW},
      {"TEXTGPINY", "Double", kRW}, {"TEXTLPINX", "Double", kRW}, {"TEXTLPINY", "Double", kRW},
      {"TEXTFLIPX", "Boolean", kRW}, {"TEXTFLIPY", "Boolean", kRW},
      // protection
      {"LOCKWIDTH", "Boolean", kRW}, {"LOCKHEIGHT", "Boolean", kRW}, {"LOCKDELETE", "Boolean", kRW},
      {"LOCKBEGIN", "Boolean", kRW}, {"LOCKEND", "Boolean", kRW}, {"LOCKMOVEX", "Boolean", kRW},
      {"LOCKMOVEY", "Boolean", kRW}, {"LOCKROTATE", "Boolean", kRW}, {"LOCKASPECT", "Boolean", kRW},
      {"LOCKVERTEX", "Boolean", kRW}, {"LOCKFLIPX", "Boolean", kRW}, {"LOCKFLIPY", "Boolean", kRW},
      {"LOCKCALCWH", "Boolean", kRW},
      // behaviour
      {"SHOWSHAPEHANDLES", "Boolean", kRW}, {"SHOWCONTROLHANDLES", "Boolean", kRW},
      {"SHOWALIGNBOX", "Boolean", kRW}, {"NONPRINTING", "Boolean", kRW}, {"SHOWTEXT", "Boolean", kRW},
      {"RESIZEBEHAVIOUR", "Byte", kRW}, {"ROUNDCORNERS", "Double", kRW}, {"DBLCLICK", "Byte", kRW},
      {"DBLCLICKACTION", "Integer", kRW},
      // line, fill and shadow
      {"PENCOLOR", "COLOR", kRO}, {"FILLCOLOR", "COLOR", kRO}, {"FILLPATCOLOR", "COLOR", kRO},
      {"SHADOWCOLOR", "COLOR", kRO}, {"SHADOWPATCOLOR", "COLOR", kRO}, {"PENPATTERN", "Long", kRW},
      {"PENWEIGHT", "Long", kRW}, {"LINEBEGIN", "Long", kRW}, {"LINEEND", "Long", kRW},
      {"LINEENDSIZE", "Long", kRW}, {"FILLPATTERN", "Long", kRW}, {"SHADOWPATTERN", "Long", kRW},
      // containers
      {"DOCUMENT", "DOCUMENT", kRO}, {"PAGE", "PAGE", kRO}, {"PARENT", "SHAPE", kRO},
  };
  // Arguments of the methods that address one cell: the property number, which must be given, then
  // a row and a section that both default to 1. GETDOUBLEPROPERTY(1) and GETDOUBLEPROPERTY(1, 1,
  // 1) therefore read the same cell.
  const char* kCell = "Long, Long = 1, Long = 1";
  // The SET... methods put the new value in front, so they can't use the shared text and spell out
  // all four arguments. The first type follows the method's name: Byte for SETBYTEPROPERTY, Text
  // for SETSTRINGPROPERTY. Of these, SETPROPERTYFORMULA alone returns a Boolean. The SETPARA...
  // and SETCHAR... rows instead begin with two Longs and end with the new value or values.
  std::vector<ExpectedScriptMethod> methods = {
      {"EQUAL", "Object", "Boolean"},
      {"GETBYTEPROPERTY", kCell, "Byte"},
      {"GETBOOLEANPROPERTY", kCell, "Boolean"},
      {"GETINTEGERPROPERTY", kCell, "Integer"},
      {"GETLONGPROPERTY", kCell, "Long"},
      {"GETSINGLEPROPERTY", kCell, "Single"},
      {"GETDOUBLEPROPERTY", kCell, "Double"},
      {"GETSTRINGPROPERTY", kCell, "Text"},
      {"COLORPROPERTY", kCell, "COLOR"},
      {"SETBYTEPROPERTY", "Byte, Long, Long = 1, Long = 1", "-"},
      {"SETBOOLEANPROPERTY", "Boolean, Long, Long = 1, Long = 1", "-"},
      {"SETINTEGERPROPERTY", "Integer, Long, Long = 1, Long = 1", "-"},
      {"SETLONGPROPERTY", "Long, Long, Long = 1, Long = 1", "-"},
      {"SETSINGLEPROPERTY", "Single, Long, Long = 1, Long = 1", "-"},
      {"SETDOUBLEPROPERTY", "Double, Long, Long = 1, Long = 1", "-"},
      {"SETSTRINGPROPERTY", "Text, Long, Long = 1, Long = 1", "-"},
      {"ISDEFAULTFORMULA", kCell, "Boolean"},
      {"ISNULLFORMULA", kCell, "Boolean"},
      {"GETPROPERTYFORMULA", kCell, "Text"},
      {"SETPROPERTYFORMULA", "Text, Long, Long = 1, Long = 1", "Boolean"},
      {"SETDEFAULTFORMULA", kCell, "-"},
      {"SETNULLFORMULA", kCell, "-"},
      {"RECALCPROPERTY", kCell, "-"},
      {"PROPERTYCHANGED", kCell, "-"},
      {"ACTIONSNUM", "-", "Long"},
      {"ADDACTION", "-", "ACTION"},
      {"ACTION", "Long", "ACTION"},
      {"REMOVEACTION", "Long", "Long"},
      {"CONTROLDOTSNUM", "-", "Long"},
      {"ADDCONTROLDOT", "-", "CONTROLDOT"},
      {"CONTROLDOT", "Long", "CONTROLDOT"},
      {"REMOVECONTROLDOT", "Long", "Long"},
      {"CONNECTDOTSNUM", "-", "Long"},
      {"ADDCONNECTDOT", "-", "CONNECTDOT"},
      {"CONNECTDOT", "Long", "CONNECTDOT"},
      {"REMOVECONNECTDOT", "Long", "Long"},
      {"VARIABLESNUM", "-", "Long"},
      {"ADDVARIABLE", "-", "VARIABLE"},
      {"VARIABLE", "Long", "VARIABLE"},
      {"REMOVEVARIABLE", "Long", "Long"},
      {"CUSTOMPROPSNUM", "-", "Long"},
      {"ADDCUSTOMPROP", "-", "CUSTOMPROP"},
      {"CUSTOMPROP", "Long", "CUSTOMPROP"},
      {"REMOVECUSTOMPROP", "Long", "Long"},
      {"PARAGRAPHSNUM", "-", "Long"},
      {"PARAGRAPH", "Long", "PARAGRAPH"},
      {"REMOVEPARAGRAPH", "Long", "Long"},
      {"SETPARAFIRSTIND", "Long, Long, Single", "-"},
      {"SETPARALEFTIND", "Long, Long, Single", "-"},
      {"SETPARARIGHTIND", "Long, Long, Single", "-"},
      {"SETPARAHALIGN", "Long, Long, Byte", "-"},
      {"SETPARABEFORESPACING", "Long, Long, Single", "-"},
      {"SETPARAAFTERSPACING", "Long, Long, Single", "-"},
      {"SETPARALINESPACING", "Long, Long, Single", "-"},
      {"GETPARAGRAPHINDEX", "Long", "Long"},
      {"CHARACTERSNUM", "-", "Long"},
      {"CHARACTER", "Long", "CHARACTER"},
      {"REMOVECHARACTER", "Long", "Long"},
      {"SETCHARFONT", "Long, Long, Long", "-"},
      {"SETCHARSIZE", "Long, Long, Integer", "-"},
      {"SETCHARCOLOR",
       "Long, Long, Integer = 65535, Integer = 65535, Integer = 65535, Integer = 65535, Boolean = 0",
       "-"},
      {"SETCHARSTYLE", "Long, Long, Byte", "-"},
      {"SETCHARPOS", "Long, Long, Byte", "-"},
      {"SETCHARLANGUAGE", "Long, Long, Byte", "-"},
      {"SETCHARSPACING", "Long, Long, Single", "-"},
      {"SETCHARHYPERLINK", "Long, Long, Long", "-"},
      {"GETCHARACTERINDEX", "Long", "Long"},
      {"SETSTYLE", "Text", "Boolean"},
      {"GEOMETRIESNUM", "-", "Long"},
      {"ADDGEOMETRY", "Double, Double", "GEOMETRY"},
      {"GEOMETRY", "Long", "GEOMETRY"},
      {"REMOVEGEOMETRY", "Long", "Long"},
  };
  // The shape's own rows and the shared ones have no name in common. A method added to both places
  // would be listed twice for SHAPE.
  for (const ExpectedScriptMethod& method : PageContentMethods()) methods.push_back(method);
  // These four rows differ only in their names. Each takes one object and declares no result.
  for (const char* name : {"LPTOWP", "WPTOLP", "LPTOGP", "GPTOLP"}) {
    methods.push_back({name, "Object", "-"});
  }
  // Kept out of the loop above because it works on a number: it takes a Double and returns a
  // Double.
  methods.push_back({"LATOWA", "Double", "Double"});
  // The two lists are moved into the result, which saves copying them; neither is used again here.
  return {"SHAPE", false, std::move(properties), std::move(methods)};
}

// One of the two classes marked true, which a script creates itself with New; DRECT is the other.
// EQUAL takes an Object without naming a class, so passing a rectangle compiles and is refused
// only when the program runs, with a type mismatch.
ExpectedScriptClass DPointClass() {
  return {"DPOINT", true, {{"X", "Double", kRW}, {"Y", "Double", kRW}}, {{"EQUAL", "Object", "-"}}};
}

// The edges are plain read-write Doubles, so left may be greater than right until NORMALIZERECT is
// called. SETRECT takes exactly four arguments and a fifth is refused by the compiler.
ExpectedScriptClass DRectClass() {
  // UNIONRECT and INTERSECTRECT take two source rectangles and store the outcome in the rectangle
  // they are called on. Their Boolean says whether that outcome is a real rectangle: INTERSECTRECT
  // answers FALSE for rectangles that lie apart.
  return {"DRECT",
          true,
          {
              {"LEFT", "Double", kRW},
              {"TOP", "Double", kRW},
              {"RIGHT", "Double", kRW},
              {"BOTTOM", "Double", kRW},
          },
          {
              {"EQUAL", "Object", "-"},
              {"SETRECT", "Double, Double, Double, Double", "-"},
              {"INFLATERECT", "Double, Double", "-"},
              {"DEFLATERECT", "Double, Double", "-"},
              {"ISEMPTY", "-", "Boolean"},
              {"PTINRECT", "Double, Double", "Boolean"},
              {"GETWIDTH", "-", "Double"},
              {"GETHEIGHT", "-", "Double"},
              {"OFFSETRECT", "Double, Double", "-"},
              {"SETRECTEMPTY", "-", "-"},
              {"UNIONRECT", "Object, Object", "Boolean"},
              {"INTERSECTRECT", "Object, Object", "Boolean"},
              {"NORMALIZERECT", "-", "-"},
          }};
}

// The properties that COLOR and COLORENTRY share. ISRGB and ISCMYK only report the kind of colour,
// which is chosen by setting components, for example with SETRGB; ISTRANSPARENT can also be
// written.
std::vector<ExpectedScriptProperty> ColorEntryProperties() {
  return {
      {"ISRGB", "Boolean", kRO},        {"ISCMYK", "Boolean", kRO},   {"ISTRANSPARENT", "Boolean", kRW},
      {"RED", "Integer", kRW},          {"GREEN", "Integer", kRW},    {"BLUE", "Integer", kRW},
      {"CYAN", "Integer", kRW},         {"MAGENTA", "Integer", kRW},  {"YELLOW", "Integer", kRW},
      {"BLACK", "Integer", kRW},
  };
}

// The methods that set a whole colour at once, three components for RGB and four for CMYK. Integer
// admits values beyond the range of a component: SETRGB(10, 20, 300) is accepted and stores 255
// for blue.
std::vector<ExpectedScriptMethod> ColorSetters() {
  return {
      {"SETRGB", "Integer, Integer, Integer", "-"},
      {"SETCMYK", "Integer, Integer, Integer, Integer", "-"},
  };
}

// A colour inside a document is everything a colour entry is, and it may also point to an entry by
// its index. The index members are therefore added to the shared rows here and not placed in the
// helper.
ExpectedScriptClass ColorClass() {
  std::vector<ExpectedScriptProperty> properties = ColorEntryProperties();
  // ISINDEX can't be written, but writing INDEX changes it: after INDEX = 5 it reads TRUE.
  properties.push_back({"ISINDEX", "Boolean", kRO});
  properties.push_back({"INDEX", "Integer", kRW});
  std::vector<ExpectedScriptMethod> methods = ColorSetters();
  // The object to pass is the document in which an index is looked up. With entry 5 set to 255,
  // 128, 0, a colour of index 5 gives 255 from GETRED(thisDoc) and 0 from GETRED(Nothing). The
  // properties RED, GREEN and so on take no document.
  for (const char* name :
       {"GETRED", "GETGREEN", "GETBLUE", "GETCYAN", "GETMAGENTA", "GETYELLOW", "GETBLACK"}) {
    methods.push_back({name, "Object", "Integer"});
  }
  return {"COLOR", false, std::move(properties), std::move(methods)};
}

// Just the shared rows. An entry is itself what an index points to and so has no INDEX; a program
// that asks for it gets the compiler's error for an undefined member.
ExpectedScriptClass ColorEntryClass() {
  return {"COLORENTRY", false, ColorEntryProperties(), ColorSetters()};
}

// COUNT is read-only because it follows from the text: a single paragraph holding "Hello" reports
// 5. The indents and spacings are Single, not Double like the sizes and positions of a shape.
ExpectedScriptClass ParagraphClass() {
  return {"PARAGRAPH",
          false,
          {
              {"FIRSTIND", "Single", kRW},
              {"LEFTIND", "Single", kRW},
              {"RIGHTIND", "Single", kRW},
              {"HALIGN", "Byte", kRW},
              {"COUNT", "Long", kRO},
              {"BEFORESPACING", "Single", kRW},
              {"AFTERSPACING", "Single", kRW},
              {"LINESPACING", "Single", kRW},
          },
          {}};
}

// COLOR returns an object that is changed in place, so it is read-only like the other colour
// properties. STYLE is a Byte here and has nothing to do with the class STYLE. HYPERLINK is a
// Long, as on SHAPE, not an object.
ExpectedScriptClass CharacterClass() {
  return {"CHARACTER",
          false,
          {
              {"FONT", "Long", kRW},
              {"SIZE", "Integer", kRW},
              {"COLOR", "COLOR", kRO},
              {"STYLE", "Byte", kRW},
              {"COUNT", "Long", kRO},
              {"POS", "Byte", kRW},
              {"LANGUAGE", "Byte", kRW},
              {"SPACING", "Single", kRW},
              {"HYPERLINK", "Long", kRW},
          },
          {}};
}

// Unlike PARAGRAPH and CHARACTER this format has methods, because it holds a list of tab stops.
// TABSTOP takes a position that starts at 1 and gives Nothing past the end of the list.
ExpectedScriptClass TextBlockClass() {
  return {"TEXTBLOCK",
          false,
          {
              {"VALIGN", "Byte", kRW},
              {"TOPMARGIN", "Single", kRW},
              {"BOTTOMMARGIN", "Single", kRW},
              {"LEFTMARGIN", "Single", kRW},
              {"RIGHTMARGIN", "Single", kRW},
              {"TEXTBKGND", "COLOR", kRO},
              {"DEFTABSTOP", "Single", kRW},
          },
          {
              {"TABSTOPSNUM", "-", "Long"},
              {"TABSTOP", "Long", "TABSTOP"},
              {"ADDTABSTOP", "-", "TABSTOP"},
              {"REMOVETABSTOP", "Long", "Long"},
          }};
}

// The four coordinates are Double and the two behaviours are Byte. The spelling XBEHAVIOUR matches
// RESIZEBEHAVIOUR on SHAPE and has to be kept, since a script finds a member by its name.
ExpectedScriptClass ControlDotClass() {
  return {"CONTROLDOT",
          false,
          {
              {"X", "Double", kRW},
              {"Y", "Double", kRW},
              {"XDYN", "Double", kRW},
              {"YDYN", "Double", kRW},
              {"XBEHAVIOUR", "Byte", kRW},
              {"YBEHAVIOUR", "Byte", kRW},
              {"COMMENT", "Text", kRW},
          },
          {}};
}

// ACTION is the name of this class, of the method of SHAPE that returns it, and of a Byte property
// in it, so a.ACTION = 3 sets a number and not an object.
ExpectedScriptClass ActionClass() {
  return {"ACTION",
          false,
          {
              {"ACTION", "Byte", kRW},
              {"MENU", "Text", kRW},
              {"PROMPT", "Text", kRW},
              {"CHECKED", "Boolean", kRW},
              {"DISABLED", "Boolean", kRW},
          },
          {}};
}

// NAME can be written here, unlike in STYLE, and LAYERBYNAME then finds the layer under its new
// name. There is no method to remove a layer; that is done with REMOVELAYER or REMOVELAYERBYID of
// the document.
ExpectedScriptClass LayerClass() {
  return {"LAYER",
          false,
          {
              {"ID", "Long", kRO},
              {"NAME", "Text", kRW},
              {"VISIBLE", "Boolean", kRW},
              {"LOCKED", "Boolean", kRW},
              {"PRINTABLE", "Boolean", kRW},
              {"COLORED", "Boolean", kRW},
              {"COLOR", "COLOR", kRO},
          },
          {}};
}

// VALUE is Text whatever TYPE holds: a property with TYPE 1 still takes and returns "12" as a
// string.
ExpectedScriptClass CustomPropClass() {
  return {"CUSTOMPROP",
          false,
          {
              {"LABEL", "Text", kRW},
              {"PROMPT", "Text", kRW},
              {"TYPE", "Byte", kRW},
              {"FORMAT", "Text", kRW},
              {"VALUE", "Text", kRW},
              {"INVISIBLE", "Boolean", kRW},
              {"VERIFY", "Boolean", kRW},
          },
          {}};
}

}  // namespace

// The one function here that other files can call; the builders are local to this file. It returns
// a reference to a list that lives until the program ends, so callers may keep references to its
// elements.
const std::vector<ExpectedScriptClass>& ExpectedDocumentSideClasses() {
  // The function written in place runs once, on the first call, and its result initialises the
  // static list. The language makes this safe even when two threads call at the same time.
  static const std::vector<ExpectedScriptClass> classes = [] {
    // The rows shared by CONNECTDOT and VARIABLE, which have nothing but X and Y. DPOINT has the
    // same two properties but also a method, and it can be created with New, so it has a builder
    // of its own.
    const std::vector<ExpectedScriptProperty> point = {{"X", "Double", kRW}, {"Y", "Double", kRW}};
    // The small classes are written directly in the list. A class that is left out here is not
    // part of the expectation even if a builder for it exists above.
    return std::vector<ExpectedScriptClass>{
        DocumentClass(),
        LibraryClass(),
        MasterClass(),
        PageClass(),
        ServObjClass(),
        HyperlinkClass(),
        GeometryClass(),
        StyleClass(),
        ShapeClass(),
        DPointClass(),
        DRectClass(),
        ColorClass(),
        ColorEntryClass(),
        ParagraphClass(),
        CharacterClass(),
        TextBlockClass(),
        {"TABSTOP", false, {{"ALIGN", "Byte", kRW}, {"POS", "Single", kRW}}, {}},
        {"CONNECTDOT", false, point, {}},
        ControlDotClass(),
        ActionClass(),
        {"VARIABLE", false, point, {}},
        LayerClass(),
        CustomPropClass(),
    };
  }();
  return classes;
}
