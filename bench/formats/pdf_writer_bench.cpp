// The PDF writer alone: a page tree of 200 and 400 pages of paths (linear in pages: 400 within
// 2.2 times of 200), and one page that lists 65,536 links (aim: within 2 s), written into memory.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formats/pdf/pdf_writer.h"
#include "storage/byte_stream.h"

namespace {

std::vector<PageEntry> BenchPages(int count) {
  std::vector<PageEntry> pages(static_cast<size_t>(count));
  for (PageEntry& page : pages) {
    page.title = u"Rack";
    page.width = 842;
    page.height = 595;
  }
  return pages;
}

// Writes the document's skeleton and pages of 1,000 stroked segments each; false on failure.
bool WriteBenchDocument(const std::vector<PageEntry>& pages, const std::vector<LinkEntry>& links) {
  KVByteStream* stream = ByteStreamOpenMemory(nullptr, 0);
  bool written = false;
  {
    PDFWriter writer(stream);
    if (writer.AllocateObjectNumbers(pages.size(), 0, 0, 0, 0, links.size())) {
      writer.WriteHeader();
      writer.WriteInfo(u"Plan", u"", u"", u"", u"");
      writer.WriteCatalog();
      writer.WriteOutlines(pages);
      writer.WritePages(pages, {}, {}, {}, {}, links);
      for (int k = 0; k < static_cast<int>(pages.size()); ++k) {
        writer.BeginPage(k);
        writer.SetColor(0, 0, 1, 0, 0, false);
        for (int i = 0; i < 1000; ++i) {
          writer.MoveTo(10 + i * 0.8, 20);
          writer.LineTo(10 + i * 0.8, 500 - i * 0.4);
        }
        writer.Stroke();
        writer.EndPage(k);
      }
      // Links have no objects of their own here: their numbers stay free.
      writer.AddFreeEntries(static_cast<uint32_t>(links.size()));
      writer.WriteXref();
      writer.WriteTrailer();
      written = !writer.Failed();
    }
  }
  ByteStreamClose(stream);
  return written;
}

void BM_WritePdfPages(benchmark::State& state) {
  const std::vector<PageEntry> pages = BenchPages(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    if (!WriteBenchDocument(pages, {})) state.SkipWithError("the document was not written");
  }
}
BENCHMARK(BM_WritePdfPages)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_WritePdfPageWithManyLinks(benchmark::State& state) {
  std::vector<PageEntry> pages = BenchPages(1);
  std::vector<LinkEntry> links(65536);
  for (int i = 0; i < 65536; ++i) {
    links[i].kind = kLinkUrl;
    pages[0].links.push_back(i);
  }
  for (auto _ : state) {
    if (!WriteBenchDocument(pages, links)) state.SkipWithError("the document was not written");
  }
}
BENCHMARK(BM_WritePdfPageWithManyLinks)->Unit(benchmark::kMillisecond);

}  // namespace
