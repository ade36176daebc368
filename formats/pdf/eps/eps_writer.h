// The Encapsulated PostScript writer: one page, everything written where it is used. Hatches and
// gradient shadings are patterns made at each fill, pictures are inline hexadecimal data, and text
// is shown in Type 3 fonts the file defines after its header from the faces' glyph outlines.
//
// The writer prints to a stream it does not own; a failed write makes it failed for good, and
// the caller then drops the file.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/pdf/eps/eps_font_entry.h"
#include "formats/pdf/export_records.h"
#include "formats/pdf/vector_writer.h"
#include "formats/pdf/writer_output.h"

struct KVByteStream;

// The characters of a hexadecimal picture data line at most: DSC allows 255.
inline constexpr size_t kEpsDataLineLimit = 255;

// "YYYY/MM/DD HH:MM:SS" in UTC.
std::string EpsDate(std::time_t time);

class EPSFWriter : public VectorWriter {
 public:
  explicit EPSFWriter(KVByteStream* file);
  ~EPSFWriter() override = default;

  bool Failed() const { return m_out.Failed(); }
  WriterOutput& Out() { return m_out; }

  // The DSC header and the setup that defines the path operators; the bounding box is the page
  // rounded outwards to whole points, the high-resolution box the page itself.
  void WriteHeader(float width, float height, std::time_t created);
  // One Type 3 font per 256 characters of each entry; entries without characters define none.
  // The entries are the writer's from here to the last text shown, not copied.
  void WriteType3Fonts(const std::vector<EPSFontEntry>& fonts);
  void WriteTrailer();

  // The name a font is defined and selected by: "F" and the key as an unsigned number; the
  // second and later 256 characters of a face go to fonts named with ".1", ".2" ... after it.
  static std::string FontName(int32_t key, size_t part);
  // Where a character of the current font is shown: its font part and its code in that part. A
  // character the font does not list shows as its low 8 bits in the first part.
  void EncodingIndexOf(int character, size_t& part, int& code) const;

  // VectorWriter
  void BeginPage(int) override {}
  void EndPage(int) override {}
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
  struct FontIndex {
    std::unordered_map<uint16_t, size_t> positions;
  };
  void SelectFontPart(size_t part);
  // The codes of the text, each shown in its font part; a part change selects that part.
  void ShowCodes(const char16_t* text, size_t length);
  void ShowText(float x, float y, const char16_t* text, size_t length, float angle);
  void PutColorLine(float c0, float c1, float c2, float c3, int mode);
  void PutDegrees(float angle);

  WriterOutput m_out;
  std::unordered_map<uint32_t, FontIndex> m_fontIndex;  // by key
  int32_t m_currentFont = 0;
  float m_currentSize = 0;
  size_t m_currentPart = 0;
};
