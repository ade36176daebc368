/*
 * Opens a document file as a model, lays it out and hands both to the PDF print job, turning a
 * failure of either step into a sentence that names the file concerned.
 */
#include "documents/printing/document_file_printing.h"

#include <memory>

#include "documents/files/document_model_open.h"
#include "documents/printing/print_job.h"
#include "documents/printing/print_layout.h"
#include "model/document/document.h"

bool PrintDocumentFileToPdf(const std::filesystem::path& document, const std::filesystem::path& pdf,
                            std::u16string* cause) {
  std::unique_ptr<CKVDocument> model = OpenDocumentModelFile(document);
  if (!model) {
    if (cause != nullptr) *cause = u"The document \"" + document.u16string() + u"\" could not be opened.";
    return false;
  }
  // Declared after the model, so it is destroyed first, while the model it was built on still
  // exists.
  CKVPrintLayout layout(model.get());
  std::u16string why;
  if (PrintDocumentToPdf(*model, layout, pdf, KVPrintJobOptions{}, &why)) return true;
  if (cause != nullptr) *cause = u"\"" + pdf.u16string() + u"\": " + why;
  return false;
}
