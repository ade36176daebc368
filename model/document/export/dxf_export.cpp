/*
 * Holds a single unowned exporter pointer in a function-local static that the getter and setter
 * below share.
 */
#include "model/document/export/dxf_export.h"

namespace {

KVDxfExporter*& DxfExporterSlot() {
  static KVDxfExporter* exporter = nullptr;
  return exporter;
}

}  // namespace

KVDxfExporter* InstalledDxfExporter() { return DxfExporterSlot(); }

void SetDxfExporter(KVDxfExporter* exporter) { DxfExporterSlot() = exporter; }
