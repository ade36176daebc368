// A page with a 4000 x 3000 picture: its 32-bit bitmap deflated and the movie assembled around
// it. The whole page's export aims within 1 s; this is the part the SWF records take.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_bitmap.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"

namespace {

// A photograph-like picture: smooth gradients with a little noise, which deflates as real pictures do.
std::vector<uint8_t> SwfBenchPicturePixels(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  uint32_t noise = 12345;
  size_t i = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int jitter = static_cast<int>((noise >> 16) & 7);
      pixels[i++] = 0;
      pixels[i++] = static_cast<uint8_t>((x * 255 / width + jitter) & 0xFF);
      pixels[i++] = static_cast<uint8_t>((y * 255 / height + jitter) & 0xFF);
      pixels[i++] = static_cast<uint8_t>(((x + y) * 128 / (width + height) + jitter) & 0xFF);
    }
  }
  return pixels;
}

void BM_SwfLargePicture(benchmark::State& state) {
  const std::vector<uint8_t> pixels = SwfBenchPicturePixels(4000, 3000);
  for (auto _ : state) {
    FMovie movie;
    movie.AddObject(std::make_unique<FDTDefineBitsLossless>(movie, kSwfBitmapRgb32, 4000, 3000, 0,
                                                            std::vector<uint8_t>(), pixels));
    movie.AddObject(std::make_unique<FCTShowFrame>());
    FBitStream out;
    const bool written = movie.WriteSwf(out, 11000, 8000, 20);
    benchmark::DoNotOptimize(written);
    benchmark::DoNotOptimize(out.GetSize());
  }
}
BENCHMARK(BM_SwfLargePicture)->Unit(benchmark::kMillisecond);

}  // namespace
