// DXF export belongs to the import/export library, which installs its exporter here; the
// document reaches it through this hook, so the model does not depend on that library.
#pragma once

#include <string>

class CKVDocument;

class KVDxfExporter {
 public:
  virtual ~KVDxfExporter() = default;
  // Writes the document's current page as a DXF drawing at the path; false when anything failed
  // (the exporter has reported why).
  virtual bool Export(CKVDocument& document, const std::u16string& path) = 0;
};

// The text shown when no DXF library can be used.
inline constexpr char16_t kDxfLibraryMissing[] = u"Unable to load DXF library.";

// Null until the library installs one; installing null removes it. Not owned.
KVDxfExporter* InstalledDxfExporter();
void SetDxfExporter(KVDxfExporter* exporter);
