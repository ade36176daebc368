// Exporting a drawing of 20 pages as web pages with PNG page images (A4 at 96 dots per inch,
// 40 linked shapes a page, so every page has an image map and arrows): aim within 3 s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "formats/html/html_export.h"
#include "model/base/file_failure.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "render/raster_lib_qt.h"
#include "model/document/document_file_state.h"

namespace {

// Together with the count below this makes 800 linked shapes in one export.
constexpr int kHtmlBenchPages = 20;
constexpr int kHtmlBenchShapesPerPage = 40;

// Keeps the latest message in memory, so an export that reports something needs nobody to answer
// it.
class HtmlBenchMessages : public KVMessageHost {
 public:
  void ShowMessage(const std::u16string& text) override { last = text; }
  std::u16string last;
};

void BM_ExportTwentyPagesAsHtml(benchmark::State& state) {
  // The last argument 0 leaves a platform already chosen in the environment alone. Qt reads the
  // variable when the application object is created, so this has to come first.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  EnsureGuiApplication();
  InstallDrawingPorts();
  InstallRasterLib();
  HtmlBenchMessages messages;
  // The host is a local object known to the program by pointer, which is why the pointer is set
  // back to null before the function ends.
  SetMessageHost(&messages);
  // The process id keeps two runs at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kvbench-html-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  CKVDocument document;
  document.InitNewDocument();
  document.SetCustomPaper(u"210 mm", u"297 mm", false);
  document.SetPathName((folder / "plan.kvd").u16string());
  KVHyperlinkDesc link;
  link.kind = kLinkAddress;
  link.text = u"www.example.com/devices?id=1&view=\"plan\"";
  const int32_t linkId = document.GetHyperlinkBook().AddLink(link);
  document.BeginUserAction(true);
  for (int p = 0; p < kHtmlBenchPages; ++p) {
    // A new document already has its first page, so only the other 19 are inserted.
    CKVPage* page = p == 0 ? document.GetPageAt(0)
                           : document.InsertPage(CKVPage::CreatePage(document.NewPageId(), &document), -1, false);
    for (int i = 0; i < kHtmlBenchShapesPerPage; ++i) {
      // Five columns and eight rows: shape 39 lands in column 4, row 7, at (1620, 2480). The steps
      // of 380 and 340 exceed the 300 by 250 rectangles, so none overlap.
      const double x = 100.0 + (i % 5) * 380.0;
      const double y = 100.0 + (i / 5) * 340.0;
      CKVShape* shape = page->DrawRect({x, y}, {x + 300.0, y + 250.0});
      shape->GetFillPart().SetPattern(1);
      // Only the middle byte changes, from 0x80 to 0x86, giving seven fills in turn without a
      // carry into the red byte.
      shape->GetFillPart().SetFillColorRGB(0x3080E0 + (i % 7) * 0x100);
      shape->GetHyperlinkCell().SetInt(linkId);
    }
  }
  document.EndUserAction(false);
  KVHtmlExportOptions options;
  options.imageFormat = kHtmlImagePng;
  options.depth = 4;
  const std::u16string target = (folder / "index.html").u16string();
  for (auto _ : state) {
    CKVHTMLFormat format;
    if (!format.Export(document, target, options)) {
      state.SkipWithError("the export failed");
      // Leaves the loop but not the function, so the folder is still removed and the message host
      // still reset.
      break;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  SetMessageHost(nullptr);
  state.counters["pages"] = kHtmlBenchPages;
}

}  // namespace

BENCHMARK(BM_ExportTwentyPagesAsHtml)->Unit(benchmark::kMillisecond)->Iterations(3);
