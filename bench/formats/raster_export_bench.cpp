// Exporting a page of 5,000 filled shapes as a PNG at 150 dots per inch (a letter page fitted to
// 1275 x 1650 pixels), drawn off-screen and written to a temporary file (aim: within 1 s).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "formats/export/raster_export.h"
#include "model/base/file_failure.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "platform/text_encoding.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "render/raster_lib_qt.h"

namespace {

// Times the raster export of one crowded page to a PNG file. Qt, the drawing ports and the raster
// library are installed first, then a message host that keeps messages in memory, and then the
// page is filled. The timed loop exports that page to the same path again and again, and the file
// and the message host are cleared away at the end.
constexpr int kRasterBenchShapes = 5000;

// Keeps the latest message instead of showing it, so a failing export cannot hold up the run with
// a dialog.
class SilentExportMessages : public KVMessageHost {
 public:
  void ShowMessage(const std::u16string& text) override { last = text; }
  std::u16string last;
};

void BM_ExportPagePng150Dpi(benchmark::State& state) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  EnsureGuiApplication();
  InstallDrawingPorts();
  InstallRasterLib();
  SilentExportMessages messages;
  // The host is a local object passed by address, so it has to be unset before this function
  // returns.
  SetMessageHost(&messages);
  CKVDocument document;
  document.InitNewDocument();
  document.SetCustomPaper(u"215.9 mm", u"279.4 mm", false);
  CKVPage* page = document.GetPageAt(0);
  document.BeginUserAction(true);
  for (int i = 0; i < kRasterBenchShapes; ++i) {
    // Columns of 40 and rows of 26 units hold the shapes in a 50 by 100 grid: shape 4999 starts at
    // (1980, 2594).
    const double x = 20.0 + (i % 50) * 40.0;
    const double y = 20.0 + (i / 50) * 26.0;
    CKVShape* shape = page->DrawRect({x, y}, {x + 30.0, y + 20.0});
    shape->GetFillPart().SetPattern(1);
    shape->GetFillPart().SetFillColorRGB(0x3080E0 + (i % 7) * 0x100);
  }
  document.EndUserAction(false);
  const std::string path =
      (std::filesystem::temp_directory_path() / ("kvbench-" + std::to_string(getpid()) + ".png")).string();
  const std::u16string target = kvplatform::Utf8ToUtf16String(path);
  for (auto _ : state) {
    // Filled anew on each pass, so nothing an export might change in it reaches the next one.
    KVImageSizeRecord record;
    record.page = page;
    record.sizeMode = 2;
    record.width = 1275;
    record.height = 1650;
    if (!ExportRasterImage(document, record, target, 4, nullptr, nullptr, nullptr)) {
      state.SkipWithError("the export failed");
      // A break, not a return, so that the file is removed and the message host is unset after a
      // failure as well.
      break;
    }
  }
  std::remove(path.c_str());
  SetMessageHost(nullptr);
  state.counters["shapes"] = kRasterBenchShapes;
}
BENCHMARK(BM_ExportPagePng150Dpi)->Unit(benchmark::kMillisecond);

}  // namespace
