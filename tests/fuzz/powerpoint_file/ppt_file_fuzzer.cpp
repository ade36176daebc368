// Whole presentations opened by the import's reader: the compound file, its streams, the
// directory, the document walk and every slide's container. Input that is no compound file is
// taken as the "PowerPoint Document" stream of one, so the seeds reach the records. Nothing read
// may crash it or make it allocate without bound.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/powerpoint/import/document/ppt_reader.h"
#include "storage/compound/compound_file.h"
#include "storage/compound/compound_file_writer.h"

namespace {

// Reads every slide the directory lists when the walk meets the first slide.
class PptFileFuzzReader : public CPptReader {
 protected:
  void ImportSlides() override {
    const CPptSlideList* slides = Directory().List(kPptSlidesList);
    for (size_t i = 0; slides != nullptr && i < slides->Size(); ++i) ReadSlideAt(i, static_cast<int>(i));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file;
  if (size >= 8 && std::memcmp(data, kCompoundFileSignature, 8) == 0) {
    file.assign(data, data + size);
  } else {
    KVCompoundFileWriter writer;
    writer.AddStream(u"PowerPoint Document", std::vector<uint8_t>(data, data + size));
    if (!writer.Build(file)) return 0;
  }
  PptFileFuzzReader reader;
  if (reader.OpenFile(file.data(), file.size())) reader.ReadDocument();
  return 0;
}
