// The DXF library's parser, bound by name from the shared library the program carries in its own
// folder; the entry points may also come from the library linked in (tests, fuzzing, benchmarks).
#pragma once

#include <string>

#include "dxfio/dxfio.h"
#include "platform/library_binding.h"

struct DxfParserEntryPoints {
  int (*init)(const TCallbackDxfParserHandlers*) = nullptr;
  int (*parse)(char*, int, int) = nullptr;
  void (*end)() = nullptr;
  const DxfHeader* (*header)() = nullptr;
  const unsigned char* (*palette)() = nullptr;
  // Bound so that a library lacking them is refused, though the import does not call them.
  void (*setParams)(const int*) = nullptr;
  TCallbackDxfParserHandlers* (*defaultHandlers)() = nullptr;
  const int32_t* (*context)() = nullptr;

  bool Complete() const;
};

class DxfParserLibrary final : public CKVDLLImporter {
 public:
  // Failures answer false: the import tells the user itself.
  DxfParserLibrary() { SetNoThrow(true); }
  const DxfParserEntryPoints& EntryPoints() const { return m_entryPoints; }

 protected:
  bool BindEntryPoints() override;

 private:
  DxfParserEntryPoints m_entryPoints;
};

// The DXF library's file in the program's folder.
std::u16string DxfLibraryPath();
