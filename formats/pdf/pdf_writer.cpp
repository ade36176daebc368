/*
 * Prints a PDF file strictly in object number order. AllocateObjectNumbers fixes where each block
 * of numbers starts; BeginObject then records a byte offset for each object, or AddFreeEntries an
 * unused mark, and WriteXref prints them all. A stream is gathered in memory between BeginStream
 * and EndStream, compressed if the current filter asks for it and measured, so its length follows
 * as an object of its own. Path, colour, image and text calls print into the page that BeginPage
 * opened. Failure is kept in the output object, which the loops and callers test.
 */
#include "formats/pdf/pdf_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_set>

namespace {

constexpr char kProducer[] = "Kalvenstrom V (for Wintel), PDF export library";
// Hatch styles that have a pattern of their own.
constexpr int kFirstHatch = 2;
// WritePatterns makes patterns for the same range, so the two must change together.
constexpr int kLastHatch = 38;

// For buffers that come from malloc, which delete must not release.
struct FreeBytes {
  void operator()(uint8_t* bytes) const { std::free(bytes); }
};

// The names already given on one page: each resource is named once per page. A set, since one
// page may list tens of thousands of links.
class PageNames {
 public:
  bool FirstUse(int64_t name) { return m_seen.insert(name).second; }
  size_t Count() const { return m_seen.size(); }

 private:
  std::unordered_set<int64_t> m_seen;
};

}  // namespace

// The environment variable lets repeated exports carry the same date. It counts only as a whole
// decimal number that is not negative: \"12x\" and \"-5\" both fall back to the clock.
std::time_t PdfExportTime() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end == '\0' && seconds >= 0) return static_cast<std::time_t>(seconds);
  }
  return std::time(nullptr);
}

