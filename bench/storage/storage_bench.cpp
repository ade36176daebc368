// Throughput of the byte stream and the archive: mixed fixed-width values through memory and
// file streams, a large nested archive written and read back, and the tree search over siblings.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "storage/bin_arch.h"
#include "storage/byte_stream.h"

namespace {

// 64 MiB is not a multiple of the 15-byte group: the loops run 4,473,924 times and cover
// 67,108,860 bytes, 4 fewer than this.
constexpr int64_t kMixedBytes = 64 << 20;
constexpr int64_t kGroupBytes = 1 + 2 + 4 + 8;  // one value of each width

// The process id in the name keeps two runs at the same time off each other's files. `name` is a
// suffix that brings its own dash and extension.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("kvbench-") + std::to_string(getpid()) + name))
      .string();
}

// The caller has to close the stream. For memory, `write` and `path` play no part.
KVByteStream* OpenStream(bool onFile, bool write, const std::string& path) {
  if (!onFile) return ByteStreamOpenMemory(nullptr, 0);
  return ByteStreamOpenFile(path.c_str(), write ? "wb" : "rb");
}

void WriteMixed(KVByteStream* s) {
  // The narrow casts wrap, so small fields repeat while the wider ones count on: i = 40000 is
  // written as the 16-bit value -25536.
  for (int64_t i = 0; i < kMixedBytes / kGroupBytes; ++i) {
    ByteStreamPutByte(s, static_cast<uint8_t>(i));
    ByteStreamWriteValue(s, static_cast<int16_t>(i));
    ByteStreamWriteValue(s, static_cast<int32_t>(i));
    ByteStreamWriteValue(s, static_cast<double>(i));
  }
}

// The reads must keep the order and widths of WriteMixed, as nothing in the data marks a value's
// type; the width follows from the variable passed. The sum keeps the reads from being optimized
// away.
int64_t ReadMixed(KVByteStream* s) {
  int64_t sum = 0;
  for (int64_t i = 0; i < kMixedBytes / kGroupBytes; ++i) {
    int16_t a = 0;
    int32_t b = 0;
    double c = 0;
    sum += ByteStreamGetByte(s);
    ByteStreamReadValue(s, a);
    ByteStreamReadValue(s, b);
    ByteStreamReadValue(s, c);
    sum += a + b + static_cast<int64_t>(c);
  }
  return sum;
}

