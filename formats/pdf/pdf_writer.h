// The PDF 1.3 writer: every object number is handed out from the device's counts before the first
// object is written, and the file is then written in one forward pass, each object once and in
// ascending order of its number, so the cross-reference table is the objects in the order begun.
//
// The writer prints to a file stream it does not own. Any failure (a write, a compression, an
// object number past PDF 1.3's limit, an offset the table cannot hold, objects begun out of
// order) makes it failed for good; the caller then drops the file.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "formats/pdf/export_records.h"
#include "formats/pdf/vector_writer.h"
#include "formats/pdf/writer_output.h"

struct KVByteStream;

// The largest object number PDF 1.3 readers take.
inline constexpr uint32_t kPdfMaxObjectNumber = 8388607;
// The largest offset the cross-reference table's ten digits hold.
inline constexpr int64_t kPdfMaxOffset = 9999999999;

enum class PdfFilter { kNone, kFlate, kDct };

// The blocks of the object numbering, in file order.
enum PdfBlock {
  kPdfBlockInfo,
  kPdfBlockCatalog,
  kPdfBlockOutlines,
  kPdfBlockPages,
  kPdfBlockContents,
  kPdfBlockFonts,
  kPdfBlockPatterns,
  kPdfBlockImages,
  kPdfBlockLinks,
  kPdfBlockEnd,
  kPdfBlockCount
};

// The export's time as a PDF date: SOURCE_DATE_EPOCH when it is set to a number of seconds, so
// that a build makes the same file twice, else the clock.
std::time_t PdfExportTime();
std::string PdfDate(std::time_t time);

class PDFWriter : public VectorWriter {
 public:
  explicit PDFWriter(KVByteStream* file);
  ~PDFWriter() override = default;

  // False once anything failed; the file is then not to be kept.
  bool Failed() const { return m_out.Failed(); }
  // Lowers the object number limit, so that a test meets it without millions of objects.
  void SetObjectNumberLimitForTests(uint32_t limit) { m_objectLimit = limit; }

  // False when there is no page or the numbers would pass the limit.
  bool AllocateObjectNumbers(size_t pages, size_t hatches, size_t gradients, size_t images, size_t fonts,
                             size_t links);
  uint32_t BlockStart(PdfBlock block) const { return m_blocks[block]; }
  uint32_t PageObject(uint32_t page) const { return m_blocks[kPdfBlockPages] + 1 + page; }
  // A link gets an annotation, and a place in its page's /Annots, only when it leads somewhere:
  // a page link's page must be one of the document's.
  bool LinkIsWritten(const LinkEntry& link) const {
    return link.kind != kLinkNone && LinkLeadsSomewhere(link) &&
           (link.kind != kLinkPage || PageInRange(link.targetPage));
  }

  void WriteHeader();
  void WriteInfo(std::u16string_view title, std::u16string_view subject, std::u16string_view author,
                 std::u16string_view creator, std::u16string_view keywords);
  void WriteCatalog();
  void WriteOutlines(const std::vector<PageEntry>& pages);
  void WritePages(const std::vector<PageEntry>& pages, const std::vector<ImageEntry>& images,
                  const std::vector<int>& hatches, const std::vector<GradientEntry>& gradients,
                  const std::vector<FontEntry>& fonts, const std::vector<LinkEntry>& links);
  void WriteXref();
  void WriteTrailer();

  // Object primitives of every part of the file.
  void BeginObject(uint32_t number);
  void EndObject() { m_out.Put("endobj").EndLine(); }
  void AddFreeEntries(uint32_t count);
  void BeginDict() { m_out.Put("<<").EndLine(); }
  void EndDict() { m_out.Put(">>").EndLine(); }
  void SetFilter(PdfFilter filter) { m_filter = filter; }
  void WriteFilterEntry();
  void BeginStream();
  // The bytes written to the file between "stream" and "endstream".
  uint64_t EndStream();
  // The object after a stream that holds its length.
  void WriteLengthObject(uint32_t number, uint64_t length);
  WriterOutput& Out() { return m_out; }

  // VectorWriter
  void BeginPage(int page) override;
  void EndPage(int page) override;
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
  void NewPath() override;
  void ClosePath() override;
  void Stroke() override;
  void EoFill() override;
  void SetLineWidth(float width) override;
  void SetDash(const std::vector<float>& lengths) override;
  void SetLineCap(int cap) override;
  void SetLineJoin(int join) override;
  void SetPatternFill(float c0, float c1, float c2, float c3, int mode, int hatch) override;
  void SetColor(float c0, float c1, float c2, float c3, int mode, bool fill) override;
  void SetShading(const GradientEntry& gradient) override;
  bool IsOpen() const override { return m_out.IsOpen(); }
  void DrawImage(const ImageEntry& image, float x, float y, float width, float height, float angle) override;
  void BeginText() override;
  void EndText() override;
  void SetFont(int key, float size) override;
  void ShowChar(float x, float y, int character, float angle) override;
  void ShowString(float x, float y, const char16_t* text, float angle) override;

 private:
  // Offsets of the objects in order of their numbers from 1; a free number has offset -1.
  void AddEntry(int64_t offset);
  bool PageInRange(int page) const { return page >= 0 && static_cast<uint32_t>(page) < m_pageCount; }
  uint32_t ContentObject(uint32_t page) const { return m_blocks[kPdfBlockContents] + 2 * page; }
  void PutTextPosition(float x, float y, float angle);

  WriterOutput m_out;
  uint16_t m_version = 0x0103;
  uint32_t m_pageCount = 0;
  uint32_t m_objectLimit = kPdfMaxObjectNumber;
  int64_t m_xrefPosition = 0;
  uint32_t m_blocks[kPdfBlockCount] = {};
  std::vector<int64_t> m_entries;
  PdfFilter m_filter = PdfFilter::kNone;
};
