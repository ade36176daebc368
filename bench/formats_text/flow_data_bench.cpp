// The flow-data export and import of a drawing of 2,000 shapes and 2,000 links: each is to run
// within 500 ms.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "formats/text/flow_data_export.h"
#include "formats/text/flow_data_import.h"
#include "formula/live/live_formula_context.h"
#include "model/document/document.h"

namespace {

// Makes count shapes and as many links, with positions and sizes as text with units, the form in
// which the records hold them.
KVFlowData FlowBenchRecords(int count) {
  KVFlowData data;
  for (int i = 0; i < count; ++i) {
    const std::string number = std::to_string(i);
    // Decimal digits are ASCII, so widening them one by one gives correct UTF-16.
    const std::u16string name = u"Step " + std::u16string(number.begin(), number.end());
    // Rows of 50, with steps of 40 mm across and 30 mm down: record 1999 is in column 49, row 39,
    // at 1980 mm and 1190 mm.
    const std::string x = std::to_string(20 + (i % 50) * 40) + " mm";
    const std::string y = std::to_string(20 + (i / 50) * 30) + " mm";
    data.shapes.push_back({name, name, u"Text of " + name, std::u16string(x.begin(), x.end()),
                           std::u16string(y.begin(), y.end()), u"30 mm", u"10 mm", u""});
  }
  // Links name their ends by shape name, so the shapes must exist first. The modulo closes the
  // ring: the last link runs from Step 1999 back to Step 0.
  for (int i = 0; i < count; ++i) {
    data.links.push_back({u"Link", u"Link", u"", data.shapes[size_t(i)].name, data.shapes[size_t((i + 1) % count)].name, u""});
  }
  return data;
}

// Shared by both benchmarks. It has no benchmark state to report to, so a failed build ends the
// process.
void BuildFlowBenchDocument(CKVDocument& document, const KVFlowData& data) {
  document.InitNewDocument();
  if (!BuildFlowDocument(document, data, {})) std::abort();
}

void BM_FlowDataImport(benchmark::State& state) {
  InstallFormulaEngine();
  // The text comes from the exporter's own writer, outside the timed loop; a pass then covers
  // reading it, building the document and destroying it.
  const std::string bytes = WriteFlowDataText(FlowBenchRecords(int(state.range(0))), {});
  for (auto _ : state) {
    CKVDocument document;
    KVFlowData data;
    int32_t errorLine = 0;
    if (!ReadFlowDataText(bytes, {}, data, errorLine)) state.SkipWithError("the records did not read");
    BuildFlowBenchDocument(document, data);
    benchmark::DoNotOptimize(document.GetPageCount());
  }
}
BENCHMARK(BM_FlowDataImport)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_FlowDataExport(benchmark::State& state) {
  InstallFormulaEngine();
  CKVDocument document;
  BuildFlowBenchDocument(document, FlowBenchRecords(int(state.range(0))));
  // A zeroed time instead of the clock's gives each pass the same input.
  const std::tm created{};
  for (auto _ : state) {
    // Starts empty each pass, so records cannot pile up from one pass to the next.
    KVFlowData data;
    CollectFlowData(document, created, data);
    const std::string bytes = WriteFlowDataText(data, {});
    benchmark::DoNotOptimize(bytes.size());
  }
}
BENCHMARK(BM_FlowDataExport)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
