/*
 * Turns short text declarations such as "Text, Long = 200" into argument prototypes and stores
 * them on methods that are already registered. Tables pair a member name with its declaration;
 * ApplyTable finds the class and the method, ApplyArguments splits the list at its commas, and
 * ArgumentPrototype makes one Variant from each piece. Property setters need no table, since
 * ApplySetterTypes takes their type from the getter. Lookups go through the shared class registry
 * and skip what is missing, so the classes must be filled before this runs.
 */
#include "scriptmodel/member_argument_types.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "script/class_registry.h"

namespace {

// One table row. The list is positional: its first entry describes argument 0, the index under
// which a handler reads it.
struct MemberArguments {
  const char* member;
  const char* arguments;  // "Text, Long = 200, Boolean"
};

// The group-content methods that PAGE and SHAPE share.
constexpr MemberArguments kPageContentArguments[] = {
    {"DRAWGUIDE", "Double, Double, Double"},
    {"DRAWLINE", "Double, Double, Double, Double"},
    {"DRAWRECT", "Double, Double, Double, Double"},
    {"DRAWOVAL", "Double, Double, Double, Double"},
    {"DRAWSECTOR", "Double, Double, Double, Double, Double, Double"},
    {"DRAWSTAMP", "Object, Double, Double, Double, Double"},
    {"DROPSTAMP", "Object, Double, Double"},
    {"DRAWSTAMPSELECTION", "Double, Double, Double, Double"},
    {"DROPSTAMPSELECTION", "Double, Double"},
    {"DRAWCONNECTOR", "Double, Double, Double, Double"},
    {"DRAWSMARTCONNECTOR", "Double, Double, Double, Double"},
    {"DRAWGROUP", "Double, Double, Double, Double"},
    {"CONVERTTOGROUP", "Long"},
    {"CONVERTTOVFPICTURE", "Long"},
    {"INSERTPICTURE", "Text, Double, Double"},
    {"MOVETO", "Double, Double"},
    {"LINETO", "Double, Double"},
    {"ARCTO", "Double, Double, Double, Double"},
    {"SPLINESTART", "Double, Double, Double, Double"},
    {"SPLINETO", "Double, Double, Double, Double"},
    {"REMOVESERVOBJ", "Long"},
    {"REMOVESERVOBJBYID", "Long"},
    {"REMOVESHAPE", "Long"},
    {"REMOVESHAPEBYID", "Long"},
    {"SERVOBJ", "Long"},
    {"SERVOBJBYID", "Long"},
    {"SHAPE", "Long"},
    {"SHAPEBYID", "Long"},
    {"REORDERSERVOBJ", "Long, Long"},
    {"REORDERSHAPE", "Long, Long"},
    {"REORDERSERVOBJBYID", "Long, Long"},
    {"REORDERSHAPEBYID", "Long, Long"},
};

// SAVEAS takes one Long more here than in the LIBRARY table, so its 200 belongs to argument 2 here
// and to argument 1 there. The two rows cannot be shared.
constexpr MemberArguments kDocumentArguments[] = {
    {"SAVE", "Long"},
    {"SAVEAS", "Text, Long, Long = 200, Boolean"},
    {"EXPORT", "Text, Long, Boolean, Boolean"},
    {"REMOVEPAGE", "Long"},
    {"REMOVEPAGEBYID", "Long"},
    {"PAGE", "Long"},
    {"PAGEBYID", "Long"},
    {"REORDERPAGE", "Long, Long"},
    {"REORDERPAGEBYID", "Long, Long"},
    {"SETACTIVEPAGE", "Long"},
    {"SETACTIVEPAGEBYID", "Long"},
    {"FINDPAGE", "Object"},
    {"STYLE", "Long"},
    {"STYLEBYNAME", "Text"},
    {"FINDSTYLE", "Object"},
    {"ADDSTYLE", "Text"},
    {"REMOVESTYLE", "Long"},
    {"REMOVESTYLEBYNAME", "Text"},
    {"RENAMESTYLE", "Text, Text"},
    {"LAYER", "Long"},
    {"LAYERBYID", "Long"},
    {"LAYERBYNAME", "Text"},
    {"REMOVELAYER", "Long"},
    {"REMOVELAYERBYID", "Long"},
    {"COLORENTRY", "Long"},
    {"FONTNAME", "Long"},
    {"FINDFONTBYNAME", "Text"},
    {"ADDHYPERLINKTOURL", "Text"},
    {"ADDHYPERLINKTOFILE", "Text, Boolean"},
    {"ADDHYPERLINKTOPAGESHAPE", "Long, Long"},
    {"ADDHYPERLINKTODOCUMENT", "Text, Boolean, Long, Long"},
    {"HYPERLINK", "Long"},
    {"HYPERLINKBYID", "Long"},
    {"VIEWBYID", "Long"},
    {"SETACTIVEVIEW", "Long"},
    {"MOVESHAPETOPAGE", "Object, Object, Double, Double, Long = -1"},
    {"MOVESHAPETOGROUP", "Object, Object, Double, Double, Long = -1"},
};

constexpr MemberArguments kLibraryArguments[] = {
    {"SAVEAS", "Text, Long = 200, Boolean"},
    {"ADDMASTER", "Object"},
    {"MASTER", "Long"},
    {"MASTERBYNAME", "Text"},
    {"FINDMASTER", "Object"},
    {"REMOVEMASTER", "Long"},
    {"REMOVEMASTERBYNAME", "Text"},
};

constexpr MemberArguments kMasterArguments[] = {
    {"EQUAL", "Object"},
    {"SETSHAPE", "Object"},
    {"SETICON", "Text"},
};

// Where a SET row has two arguments, the value stands first and the property id second, the order
// in which the SERVOBJ handlers read them.
constexpr MemberArguments kServObjArguments[] = {
    {"EQUAL", "Object"},
    {"GETDOUBLEPROPERTY", "Long"},
    {"GETSTRINGPROPERTY", "Long"},
    {"SETDOUBLEPROPERTY", "Double, Long"},
    {"SETSTRINGPROPERTY", "Text, Long"},
    {"ISDEFAULTFORMULA", "Long"},
    {"ISNULLFORMULA", "Long"},
    {"GETPROPERTYFORMULA", "Long"},
    {"SETPROPERTYFORMULA", "Text, Long"},
    {"SETDEFAULTFORMULA", "Long"},
    {"SETNULLFORMULA", "Long"},
    {"RECALCPROPERTY", "Long"},
    {"PROPERTYCHANGED", "Long"},
};

// The property methods end in two Longs that default to 1, so a call of GETLONGPROPERTY with one
// argument hands on 1 and 1 for the rest. The rows that set a value put it in front, which moves
// these defaults from arguments 1 and 2 to arguments 2 and 3.
constexpr MemberArguments kShapeArguments[] = {
    {"EQUAL", "Object"},
    {"GETBYTEPROPERTY", "Long, Long = 1, Long = 1"},
    {"GETBOOLEANPROPERTY", "Long, Long = 1, Long = 1"},
    {"GETINTEGERPROPERTY", "Long, Long = 1, Long = 1"},
    {"GETLONGPROPERTY", "Long, Long = 1, Long = 1"},
    {"GETSINGLEPROPERTY", "Long, Long = 1, Long = 1"},
    {"GETDOUBLEPROPERTY", "Long, Long = 1, Long = 1"},
    {"GETSTRINGPROPERTY", "Long, Long = 1, Long = 1"},
    {"COLORPROPERTY", "Long, Long = 1, Long = 1"},
    {"SETBYTEPROPERTY", "Byte, Long, Long = 1, Long = 1"},
    {"SETBOOLEANPROPERTY", "Boolean, Long, Long = 1, Long = 1"},
    {"SETINTEGERPROPERTY", "Integer, Long, Long = 1, Long = 1"},
    {"SETLONGPROPERTY", "Long, Long, Long = 1, Long = 1"},
    {"SETSINGLEPROPERTY", "Single, Long, Long = 1, Long = 1"},
    {"SETDOUBLEPROPERTY", "Double, Long, Long = 1, Long = 1"},
    {"SETSTRINGPROPERTY", "Text, Long, Long = 1, Long = 1"},
    {"ISDEFAULTFORMULA", "Long, Long = 1, Long = 1"},
    {"ISNULLFORMULA", "Long, Long = 1, Long = 1"},
    {"GETPROPERTYFORMULA", "Long, Long = 1, Long = 1"},
    {"SETPROPERTYFORMULA", "Text, Long, Long = 1, Long = 1"},
    {"SETDEFAULTFORMULA", "Long, Long = 1, Long = 1"},
    {"SETNULLFORMULA", "Long, Long = 1, Long = 1"},
    {"RECALCPROPERTY", "Long, Long = 1, Long = 1"},
    {"PROPERTYCHANGED", "Long, Long = 1, Long = 1"},
    {"ACTION", "Long"},
    {"REMOVEACTION", "Long"},
    {"CONTROLDOT", "Long"},
    {"REMOVECONTROLDOT", "Long"},
    {"CONNECTDOT", "Long"},
    {"REMOVECONNECTDOT", "Long"},
    {"VARIABLE", "Long"},
    {"REMOVEVARIABLE", "Long"},
    {"CUSTOMPROP", "Long"},
    {"REMOVECUSTOMPROP", "Long"},
    {"PARAGRAPH", "Long"},
    {"REMOVEPARAGRAPH", "Long"},
    {"SETPARAFIRSTIND", "Long, Long, Single"},
    {"SETPARALEFTIND", "Long, Long, Single"},
    {"SETPARARIGHTIND", "Long, Long, Single"},
    {"SETPARAHALIGN", "Long, Long, Byte"},
    {"SETPARABEFORESPACING", "Long, Long, Single"},
    {"SETPARAAFTERSPACING", "Long, Long, Single"},
    {"SETPARALINESPACING", "Long, Long, Single"},
    {"GETPARAGRAPHINDEX", "Long"},
    {"CHARACTER", "Long"},
    {"REMOVECHARACTER", "Long"},
    {"SETCHARFONT", "Long, Long, Long"},
    {"SETCHARSIZE", "Long, Long, Integer"},
    {"SETCHARCOLOR",
     "Long, Long, Integer = 65535, Integer = 65535, Integer = 65535, Integer = 65535, Boolean = 0"},
    {"SETCHARSTYLE", "Long, Long, Byte"},
    {"SETCHARPOS", "Long, Long, Byte"},
    {"SETCHARLANGUAGE", "Long, Long, Byte"},
    {"SETCHARSPACING", "Long, Long, Single"},
    {"SETCHARHYPERLINK", "Long, Long, Long"},
    {"GETCHARACTERINDEX", "Long"},
    {"SETSTYLE", "Text"},
    {"ADDGEOMETRY", "Double, Double"},
    {"GEOMETRY", "Long"},
    {"REMOVEGEOMETRY", "Long"},
    {"LPTOWP", "Object"},
    {"WPTOLP", "Object"},
    {"LPTOGP", "Object"},
    {"GPTOLP", "Object"},
    {"LATOWA", "Double"},
};

constexpr MemberArguments kDPointArguments[] = {{"EQUAL", "Object"}};

constexpr MemberArguments kDRectArguments[] = {
    {"EQUAL", "Object"},
    {"SETRECT", "Double, Double, Double, Double"},
    {"INFLATERECT", "Double, Double"},
    {"DEFLATERECT", "Double, Double"},
    {"PTINRECT", "Double, Double"},
    {"OFFSETRECT", "Double, Double"},
    {"UNIONRECT", "Object, Object"},
    {"INTERSECTRECT", "Object, Object"},
};

// COLOR and COLORENTRY both get these rows, while the reader rows below go to COLOR alone; a row
// moved between the two tables changes what COLORENTRY receives.
constexpr MemberArguments kColorSetterArguments[] = {
    {"SETRGB", "Integer, Integer, Integer"},
    {"SETCMYK", "Integer, Integer, Integer, Integer"},
};

constexpr MemberArguments kColorReaderArguments[] = {
    {"GETRED", "Object"},  {"GETGREEN", "Object"},  {"GETBLUE", "Object"},  {"GETCYAN", "Object"},
    {"GETMAGENTA", "Object"}, {"GETYELLOW", "Object"}, {"GETBLACK", "Object"},
};

constexpr MemberArguments kTextBlockArguments[] = {
    {"TABSTOP", "Long"},
    {"REMOVETABSTOP", "Long"},
};

// Strips spaces only, not tabs. The result is a view into the caller's text and is valid just as
// long as that text; a piece made of spaces alone comes back empty.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The match is exact and case-sensitive. A name that is not listed, such as "long", yields
// kVtEmpty without any error.
uint8_t TypeCodeOf(std::string_view name) {
  static constexpr std::pair<std::string_view, uint8_t> kCodes[] = {
      {"Byte", kVtByte},     {"Boolean", kVtBoolean}, {"Integer", kVtInteger}, {"Long", kVtLong},
      {"Single", kVtSingle}, {"Double", kVtDouble},   {"Text", kVtText},       {"Object", kVtTypedObject}};
  for (const auto& [text, code] : kCodes) {
    if (text == name) return code;
  }
  return kVtEmpty;
}

// The prototype of one declared argument: its type, and its default with the value-set flag.
Variant ArgumentPrototype(std::string_view declaration) {
  // Without an equals sign find gives npos, and substr(0, npos) is then the whole declaration. In
  // " Long = 200" the sign is at index 6, which leaves " Long " for the type and " 200" for the
  // number.
  const size_t equals = declaration.find('=');
  const uint8_t type = TypeCodeOf(Trimmed(declaration.substr(0, equals)));
  Variant prototype;
  if (equals != std::string_view::npos) {
    // strtol needs a terminated string, and a view into the middle of a list does not end in a
    // terminator, hence the copy. Text that does not start with a number gives 0.
    const std::string number(Trimmed(declaration.substr(equals + 1)));
    const long value = std::strtol(number.c_str(), nullptr, 10);
    switch (type) {
      case kVtBoolean: prototype = Variant::FromBoolean(value != 0); break;
      // The cast keeps the low 16 bits, so the default 65535 of SETCHARCOLOR is held as -1 in the
      // signed Integer.
      case kVtInteger: prototype = Variant::FromInteger(static_cast<int16_t>(value)); break;
      // In the present tables only Long defaults come here. The number is stored as a Long
      // whatever the type, so a default for a Double or a Text calls for a case of its own.
      default: prototype = Variant::FromLong(static_cast<int32_t>(value)); break;
    }
  }
  // Set after the switch, because assigning a default replaces the whole Variant. An argument
  // without a default gets nothing but these type codes.
  prototype.staticType = type;
  prototype.dynamicType = type;
  return prototype;
}

// Arguments are numbered from 0 in list order: "Text, Long, Long = 200, Boolean" fills 0 to 3,
// with the 200 on argument 2. An empty list sets nothing.
void ApplyArguments(CMethodItem& method, std::string_view list) {
  int32_t index = 0;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    method.SetArgType(index++, ArgumentPrototype(list.substr(0, comma)));
    // The last piece has no comma. Since npos + 1 wraps to 0, substr would return the same list
    // again and the loop would not end, so the list is emptied instead.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
}

// Taking the array by reference lets the compiler deduce its length, so the loop follows the table
// when rows are added.
template <size_t kCount>
void ApplyTable(const char* className, const MemberArguments (&rows)[kCount]) {
  CClassItem* item = FindClassItemByName(className);
  if (item == nullptr) return;
  for (const MemberArguments& row : rows) {
    // A name the class does not have is passed over without a message, so a misspelt row shows up
    // only as a method whose prototypes stay as they were.
    if (CMethodItem* method = item->Methods().FindMethod(row.member)) ApplyArguments(*method, row.arguments);
  }
}

// A setter takes its property's own type, unless the property is read as a Boolean and set from
// a Long.
void ApplySetterTypes(const char* className, const char* longSetter = nullptr) {
  CClassItem* item = FindClassItemByName(className);
  if (item == nullptr) return;
  // The cast relies on this table holding nothing but property items. The entry is const, but the
  // setter it points to is not, so the setter can be changed during the walk.
  item->Properties().ForEach([longSetter](const CHashItem& entry) {
    const auto& property = static_cast<const CPropertyItem&>(entry);
    CMethodItem* setter = property.GetSetter();
    // A read-only property has no setter to type, and without a getter there is no type to take
    // over.
    if (setter == nullptr || property.GetGetter() == nullptr) return;
    // A null longSetter means the class has no exception, and the test must come first because the
    // comparison needs a real string.
    const bool setAsLong = longSetter != nullptr && property.GetKey() == longSetter;
    Variant prototype;
    prototype.staticType = setAsLong ? kVtLong : property.GetGetter()->GetResultType();
    prototype.dynamicType = prototype.staticType;
    // The new value is a setter's argument 0. The prototype carries a type only, no default.
    setter->SetArgType(0, prototype);
  });
}

}  // namespace

