// Saving a 10,000-shape document as native XML: every shape with its geometry, fill, line and a
// short text, written through the atomic save to a temporary file (aim: within 500 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "formats/xml/xml_arch.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"

namespace {

// Times saving a generated document as XML. The page is filled once before the loop, and each pass
// then writes the same document over the same temporary file with a new CKVXmlArch, so only the
// save and a look at the file's size are measured.
constexpr int kXmlBenchShapes = 10000;

void FillXmlBenchPage(CKVDocument& document) {
  CKVPage* page = document.GetPageAt(0);
  const std::u16string label = u"Pump 1";
  for (int i = 0; i < kXmlBenchShapes; ++i) {
    // The grid is 100 by 100: shape 1234 is in column 34, row 12, with its pin at (1047, 253).
    KV_DPOINT pin{10.0 + (i % 100) * 30.5, 10.0 + (i / 100) * 20.25};
    auto shape = CKVShape::CreateShapeWithGeometry(page, document.NewObjectId(), pin, 25.4, 12.7);
    // Shapes 0, 10, 20 and so on get the label, 1,000 in all. The text has to be set before the
    // move below, which leaves the pointer empty.
    if (i % 10 == 0) shape->GetTextBlock()->SetText(label.data(), static_cast<int32_t>(label.size()), nullptr);
    page->AppendPaint(std::move(shape));
  }
}

void BM_WriteXmlDocument(benchmark::State& state) {
  CKVDocument document;
  document.InitNewDocument();
  FillXmlBenchPage(document);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("kvbench-" + std::to_string(getpid()) + ".kvx")).string();
  const std::u16string target = kvplatform::Utf8ToUtf16String(path);
  int64_t bytes = 0;
  for (auto _ : state) {
    CKVXmlArch arch;
    if (!arch.Write(&document, target)) {
      state.SkipWithError("the save failed");
      break;
    }
    // Read only after a successful save, when the file exists; this overload of file_size throws
    // if it does not.
    bytes = static_cast<int64_t>(std::filesystem::file_size(path));
  }
  std::remove(path.c_str());
  state.counters["shapes"] = kXmlBenchShapes;
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteXmlDocument)->Unit(benchmark::kMillisecond);

}  // namespace
