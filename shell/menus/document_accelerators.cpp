/*
 * Holds the default key tables of the main frame and the script editor, and writes a table entry
 * out as readable key text. Each table is built at its first request and then kept, so the
 * references handed out stay good while the program runs. InstallMainFrameAccelerators registers
 * both tables with the keyboard manager under separate kinds. AcceleratorKeyText does not look
 * into the tables; it works from the flags and key number of the entry it is given.
 */
#include "shell/menus/document_accelerators.h"

#include <cstdint>
#include <string>

#include "toolkit/commands/command_ids.h"

namespace {

// Virtual-key numbers of the keys the table binds beyond letters and digits.
constexpr uint16_t kKeyBackspace = 0x08;
// The numbers are those of the Windows virtual keys, where letters and digits have their ASCII
// codes. That is why the tables can write 'A' or '1' directly, while the keys below need a
// constant.
constexpr uint16_t kKeyTab = 0x09;
constexpr uint16_t kKeyEscape = 0x1B;
constexpr uint16_t kKeySpace = 0x20;
constexpr uint16_t kKeyPageUp = 0x21;
constexpr uint16_t kKeyPageDown = 0x22;
constexpr uint16_t kKeyEnd = 0x23;
constexpr uint16_t kKeyHome = 0x24;
constexpr uint16_t kKeyInsert = 0x2D;
constexpr uint16_t kKeyDelete = 0x2E;
// The numeric pad has key numbers of its own, so a command wanted in both places needs two
// entries: kCommandZoomIn is bound to kKeyEquals (0xBB) and to kKeyPadPlus (0x6B).
constexpr uint16_t kKeyPadPlus = 0x6B;
constexpr uint16_t kKeyPadMinus = 0x6D;
constexpr uint16_t kKeyF1 = 0x70;
// These numbers name keys, not characters: the semicolon key is 0xBA, whereas the character ';' is
// 0x3B, so a ';' written in a table would not match it.
constexpr uint16_t kKeySemicolon = 0xBA;
constexpr uint16_t kKeyEquals = 0xBB;
constexpr uint16_t kKeyComma = 0xBC;
constexpr uint16_t kKeyMinus = 0xBD;
constexpr uint16_t kKeyPeriod = 0xBE;

// kAccelVirtKey is part of every combination below because the entries hold key numbers; in the
// Windows accelerator convention an entry without it is read as a character code.
constexpr uint8_t kCtrl = kAccelVirtKey | kAccelControl;
constexpr uint8_t kCtrlShift = kAccelVirtKey | kAccelControl | kAccelShift;
constexpr uint8_t kCtrlAlt = kAccelVirtKey | kAccelControl | kAccelAlt;
constexpr uint8_t kShift = kAccelVirtKey | kAccelShift;
constexpr uint8_t kPlain = kAccelVirtKey;

// Counts from 1: FunctionKey(1) is 0x70 and FunctionKey(8) is 0x77. The sum is an int, so it is
// cast back to the width of a key number.
constexpr uint16_t FunctionKey(int number) { return static_cast<uint16_t>(kKeyF1 + number - 1); }

// Key and command are 16 bits wide here, so a command id above 65535 would lose its upper bits on
// the way in.
KVSAccel Accel(uint8_t flags, uint16_t key, uint16_t command) { return KVSAccel{flags, 0, key, command}; }

// Each pair of flags and key stands here once, so the order of the entries decides nothing between
// them; a new entry should keep it that way. One command may have several keys, as
// kCommandEditCopy has Ctrl+C and Ctrl+Insert. Without a modifier only function keys and the two
// page keys are bound, which leaves plain letters and digits free for typing.
std::vector<KVSAccel> BuildMainFrameAccelerators() {
  return {
      Accel(kCtrlShift, '0', kCommandZoomWholePage),
      Accel(kCtrl, '1', kCommandToolSelect),
      Accel(kCtrlShift, '1', kCommandZoomActualSize),
      Accel(kCtrl, kKeySemicolon, kCommandPreferences),
      Accel(kCtrl, kKeyEquals, kCommandZoomIn),
      Accel(kCtrl, kKeyComma, kCommandShrinkFont),
      Accel(kCtrl, kKeyMinus, kCommandZoomOut),
      Accel(kCtrl, kKeyPeriod, kCommandGrowFont),
      Accel(kCtrl, '2', kCommandToolRotate),
      Accel(kCtrl, '3', kCommandToolLineSegment),
      Accel(kCtrl, '4', kCommandToolSectorSegment),
      Accel(kCtrl, '5', kCommandToolArcSegment),
      Accel(kCtrl, '6', kCommandToolSplineSegment),
      Accel(kCtrl, '7', kCommandToolRectangle),
      Accel(kCtrl, '8', kCommandToolEllipse),
      Accel(kCtrl, '9', kCommandToolSmartConnector),
      Accel(kCtrl, 'A', kCommandSelectAll),
      Accel(kCtrlAlt, 'A', kCommandPasteAsPrevious),
      Accel(kCtrl, 'B', kCommandSendToBack),
      Accel(kCtrlShift, 'B', kCommandSendBackward),
      Accel(kCtrl, 'C', kCommandEditCopy),
      Accel(kCtrlShift, 'C', kCommandShapeProperties),
      Accel(kCtrl, 'D', kCommandDuplicate),
      Accel(kCtrlShift, 'D', kCommandSetDoubleClick),
      Accel(kCtrl, 'E', kCommandEditGroup),
      Accel(kCtrlShift, 'E', kCommandEditHyperlink),
      Accel(kCtrl, 'F', kCommandBringToFront),
      Accel(kCtrlAlt, 'F', kCommandFindReplace),
      Accel(kCtrlShift, 'F', kCommandBringForward),
      Accel(kCtrl, 'G', kCommandGroup),
      Accel(kCtrlAlt, 'G', kCommandGrid),
      Accel(kCtrlShift, 'G', kCommandGridAndRulers),
      Accel(kCtrl, 'H', kCommandFlipHorizontal),
      Accel(kCtrlShift, 'H', kCommandOpenHyperlink),
      Accel(kCtrl, 'I', kCommandItalic),
      Accel(kCtrlShift, 'I', kCommandReplaceFromLibrary),
      Accel(kCtrl, 'J', kCommandFlipVertical),
      Accel(kCtrl, 'L', kCommandRotateLeft),
      Accel(kCtrl, 'N', kCommandFileNew),
      Accel(kCtrlAlt, 'N', kCommandTemplateGallery),
      Accel(kCtrlShift, 'N', kCommandLibraryNew),
      Accel(kCtrl, 'O', kCommandFileOpen),
      Accel(kCtrlShift, 'O', kCommandLibraryOpen),
      Accel(kCtrl, 'P', kCommandFilePrint),
      Accel(kCtrlAlt, 'P', kCommandFilePrintPreview),
      Accel(kCtrlShift, 'P', kCommandPageSetup),
      Accel(kCtrl, 'Q', kCommandAppExit),
      Accel(kCtrl, 'R', kCommandRotateRight),
      Accel(kCtrlAlt, 'R', kCommandPageBreaks),
      Accel(kCtrlShift, 'R', kCommandFormatShortcutR),
      Accel(kCtrl, 'S', kCommandFileSave),
      Accel(kCtrlAlt, 'S', kCommandSaveWorkspace),
      Accel(kCtrlShift, 'S', kCommandFileSaveAs),
      Accel(kCtrlAlt, 'T', kCommandConnectionPoints),
      Accel(kCtrlShift, 'T', kCommandFormatText),
      Accel(kCtrl, 'U', kCommandUngroup),
      Accel(kCtrlShift, 'U', kCommandSnapAndGlue),
      Accel(kCtrl, 'V', kCommandEditPaste),
      Accel(kCtrlAlt, 'V', kCommandPasteSpecial),
      Accel(kCtrlShift, 'V', kCommandPasteInPlace),
      Accel(kCtrl, kKeyPadPlus, kCommandZoomIn),
      Accel(kCtrl, kKeyDelete, kCommandCtrlDelete),
      Accel(kShift, kKeyDelete, kCommandEditCut),
      Accel(kCtrl, kKeyEnd, kCommandScrollToPageEnd),
      Accel(kPlain, FunctionKey(1), kCommandHelp),
      Accel(kPlain, FunctionKey(2), kCommandEditText),
      Accel(kPlain, FunctionKey(3), kCommandShowTable),
      Accel(kPlain, FunctionKey(4), kCommandShowLibraryWindow),
      Accel(kCtrl, FunctionKey(4), kCommandCloseWindow),
      Accel(kPlain, FunctionKey(6), kCommandNextPane),
      Accel(kCtrl, FunctionKey(6), kCommandNextWindowKey),
      Accel(kShift, FunctionKey(6), kCommandPreviousPane),
      // The script editor's Build keys, bound here so its menu names them.
      Accel(kPlain, FunctionKey(5), kCommandRunOrStopScript),
      Accel(kPlain, FunctionKey(7), kCommandCompileScript),
      Accel(kPlain, FunctionKey(8), kCommandShowFloatingDialogs),
      Accel(kCtrl, kKeyHome, kCommandScrollToPageStart),
      Accel(kCtrl, kKeyInsert, kCommandEditCopy),
      Accel(kShift, kKeyInsert, kCommandEditPaste),
      Accel(kPlain, kKeyPageDown, kCommandScrollPageDown),
      Accel(kCtrl, kKeyPageDown, kCommandNextPage),
      Accel(kPlain, kKeyPageUp, kCommandScrollPageUp),
      Accel(kCtrl, kKeyPageUp, kCommandPreviousPage),
      Accel(kCtrl, kKeySpace, kCommandSubstitute),
      Accel(kCtrl, kKeyPadMinus, kCommandZoomOut),
      Accel(kCtrl, kKeyTab, kCommandNextWindow),
      Accel(kCtrlShift, kKeyTab, kCommandPreviousWindow),
      Accel(kCtrl, 'W', kCommandShowTable),
      Accel(kCtrl, 'X', kCommandEditCut),
      Accel(kCtrlShift, 'X', kCommandSubscript),
      Accel(kCtrl, 'Y', kCommandEditRedo),
      Accel(kCtrlShift, 'Y', kCommandSuperscript),
      Accel(kCtrl, 'Z', kCommandEditUndo),
      Accel(kCtrlShift, 'Z', kCommandZoomBox),
  };
}

// The script editor's own keys; a key it does not bind falls through to the main frame's table.
std::vector<KVSAccel> BuildScriptEditorAccelerators() {
  // A key is bound here when the main frame's meaning would be wrong in a text: Ctrl+comma goes to
  // a line instead of shrinking the font. Ctrl+H needs its entry too, since without one it would
  // fall through to kCommandFlipHorizontal. F7 is absent and so reaches the main table's
  // kCommandCompileScript.
  return {
      Accel(kCtrl, kKeySemicolon, kCommandPreferencesDialog),
      Accel(kCtrl, kKeyComma, kCommandGoToLine),
      Accel(kCtrl, 'A', kCommandSelectAll),
      Accel(kCtrl, 'C', kCommandEditCopy),
      Accel(kCtrl, 'F', kCommandFindReplace),
      Accel(kCtrlAlt, 'F', kCommandFindReplace),
      Accel(kCtrl, 'H', kCommandReplaceIgnored),
      Accel(kCtrl, 'V', kCommandEditPaste),
      Accel(kPlain, kKeyEnd, kCommandGoToLineEnd),
      Accel(kCtrl, kKeyEnd, kCommandGoToLastLineEnd),
      Accel(kPlain, kKeyHome, kCommandGoToLineStart),
      Accel(kCtrl, kKeyHome, kCommandGoToFirstLine),
      Accel(kCtrl, 'X', kCommandEditCut),
      Accel(kCtrl, 'Y', kCommandEditRedo),
      Accel(kCtrl, 'Z', kCommandEditUndo),
  };
}

// Gives the words for keys whose number is no readable character, and null for the rest, which the
// caller then tries as a function key or a plain character. Backspace and Esc have names although
// neither table binds them, so entries made elsewhere can be written out too.
const char16_t* NamedKeyText(uint16_t key) {
  switch (key) {
    case kKeyBackspace: return u"Backspace";
    case kKeyTab: return u"Tab";
    case kKeyEscape: return u"Esc";
    case kKeySpace: return u"Space";
    case kKeyPageUp: return u"Page Up";
    case kKeyPageDown: return u"Page Down";
    case kKeyEnd: return u"End";
    case kKeyHome: return u"Home";
    case kKeyInsert: return u"Insert";
    case kKeyDelete: return u"Delete";
    case kKeyPadPlus: return u"numeric-pad plus";
    case kKeyPadMinus: return u"numeric-pad minus";
    // Punctuation needs words here because its key number is a different character: 0xBD, the
    // minus key, would print as a one-half sign.
    case kKeySemicolon: return u"semicolon";
    case kKeyEquals: return u"equals";
    case kKeyComma: return u"comma";
    case kKeyMinus: return u"minus";
    case kKeyPeriod: return u"period";
    default: return nullptr;
  }
}

}  // namespace

