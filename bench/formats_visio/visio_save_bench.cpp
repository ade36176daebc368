// Saving a page of 1,000 shapes with text, every pair joined by a glued connector, as a Visio XML
// drawing (aim: within 300 ms), and 10,000 against 20,000 shapes for linear time (aim: the
// larger within 2.2 times the smaller).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formula/live/live_formula_context.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

// Builds a one-page document of labelled shapes and glued connectors, then times writing it out as
// a Visio XML drawing. The document is built once, before the timing loop, so its cost stays out
// of the figure. Each pass opens a new archive and serializer on the same temporary path, and
// destroying both falls inside the timed pass. The file is removed after the last pass.
std::unique_ptr<CKVDocument> MakeDocument(int shapes) {
  InstallFormulaEngine();
  auto document = std::make_unique<CKVDocument>();
  document->InitNewDocument();
  CKVPage* page = document->GetPageAt(0);
  CKVShape* previous = nullptr;
  for (int i = 0; i < shapes; ++i) {
    // Rows of 40, spaced 50 apart: shape 41 lands at (150, 150).
    const KV_DPOINT pin{100.0 + (i % 40) * 50.0, 100.0 + (i / 40) * 50.0};
    auto made = CKVShape::CreateShapeWithGeometry(page, document->NewObjectId(), pin, 30, 20);
    CKVShape* shape = made.get();
    page->AppendPaint(std::move(made));
    const std::u16string text = u"Node " + std::u16string(1, char16_t(u'A' + i % 26));
    shape->GetTextBlock()->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
    // Odd indices close a pair, 0 with 1 and 2 with 3, so 1,000 shapes get 500 connectors and no
    // shape is glued twice.
    if (previous != nullptr && i % 2 == 1) {
      CKVConnector* connector = CreateConnector(page, document->NewObjectId());
      document->BeginUserAction(true);
      connector->GlueEndsToShapes(previous, shape);
      document->EndUserAction(false);
    }
    previous = shape;
  }
  return document;
}

void BM_SaveVisioDrawing(benchmark::State& state) {
  const std::unique_ptr<CKVDocument> document = MakeDocument(static_cast<int>(state.range(0)));
  // The random number keeps runs going at the same time from writing to one file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("visio_save_bench_" + std::to_string(std::random_device{}()) + ".vdx");
  for (auto _ : state) {
    CNewXmlArch archive(path, CNewXmlArch::kModeStoring);
    CVisioXmlSerializer writer;
    if (!writer.Write(archive, document.get())) state.SkipWithError("the drawing was not written");
  }
  // Passing an error code makes a failed removal return quietly instead of throwing.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_SaveVisioDrawing)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
