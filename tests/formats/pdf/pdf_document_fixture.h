// A small document the writer tests write: a few pages, each with a stroked path, a filled shape
// and its compressed content stream, and the helpers that drive the writer from header to trailer.
#pragma once

#include <string>
#include <vector>

#include "formats/pdf/export_records.h"
#include "formats/pdf/pdf_writer.h"
#include "storage/byte_stream.h"

inline std::vector<PageEntry> FixturePages(int count, float width = 595.3f, float height = 841.9f) {
  std::vector<PageEntry> pages(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    pages[k].title = u"Page-" + std::u16string(1, static_cast<char16_t>(u'1' + k));
    pages[k].width = width;
    pages[k].height = height;
  }
  return pages;
}

// A stroked zigzag and a filled, closed curve: every path operation once.
inline void DrawFixturePage(PDFWriter& writer, int page) {
  writer.SetLineWidth(1.5f);
  writer.SetDash({3, 1});
  writer.SetColor(1, 0, 0, 0, 0, false);
  writer.MoveTo(72, 72);
  for (int i = 1; i <= 20; ++i) writer.LineTo(72 + 20 * i, i % 2 == 0 ? 72 : 92 + page);
  writer.Stroke();
  writer.SetColor(0.2f, 0.4f, 0.6f, 0.1f, kColorModeCmyk, true);
  writer.MoveTo(200, 400);
  writer.CurveTo(250, 500, 350, 500, 400, 400);
  writer.LineTo(200, 300);
  writer.ClosePath();
  writer.EoFill();
}

struct FixtureInfo {
  std::u16string title = u"Rack \u0416 plan", subject = u"Core network", author = u"A. Engineer",
                 creator = u"Kalvenstrom", keywords = u"rack";
};

// The whole file of a document without fonts, patterns, images or links.
inline bool WriteFixtureDocument(PDFWriter& writer, const std::vector<PageEntry>& pages,
                                 const FixtureInfo& info = {}) {
  if (!writer.IsOpen() || !writer.AllocateObjectNumbers(pages.size(), 0, 0, 0, 0, 0)) return false;
  writer.WriteHeader();
  writer.WriteInfo(info.title, info.subject, info.author, info.creator, info.keywords);
  writer.WriteCatalog();
  writer.WriteOutlines(pages);
  writer.WritePages(pages, {}, {}, {}, {}, {});
  for (int k = 0; k < static_cast<int>(pages.size()); ++k) {
    writer.BeginPage(k);
    DrawFixturePage(writer, k);
    writer.EndPage(k);
  }
  writer.WriteXref();
  writer.WriteTrailer();
  return !writer.Failed();
}

// A writer on a growing memory stream, for the tests that read its bytes back.
class MemoryPdf {
 public:
  MemoryPdf() : m_stream(ByteStreamOpenMemory(nullptr, 0)), m_writer(m_stream) {}
  ~MemoryPdf() { ByteStreamClose(m_stream); }
  PDFWriter& writer() { return m_writer; }
  std::string Bytes() {
    const int64_t size = ByteStreamGetSize(m_stream);
    const auto* data = static_cast<const char*>(ByteStreamGetHandle(m_stream));
    return size > 0 && data != nullptr ? std::string(data, static_cast<size_t>(size)) : std::string();
  }

 private:
  KVByteStream* m_stream;
  PDFWriter m_writer;
};
