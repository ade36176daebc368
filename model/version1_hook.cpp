#include "model/version1_hook.h"

#include "model/app_strings.h"
#include "model/document_file.h"
#include "storage/bin_arch.h"

// Stands in until the version-1 reader is linked in: the format is reported as unsupported.
__attribute__((weak)) bool ReadVersion1Document(CKVBinArch& archive, CKVDocument&) {
  DocumentFileHost().ShowMessage(
      FormatWithArgument(GetAppString(kAppStringUnsupportedFormat), archive.GetFileName()));
  return false;
}
