// The record index and directory of a 10 MB "PowerPoint Document" stream are to be ready within
// 50 ms: 4,000 slides of about 2.5 KB each, listed in the Document and named by one persist
// directory, as a large presentation saved in one go holds them.
#include <benchmark/benchmark.h>

#include <vector>

#include "formats/powerpoint/import/document/ppt_directory.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "tests/formats/powerpoint/import/ppt_test_document.h"

namespace {

PptBytes PptLargePresentation(int slides) {
  PptBytes slideList;
  for (int i = 0; i < slides; ++i) {
    const PptBytes persist = PptTestSlidePersist(3 + i, 256 + i);
    slideList.insert(slideList.end(), persist.begin(), persist.end());
  }
  PptTestStream stream;
  stream.Add(PptContainer(kPptDocument, {PptTestDocumentAtom(5760, 4320, 0),
                                         PptContainer(kPptSlideListWithText, {PptTestSlidePersist(2, 0x80000000)}),
                                         PptRecord(kPptSlideListWithText, 0, 15, slideList)}),
             1);
  stream.Add(PptContainer(kPptMainMaster, {PptTestSlideAtom(0, 0), PptTestScheme(0x100)}), 2);
  // A drawing of 2.4 KB per slide, its shapes opaque to the directory.
  const PptBytes drawing = PptContainer(kPptDrawing, {PptContainer(kOfficeArtDgContainer, {PptAtom(0xF008, PptBytes(2400, 7))})});
  for (int i = 0; i < slides; ++i) {
    stream.Add(PptContainer(kPptSlide, {PptTestSlideAtom(0x80000000, 7), drawing, PptTestScheme(0x200)}),
               static_cast<uint32_t>(3 + i));
  }
  stream.AddPersistDirectory();
  stream.AddUserEdit(1, static_cast<uint32_t>(2 + slides));
  return stream.Bytes();
}

void BM_PptDirectoryOfTenMegabytes(benchmark::State& state) {
  const PptBytes bytes = PptLargePresentation(4000);
  for (auto _ : state) {
    CPptStream stream(bytes);
    CPptRecordIndex top;
    CPptRecordIndex document;
    CPptDirectory directory;
    if (!directory.Load(stream, top, document)) state.SkipWithError("the directory did not load");
    benchmark::DoNotOptimize(directory.List(kPptSlidesList)->Size());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PptDirectoryOfTenMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace
