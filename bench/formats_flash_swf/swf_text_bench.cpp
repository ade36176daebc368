// The text records of 50 pages of 200 shapes with a line of text each: glyphs looked up in the
// embedded font, text tags built and written. The whole export aims within 3 s.
#include <benchmark/benchmark.h>

#include <string>

#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_font.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_text.h"
#include "tests/formats/flash/swf/swf_test_glyphs.h"

namespace {

// Each pass builds the movie, the font and the text tags anew, so the time covers embedding the
// glyphs as well as the records and the final write.
void BM_SwfFiftyPagesOfText(benchmark::State& state) {
  const std::u16string line = u"Router 12 \u2013 core switch, port 48";
  for (auto _ : state) {
    FMovie movie;
    SwfQuadTestGlyphs glyphs(0.5);
    FEmbeddedFont font(movie, 1.0, glyphs, nullptr);
    FTextStyle style;
    // Every character of the line must be in the font before its tags are added and before the
    // look-ups below ask for it.
    for (char16_t c : line) font.AddGlyph(c, style);
    font.AddTagsTo(movie);
    for (int page = 0; page < 50; ++page) {
      for (int shape = 0; shape < 200; ++shape) {
        auto text = std::make_unique<FDTDefineText2>(movie, FRect(0, 0, 3000, 300), FMatrix::Translation(shape, page));
        text->AddRecord(std::make_unique<FTextChangeRecord>(true, true, true, true, font.FontId(), 240, style.colour,
                                                            0, 240));
        auto run = std::make_unique<FTextGlyphRecord>();
        // Glyph and advance are two separate look-ups: 32 characters in 10,000 texts make 640,000
        // of them a pass.
        for (char16_t c : line) run->AddGlyph(font.FindGlyph(c, style), font.GetGlyphAdvance(c, style) / 5);
        text->AddRecord(std::move(run));
        // The id is read before the move, which leaves the pointer null; the place tag below needs
        // it.
        const uint16_t id = text->GetCharacterId();
        movie.AddObject(std::move(text));
        movie.AddObject(std::make_unique<FCTPlaceObject2>(false, false, true, false, shape + 1, id, FMatrix(),
                                                          std::nullopt, 0, std::nullopt, 0));
      }
      movie.AddObject(std::make_unique<FCTShowFrame>());
      // Depths 1 to 200 are emptied after the frame is shown, so the next page can place its texts
      // at the same depths.
      for (int shape = 0; shape < 200; ++shape) movie.AddObject(std::make_unique<FCTRemoveObject2>(shape + 1));
    }
    FBitStream out;
    const bool written = movie.WriteSwf(out, 11000, 8000, 20);
    benchmark::DoNotOptimize(written);
  }
}
BENCHMARK(BM_SwfFiftyPagesOfText)->Unit(benchmark::kMillisecond);

}  // namespace
