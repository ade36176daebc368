// The DXF library loaded from the program's own folder (never from the current folder) with its
// seventeen writer entry points bound by name. Unloaded with the object.
#pragma once

#include <string>

#include "formats/dxf/export/dxf_writer_calls.h"
#include "platform/dynamic_library.h"

class KVDxfWriterLibrary {
 public:
  enum class Result { kBound, kNotLoaded, kEntryMissing };

  KVDxfWriterLibrary() = default;
  ~KVDxfWriterLibrary();
  KVDxfWriterLibrary(const KVDxfWriterLibrary&) = delete;
  KVDxfWriterLibrary& operator=(const KVDxfWriterLibrary&) = delete;

  // Loads the library of that name ("dxfio.dll" stands for libdxfio.so) from the folder, else
  // from the running program's folder; kBound only when every entry point was found.
  Result Load(const std::u16string& name = u"dxfio.dll", const std::u16string& folder = {});
  const KVDxfWriterCalls& Calls() const { return m_calls; }

 private:
  kvplatform::LibraryHandle m_library = nullptr;
  KVDxfWriterCalls m_calls;
};
