// Calls of procedures in outside shared libraries (Declare ... Lib) and the cache of libraries
// that LOADLIBRARY keeps loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dynamic_library.h"

class CBProgram;
class CFunctionItem;

// One loaded library.
class CBDllModule {
 public:
  // Loads the library by name (the system's library folders for a name without a folder). A name
  // with a folder that fails to load is resolved through the program's paths and loaded again,
  // then once more with ".dll" appended; a name without a folder is never looked up in the
  // current folder or a document's folder.
  CBDllModule(const std::u16string& name, CBProgram* program);
  ~CBDllModule();
  CBDllModule(const CBDllModule&) = delete;
  CBDllModule& operator=(const CBDllModule&) = delete;

  bool Load(const std::u16string& path);
  void Unload();
  void* GetProc(const std::string& name) const;
  bool IsLoaded() const { return m_module != nullptr; }
  const std::u16string& Name() const { return m_name; }

  int32_t referenceCount = 0;

 private:
  std::u16string m_name;
  kvplatform::LibraryHandle m_module = nullptr;
};

// Told once for each library the program ships beside itself, right after it has loaded: the
// program lends such a library what it needs of its own (the wizards their dialogs).
using ShippedLibraryHook = void (*)(const CBDllModule& module);
void SetShippedLibraryHook(ShippedLibraryHook hook);

// The cache: one entry per acquisition.
CBDllModule* FindModule(const std::u16string& name);
CBDllModule* AcquireModule(const std::u16string& name, CBProgram* program);
void ReleaseModule(const std::u16string& name);
// Frees every cached library (tests).
void ReleaseAllModules();

// Runs one external call: the arguments are popped, the result (unless the procedure has none)
// pushed.
void CallExternalFunction(CFunctionItem& item, CBProgram* program);
