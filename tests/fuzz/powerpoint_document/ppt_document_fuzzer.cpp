// The reading of a "PowerPoint Document" stream alone: directory, document-level records, colour
// schemes and master text styles, and the atom readers at every top-level record. Nothing read may
// crash it or make it allocate without bound.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/powerpoint/import/ppt_reader.h"
#include "formats/powerpoint/import/ppt_record.h"

namespace {

// Resolves colours at every slide so that the scheme in force is used, not only set.
class PptFuzzReader : public CPptReader {
 public:
  using CPptReader::CPptReader;

 protected:
  void ImportSlides() override {
    for (uint32_t reference : {0x08000003u, 0x100001F0u, 0x10FF02F2u}) ResolveColor(reference);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  PptFuzzReader reader(bytes);
  if (reader.LoadDirectory()) {
    reader.CheckMainMaster();
    reader.ReadDocument();
  }
  CPptStream stream(bytes);
  PptRecordHeader header;
  while (PptNextChild(stream, stream.GetSize(), header)) {
    std::u16string text;
    std::array<uint8_t, 32> bits{};
    stream.Seek(header.offset);
    PptReadTextAtom(stream, text);
    stream.Seek(header.offset);
    PptReadPatternBits(stream, bits);
    stream.Seek(static_cast<uint32_t>(header.BodyStart()));
    PptReadPropertyString(stream, text, 0, true);
    stream.Seek(static_cast<uint32_t>(header.End()));
  }
  return 0;
}
