/*
 * Builds the writer on the stream the atomic save supplies and reports success only if both the
 * callback and the writer's own state agree.
 */
#include "formats/pdf/pdf_file.h"

#include "formats/pdf/pdf_writer.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"

bool WritePdfFile(std::string_view utf8Path, const std::function<bool(PDFWriter& writer)>& write,
                  std::string* failure) {
  return SaveStreamAtomically(
      kvplatform::Utf8ToUtf16String(utf8Path),
      [&](KVByteStream* stream) {
        PDFWriter writer(stream);
        const bool written = write(writer);
        return written && !writer.Failed();
      },
      failure);
}
