/*
 * Gives scripts their named numbers from one fixed table. Each entry holds a name, a type tag and
 * a value; DefineApplicationConstants walks the table and picks the define call by the tag, while
 * ApplicationConstants hands out the same table for reading. Both work from the same entries, so a
 * constant added to the table reaches both without further code. The application calls the
 * defining function from RegisterSymbols and passes itself as the level, after the base class has
 * registered its symbols and `thisApp` has been defined. Nothing here changes at run time.
 */
#include "shell/application_constants.h"

#include "script/script_level.h"
#include "script/values/variant.h"

namespace {

// The numbers are written out because they do not follow from an entry's position: property ids
// jump from 21 to 26 and from 113 to 129, and the character sets are not sorted by value. Two
// names may share a number, as HANGEUL_CHARSET and HANGUL_CHARSET do with 129. The groups marked
// as bits are meant to be combined, so kvFSBold with kvFSItalic gives 1 + 2 = 3, and a new flag
// there needs the next free power of two. A value must fit its tag: 0 to 255 for kVtByte, -32768
// to 32767 for kVtInteger.
constexpr KVApplicationConstant kApplicationConstants[] = {
    // menu item kinds
    {"kvNORMAL", kVtInteger, 0}, {"kvSEPARATOR", kVtInteger, 1}, {"kvPOPUP", kVtInteger, 2},
    // object types
    {"kvUnknown", kVtInteger, 0}, {"kvShape", kVtInteger, 1}, {"kvGroup", kVtInteger, 2},
    {"kvConnector", kVtInteger, 3}, {"kvSmartConnector", kVtInteger, 4}, {"kvVectorPicture", kVtInteger, 5},
    {"kvRasterPicture", kVtInteger, 6}, {"kvMFPicture", kVtInteger, 7}, {"kvPictPicture", kVtInteger, 8},
    {"kvOLEObject", kVtInteger, 9}, {"kvGuide", kVtInteger, 10},
    // property ids
    {"KVPT_WIDTH", kVtInteger, 1}, {"KVPT_HEIGHT", kVtInteger, 2}, {"KVPT_ANGLE", kVtInteger, 3},
    {"KVPT_GPINX", kVtInteger, 4}, {"KVPT_GPINY", kVtInteger, 5}, {"KVPT_FLIPX", kVtInteger, 6},
    {"KVPT_FLIPY", kVtInteger, 7}, {"KVPT_LPINX", kVtInteger, 8}, {"KVPT_LPINY", kVtInteger, 9},
    {"KVPT_BEGINX", kVtInteger, 10}, {"KVPT_BEGINY", kVtInteger, 11}, {"KVPT_ENDX", kVtInteger, 12},
    {"KVPT_ENDY", kVtInteger, 13}, {"KVPT_GEOMETRY_X", kVtInteger, 14}, {"KVPT_GEOMETRY_Y", kVtInteger, 15},
    {"KVPT_GEOMETRY_A", kVtInteger, 16}, {"KVPT_GEOMETRY_B", kVtInteger, 17},
    {"KVPT_GEOMETRY_C", kVtInteger, 18}, {"KVPT_GEOMETRY_D", kVtInteger, 19},
    {"KVPT_GEOMETRY_VISIBLE", kVtInteger, 20}, {"KVPT_GEOMETRY_FILLED", kVtInteger, 21},
    {"KVPT_TEXTWIDTH", kVtInteger, 26}, {"KVPT_TEXTHEIGHT", kVtInteger, 27},
    {"KVPT_TEXTANGLE", kVtInteger, 28}, {"KVPT_TEXTPINX", kVtInteger, 29}, {"KVPT_TEXTPINY", kVtInteger, 30},
    {"KVPT_TEXTGPINX", kVtInteger, 31}, {"KVPT_TEXTGPINY", kVtInteger, 32}, {"KVPT_VALIGN", kVtInteger, 33},
    {"KVPT_TOPMARGIN", kVtInteger, 34}, {"KVPT_BOTTOMMARGIN", kVtInteger, 35},
    {"KVPT_LEFTMARGIN", kVtInteger, 36}, {"KVPT_RIGHTMARGIN", kVtInteger, 37},
    {"KVPT_TEXTBKGND", kVtInteger, 38}, {"KVPT_DEFTABSTOP", kVtInteger, 39},
    {"KVPT_TABALIGN", kVtInteger, 40}, {"KVPT_TABPOS", kVtInteger, 41}, {"KVPT_TEXT", kVtInteger, 42},
    {"KVPT_LINEPATTERN", kVtInteger, 43}, {"KVPT_LINEWEIGHT", kVtInteger, 44},
    {"KVPT_LINECOLOR", kVtInteger, 45}, {"KVPT_LINEBEGIN", kVtInteger, 46}, {"KVPT_LINEEND", kVtInteger, 47},
    {"KVPT_LINEENDSIZE", kVtInteger, 48}, {"KVPT_FILLPATTERN", kVtInteger, 49},
    {"KVPT_FILLPATCOLOR", kVtInteger, 50}, {"KVPT_FILLCOLOR", kVtInteger, 51},
    {"KVPT_SHADOWPATTERN", kVtInteger, 52}, {"KVPT_SHADOWPATCOLOR", kVtInteger, 53},
    {"KVPT_SHADOWCOLOR", kVtInteger, 54}, {"KVPT_LOCKWIDTH", kVtInteger, 55},
    {"KVPT_LOCKHEIGHT", kVtInteger, 56}, {"KVPT_LOCKMOVEX", kVtInteger, 57},
    {"KVPT_LOCKMOVEY", kVtInteger, 58}, {"KVPT_LOCKASPECT", kVtInteger, 59},
    {"KVPT_LOCKCALCWH", kVtInteger, 60}, {"KVPT_LOCKROTATE", kVtInteger, 61},
    {"KVPT_LOCKDELETE", kVtInteger, 62}, {"KVPT_LOCKBEGIN", kVtInteger, 63}, {"KVPT_LOCKEND", kVtInteger, 64},
    {"KVPT_LOCKVERTDOT", kVtInteger, 65}, {"KVPT_LOCKFLIPX", kVtInteger, 66},
    {"KVPT_LOCKFLIPY", kVtInteger, 67}, {"KVPT_SHOWSHAPEHANDLES", kVtInteger, 68},
    {"KVPT_SHOWCONTROLHANDLES", kVtInteger, 69}, {"KVPT_SHOWALIGNBOX", kVtInteger, 70},
    {"KVPT_NONPRINTING", kVtInteger, 71}, {"KVPT_RESIZEBEHAVIOUR", kVtInteger, 72},
    {"KVPT_SHOWTEXT", kVtInteger, 73}, {"KVPT_VARIABLE_X", kVtInteger, 74},
    {"KVPT_VARIABLE_Y", kVtInteger, 75}, {"KVPT_CONTROL_X", kVtInteger, 76},
    {"KVPT_CONTROL_Y", kVtInteger, 77}, {"KVPT_CONTROL_XDYN", kVtInteger, 78},
    {"KVPT_CONTROL_YDYN", kVtInteger, 79}, {"KVPT_CONTROL_XBEHAVIOUR", kVtInteger, 80},
    {"KVPT_CONTROL_YBEHAVIOUR", kVtInteger, 81}, {"KVPT_CONTROL_COMMENT", kVtInteger, 82},
    {"KVPT_CONNECT_X", kVtInteger, 83}, {"KVPT_CONNECT_Y", kVtInteger, 84},
    {"KVPT_CHAR_FONT", kVtInteger, 85}, {"KVPT_CHAR_SIZE", kVtInteger, 86},
    {"KVPT_CHAR_COLOR", kVtInteger, 87}, {"KVPT_CHAR_STYLE", kVtInteger, 88},
    {"KVPT_CHAR_POS", kVtInteger, 90}, {"KVPT_CHAR_LANGUAGE", kVtInteger, 91},
    {"KVPT_CHAR_SPACING", kVtInteger, 92}, {"KVPT_CHAR_HYPERLINK", kVtInteger, 93},
    {"KVPT_PARA_FIRSTIND", kVtInteger, 94}, {"KVPT_PARA_LEFTIND", kVtInteger, 95},
    {"KVPT_PARA_RIGHTIND", kVtInteger, 96}, {"KVPT_PARA_HALIGN", kVtInteger, 97},
    {"KVPT_PARA_BEFORESPACING", kVtInteger, 99}, {"KVPT_PARA_AFTERSPACING", kVtInteger, 100},
    {"KVPT_PARA_LINESPACING", kVtInteger, 101}, {"KVPT_ACTION_ACTION", kVtInteger, 102},
    {"KVPT_ACTION_MENU", kVtInteger, 103}, {"KVPT_ACTION_PROMPT", kVtInteger, 104},
    {"KVPT_ACTION_CHECKED", kVtInteger, 105}, {"KVPT_ACTION_DISABLED", kVtInteger, 106},
    {"KVPT_CUSTOM_LABEL", kVtInteger, 107}, {"KVPT_CUSTOM_PROMPT", kVtInteger, 108},
    {"KVPT_CUSTOM_TYPE", kVtInteger, 109}, {"KVPT_CUSTOM_FORMAT", kVtInteger, 110},
    {"KVPT_CUSTOM_VALUE", kVtInteger, 111}, {"KVPT_CUSTOM_INVISIBLE", kVtInteger, 112},
    {"KVPT_CUSTOM_VERIFY", kVtInteger, 113}, {"KVPT_CONNECTOBJBEGIN", kVtInteger, 129},
    {"KVPT_CONNECTOBJEND", kVtInteger, 130}, {"KVPT_CONNECTTYPEBEGIN", kVtInteger, 131},
    {"KVPT_CONNECTTYPEEND", kVtInteger, 132}, {"KVPT_TEXTFLIPX", kVtInteger, 133},
    {"KVPT_TEXTFLIPY", kVtInteger, 134}, {"KVPT_LAYER", kVtInteger, 142}, {"KVPT_HYPERLINK", kVtInteger, 143},
    {"KVPT_DBLCLICK", kVtInteger, 144}, {"KVPT_DBLCLICKACTION", kVtInteger, 145},
    {"KVPT_ROUNDCORNERS", kVtInteger, 148},
    // connection types
    {"KVCT_NoConnect", kVtByte, 0}, {"KVCT_Left", kVtByte, 1}, {"KVCT_Top", kVtByte, 2},
    {"KVCT_Right", kVtByte, 3}, {"KVCT_Bottom", kVtByte, 4}, {"KVCT_Centre", kVtByte, 5},
    {"KVCT_ConnectDot", kVtByte, 255},
    // double-click actions
    {"DBLCLICK_NOACTION", kVtByte, 0}, {"DBLCLICK_EDITTEXT", kVtByte, 1}, {"DBLCLICK_OPENGROUP", kVtByte, 2},
    {"DBLCLICK_SHAPESHEET", kVtByte, 3}, {"DBLCLICK_GOTOHLINK", kVtByte, 4}, {"DBLCLICK_OLE", kVtByte, 5},
    {"DBLCLICK_ACTION", kVtByte, 9},
    // resize behaviours
    {"kvRBScaleWithGroup", kVtByte, 0}, {"kvRBRepositionOnly", kVtByte, 1},
    {"kvRBUseGroupSettings", kVtByte, 2}, {"kvRBSaveOrigScale", kVtByte, 4},
    // line-end sizes
    {"kvLESTiny", kVtLong, 0}, {"kvLESSmall", kVtLong, 1}, {"kvLESMedium", kVtLong, 2},
    {"kvLESLarge", kVtLong, 3}, {"kvLESHuge", kVtLong, 4},
    // file types
    {"kvf_UNKNOWN", kVtInteger, 0}, {"kvf_KVD", kVtInteger, 1}, {"kvf_KVT", kVtInteger, 2},
    {"kvf_KVL", kVtInteger, 3}, {"kvf_KVW", kVtInteger, 4}, {"kvf_KVD1X", kVtInteger, 5},
    {"kvf_KVT1X", kVtInteger, 6}, {"kvf_KVL1X", kVtInteger, 7}, {"kvf_KVW1X", kVtInteger, 8},
    {"kvf_KVB", kVtInteger, 9}, {"kvf_BMP", kVtInteger, 10}, {"kvf_DIB", kVtInteger, 11},
    {"kvf_DCM", kVtInteger, 12}, {"kvf_GIF", kVtInteger, 13}, {"kvf_ICO", kVtInteger, 14},
    {"kvf_ICON", kVtInteger, 15}, {"kvf_JPEG", kVtInteger, 16}, {"kvf_JPG", kVtInteger, 17},
    {"kvf_PNG", kVtInteger, 18}, {"kvf_PCD", kVtInteger, 19}, {"kvf_PCDS", kVtInteger, 20},
    {"kvf_PCX", kVtInteger, 21}, {"kvf_SGI", kVtInteger, 22}, {"kvf_RAS", kVtInteger, 23},
    {"kvf_SUN", kVtInteger, 24}, {"kvf_TGA", kVtInteger, 25}, {"kvf_ICB", kVtInteger, 26},
    {"kvf_VDA", kVtInteger, 27}, {"kvf_VST", kVtInteger, 28}, {"kvf_TIF", kVtInteger, 29},
    {"kvf_TIFF", kVtInteger, 30}, {"kvf_WPG", kVtInteger, 31}, {"kvf_XBM", kVtInteger, 32},
    {"kvf_XPM", kVtInteger, 33}, {"kvf_PCT", kVtInteger, 34}, {"kvf_DXF", kVtInteger, 35},
    {"kvf_HTM", kVtInteger, 36}, {"kvf_HTML", kVtInteger, 37}, {"kvf_EPS", kVtInteger, 38},
    {"kvf_KVX", kVtInteger, 39}, {"kvf_OUTLINE", kVtInteger, 40}, {"kvf_FLOWDATA", kVtInteger, 41},
    {"kvf_PPT", kVtInteger, 42}, {"kvf_EMF", kVtInteger, 43}, {"kvf_WMF", kVtInteger, 44},
    {"kvf_PAL", kVtInteger, 45}, {"kvf_SWF", kVtInteger, 46}, {"kvf_PDF", kVtInteger, 47},
    {"kvf_PSD", kVtInteger, 48}, {"kvf_VDX", kVtInteger, 49},
    // length units
    {"kvYard", kVtLong, 0}, {"kvFoot", kVtLong, 1}, {"kvFootInch", kVtLong, 2},
    {"kvFootFractInch", kVtLong, 3}, {"kvInch", kVtLong, 4}, {"kvFractInch", kVtLong, 5},
    {"kvMeter", kVtLong, 6}, {"kvCm", kVtLong, 7}, {"kvMm", kVtLong, 8}, {"kvKm", kVtLong, 9},
    {"kvMile", kVtLong, 10},
    // hyperlink kinds
    {"kvLinkNone", kVtInteger, 0}, {"kvLinkToFile", kVtInteger, 1}, {"kvLinkToURL", kVtInteger, 2},
    {"kvLinkToPageShape", kVtInteger, 3},
    // character sets
    {"ANSI_CHARSET", kVtByte, 0}, {"DEFAULT_CHARSET", kVtByte, 1}, {"SYMBOL_CHARSET", kVtByte, 2},
    {"MAC_CHARSET", kVtByte, 77}, {"SHIFTJIS_CHARSET", kVtByte, 128}, {"HANGEUL_CHARSET", kVtByte, 129},
    {"HANGUL_CHARSET", kVtByte, 129}, {"JOHAB_CHARSET", kVtByte, 130}, {"GB2312_CHARSET", kVtByte, 134},
    {"CHINESEBIG5_CHARSET", kVtByte, 136}, {"GREEK_CHARSET", kVtByte, 161}, {"TURKISH_CHARSET", kVtByte, 162},
    {"VIETNAMESE_CHARSET", kVtByte, 163}, {"HEBREW_CHARSET", kVtByte, 177}, {"ARABIC_CHARSET", kVtByte, 178},
    {"BALTIC_CHARSET", kVtByte, 186}, {"THAI_CHARSET", kVtByte, 222}, {"EASTEUROPE_CHARSET", kVtByte, 238},
    {"RUSSIAN_CHARSET", kVtByte, 204}, {"OEM_CHARSET", kVtByte, 255},
    // character positions
    {"kvPosNormal", kVtByte, 0}, {"kvPosSuper", kVtByte, 1}, {"kvPosSub", kVtByte, 2},
    // font styles (bits)
    {"kvFSNormal", kVtByte, 0}, {"kvFSBold", kVtByte, 1}, {"kvFSItalic", kVtByte, 2},
    {"kvFSUnderline", kVtByte, 4}, {"kvFSStrikeTrough", kVtByte, 8},
    // horizontal alignment
    {"kvHorizLeft", kVtByte, 0}, {"kvHorizCenter", kVtByte, 1}, {"kvHorizRight", kVtByte, 2},
    // vertical alignment
    {"kvVertTop", kVtByte, 0}, {"kvVertMiddle", kVtByte, 1}, {"kvVertBottom", kVtByte, 2},
    // tab stop alignment
    {"kvTabStopLeft", kVtByte, 0}, {"kvTabStopCenter", kVtByte, 1}, {"kvTabStopRight", kVtByte, 2},
    {"kvTabStopDecimal", kVtByte, 3}, {"kvTabStopComma", kVtByte, 4},
    // control behaviours
    {"kvCtlProportional", kVtByte, 0}, {"kvCtlLocked", kVtByte, 1}, {"kvCtlOffsetMin", kVtByte, 2},
    {"kvCtlOffsetMid", kVtByte, 3}, {"kvCtlOffsetMax", kVtByte, 4}, {"kvCtlProportionalHidden", kVtByte, 5},
    {"kvCtlLockedHidden", kVtByte, 6}, {"kvCtlOffsetMinHidden", kVtByte, 7},
    {"kvCtlOffsetMidHidden", kVtByte, 8}, {"kvCtlOffsetMaxHidden", kVtByte, 9},
    // custom property types
    {"kvStringCustomProp", kVtByte, 0}, {"kvNumberCustomProp", kVtByte, 1},
    {"kvFixedListCustomProp", kVtByte, 2}, {"kvVariableListCustomProp", kVtByte, 3},
    {"kvBooleanCustomProp", kVtByte, 4},
    // view kinds
    {"kvDOCVIEW", kVtInteger, 1}, {"kvTABLEVIEW", kVtInteger, 2}, {"kvLIBVIEW", kVtInteger, 3},
    {"kvBASICVIEW", kVtInteger, 4},
    // window states
    {"kvMINIMIZED", kVtInteger, 1}, {"kvMAXIMIZED", kVtInteger, 2},
    // menu item kinds (long names)
    {"kvMenuItemNormal", kVtInteger, 0}, {"kvMenuItemSeparator", kVtInteger, 1},
    {"kvMenuItemPopup", kVtInteger, 2},
    // line jump styles
    {"kvJumpSquare", kVtLong, 1}, {"kvJumpArc", kVtLong, 2}, {"kvJump2sides", kVtLong, 3},
    {"kvJump3sides", kVtLong, 4}, {"kvJumpGap", kVtLong, 5},
    // line jump directions
    {"kvNoJumps", kVtLong, 0}, {"kvVertJumps", kVtLong, 1}, {"kvHorisJumps", kVtLong, 2},
    // save flags (bits)
    {"kvSaveWithWS", kVtLong, 1}, {"kvSaveAsTemplate", kVtLong, 2}, {"kvSaveInXML", kVtLong, 4},
};

}  // namespace

