#include "formats/dxf/export/dxf_exporter_install.h"

#include "formats/dxf/export/dxf_export.h"
#include "formats/dxf/export/dxf_writer_library.h"
#include "model/base/file_failure.h"
#include "model/document/export/dxf_export.h"

namespace {

class KVDxfLibraryExporter : public KVDxfExporter {
 public:
  bool Export(CKVDocument& document, const std::u16string& path) override {
    KVDxfWriterLibrary library;
    switch (library.Load()) {
      case KVDxfWriterLibrary::Result::kNotLoaded:
        MessageHost().ShowMessage(kDxfLibraryMissing);
        return false;
      case KVDxfWriterLibrary::Result::kEntryMissing:
        MessageHost().ShowMessage(kDxfLibraryInvalid);
        return false;
      case KVDxfWriterLibrary::Result::kBound:
        break;
    }
    CKVExportDxf run(library.Calls());
    return run.Export(document, path);
  }
};

}  // namespace

void InstallDxfExporter() {
  static KVDxfLibraryExporter exporter;
  SetDxfExporter(&exporter);
}
