// The fonts of the PDF export:
// - text of 100,000 characters with 5,000 distinct code units in one face, collected from the
//   drawing and its font written with subset, widths, code map and ToUnicode map (aim: within
//   300 ms);
// - DejaVu Sans (6,253 glyphs) subset to 200 glyphs (aim: within 20 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "formats/pdf/fonts/truetype_file.h"
#include "formats/pdf/fonts/truetype_subset.h"
#include "formats/pdf/pdf_export_device.h"
#include "formats/pdf/pdf_writer.h"
#include "formats/pdf/text/pdf_fonts.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "storage/byte_stream.h"

namespace {

// Times the font side of the PDF export in two ways: collecting a drawing's text and writing its
// fonts into a memory stream, and cutting glyphs out of a font file directly. MappedCodes picks
// code units the face has glyphs for, TextDrawing spreads them over boxes, and the first benchmark
// collects and writes that drawing afresh on each pass. Without a readable font file both
// benchmarks report an error instead of a time.
const char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kCharacters = 100000, kDistinct = 5000, kBlocks = 100;

// The first code units DejaVu Sans maps, past the controls.
std::u16string MappedCodes(size_t count) {
  TrueTypeFile face;
  std::u16string codes;
  if (!face.ReadFile(kDejaVuSans, 0)) return codes;
  // Glyph 0 is the font's missing-glyph box, so a code that maps to it is left out. The scan
  // starts after the space, 0x20, and ends early once enough codes are found.
  for (uint32_t c = 0x21; c < 0xFFFF && codes.size() < count; ++c)
    if (face.GlyphIndexOf(static_cast<uint16_t>(c)) != 0) codes += static_cast<char16_t>(c);
  return codes;
}

// 100 boxes of 1,000 characters each, together the 5,000 codes twenty times, all in DejaVu Sans.
std::unique_ptr<CKVDocument> TextDrawing() {
  InstallFormulaEngine();
  auto document = std::make_unique<CKVDocument>();
  document->InitNewDocument();
  const std::u16string codes = MappedCodes(kDistinct);
  // An unreadable font gives an empty string and ends here too, before the modulo below could
  // divide by zero and before a user action is open.
  if (codes.size() < kDistinct) return nullptr;
  document->BeginUserAction(true);
  CKVPage* page = document->GetPageAt(0);
  const int32_t face = document->GetIndexDecoder().FindOrAddFace(u"DejaVu Sans");
  const int perBlock = kCharacters / kBlocks;
  for (int b = 0; b < kBlocks; ++b) {
    std::u16string chars;
    // Box b starts at code b * 1000 modulo 5000, so boxes 0 to 4 cover all the codes once and box
    // 5 starts over at code 0.
    for (int i = 0; i < perBlock; ++i) chars += codes[static_cast<size_t>(b * perBlock + i) % codes.size()];
    const double x = 100.0 * (b % 10), y = 100.0 * (b / 10);
    CKVText& text = *page->DrawRect({x, y}, {x + 90, y + 90})->GetTextBlock();
    text.SetTextDirect(chars.data(), static_cast<int32_t>(chars.size()));
    text.GetCharacterRow(0)->m_font.SetValue(face);
  }
  document->EndUserAction(false);
  return document;
}

void BM_CollectAndEmbedTextFont(benchmark::State& state) {
  // Built on the first call only and outside the timed loop, so the cost of making the drawing
  // stays out of the figure.
  static const std::unique_ptr<CKVDocument> document = TextDrawing();
  if (document == nullptr) {
    state.SkipWithError("DejaVu Sans is not installed");
    return;
  }
  size_t characters = 0, bytes = 0;
  for (auto _ : state) {
    PDFExportDevice device;
    device.document = document.get();
    device.CollectResources();
    KVByteStream* stream = ByteStreamOpenMemory(nullptr, 0);
    {
      PDFWriter writer(stream);
      if (!writer.AllocateObjectNumbers(1, 0, 0, 0, device.fonts.size(), 0)) state.SkipWithError("no numbers");
      // The numbers below the font block get free entries, since only the fonts are written here
      // and their objects have to start at the block's first number.
      writer.AddFreeEntries(writer.BlockStart(kPdfBlockFonts) - 1);
      WriteFonts(writer, device.fonts);
      if (writer.Failed()) state.SkipWithError("the fonts were not written");
    }
    characters = device.fonts.empty() ? 0 : device.fonts[0].characters.size();
    // The writer's scope has ended by now, so the stream outlives it. The position after the last
    // write serves as the size.
    bytes = static_cast<size_t>(ByteStreamTell(stream));
    ByteStreamClose(stream);
  }
  state.counters["distinct"] = static_cast<double>(characters);
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CollectAndEmbedTextFont)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SubsetDejaVuSans(benchmark::State& state) {
  static TrueTypeFile face;
  if (!face.IsOpen() && !face.ReadFile(kDejaVuSans, 0)) {
    state.SkipWithError("DejaVu Sans is not installed");
    return;
  }
  // 200 glyphs spread over the face.
  std::vector<uint16_t> chosen;
  // With 6,253 glyphs the step is 31, which picks 0, 31, 62 and so on up to 6169.
  for (uint32_t g = 0; g < 200; ++g) chosen.push_back(static_cast<uint16_t>(g * (face.GlyphCount() / 200)));
  size_t bytes = 0;
  for (auto _ : state) {
    // A fresh copy per pass keeps the chosen list the same for the next one, whatever the call
    // does to its argument.
    std::vector<uint16_t> glyphs = chosen;
    const std::optional<std::vector<uint8_t>> subset = MakeSubset(face, glyphs);
    if (!subset) state.SkipWithError("no subset");
    bytes = subset ? subset->size() : 0;
  }
  state.counters["glyphs"] = static_cast<double>(face.GlyphCount());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SubsetDejaVuSans)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
