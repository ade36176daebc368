// The Edit and Insert commands of the drawing view that go through the clipboard, duplicate,
// delete, insert pictures and convert objects, with the context menu's action and object
// commands: each row names its command id, what the command does and when it is enabled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/commands/command_ids.h"

class KVEditingContext;

// Their rows are ClipboardCommandRows() of the view's command table.

// Insert Picture asks for the file through this; tests put their own answer in. Answers an
// empty path when the user cancelled.
using KVPictureFileChooser = std::u16string (*)(KVEditingContext& context);
void SetPictureFileChooser(KVPictureFileChooser chooser);

// Where the last Insert Picture found its file, and the extension of the type it was chosen under
// (empty when that was the leading "All Supported Files"); the next insert opens there.
struct InsertPictureMemory {
  std::u16string folder;
  std::string extension;
};
InsertPictureMemory& RememberedInsertPicture();
