/*
 * Forwards a document's DXF export to one process-wide exporter, which is installed by pointer and
 * not owned here.
 */
#include "model/pictures/dxf_export.h"

#include "model/document/document.h"
#include "model/base/file_failure.h"

namespace {

// The local static starts out null, and returning it by reference lets the getter and setter share
// it.
KVDxfExporter*& DxfExporterSlot() {
  static KVDxfExporter* exporter = nullptr;
  return exporter;
}

}  // namespace

KVDxfExporter* InstalledDxfExporter() { return DxfExporterSlot(); }

void SetDxfExporter(KVDxfExporter* exporter) { DxfExporterSlot() = exporter; }

bool CKVDocument::ExportDxf(const std::u16string& path) {
  KVDxfExporter* exporter = InstalledDxfExporter();
  if (exporter == nullptr) {
    MessageHost().ShowMessage(kDxfLibraryMissing);
    return false;
  }
  return exporter->Export(*this, path);
}