void ApplyDocumentMemberArgumentTypes() {
  ApplyTable("DOCUMENT", kDocumentArguments);
  ApplyTable("LIBRARY", kLibraryArguments);
  ApplyTable("MASTER", kMasterArguments);
  ApplyTable("PAGE", kPageContentArguments);
  ApplyTable("SERVOBJ", kServObjArguments);
  ApplyTable("SHAPE", kShapeArguments);
  // SHAPE takes two tables. No name occurs in both, so the order of the two calls does not matter;
  // a name added to both would end up with the prototypes given here.
  ApplyTable("SHAPE", kPageContentArguments);
  ApplyTable("DPOINT", kDPointArguments);
  ApplyTable("DRECT", kDRectArguments);
  ApplyTable("COLOR", kColorSetterArguments);
  ApplyTable("COLOR", kColorReaderArguments);
  ApplyTable("COLORENTRY", kColorSetterArguments);
  ApplyTable("TEXTBLOCK", kTextBlockArguments);
  // Classes without a method table, such as LAYER, are listed here as well, because their setters
  // still need types.
  for (const char* name :
       {"DOCUMENT", "LIBRARY", "MASTER", "PAGE", "SERVOBJ", "HYPERLINK", "STYLE", "SHAPE", "DPOINT",
        "DRECT", "COLOR", "COLORENTRY", "PARAGRAPH", "CHARACTER", "TEXTBLOCK", "TABSTOP",
        "CONNECTDOT", "CONTROLDOT", "ACTION", "VARIABLE", "LAYER", "CUSTOMPROP"}) {
    // Wrapping the name in a string_view compares characters; comparing the bare pointers would
    // compare addresses.
    ApplySetterTypes(name, std::string_view(name) == "DOCUMENT" ? "FLOWAROUNDOBJECTS" : nullptr);
  }
  // GEOMETRY stands outside the loop because its exception is FILLED. Its handler reads a Long and
  // turns any non-zero value into 1, so a script may pass 2 and still fill.
  ApplySetterTypes("GEOMETRY", "FILLED");
}
