// The Edit and Insert commands of the drawing view that go through the clipboard, duplicate,
// delete, insert pictures and convert objects, with the context menu's action and object
// commands: each row names its command id, what the command does and when it is enabled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKalvenView;

inline constexpr uint32_t kCommandEscape = 32769;
inline constexpr uint32_t kCommandEditDelete = 32775;
inline constexpr uint32_t kCommandDuplicate = 32820;
inline constexpr uint32_t kCommandShowTable = 35129;
inline constexpr uint32_t kCommandConvertPictureToShapes = 35143;
inline constexpr uint32_t kCommandConvertToVectorPicture = 35144;
inline constexpr uint32_t kCommandInsertPicture = 35290;
inline constexpr uint32_t kCommandObjectCopy = 35292;
inline constexpr uint32_t kCommandObjectPaste = 35293;
inline constexpr uint32_t kCommandFirstAction = 36567;
inline constexpr uint32_t kCommandLastAction = 36581;
inline constexpr uint32_t kCommandPasteInPlace = 37414;
inline constexpr uint32_t kCommandPasteAsPrevious = 37512;
inline constexpr uint32_t kCommandEditCopy = 57634;
inline constexpr uint32_t kCommandEditCut = 57635;
inline constexpr uint32_t kCommandEditPaste = 57637;
inline constexpr uint32_t kCommandPasteSpecial = 57639;

// Their rows are ClipboardCommandRows() of the view's command table.

// Insert Picture asks for the file through this; tests put their own answer in. Answers an
// empty path when the user cancelled.
using KVPictureFileChooser = std::u16string (*)(CKalvenView& view);
void SetPictureFileChooser(KVPictureFileChooser chooser);

// Where the last Insert Picture found its file, and the extension of the type it was chosen under
// (empty when that was the leading "All Supported Files"); the next insert opens there.
struct InsertPictureMemory {
  std::u16string folder;
  std::string extension;
};
InsertPictureMemory& RememberedInsertPicture();
