/*
 * Runs each export with a writer library loaded for it alone, and turns a load failure or an
 * unfinished drawing into a message and a false result. The exporter object given to the model's
 * hook only adds the library's path.
 */
#include "formats/dxf/export/dxf_exporter_install.h"

#include "formats/dxf/export/dxf_export.h"
#include "formats/dxf/export/dxf_writer_library.h"
#include "model/base/file_failure.h"
#include "model/document_storage/document_file.h"
#include "model/document/export/dxf_export.h"

namespace {

class KVDxfLibraryExporter : public KVDxfExporter {
 public:
  bool Export(CKVDocument& document, const std::u16string& path) override {
    return ExportDxfWithLibrary(document, path, kvplatform::LibraryBesideProgram(u"dxfio.dll"));
  }
};

}  // namespace

bool ExportDxfWithLibrary(CKVDocument& document, const std::u16string& path, const std::u16string& libraryPath) {
  KVDxfWriterLibrary library;
  try {
    library.Load(libraryPath);
  } catch (kvplatform::LibraryLoadFailure failure) {
    MessageHost().ShowMessage(failure == kvplatform::LibraryLoadFailure::kNotFound ? kDxfLibraryMissing
                                                                                    : kDxfLibraryInvalid);
    return false;
  }
  // The run keeps a reference to the library's calls, so the library is declared first and
  // outlives it.
  CKVExportDxf run(library.Calls());
  if (run.Export(document, path)) return true;
  MessageHost().ShowMessage(FileMessageWithCause(kAppStringErrorWriting, path, {}));
  return false;
}

void InstallDxfExporter() {
  // Static, so the address given to the hook stays valid after this returns.
  static KVDxfLibraryExporter exporter;
  SetDxfExporter(&exporter);
}
