// The DXF library's parser, bound by name from the shared library the program carries in its own
// folder; the entry points may also come from the library linked in (tests, fuzzing, benchmarks).
#pragma once

#include <string>

#include "dxfio/dxfio.h"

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

class DxfParserLibrary {
 public:
  DxfParserLibrary() = default;
  ~DxfParserLibrary();
  DxfParserLibrary(const DxfParserLibrary&) = delete;
  DxfParserLibrary& operator=(const DxfParserLibrary&) = delete;

  // Loads the library at the path (never looked for elsewhere) and binds every entry point; false
  // when it cannot be loaded or lacks one. A failed binding leaves nothing loaded.
  bool Load(const std::u16string& path);
  void Unload();
  bool IsLoaded() const { return m_module != nullptr; }
  const DxfParserEntryPoints& EntryPoints() const { return m_entryPoints; }

 private:
  void* m_module = nullptr;
  DxfParserEntryPoints m_entryPoints;
};

// "dxfio.dll" in the program's folder, as the program's library loader names it.
std::u16string DxfLibraryPath();