std::string PdfDate(std::time_t time) {
  std::tm utc{};
  char text[64] = "D:19700101000000Z";  // room for any int the fields may hold
  // The text set above stays when the time cannot be converted or its year needs more than four
  // digits. A time of 86400 gives D:19700102000000Z.
  if (gmtime_r(&time, &utc) != nullptr && utc.tm_year + 1900 <= 9999)
    std::snprintf(text, sizeof text, "D:%04d%02d%02d%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

PDFWriter::PDFWriter(KVByteStream* file) : m_out(file) {}

// Lays the blocks end to end before a byte is written, so that objects can refer to later ones.
// With 3 pages, the outline root is 3 and its items 4 to 6, the page root is 7 and the pages 8 to
// 10, the contents with their lengths are 11 to 16, and fonts start at 17. Two fonts then put the
// patterns at 33.
bool PDFWriter::AllocateObjectNumbers(size_t pages, size_t hatches, size_t gradients, size_t images,
                                      size_t fonts, size_t links) {
  // Counted in 64 bits, so that no count wraps before the limit is compared.
  uint64_t blocks[kPdfBlockCount];
  const uint64_t p = pages;
  blocks[kPdfBlockInfo] = 1;
  blocks[kPdfBlockCatalog] = 2;
  blocks[kPdfBlockOutlines] = 3;
  blocks[kPdfBlockPages] = p + 4;
  blocks[kPdfBlockContents] = 2 * p + 5;
  blocks[kPdfBlockFonts] = 4 * p + 5;
  blocks[kPdfBlockPatterns] = blocks[kPdfBlockFonts] + 8 * uint64_t{fonts};
  blocks[kPdfBlockImages] = blocks[kPdfBlockPatterns] + 5 * (uint64_t{hatches} + gradients);
  blocks[kPdfBlockLinks] = blocks[kPdfBlockImages] + 2 * uint64_t{images};
  blocks[kPdfBlockEnd] = blocks[kPdfBlockLinks] + links;
  const bool counted = pages > 0 && pages < kPdfMaxObjectNumber && fonts < kPdfMaxObjectNumber &&
                       hatches < kPdfMaxObjectNumber && gradients < kPdfMaxObjectNumber &&
                       images < kPdfMaxObjectNumber && links < kPdfMaxObjectNumber;
  // The end is one past the last number. The single counts are tested as well as the total,
  // because a huge count could wrap the sum into a small one.
  if (!counted || blocks[kPdfBlockEnd] - 1 > m_objectLimit) {
    m_out.Fail();
    return false;
  }
  for (int i = 0; i < kPdfBlockCount; ++i) m_blocks[i] = static_cast<uint32_t>(blocks[i]);
  m_pageCount = static_cast<uint32_t>(pages);
  m_entries.reserve(blocks[kPdfBlockEnd] - 1);
  return true;
}

void PDFWriter::AddEntry(int64_t offset) {
  // The entry about to be added has the number size + 1, which must stay below the end of the last
  // block.
  if (offset > kPdfMaxOffset || m_entries.size() + 1 >= m_blocks[kPdfBlockEnd]) m_out.Fail();
  if (!m_out.Failed()) m_entries.push_back(offset);
}

void PDFWriter::BeginObject(uint32_t number) {
  // The table lists objects in the order begun: one out of order would give another's offset.
  if (number != m_entries.size() + 1 || m_out.Gathering()) m_out.Fail();
  // Has to be read before the object's first line is printed, as the table points at that line.
  const int64_t offset = m_out.Tell();
  // A failed position is turned into one past the limit so that AddEntry fails. Passed on as a
  // negative number it would be recorded as a free entry.
  AddEntry(offset < 0 ? kPdfMaxOffset + 1 : offset);
  m_out.PutReference(number).Put(" obj").EndLine();
}

// Free numbers share the list with real objects, marked by -1, so they too must be added exactly
// when their turn comes.
void PDFWriter::AddFreeEntries(uint32_t count) {
  for (uint32_t i = 0; i < count && !m_out.Failed(); ++i) AddEntry(-1);
}

void PDFWriter::WriteFilterEntry() {
  if (m_filter == PdfFilter::kFlate) m_out.Put("/Filter /FlateDecode").EndLine();
  else if (m_filter == PdfFilter::kDct) m_out.Put("/Filter /DCTDecode").EndLine();
}

// Output now goes to memory, and no object may begin until EndStream has taken it.
void PDFWriter::BeginStream() {
  m_out.Put("stream").EndLine();
  m_out.BeginGathering();
}

// Writes the gathered bytes and returns their count as stored, after compression, for
// WriteLengthObject. The dictionary is already out by then, which is why it refers to the length
// by number. The filter must be the one WriteFilterEntry announced.
uint64_t PDFWriter::EndStream() {
  size_t size = 0;
  std::unique_ptr<uint8_t, FreeBytes> gathered(m_out.TakeGathered(size));
  // Gives an empty or failed stream a valid address to read zero bytes from.
  static const uint8_t kNothing = 0;
  const uint8_t* data = gathered != nullptr ? gathered.get() : &kNothing;
  uint64_t written = size;
  std::unique_ptr<uint8_t, FreeBytes> compressed;
  if (m_filter == PdfFilter::kFlate && !m_out.Failed()) {
    // The bound is the most zlib can need for this size, so the buffer cannot prove too small;
    // compress2 then replaces it with the real length.
    uLongf length = compressBound(static_cast<uLong>(size));
    compressed.reset(static_cast<uint8_t*>(std::malloc(length > 0 ? length : 1)));
    if (compressed == nullptr || compress2(compressed.get(), &length, data, static_cast<uLong>(size), 9) != Z_OK) {
      m_out.Fail();
      length = 0;
    }
    data = compressed != nullptr ? compressed.get() : &kNothing;
    written = length;
  }
  m_out.PutBytes(data, static_cast<size_t>(written)).Put("endstream").EndLine();
  return m_out.Failed() ? 0 : written;
}

void PDFWriter::WriteLengthObject(uint32_t number, uint64_t length) {
  BeginObject(number);
  m_out.PutUnsigned(length).EndLine();
  EndObject();
}

void PDFWriter::WriteHeader() {
  m_out.Put("%PDF-").PutUnsigned(m_version >> 8).Put(".").PutUnsigned(m_version & 0xFF).EndLine();
}

void PDFWriter::WriteInfo(std::u16string_view title, std::u16string_view subject, std::u16string_view author,
                          std::u16string_view creator, std::u16string_view keywords) {
  // The array's closing zero is dropped. The string must outlive the table below, which only holds
  // views of it.
  const std::u16string producer(std::begin(kProducer), std::end(kProducer) - 1);
  const std::pair<const char*, std::u16string_view> texts[] = {
      {"/Title ", title},     {"/Subject ", subject},   {"/Author ", author},
      {"/Creator ", creator}, {"/Producer ", producer}, {"/Keywords ", keywords}};
  BeginObject(m_blocks[kPdfBlockInfo]);
  BeginDict();
  // FEFF marks the text as big-endian UTF-16, and hex digits need no escaping of brackets or
  // backslashes. An empty text still gives a valid string.
  for (const auto& [key, text] : texts) m_out.Put(key).Put("<FEFF").PutHex(text).Put(">").EndLine();
  m_out.Put("/CreationDate (").Put(PdfDate(PdfExportTime())).Put(")").EndLine();
  EndDict();
  EndObject();
}

void PDFWriter::WriteCatalog() {
  BeginObject(m_blocks[kPdfBlockCatalog]);
  BeginDict();
  m_out.Put("/Type /Catalog").EndLine();
  m_out.Put("/Outlines ").PutReference(m_blocks[kPdfBlockOutlines]).Put(" R").EndLine();
  m_out.Put("/Pages ").PutReference(m_blocks[kPdfBlockPages]).Put(" R").EndLine();
  EndDict();
  EndObject();
}

// Gives each page one bookmark, all directly under the root. Page k has the item root + 1 + k, so
// neighbours are found by adding or subtracting one; the first has no /Prev and the last no /Next.
void PDFWriter::WriteOutlines(const std::vector<PageEntry>& pages) {
  if (pages.size() != m_pageCount) m_out.Fail();
  const uint32_t root = m_blocks[kPdfBlockOutlines];
  BeginObject(root);
  BeginDict();
  m_out.Put("/Type /Outlines").EndLine();
  m_out.Put("/Count ").PutUnsigned(m_pageCount).EndLine();
  m_out.Put("/First ").PutReference(root + 1).Put(" R").EndLine();
  m_out.Put("/Last ").PutReference(root + m_pageCount).Put(" R").EndLine();
  EndDict();
  EndObject();
  for (uint32_t k = 0; k < m_pageCount && !m_out.Failed(); ++k) {
    const uint32_t item = root + 1 + k;
    BeginObject(item);
    BeginDict();
    m_out.Put("/Title <FEFF").PutHex(pages[k].title).Put(">").EndLine();
    m_out.Put("/Parent ").PutReference(root).Put(" R").EndLine();
    m_out.Put("/Dest [").PutReference(PageObject(k)).Put(" R /XYZ null null null]").EndLine();
    if (k > 0) m_out.Put("/Prev ").PutReference(item - 1).Put(" R").EndLine();
    if (k + 1 < m_pageCount) m_out.Put("/Next ").PutReference(item + 1).Put(" R").EndLine();
    EndDict();
    EndObject();
  }
}

void PDFWriter::WritePages(const std::vector<PageEntry>& pages, const std::vector<ImageEntry>& images,
                           const std::vector<int>& hatches, const std::vector<GradientEntry>& gradients,
                           const std::vector<FontEntry>& fonts, const std::vector<LinkEntry>& links) {
  // A table that does not match the allocated count fails here, and the page loop tests for
  // failure before it reads an entry.
  if (pages.size() != m_pageCount) m_out.Fail();
  const uint32_t root = m_blocks[kPdfBlockPages];
  BeginObject(root);
  BeginDict();
  m_out.Put("/Type /Pages").EndLine();
  m_out.Put("/Count ").PutUnsigned(m_pageCount).EndLine();
  m_out.Put("/Kids [");
  for (uint32_t k = 0; k < m_pageCount; ++k) m_out.Put(k > 0 ? " " : "").PutReference(PageObject(k)).Put(" R");
  m_out.Put("]").EndLine();
  EndDict();
  EndObject();

  // The sign is tested before the cast, which would turn -1 into a huge index. Entries that fail
  // are skipped without failing the export.
  auto valid = [](int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; };
  for (uint32_t k = 0; k < m_pageCount && !m_out.Failed(); ++k) {
    const PageEntry& page = pages[k];
    BeginObject(PageObject(k));
    BeginDict();
    m_out.Put("/Type /Page").EndLine();
    m_out.Put("/Parent ").PutReference(root).Put(" R").EndLine();
    // Rounded half up, as the page sizes of the drawing are.
    const auto side = [](float points) {
      // 611.5 becomes 612 and 595.28 becomes 595; a side that is not finite or not positive
      // becomes 0.
      return std::isfinite(points) && points > 0 ? static_cast<uint64_t>(std::floor(points + 0.5)) : 0;
    };
    m_out.Put("/MediaBox [0 0 ").PutUnsigned(side(page.width)).Put(" ").PutUnsigned(side(page.height)).Put("]");
    m_out.EndLine();
    m_out.Put("/Resources").EndLine();
    BeginDict();
    m_out.Put("/ProcSet [/PDF /Text /ImageC]").EndLine();
    if (!page.images.empty()) {
      m_out.Put("/XObject").EndLine();
      BeginDict();
      PageNames named;
      for (int index : page.images) {
        // Compared by key and not by index, because the key forms the name and a dictionary must
        // not hold a name twice.
        if (!valid(index, images.size()) || !named.FirstUse(images[index].key)) continue;
        m_out.Put(named.Count() > 1 ? " /KVI" : "/KVI").PutSigned(images[index].key).Put(" ");
        // An image takes two numbers, itself and its length, so index 3 is the block start plus 6.
        m_out.PutReference(m_blocks[kPdfBlockImages] + 2 * static_cast<uint32_t>(index)).Put(" R").EndLine();
      }
      EndDict();
    }
    m_out.Put("/ColorSpace").EndLine();
    BeginDict();
    m_out.Put("/KVCl [/Pattern /DeviceRGB] /KVKl [/Pattern /DeviceCMYK] /KVKo [/DeviceCMYK] /KVCo [/DeviceRGB]");
    m_out.EndLine();
    EndDict();
    if (!page.fonts.empty()) {
      m_out.Put("/Font <<").EndLine();
      PageNames named;
      for (int index : page.fonts) {
        // A font that shows no character gets no name on the page.
        if (!valid(index, fonts.size()) || fonts[index].characters.empty() || !named.FirstUse(fonts[index].key))
          continue;
        m_out.Put("/F").PutSigned(fonts[index].key).Put(" ");
        m_out.PutReference(m_blocks[kPdfBlockFonts] + 8 * static_cast<uint32_t>(index)).Put(" R").EndLine();
      }
      EndDict();
    }
    if (!page.hatches.empty() || !page.gradients.empty()) {
      m_out.Put("/Pattern").EndLine();
      BeginDict();
      // Hatch numbers (2 to 38) and gradient keys (from 100) share the /KVPD names.
      PageNames named;
      for (int index : page.hatches) {
        if (!valid(index, hatches.size()) || !named.FirstUse(hatches[index])) continue;
        m_out.Put(named.Count() > 1 ? " /KVPD" : "/KVPD").PutSigned(hatches[index]).Put(" ");
        m_out.PutReference(m_blocks[kPdfBlockPatterns] + 5 * static_cast<uint32_t>(index)).Put(" R");
      }
      // Remembered so that the first gradient starts its line without a blank: after two hatch
      // names it is the third, and only a count above three gets one.
      const size_t hatchNames = named.Count();
      if (hatchNames > 0) m_out.EndLine();
      for (int index : page.gradients) {
        if (!valid(index, gradients.size()) || !named.FirstUse(gradients[index].key)) continue;
        m_out.Put(named.Count() > hatchNames + 1 ? " /KVPD" : "/KVPD").PutSigned(gradients[index].key).Put(" ");
        // Gradients are numbered after all hatches: with 3 hatches, gradient 1 is pattern 4 and
        // its object the block start plus 20.
        const uint32_t pattern = static_cast<uint32_t>(hatches.size() + static_cast<size_t>(index));
        m_out.PutReference(m_blocks[kPdfBlockPatterns] + 5 * pattern).Put(" R");
      }
      if (named.Count() > hatchNames) m_out.EndLine();
      EndDict();
    }
    EndDict();
    // Gathered first so that a page without a usable link gets no /Annots entry at all.
    std::vector<int> annotations;
    PageNames annotated;
    for (int index : page.links)
      if (valid(index, links.size()) && LinkLeadsSomewhere(links[index]) && annotated.FirstUse(index))
        annotations.push_back(index);
    if (!annotations.empty()) {
      m_out.Put("/Annots [");
      for (size_t i = 0; i < annotations.size(); ++i)
        m_out.Put(i > 0 ? " " : "")
            .PutReference(m_blocks[kPdfBlockLinks] + static_cast<uint32_t>(annotations[i]))
            .Put(" R");
      m_out.Put("]").EndLine();
    }
    m_out.Put("/Contents ").PutReference(ContentObject(k)).Put(" R").EndLine();
    EndDict();
    EndObject();
  }
}

// Opens the page's content stream, and the drawing calls print into it until EndPage. Pages must
// come in ascending order, since each takes the next two object numbers.
void PDFWriter::BeginPage(int page) {
  if (!PageInRange(page)) {
    m_out.Fail();
    return;
  }
  // Set before the dictionary, because both the filter entry and EndStream's compression depend on
  // it.
  SetFilter(PdfFilter::kFlate);
  const uint32_t content = ContentObject(static_cast<uint32_t>(page));
  BeginObject(content);
  BeginDict();
  WriteFilterEntry();
  m_out.Put("/Length ").PutReference(content + 1).Put(" R").EndLine();
  EndDict();
  BeginStream();
}

void PDFWriter::EndPage(int page) {
  // Without gathered output there is no open page to close.
  if (!PageInRange(page) || !m_out.Gathering()) {
    m_out.Fail();
    return;
  }
  const uint64_t length = EndStream();
  EndObject();
  WriteLengthObject(ContentObject(static_cast<uint32_t>(page)) + 1, length);
}

void PDFWriter::WriteXref() {
  // Every number below /Size must have been begun or freed, or the table would list too few.
  if (m_entries.size() + 1 != m_blocks[kPdfBlockEnd] || m_out.Gathering()) m_out.Fail();
  // Read before the keyword is printed, since startxref must give the position of the word itself.
  m_xrefPosition = m_out.Tell();
  if (m_xrefPosition < 0 || m_xrefPosition > kPdfMaxOffset) m_out.Fail();
  m_out.Put("xref").EndLine();
  m_out.Put("0 ").PutUnsigned(m_blocks[kPdfBlockEnd]).EndLine();
  m_out.Put("0000000000 65535 f").EndLine();
  char line[48];  // 20 characters are written; the room quiets the compiler's worst case
  for (int64_t offset : m_entries) {
    if (m_out.Failed()) return;
    // Readers find an entry by multiplying, so each must be exactly 20 bytes: ten digits, a blank,
    // five digits, a blank, the letter and the line end. Offset 1234 gives 0000001234 00000 n.
    std::snprintf(line, sizeof line, "%010lld 00000 %c\r\n", static_cast<long long>(offset < 0 ? 0 : offset),
                  offset < 0 ? 'f' : 'n');
    m_out.PutBytes(line, 20);
  }
}

void PDFWriter::WriteTrailer() {
  m_out.Put("trailer").EndLine();
  BeginDict();
  m_out.Put("/Size ").PutUnsigned(m_blocks[kPdfBlockEnd]).EndLine();
  m_out.Put("/Root ").PutReference(m_blocks[kPdfBlockCatalog]).Put(" R").EndLine();
  m_out.Put("/Info ").PutReference(m_blocks[kPdfBlockInfo]).Put(" R").EndLine();
  EndDict();
  m_out.Put("startxref").EndLine();
  // A failed position is negative and would turn into a huge number when cast.
  m_out.PutUnsigned(static_cast<uint64_t>(std::max<int64_t>(m_xrefPosition, 0))).EndLine();
  m_out.Put("%%EOF").EndLine();
}

void PDFWriter::MoveTo(double x, double y) { m_out.PutDouble(x).Put(" ").PutDouble(y).Put(" m").EndLine(); }

void PDFWriter::LineTo(double x, double y) { m_out.PutDouble(x).Put(" ").PutDouble(y).Put(" l").EndLine(); }

void PDFWriter::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  m_out.PutDouble(x1).Put(" ").PutDouble(y1).Put(" ").PutDouble(x2).Put(" ").PutDouble(y2).Put(" ");
  m_out.PutDouble(x3).Put(" ").PutDouble(y3).Put(" c").EndLine();
}

void PDFWriter::NewPath() { m_out.Put("n").EndLine(); }
void PDFWriter::ClosePath() { m_out.Put("h").EndLine(); }
void PDFWriter::Stroke() { m_out.Put("S").EndLine(); }
// The even-odd rule leaves a hole where one closed figure lies inside another.
void PDFWriter::EoFill() { m_out.Put("f*").EndLine(); }

void PDFWriter::SetLineWidth(float width) { m_out.PutFloat(width).Put(" w").EndLine(); }

// An empty list prints an empty array, which means a solid line.
void PDFWriter::SetDash(const std::vector<float>& lengths) {
  m_out.Put("[");
  for (float length : lengths) m_out.PutFloat(length).Put(" ");
  m_out.Put("] 0 d").EndLine();
}

void PDFWriter::SetLineCap(int cap) { m_out.PutSigned(cap).Put(" J").EndLine(); }
void PDFWriter::SetLineJoin(int join) { m_out.PutSigned(join).Put(" j").EndLine(); }

// A hatch outside the range prints nothing, so the fill set before stays. The colour numbers come
// before the pattern name, three for RGB or four for CMYK, and must match the colour space chosen
// on the line before; WritePages defines both spaces on each page.
void PDFWriter::SetPatternFill(float c0, float c1, float c2, float c3, int mode, int hatch) {
  if (hatch < kFirstHatch || hatch > kLastHatch) return;
  const bool cmyk = mode == kColorModeCmyk;
  m_out.Put(cmyk ? "/KVKl cs" : "/KVCl cs").EndLine();
  m_out.PutFloat(c0).Put(" ").PutFloat(c1).Put(" ").PutFloat(c2).Put(" ");
  if (cmyk) m_out.PutFloat(c3).Put(" ");
  m_out.Put("/KVPD").PutSigned(hatch).Put(" scn").EndLine();
}

// Small letters set the fill and capitals the stroke. In any mode but CMYK the fourth number is
// ignored.
void PDFWriter::SetColor(float c0, float c1, float c2, float c3, int mode, bool fill) {
  m_out.PutFloat(c0).Put(" ").PutFloat(c1).Put(" ").PutFloat(c2).Put(" ");
  if (mode == kColorModeCmyk) m_out.PutFloat(c3).Put(fill ? " k" : " K").EndLine();
  else m_out.Put(fill ? "rg" : "RG").EndLine();
}

// No colour numbers here, unlike a hatch: the shading brings its own colours.
void PDFWriter::SetShading(const GradientEntry& gradient) {
  m_out.Put("/KVCl cs").EndLine();
  m_out.Put("/KVPD").PutSigned(gradient.key).Put(" scn").EndLine();
}

// The matrix printed last acts first, so the unit square is scaled, then turned, then moved. For a
// size of 200 by 100, a quarter turn and the position (50, 60), the corner (1, 1) goes to (200,
// 100), then (-100, 200), then (-50, 260). The closing Q undoes all three for what is drawn next.
void PDFWriter::DrawImage(const ImageEntry& image, float x, float y, float width, float height, float angle) {
  m_out.Put("q").EndLine();
  m_out.Put("1 0 0 1 ").PutFloat(x).Put(" ").PutFloat(y).Put(" cm").EndLine();
  if (angle != 0) {
    const double c = std::cos(angle), s = std::sin(angle);
    m_out.PutDouble(c).Put(" ").PutDouble(s).Put(" ").PutDouble(-s).Put(" ").PutDouble(c).Put(" 0 0 cm").EndLine();
  }
  m_out.PutFloat(width).Put(" 0 0 ").PutFloat(height).Put(" 0 0 cm").EndLine();
  m_out.Put("/KVI").PutSigned(image.key).Put(" Do").EndLine();
  m_out.Put("Q").EndLine();
}

void PDFWriter::BeginText() { m_out.Put("BT").EndLine(); }
void PDFWriter::EndText() { m_out.Put("ET").EndLine(); }

// UseFont never gives out -1, so the bare name /F cannot meet a collected font.
void PDFWriter::SetFont(int key, float size) {
  m_out.Put("/F");
  if (key != -1) m_out.PutSigned(key);
  m_out.Put(" ").PutFloat(size).Put(" Tf").EndLine();
}

// Tm sets the position outright, while Td moves from the start of the current line. Upright text
// therefore lands on x and y only as the first text after BeginText.
void PDFWriter::PutTextPosition(float x, float y, float angle) {
  if (angle != 0) {
    const double c = std::cos(angle), s = std::sin(angle);
    m_out.PutFloat(c).Put(" ").PutFloat(s).Put(" ").PutFloat(-s).Put(" ").PutFloat(c).Put(" ");
    m_out.PutFloat(x).Put(" ").PutFloat(y).Put(" Tm").EndLine();
  } else {
    m_out.PutFloat(x).Put(" ").PutFloat(y).Put(" Td").EndLine();
  }
}

void PDFWriter::ShowChar(float x, float y, int character, float angle) {
  PutTextPosition(x, y, angle);
  const char16_t unit = static_cast<char16_t>(character);
  m_out.Put("<").PutHex(std::u16string_view(&unit, 1)).Put("> Tj").EndLine();
}

// The text must end with a zero unit, as its length is not passed; null shows an empty string.
void PDFWriter::ShowString(float x, float y, const char16_t* text, float angle) {
  PutTextPosition(x, y, angle);
  m_out.Put("<").PutHex(text != nullptr ? std::u16string_view(text) : std::u16string_view()).Put("> Tj").EndLine();
}
