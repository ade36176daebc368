// How the application gets documents in: File New, File Open, the import commands, the files of
// the command line and of other programs' open requests, and the scripts' import. The document
// classes live above the shell, so the program hands in the object that does it.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/commands/command_ids.h"

class CBaseDocument;
class CKVDocument;

class CKVDocumentOpening {
 public:
  virtual ~CKVDocumentOpening() = default;

  // Opens the file (found through the application's folders when the path does not name it) in
  // the document kind its content shows. Null when it was not opened (told to the user when
  // `reportFailure` is set), and also for a library or a workspace, which open in their own
  // windows.
  virtual CBaseDocument* OpenDocumentFile(const std::u16string& path, bool reportFailure) = 0;
  // File New, File Open and the import commands; false for another command.
  virtual bool OnCommand(uint32_t id) = 0;
  // Whether the command is one of those.
  virtual bool HandlesCommand(uint32_t id) const = 0;
  // The scripts' import: the format of the type id, or of the content when the id names none;
  // `ask` lets the user choose the files. The model of the last document opened, or null.
  virtual CKVDocument* ImportFile(const std::u16string& path, int32_t typeId, bool ask) = 0;
};
