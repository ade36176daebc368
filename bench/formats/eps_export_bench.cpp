// The whole EPS export run into memory of one page with a 2,000 x 2,000 picture (aim: within
// 1 s), whose pixels are written as hexadecimal data lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "formats/pdf/eps/eps_export_device.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/pictures/picture/picture.h"
#include "storage/byte_stream.h"

namespace {

constexpr int kPictureSide = 2000;

CKVDocument& PictureDrawing() {
  static std::unique_ptr<CKVDocument> document;
  if (document) return *document;
  InstallFormulaEngine();
  document = std::make_unique<CKVDocument>();
  document->InitNewDocument();
  document->BeginUserAction(true);
  CKVPage& page = *document->GetPageAt(0);
  auto made = std::make_unique<CKVRasterPicture>(page.GetOwnerInterface(), &document->GetResources());
  made->SetId(document->NewObjectId());
  CKVRasterPicture& picture = *made;
  page.AppendPaint(std::move(made));
  std::vector<uint8_t> pixels(static_cast<size_t>(kPictureSide) * kPictureSide * 4);
  for (size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<uint8_t>(k * 7);
  picture.PlaceFromPixels(pixels.data(), static_cast<int32_t>(pixels.size()), {100, 100}, {1800, 1800}, kPictureSide,
                          kPictureSide, kPictureSide * 4, 0.0);
  document->EndUserAction(false);
  return *document;
}

void BM_ExportEpsPageWithLargePicture(benchmark::State& state) {
  CKVDocument& document = PictureDrawing();
  size_t bytes = 0;
  for (auto _ : state) {
    KVByteStream* stream = ByteStreamOpenMemory(nullptr, 0);
    EPSExportDevice device;
    if (!device.ExportToStream(&document, stream)) state.SkipWithError("the export failed");
    bytes = static_cast<size_t>(ByteStreamTell(stream));
    ByteStreamClose(stream);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportEpsPageWithLargePicture)->Unit(benchmark::kMillisecond);

}  // namespace