// The span refers to the table itself, so nothing is copied and a caller may keep it for as long
// as the program runs. Its length comes from the array and grows with it. Callers see the entries
// in table order, with aliases as separate entries, so a search by value can match more than one
// name: 0 alone belongs to kvNORMAL, kvUnknown, KVCT_NoConnect and others.
std::span<const KVApplicationConstant> ApplicationConstants() { return kApplicationConstants; }

// Defines the whole table on the level it is given and keeps no record of having done so, so each
// level that needs the constants needs its own call. The entries go in from top to bottom. The tag
// in the entry decides the type a script sees, not the size of the number: kvInch is a small 4 and
// is still defined as a long, while KVCT_Bottom, also 4, is defined as a byte.
void DefineApplicationConstants(CKVScriptLevel& level) {
  // The loop takes each entry by reference, straight from the table, and has no early exit, so
  // every entry reaches one of the three define calls below.
  for (const KVApplicationConstant& constant : kApplicationConstants) {
    switch (constant.type) {
      // The cast keeps the low eight bits. KVCT_ConnectDot and OEM_CHARSET, both 255, are the
      // largest values that pass unchanged; an entry of 256 with this tag would arrive as 0
      // without any message, so larger numbers need one of the wider tags.
      case kVtByte:
        level.DefineByteConstant(constant.name, static_cast<uint8_t>(constant.value), true);
        break;
      // Here the value is narrowed to a signed 16-bit number. KVPT_ROUNDCORNERS, the highest
      // property id in the table, passes as 148 with plenty of room, but an entry of 40000 would
      // come out as 40000 - 65536 = -25536.
      case kVtInteger:
        level.DefineIntegerConstant(constant.name, static_cast<int16_t>(constant.value), true);
        break;
      // In the present table this branch serves the kVtLong entries, such as the length units, the
      // line jump settings and the save flags, and their values go through without a cast. It
      // would also take an entry with any other tag, so a new type added to the table needs a case
      // of its own above; otherwise its constants would quietly be defined as longs.
      default:
        level.DefineLongConstant(constant.name, constant.value, true);
        break;
    }
  }
}
