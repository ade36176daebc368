// The DXF library's writer, bound by name from the shared library in the program's own folder;
// unloaded with the object.
#pragma once

#include <string>

#include "formats/dxf/export/dxf_writer_calls.h"
#include "platform/library_binding.h"

class KVDxfWriterLibrary final : public CKVDLLImporter {
 public:
  // True when all seventeen entry points are bound.
  bool Complete() const;
  const KVDxfWriterCalls& Calls() const { return m_calls; }

 protected:
  bool BindEntryPoints() override;

 private:
  KVDxfWriterCalls m_calls;
};
