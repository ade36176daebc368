// Opens arbitrary bytes as a Visio XML drawing, as File Open does once it has found one: the
// reader fills a new document or refuses the file with the cause in its error text. A crash, a
// hang, a leak or an allocation beyond what the file holds is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "documents/files/visio_document_open.h"
#include "documents/files/xml_document_open.h"
#include "model/document/document.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstallQuietFileReading();
  static const FuzzFile file(".vdx");
  file.Write(data, size);
  auto model = std::make_unique<CKVDocument>();
  model->InitNewDocument();
  const KVXmlOpenResult result = ReadVisioDocumentFile(*model, file.path());
  // A refusal always says why.
  if (!result.read && result.errorText.empty()) std::abort();
  return 0;
}
