// The DXF import from bytes to a document of pages: a 10 MB drawing of 100,000 lines is to open
// within 2 s, and one light polyline costs time linear in its vertices.
#include <benchmark/benchmark.h>

#include <string>

#include "formats/dxf/import/dxf_file_import.h"
#include "formats/dxf/import/dxf_linked_parser.h"
#include "model/document/document.h"

namespace {

// Times the DXF import on text generated in memory, so no disk access is measured. Two generators
// write a minimal file with just an entities section, one with many separate lines and one with a
// single long polyline. Both go through ImportDrawing, which imports the bytes into a new document
// on each pass and reports the throughput.
std::string DxfOfLines(int count) {
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < count; ++i) {
    const std::string x = std::to_string(i % 1000) + ".123456789";
    const std::string y = std::to_string(i / 1000) + ".987654321";
    text += "0\nLINE\n5\n" + std::to_string(i + 100) + "\n330\n1F\n100\nAcDbEntity\n8\nWalls\n62\n3\n100\nAcDbLine\n10\n" +
            x + "\n20\n" + y + "\n30\n0.0\n11\n" + y + "\n21\n" + x + "\n31\n0.0\n";
  }
  return text + "0\nENDSEC\n0\nEOF\n";
}

// Group 90 announces the vertex count ahead of the coordinates, and group 70 with 0 leaves the
// polyline open. Vertex 100 is at (100.5, 3.25).
std::string DxfOfPolyline(int vertices) {
  std::string text = "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n90\n" + std::to_string(vertices) + "\n70\n0\n";
  for (int i = 0; i < vertices; ++i) {
    text += "10\n" + std::to_string(i) + ".5\n20\n" + std::to_string(i % 97) + ".25\n";
  }
  return text + "0\nENDSEC\n0\nEOF\n";
}

void ImportDrawing(benchmark::State& state, const std::string& bytes) {
  const DxfParserEntryPoints parser = LinkedDxfParser();
  for (auto _ : state) {
    // Creating and closing the document falls within the timed loop, so both count towards the
    // figure.
    CKVDocument document;
    document.InitNewDocument();
    const DxfImportOutcome outcome = ImportDxfBytes(document, bytes, parser);
    if (!outcome.read) state.SkipWithError("the drawing did not import");
    benchmark::DoNotOptimize(document.GetPageCount());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_DxfImportOfLines(benchmark::State& state) {
  const std::string bytes = DxfOfLines(int(state.range(0)));
  state.counters["MB"] = double(bytes.size()) / 1e6;
  ImportDrawing(state, bytes);
}
BENCHMARK(BM_DxfImportOfLines)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DxfImportOfOnePolyline(benchmark::State& state) {
  ImportDrawing(state, DxfOfPolyline(int(state.range(0))));
  // Gives the library the vertex count against which it fits the linear cost.
  state.SetComplexityN(state.range(0));
}
// Between its ends the range takes powers of two, not doublings of 12,500: the sizes are 12500,
// 16384, 32768, 65536 and 100000.
BENCHMARK(BM_DxfImportOfOnePolyline)->RangeMultiplier(2)->Range(12500, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines the program's main, so it can stand only once in a linked benchmark program.
BENCHMARK_MAIN();
