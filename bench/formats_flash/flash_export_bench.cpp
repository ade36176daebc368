// Whole movies into memory: 50 pages of 200 shapes with text and the navigation strip (the
// target: within 3 s), and a page with a
// 4000 x 3000 picture (within 1 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "formats/export/flash_export_params.h"
#include "formats/flash/export/flash_export.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_picture.h"
#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_movie.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "tests/formats/flash/flash_test_shapes.h"

namespace {

// Times building Flash movies and writing them into memory, once from a document of many labelled
// rectangles and once from a single large picture. The first benchmark goes through CFlashExport,
// while the second puts the frame and picture together by hand and so leaves the document model
// out. Both finish in FlashBenchWrite, which builds the movie, serialises it and returns the
// number of bytes.
void FlashBenchRectangle(CKVDocument& document, CKVPage& page, double x, double y) {
  std::unique_ptr<CKVShape> shape = MakeFlashTestRectangle(&page, document, {x, y}, 40, 20);
  // The letter depends on x alone, so a column shares one label: x = 50 leaves 24 and gives "Rack
  // Y".
  const std::u16string label = u"Rack " + std::u16string(1, static_cast<char16_t>(u'A' + static_cast<int>(x) % 26));
  shape->GetTextBlock()->SetText(label.c_str(), static_cast<int32_t>(label.size()), nullptr);
  page.AppendPaint(std::move(shape));
}

size_t FlashBenchWrite(CFlashMovie& movie) {
  // Build has to come before the write below, which serialises the movie's FMovie.
  movie.Build();
  FMovie& swf = movie.Swf();
  FBitStream stream;
  std::string failure;
  swf.WriteSwf(stream, movie.StageTwipsWidth(), movie.StageTwipsHeight(), kFlashFrameRate, &failure);
  return stream.Bytes().size();
}

void BM_FlashFiftyPagesOfShapes(benchmark::State& state) {
  // Settings kept in memory make the run independent of those of the user. The inner block
  // destroys the document before the store is taken away again.
  kvplatform::SetCurrentUserSettings(std::make_unique<kvplatform::MemorySettingsStore>());
  {
    CKVDocument document;
    for (int p = 0; p < 50; ++p) {
      document.InsertPage(nullptr, -1, false);
      // The document starts without InitNewDocument, and the loop counts on the page just inserted
      // being at index p.
      CKVPage& page = *document.GetPageAt(p);
      for (int i = 0; i < 200; ++i) FlashBenchRectangle(document, page, (i % 20) * 50.0, (i / 20) * 30.0);
    }
    FlashExportParams params;
    params.m_slideShow = kFlashSlideShowMouseClick;
    params.m_useNavigationButtons = 1;
    for (auto _ : state) {
      CFlashExport exporter;
      std::unique_ptr<CFlashMovie> movie = exporter.BuildMovie(document, params, nullptr);
      benchmark::DoNotOptimize(FlashBenchWrite(*movie));
    }
  }
  kvplatform::SetCurrentUserSettings(nullptr);
}

void BM_FlashLargePicture(benchmark::State& state) {
  const int32_t w = 4000, h = 3000;
  // Widened before multiplying, for 12,000,000 pixels or 48 MB. Red grows with x, green with y,
  // and the low five bits carry the grain: the pixel at (2000, 1500) is 0x7F7F1C.
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  // A photograph's smooth shading with a little grain.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] = static_cast<uint32_t>(x * 255 / w) << 16 |
                                               static_cast<uint32_t>(y * 255 / h) << 8 |
                                               static_cast<uint32_t>((x * 7 + y * 13) & 0x1F);
  for (auto _ : state) {
    // A new movie on each pass, since the frame is moved into it at the end.
    CFlashMovie movie(*CFlashMovieUnits::Make(4000, 3000, kFlashUnitsTimes8, kFlashFrameRate, 1.0, 1.0, nullptr));
    auto frame = std::make_unique<CFlashFrame>();
    // The root group must be attached before AddClip below can name it as the parent.
    frame->AttachRoot(std::make_unique<CFlashGroup>(), movie);
    auto picture = std::make_unique<CFlashPicture>();
    picture->SetPixels(pixels, w, h);
    // The corners span as many units as the picture has pixels, one unit to a pixel.
    picture->m_corners = {KV_DPOINT{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    picture->m_width = 4000;
    picture->m_height = 3000;
    picture->SetBounds(movie, 0, 0, 4000, 3000);
    frame->AddClip(std::move(picture), frame->Root());
    movie.AddFrame(std::move(frame), -1);
    benchmark::DoNotOptimize(FlashBenchWrite(movie));
  }
}

}  // namespace

// Two fixed passes, so the library does not choose a count of its own.
BENCHMARK(BM_FlashFiftyPagesOfShapes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FlashLargePicture)->Unit(benchmark::kMillisecond)->Iterations(2);