const std::vector<KVSAccel>& MainFrameAccelerators() {
  // A static inside the function is built once, at the first call, even when several threads
  // arrive together, and does not depend on the order in which other globals are set up.
  static const std::vector<KVSAccel> table = BuildMainFrameAccelerators();
  return table;
}

const std::vector<KVSAccel>& ScriptEditorAccelerators() {
  static const std::vector<KVSAccel> table = BuildScriptEditorAccelerators();
  return table;
}

void InstallMainFrameAccelerators(CKVSKeyboardManager& manager) {
  // Separate kinds let one key mean two things: Ctrl+F is kCommandBringToFront in the first table
  // and kCommandFindReplace in the second.
  manager.SetDefaultTable(kMainFrameAccelKind, MainFrameAccelerators());
  manager.SetDefaultTable(kScriptEditorAccelKind, ScriptEditorAccelerators());
}

// Modifiers come out in the order Ctrl, Alt, Shift, however the flags were combined: kCtrlShift
// with 'S' gives "Ctrl+Shift+S", and kPlain with FunctionKey(5) gives "F5".
std::u16string AcceleratorKeyText(const KVSAccel& accel) {
  std::u16string text;
  if ((accel.flags & kAccelControl) != 0) text += u"Ctrl+";
  if ((accel.flags & kAccelAlt) != 0) text += u"Alt+";
  if ((accel.flags & kAccelShift) != 0) text += u"Shift+";
  // Names must be tried before the plain character at the end, or Page Up (0x21) would come out as
  // an exclamation mark.
  if (const char16_t* name = NamedKeyText(accel.key)) {
    text += name;
  } else if (accel.key >= kKeyF1 && accel.key < kKeyF1 + 24) {
    // The range covers F1 to F24, which is 0x70 to 0x87; key 0x74 gives 0x74 - 0x70 + 1 = 5.
    const std::string number = std::to_string(accel.key - kKeyF1 + 1);
    text += u'F';
    // The digits are ASCII, so each char can be widened to UTF-16 without a conversion.
    text.append(number.begin(), number.end());
  } else {
    // This fits letters and digits, whose key number is their character (0x53 is 'S'). Another key
    // that gets bound needs a name in NamedKeyText first.
    text += static_cast<char16_t>(accel.key);
  }
  return text;
}
