// Parsing a 10 MB DXF drawing of 100,000 LINE entities, fed in 64 KiB chunks as the import reads
// a file (the whole import of such a file aims at 2 s; the parser's share should be a small part
// of it), and one LWPOLYLINE of 100,000 vertices, whose time must grow linearly with the vertex
// count (compare the two sizes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dxfio/dxfio.h"

namespace {

std::string MakeLineDrawing(int lines) {
  std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  char entity[512];
  for (int i = 0; i < lines; ++i) {
    const double x = (i % 1000) * 12.5, y = (i / 1000) * 7.25;
    std::snprintf(entity, sizeof entity,
                  "  0\r\nLINE\r\n  5\r\n%X\r\n  8\r\nWalls\r\n 10\r\n%.4f\r\n 20\r\n%.4f\r\n 30\r\n0.0\r\n"
                  " 11\r\n%.4f\r\n 21\r\n%.4f\r\n 31\r\n0.0\r\n",
                  0x100 + i, x, y, x + 10.125, y + 3.0625);
    text += entity;
  }
  text += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  return text;
}

std::string MakePolyline(int vertices) {
  std::string text = "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n  8\n0\n 90\n" + std::to_string(vertices) + "\n 70\n1\n";
  char vertex[128];
  for (int i = 0; i < vertices; ++i) {
    std::snprintf(vertex, sizeof vertex, " 10\n%.4f\n 20\n%.4f\n", i * 0.5, (i % 97) * 0.25);
    text += vertex;
  }
  text += "  0\nENDSEC\n  0\nEOF\n";
  return text;
}

struct Tally {
  int64_t records = 0;
  double sum = 0;
};

// What an entity handler of the import does at least: reads the points.
void ReadLine(void* context, const CVUniversal* record) {
  auto* tally = static_cast<Tally*>(context);
  double start[3], end[3];
  DxfRecordPoint(record, 0, 0, start);
  DxfRecordPoint(record, 1, 0, end);
  tally->sum += start[0] + end[1];
  ++tally->records;
}

void ReadPolyline(void* context, const CVUniversal* record) {
  auto* tally = static_cast<Tally*>(context);
  const int32_t vertices = DxfRecordCount(record, 10);
  for (int32_t i = 0; i < vertices; ++i) {
    double point[3];
    DxfRecordPoint(record, 0, i, point);
    tally->sum += point[0] + point[1];
  }
  ++tally->records;
}

// Parses the text in chunks of `chunk` bytes through one buffer, as the import does.
Tally ParseInChunks(const std::string& text, size_t chunk) {
  Tally tally;
  TCallbackDxfParserHandlers table{};
  table.context = &tally;
  table.record[DXF_SLOT_LINE] = ReadLine;
  table.record[DXF_SLOT_LWPOLYLINE] = ReadPolyline;
  DXF_InitParserHandlers(&table);
  std::vector<char> buffer(chunk * 2);
  size_t tail = 0, read = 0;
  while (read < text.size()) {
    const size_t take = std::min(chunk, text.size() - read);
    std::copy(text.begin() + static_cast<ptrdiff_t>(read), text.begin() + static_cast<ptrdiff_t>(read + take),
              buffer.begin() + static_cast<ptrdiff_t>(tail));
    read += take;
    const int kept = DXF_ParseBuffer(buffer.data(), static_cast<int>(tail + take), read == text.size() ? 1 : 0);
    tail = kept > 0 ? static_cast<size_t>(kept) : 0;
  }
  DXF_EndParse();
  return tally;
}

void BM_ParseLineDrawing(benchmark::State& state) {
  const std::string text = MakeLineDrawing(100000);
  for (auto _ : state) {
    const Tally tally = ParseInChunks(text, 64 * 1024);
    if (tally.records != 100000) state.SkipWithError("lines lost");
    benchmark::DoNotOptimize(tally.sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ParseLineDrawing)->Unit(benchmark::kMillisecond);

void BM_ParseLongPolyline(benchmark::State& state) {
  const std::string text = MakePolyline(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const Tally tally = ParseInChunks(text, 64 * 1024);
    if (tally.records != 1) state.SkipWithError("polyline lost");
    benchmark::DoNotOptimize(tally.sum);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLongPolyline)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
