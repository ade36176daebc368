// Opening and saving a library of 500 masters as the program does. Each master is made the way
// the shipped network library's are: a shape drawn on a page (a box or an outline of a few
// geometry rows, a text, a fill colour given by a formula) copied into the master with its name,
// prompt and drawn 32 x 32 icon. The open reads the file through the library files of the
// application into a new library, its formulas bound and its icons read; the save writes the
// native form through the library files' save, the atomic save (temporary file, flush, rename).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "formula/live/live_formula_context.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/document_storage/library_file.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "panels/library/library_files.h"
#include "render/library_icons.h"
#include "render/ports/install_ports.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"

namespace {

constexpr int kMasterCount = 500;

struct KVMasterKind {
  const char16_t* name;
  const char16_t* prompt;
  const char16_t* fill;
  bool outline;  // the monitor-like outline of eight sides instead of a box
};

constexpr KVMasterKind kKinds[] = {
    {u"Router", u"Forwards traffic between networks.", u"RGB(70;130;200)", false},
    {u"Switch", u"Joins the devices of one network.", u"RGB(90;170;110)", false},
    {u"Server", u"Serves files, mail or web pages.", u"RGB(170;170;180)", false},
    {u"Workstation", u"A desktop computer and its user.", u"RGB(210;210;230)", true},
    {u"Printer", u"Prints for the network.", u"RGB(240;240;240)", true},
    {u"Firewall", u"Filters what passes between networks.", u"RGB(200;80;60)", false},
};

void AddOutline(CKVShape& shape, bool outline) {
  CKVGeometry& geometry = *shape.AddGeometry();
  const KV_DPOINT box[] = {{0, 0}, {500, 0}, {500, 400}, {0, 400}, {0, 0}};
  const KV_DPOINT monitor[] = {{0, 0},     {500, 0},   {500, 400}, {300, 400}, {350, 500},
                               {150, 500}, {200, 400}, {0, 400},   {0, 0}};
  const KV_DPOINT* points = outline ? monitor : box;
  const size_t count = outline ? std::size(monitor) : std::size(box);
  geometry.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, points[0]));
  for (size_t i = 1; i < count; ++i) {
    geometry.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, points[i]));
  }
}

// The library saved at the path; false when a master could not be made or the save failed.
bool WriteBenchLibrary(const std::u16string& path, int64_t& fileBytes) {
  CKVDocument document;
  document.InitNewDocument();
  CKVPage* page = document.GetPageAt(0);
  CKVLibrary library;
  library.SetTitle(u"Network");
  for (int i = 0; i < kMasterCount; ++i) {
    const KVMasterKind& kind = kKinds[static_cast<size_t>(i) % std::size(kKinds)];
    auto drawn = std::make_unique<CKVShape>(page);
    drawn->SetId(document.NewObjectId());
    CKVPlaceObject::Placement p;
    p.pinX = 250, p.pinY = 250, p.width = 500, p.height = 500, p.locPinX = 250, p.locPinY = 250;
    drawn->SetPlacementDirect(p);
    CKVShape* shape = drawn.get();
    page->AppendPaint(std::move(drawn));
    shape->Initialize();
    AddOutline(*shape, kind.outline);
    const std::u16string name = std::u16string(kind.name) + u" " + std::u16string(1, char16_t(u'A' + i % 26));
    shape->GetTextBlock()->SetTextDirect(name.data(), static_cast<int32_t>(name.size()));
    if (!shape->SetFormulaById(kind.fill, kPropFillColor)) return false;
    shape->RecalcCellById(kPropFillColor);

    auto master = std::make_unique<CKVMasterObject>();
    master->SetName(name);
    master->SetDescription(kind.prompt);
    CKVMasterObject* added = library.AddMaster(std::move(master));
    if (added->MakeContentFrom(*shape) == nullptr) return false;
    added->RenderIcon();
    if (added->GetIcon() == nullptr) return false;
  }
  if (!SaveFileAtomically(path, &library,
                          [&](CKVBinArch& archive) { return WriteNativeLibraryToArchive(archive, library); })) {
    return false;
  }
  fileBytes = static_cast<int64_t>(std::filesystem::file_size(std::filesystem::path(path)));
  return true;
}

// The program's start-up steps the open and the icons rely on.
void StartAsTheProgram() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  InstallDrawingPorts();
  InstallLibraryIconHost();
  InstallFormulaEngine();
}

std::u16string BenchLibraryPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).u16string();
}

// What a reader of the opened library sees: every master with content, icon and its formula.
bool OpenedWhole(const CKVLibrary& library) {
  if (library.GetMasterCount() != kMasterCount) return false;
  for (int32_t i = 0; i < library.GetMasterCount(); ++i) {
    CKVMasterObject* master = library.GetMaster(i);
    std::u16string formula;
    if (master->GetIcon() == nullptr || master->GetContent() == nullptr ||
        !master->GetContent()->GetFormulaTextById(formula, kPropFillColor) || formula.empty()) {
      return false;
    }
  }
  return true;
}

void BM_OpenLibrary(benchmark::State& state) {
  StartAsTheProgram();
  const std::u16string path = BenchLibraryPath("kv_library_open_bench.kvl");
  int64_t fileBytes = 0;
  if (!WriteBenchLibrary(path, fileBytes)) {
    state.SkipWithError("the library was not made");
    return;
  }
  bool whole = true;
  for (auto _ : state) {
    auto files = std::make_unique<CKVLibraryFiles>();
    CKVLibrary* library = files->OpenLibrary(path, false, false);
    state.PauseTiming();
    whole = whole && library != nullptr && OpenedWhole(*library);
    files.reset();
    state.ResumeTiming();
  }
  if (!whole) state.SkipWithError("the opened library lacks masters, icons or formulas");
  state.counters["file_bytes"] = static_cast<double>(fileBytes);
  std::filesystem::remove(std::filesystem::path(path));
}

void BM_SaveLibrary(benchmark::State& state) {
  StartAsTheProgram();
  const std::u16string source = BenchLibraryPath("kv_library_save_bench_source.kvl");
  const std::u16string target = BenchLibraryPath("kv_library_save_bench.kvl");
  int64_t fileBytes = 0;
  if (!WriteBenchLibrary(source, fileBytes)) {
    state.SkipWithError("the library was not made");
    return;
  }
  CKVLibraryFiles files;
  CKVLibrary* library = files.OpenLibrary(source, false, false);
  if (library == nullptr) {
    state.SkipWithError("the library did not open");
    return;
  }
  for (auto _ : state) {
    if (!files.SaveLibrary(*library, target, false, kLibraryFormatNative, false, false)) state.SkipWithError("the save failed");
  }
  state.counters["file_bytes"] = static_cast<double>(fileBytes);
  std::filesystem::remove(std::filesystem::path(source));
  std::filesystem::remove(std::filesystem::path(target));
}

}  // namespace

BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