// Arg 0: memory, 1: file.
void BM_StreamWriteMixed(benchmark::State& state) {
  bool onFile = state.range(0) != 0;
  std::string path = TempPath("-write.bin");
  for (auto _ : state) {
    KVByteStream* s = OpenStream(onFile, true, path);
    WriteMixed(s);
    // Opening and closing belong to the timed pass, and the result of the close is what decides
    // whether the write counts as failed.
    if (ByteStreamClose(s) != 0) state.SkipWithError("write failed");
  }
  std::remove(path.c_str());
  // Counts whole groups, so the bytes match what the loop really wrote.
  state.SetBytesProcessed(state.iterations() * (kMixedBytes / kGroupBytes) * kGroupBytes);
}
BENCHMARK(BM_StreamWriteMixed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StreamReadMixed(benchmark::State& state) {
  bool onFile = state.range(0) != 0;
  std::string path = TempPath("-read.bin");
  KVByteStream* source = OpenStream(onFile, true, path);
  WriteMixed(source);
  // Taken while the stream that wrote the data is still open, since the file case closes it in the
  // loop.
  int64_t size = ByteStreamGetSize(source);
  for (auto _ : state) {
    KVByteStream* s = onFile ? ByteStreamOpenFile(path.c_str(), "rb") : source;
    if (onFile) ByteStreamClose(source), source = nullptr;
    // The memory stream is reused, and it stands at its end after the writing and after each pass.
    ByteStreamSeek(s, 0, kStreamSeekSet);
    benchmark::DoNotOptimize(ReadMixed(s));
    if (onFile) ByteStreamClose(s);
  }
  // For memory this one stream served every pass, so it is closed here.
  if (source != nullptr) ByteStreamClose(source);
  std::remove(path.c_str());
  state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_StreamReadMixed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Sections four deep: 40 x 10 x 10 x n leaves of tag 120 (the deepest level, 5-byte headers),
// the three levels above linked (tags below 100). With n = 49 that is 200,440 sections. Each
// section starts with the count of its children, as a reader cannot probe for a section at the
// very end of its parent.
int64_t WriteTree(CKVBinArch& a, int leaves) {
  int64_t sections = 0;
  for (int i = 0; i < 40; ++i) {
    a.BeginSection(1);
    a.WriteInt32(10);
    for (int j = 0; j < 10; ++j) {
      a.BeginSection(2);
      a.WriteInt32(10);
      for (int k = 0; k < 10; ++k) {
        a.BeginSection(3);
        a.WriteInt32(leaves);
        for (int m = 0; m < leaves; ++m) {
          a.BeginSection(120);
          a.WriteInt32(m);
          a.EndSection();
        }
        a.EndSection();
        // Counts the leaves and the section around them. With 12 leaves the total is 40 * (1 + 10
        // * (1 + 10 * 13)) = 52,440.
        sections += leaves + 1;
      }
      a.EndSection();
      ++sections;
    }
    a.EndSection();
    ++sections;
  }
  return sections;
}

// Mirrors WriteTree. The sum of the leaf values gives the caller a result that depends on the
// reads.
int64_t ReadTree(CKVBinArch& a) {
  int64_t sum = 0;
  // Has to be called right after a section is begun, when the count is the next value to read.
  auto children = [&a] {
    int32_t n = 0;
    a.ReadInt32(n);
    return n;
  };
  // The outermost level has no count, so this loop ends when BeginSection finds no further
  // section.
  while (a.BeginSection(1)) {
    // The count is tested before BeginSection, so after the last child the && stops short and no
    // section is looked for at the end of the parent. The loops below work the same way.
    for (int j = children(); j > 0 && a.BeginSection(2); --j) {
      for (int k = children(); k > 0 && a.BeginSection(3); --k) {
        for (int m = children(); m > 0 && a.BeginSection(120); --m) {
          int32_t v = 0;
          a.ReadInt32(v);
          sum += v;
          a.EndSection();
        }
        a.EndSection();
      }
      a.EndSection();
    }
    a.EndSection();
  }
  return sum;
}

// Arg 0: leaves per third-level section; arg 1: 0 memory, 1 file.
void BM_ArchiveWriteReadTree(benchmark::State& state) {
  int leaves = static_cast<int>(state.range(0));
  bool onFile = state.range(1) != 0;
  std::u16string path = std::filesystem::path(TempPath("-tree.kvd")).u16string();
  int64_t sections = 0;
  for (auto _ : state) {
    CKVBinArch store;
    onFile ? store.ConstructOnFile(path, kArchiveStore, nullptr)
            : store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr);
    sections = WriteTree(store, leaves);
    // Declared after `store` and so destroyed before it, which keeps the memory block that `store`
    // hands out alive for as long as `load` exists.
    CKVBinArch load;
    if (onFile) {
      // The file is closed by the writer before it is opened for loading, so the reader finds the
      // finished archive.
      store.Close();
      load.ConstructOnFile(path, kArchiveLoad, nullptr);
    } else {
      const uint8_t* block;
      int64_t size;
      // Fetched after the tree is complete, because address and size have to describe the final
      // buffer.
      store.GetMemoryBuffer(&block, &size);
      load.ConstructOnMemory(block, size, kArchiveLoad, nullptr);
    }
    benchmark::DoNotOptimize(ReadTree(load));
  }
  // In the memory case there is no such file, and remove then just returns false.
  std::filesystem::remove(path);
  state.counters["sections"] = static_cast<double>(sections);
  // The inverted rate is time divided by sections, in seconds: 200,440 sections in 20 ms give
  // about 1e-7, or 100 ns. It covers writing and reading together.
  state.counters["ns_per_section"] = benchmark::Counter(
      static_cast<double>(sections) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetComplexityN(sections);
}
BENCHMARK(BM_ArchiveWriteReadTree)
    ->Args({12, 0})
    ->Args({24, 0})
    ->Args({49, 0})
    ->Args({49, 1})
    ->Unit(benchmark::kMillisecond);

void BM_FindSectionInTreeOverSiblings(benchmark::State& state) {
  CKVBinArch store;
  store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr);
  // The section searched for comes after 10,000 siblings with another tag, so the search has to
  // get past all of them.
  for (int i = 0; i < 10000; ++i) {
    store.BeginSection(5);
    store.WriteInt32(i);
    store.EndSection();
  }
  store.BeginSection(6);
  store.EndSection();
  const uint8_t* block;
  int64_t size;
  store.GetMemoryBuffer(&block, &size);
  CKVBinArch load;
  load.ConstructOnMemory(block, size, kArchiveLoad, nullptr);
  KVSectionSearch search;
  search.tag = 6;
  for (auto _ : state) {
    // Each search has to start from the beginning again, not from where the last one left the
    // archive.
    load.Seek(0);
    benchmark::DoNotOptimize(load.FindSectionInTree(search));
  }
}
BENCHMARK(BM_FindSectionInTreeOverSiblings)->Unit(benchmark::kMicrosecond);

}  // namespace
