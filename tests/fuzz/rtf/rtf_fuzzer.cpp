// Feeds arbitrary bytes to the RTF reader; what it reads must write and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/text/rtf/text_rtf.h"

// Three converters take part: one parses the input, a second is filled from its text and runs and
// writes them, and a third must accept that output.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KVRtfConverter reader;
  if (reader.Read(std::string_view(reinterpret_cast<const char*>(data), size)) !=
      KVRtfConverter::kOk) {
    return 0;
  }
  size_t counted = 0;
  for (const KVRtfRun& run : reader.Runs()) counted += static_cast<size_t>(run.count);
  if (counted != reader.Text().size()) std::abort();  // runs cover the text exactly

  KVRtfConverter writer;
  writer.Text() = reader.Text();
  // Runs refer to fonts and colours by keys that the reader resolves, so the writer is given the
  // resolved name, charset, family and rgb instead. A key that finds nothing becomes an empty name
  // or 0, not a null dereference.
  for (const KVRtfRun& run : reader.Runs()) {
    const KVRtfFont* font = reader.FindFont(run.font);
    const KVRtfColor* color = reader.FindColor(run.color);
    writer.AddRun(run.count, run.size, run.style, font ? font->name : std::string(),
                  font ? font->charset : 0, font ? font->family : 0, color ? color->rgb : 0);
  }
  std::string out;
  if (writer.Write(out) != KVRtfConverter::kOk) std::abort();
  KVRtfConverter again;
  if (again.Read(out) != KVRtfConverter::kOk) std::abort();
  return 0;
}
