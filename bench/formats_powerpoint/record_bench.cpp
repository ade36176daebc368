// The record layer under a large presentation: a document stream of many slide containers, the
// one gap opened after the DocumentAtom for the records sized at the end, and the compound file
// built around the finished streams.
#include <benchmark/benchmark.h>

#include <vector>

#include "formats/powerpoint/records/ppt_record_writer.h"
#include "storage/compound/compound_file_writer.h"

namespace {

// A Document container with its atom, then slides of many small shape records.
void PptBenchWriteSlides(CPptRecordWriter& writer, int slides, int shapes) {
  CPptStream& s = writer.Stream();
  writer.BeginContainer(0x03E8);
  writer.WriteAtomHeader(40, 0x03E9, 1);
  for (int i = 0; i < 10; ++i) s.Write32(0);
  writer.AddUserKey(0x80000, s.Tell());
  writer.EndContainer();
  for (int slide = 0; slide < slides; ++slide) {
    writer.AddUserKey(0x400000 + slide, s.Tell());
    writer.BeginContainer(0x03EE);
    writer.BeginContainer(0xF002);
    for (int shape = 0; shape < shapes; ++shape) {
      writer.BeginContainer(0xF004);
      writer.WriteAtomHeader(8, 0xF00A, 2, 1);
      s.Write32(1024 + shape).Write32(0xA00);
      writer.WriteAtomHeader(16, 0xF00F);
      for (int v = 0; v < 4; ++v) s.Write32(v * 100);
      writer.EndContainer();
    }
    writer.EndContainer();
    writer.EndContainer();
  }
}

void BM_PptDocumentStreamWithInsertedRecords(benchmark::State& state) {
  const int slides = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CPptStream stream;
    CPptRecordWriter writer(stream);
    PptBenchWriteSlides(writer, slides, 50);
    writer.SeekToUserKey(0x80000);
    const uint32_t gap = 4000;
    writer.InsertSpace(gap, true);
    for (uint32_t i = 0; i < gap / 4; ++i) stream.Write32(i);
    if (!writer.EndInsertedSpace()) state.SkipWithError("gap not filled");
    benchmark::DoNotOptimize(stream.Bytes().data());
  }
  state.SetComplexityN(slides);
}
BENCHMARK(BM_PptDocumentStreamWithInsertedRecords)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_PptCompoundFile(benchmark::State& state) {
  const std::vector<uint8_t> document(static_cast<size_t>(state.range(0)), 0x5A);
  for (auto _ : state) {
    KVCompoundFileWriter writer;
    writer.AddStream(u"PowerPoint Document", document);
    writer.AddStream(u"Current User", std::vector<uint8_t>(44, 1));
    writer.AddStream(u"Pictures", document);
    std::vector<uint8_t> file;
    writer.Build(file);
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_PptCompoundFile)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
