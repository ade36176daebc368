// Pasting and dropping what the clipboard or a drag carries into a drawing: the program's own
// objects first, else a picture, else text (RTF, plain UTF-8, OEM text, ANSI text), each as one
// undoable step. Pasted objects' scripts run only as the trust rule lets them: copies from this
// document in this instance run when the document's own scripts may; anything else asks first.
#pragma once

#include <string_view>
#include <vector>

#include "documents/clipboard/copied_script_trust.h"
#include "model/base/geometry/plane_geometry.h"

class CKalvenDoc;
class CKVClipboard;
class CKVMasterGroup;
class CKVPaint;

enum class KVPasteResult {
  kNothing,  // no format the drawing takes
  kPasted,
  kDamaged,  // the objects' block could not be read; nothing was pasted and the user was told
};

struct KVPasteOutcome {
  KVPasteResult result = KVPasteResult::kNothing;
  std::string_view format;  // the registered name of the format that was pasted
  std::vector<CKVPaint*> placed;
  // Where placed objects came from, judged before they were placed.
  KVCopiedScriptOrigin scriptOrigin;
};

// The message a damaged object block gives.
inline constexpr const char16_t* kPasteDamagedObjects =
    u"The objects on the clipboard are damaged and could not be pasted.";
// The question before pasted objects from elsewhere may run their scripts.
inline constexpr const char16_t* kPasteScriptsQuestion =
    u"The pasted objects contain scripts from another document or program. Allow them to run?";

// Reads the clipboard's object set into the container inside the user action the caller keeps
// open: centred on the point, or at the objects' stored positions when it is null. A damaged
// block places nothing and tells the user (kDamaged). Scripts do not run here.
KVPasteOutcome PlaceClipboardObjects(CKalvenDoc& document, const CKVClipboard& clipboard,
                                     CKVMasterGroup& container, const KV_DPOINT* point);
// Runs the scripts of objects just pasted from the clipboard as the trust rule lets them.
void RunPastedObjectScripts(CKalvenDoc& document, const KVPasteOutcome& outcome);

// Pastes into the container (the document's active page when null), centred on the point (the
// page's centre when null). The clipboard is read as it is: open, or with a read source set.
KVPasteOutcome PasteClipboardContent(CKalvenDoc& document, const CKVClipboard& clipboard,
                                     CKVMasterGroup* container, const KV_DPOINT* point);
// Opens the system clipboard around the paste; nothing when it cannot be opened.
KVPasteOutcome PasteFromClipboard(CKalvenDoc& document, CKVMasterGroup* container,
                                  const KV_DPOINT* point);
