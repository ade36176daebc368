// A shared library loaded from a file name for one feature, its entry points bound by name, and
// unloaded with the object. Each feature's subclass adds the pointers of its library and binds
// them in BindEntryPoints.
#pragma once

#include <string>
#include <string_view>

#include "platform/dynamic_library.h"

namespace kvplatform {

// Why a Load failed, thrown unless the object was told not to throw.
enum class LibraryLoadFailure : int {
  kNotFound = 1,           // no library at the path, or not loadable
  kEntryPointMissing = 2,  // loaded, but an entry point is missing
};

// The file of that name in the running program's own folder; empty when that folder is unknown,
// so that a library is never taken from the current folder or the system's search path.
std::u16string LibraryBesideProgram(std::u16string_view file_name);

}  // namespace kvplatform

class CKVDLLImporter {
 public:
  CKVDLLImporter() = default;
  virtual ~CKVDLLImporter();
  CKVDLLImporter(const CKVDLLImporter&) = delete;
  CKVDLLImporter& operator=(const CKVDLLImporter&) = delete;

  // With no-throw set, Load reports failure by its result instead of throwing.
  void SetNoThrow(bool no_throw) { m_noThrow = no_throw; }

  // Loads the library and binds its entry points. A library that does not load throws
  // LibraryLoadFailure::kNotFound and keeps no path; one lacking an entry point throws
  // kEntryPointMissing and stays loaded until Unload or destruction. A library loaded before is
  // unloaded first.
  virtual bool Load(const std::u16string& path);
  // True when a library was held; the path is cleared either way.
  virtual bool Unload();
  virtual bool IsLoaded() const { return m_module != nullptr; }
  virtual const std::u16string& GetPath() const { return m_path; }

 protected:
  // Looks the library's entry points up; true only when every one was found.
  virtual bool BindEntryPoints() { return true; }

  // Sets `entry` to the library's entry point of that name (null when missing); true when found.
  // A subclass binds every name, missing or not, so all its pointers are set or null.
  template <typename Function>
  bool BindEntryPoint(Function& entry, std::u16string_view name) {
    entry = reinterpret_cast<Function>(kvplatform::GetProcAddressByWideName(m_module, name));
    return entry != nullptr;
  }

 private:
  std::u16string m_path;
  kvplatform::LibraryHandle m_module = nullptr;
  bool m_noThrow = false;
};
