#include "model/pictures/dxf_export.h"

#include "model/document/document.h"
#include "model/document_storage/document_file.h"

namespace {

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
    DocumentFileHost().ShowMessage(kDxfLibraryMissing);
    return false;
  }
  return exporter->Export(*this, path);
}
