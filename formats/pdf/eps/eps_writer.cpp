/*
 * Writes the PostScript text of an EPS file: header and trailer, path, colour and line operators,
 * and text shown in the Type 3 fonts. Text goes from ShowString or ShowChar through ShowText to
 * ShowCodes, which finds each character's font part and code and switches parts on the way. The
 * current font, size and part mirror what the interpreter has selected, so they must follow each
 * setfont and each grestore. WriteType3Fonts has to fill the character index before text is shown.
 */
#include "formats/pdf/eps/eps_writer.h"

#include <cmath>
#include <cstdio>

std::string EpsDate(std::time_t time) {
  std::tm utc{};
  char text[64] = "1970/01/01 00:00:00";
  // A time that cannot be converted, or a year of more than four digits, leaves the 1970 text in
  // place. The time is written in UTC.
  if (gmtime_r(&time, &utc) != nullptr && utc.tm_year + 1900 <= 9999)
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

EPSFWriter::EPSFWriter(KVByteStream* file) : m_out(file) {}

namespace {

// DSC takes whole points: the box grows to the next whole point so that nothing is cut off.
int64_t WholePointsOutwards(float value) {
  // A size that is not a number, infinite, zero or negative gives 0. The cap of 1e9 keeps the cast
  // in range; 841.89 becomes 842.
  if (!std::isfinite(value) || value <= 0) return 0;
  return static_cast<int64_t>(std::ceil(std::min(value, 1e9f)));
}

}  // namespace

void EPSFWriter::WriteHeader(float width, float height, std::time_t created) {
  m_out.Put("%!PS-Adobe-3.0 EPSF-3.0").EndLine();
  m_out.Put("%%BoundingBox: 0 0 ").PutSigned(WholePointsOutwards(width)).Put(" ");
  m_out.PutSigned(WholePointsOutwards(height)).EndLine();
  m_out.Put("%%HiResBoundingBox: 0 0 ").PutFloat(width).Put(" ").PutFloat(height).EndLine();
  m_out.Put("%%Creator: Kalvenstrom V (EPSFWriter)Wintel").EndLine();
  m_out.Put("%%CreationDate: ").Put(EpsDate(created)).EndLine();
  m_out.Put("%%LanguageLevel: 3").EndLine();
  // This promises 7-bit text throughout, which is why ShowCodes writes octal escapes and images
  // are written as hexadecimal.
  m_out.Put("%%DocumentData: Clean7Bit").EndLine();
  m_out.Put("%%EndComments").EndLine();
  m_out.Put("%%BeginProlog").EndLine();
  m_out.Put("%%EndProlog").EndLine();
  m_out.Put("%%BeginSetup").EndLine();
  // The glyph procedures of the Type 3 fonts use l, m and c as well, so renaming one here means
  // changing it there too.
  m_out.Put("/l  { lineto   } def").EndLine();
  m_out.Put("/m  { moveto   } def").EndLine();
  m_out.Put("/c  { curveto  } def").EndLine();
  m_out.Put("/re { rectfill } def").EndLine();
  m_out.Put("%%EndSetup").EndLine();
}

void EPSFWriter::WriteTrailer() { m_out.Put("%%EOF").EndLine(); }

void EPSFWriter::MoveTo(double x, double y) { m_out.PutDouble(x).Put(" ").PutDouble(y).Put(" m").EndLine(); }

void EPSFWriter::LineTo(double x, double y) { m_out.PutDouble(x).Put(" ").PutDouble(y).Put(" l").EndLine(); }

void EPSFWriter::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  m_out.PutDouble(x1).Put(" ").PutDouble(y1).Put(" ").PutDouble(x2).Put(" ").PutDouble(y2).Put(" ");
  m_out.PutDouble(x3).Put(" ").PutDouble(y3).Put(" c").EndLine();
}

void EPSFWriter::NewPath() { m_out.Put("newpath").EndLine(); }
void EPSFWriter::ClosePath() { m_out.Put("closepath").EndLine(); }
void EPSFWriter::Stroke() { m_out.Put("stroke").EndLine(); }
void EPSFWriter::EoFill() { m_out.Put("eofill").EndLine(); }

void EPSFWriter::SetLineWidth(float width) { m_out.PutFloat(width).Put(" setlinewidth").EndLine(); }

void EPSFWriter::SetDash(const std::vector<float>& lengths) {
  m_out.Put("[");
  for (float length : lengths) m_out.PutFloat(length).Put(" ");
  // An empty list writes an empty array, which PostScript takes as a solid line.
  m_out.Put("] 0 setdash").EndLine();
}

// Every line of the export ends round, whatever the page asks.
void EPSFWriter::SetLineCap(int) { m_out.Put("1 setlinecap").EndLine(); }
void EPSFWriter::SetLineJoin(int) { m_out.Put("1 setlinejoin").EndLine(); }

void EPSFWriter::PutColorLine(float c0, float c1, float c2, float c3, int mode) {
  m_out.PutFloat(c0).Put(" ").PutFloat(c1).Put(" ").PutFloat(c2).Put(" ");
  // Any mode but CMYK writes three components and drops c3.
  if (mode == kColorModeCmyk) m_out.PutFloat(c3).Put(" setcmykcolor").EndLine();
  else m_out.Put("setrgbcolor").EndLine();
}

void EPSFWriter::SetColor(float c0, float c1, float c2, float c3, int mode, bool) {
  PutColorLine(c0, c1, c2, c3, mode);
}

void EPSFWriter::PutDegrees(float angle) {
  // The angle comes in radians and rotate takes degrees: 0.5 is written as about 28.65.
  m_out.PutFloat(static_cast<double>(angle) * 57.29577951471995).Put(" rotate").EndLine();
}

void EPSFWriter::BeginText() { m_out.Put("gsave").EndLine(); }

void EPSFWriter::EndText() {
  m_out.Put("grestore").EndLine();
  // The font parts selected inside the text object are undone with it.
  m_currentPart = 0;
}

std::string EPSFWriter::FontName(int32_t key, size_t part) {
  // Definition and selection both take the name from here, so they agree. The cast keeps a
  // negative key free of a minus sign; key 7 gives F7 for part 0 and F7.1 for part 1.
  std::string name = "F" + std::to_string(static_cast<uint32_t>(key));
  if (part > 0) name += "." + std::to_string(part);
  return name;
}

void EPSFWriter::SetFont(int key, float size) {
  m_currentFont = key;
  m_currentSize = size;
  m_currentPart = 0;
  m_out.Put("/").Put(FontName(key, 0)).Put(" findfont ").PutFloat(size).Put(" scalefont setfont").EndLine();
}

void EPSFWriter::SelectFontPart(size_t part) {
  // Skipping the switch is right just while m_currentPart matches the font the interpreter holds.
  if (part == m_currentPart) return;
  m_currentPart = part;
  m_out.Put("/").Put(FontName(m_currentFont, part)).Put(" findfont ").PutFloat(m_currentSize);
  m_out.Put(" scalefont setfont").EndLine();
}

void EPSFWriter::EncodingIndexOf(int character, size_t& part, int& code) const {
  part = 0;
  // A font or character missing from the index falls back to part 0 and the low byte of the
  // character.
  code = character & 0xFF;
  const auto font = m_fontIndex.find(static_cast<uint32_t>(m_currentFont));
  if (font == m_fontIndex.end()) return;
  const auto at = font->second.positions.find(static_cast<uint16_t>(character));
  if (at == font->second.positions.end()) return;
  // Position 300 in the character list is part 1, code 44, the slot WriteType3Font gave it in that
  // part's Encoding.
  part = at->second / kType3FontCharacters;
  code = static_cast<int>(at->second % kType3FontCharacters);
}

void EPSFWriter::ShowCodes(const char16_t* text, size_t length) {
  bool open = false;
  for (size_t i = 0; i < length; ++i) {
    size_t part = 0;
    int code = 0;
    EncodingIndexOf(text[i], part, code);
    if (part != m_currentPart) {
      // A string can use one font only, so it is shown before the part changes. The show leaves
      // the current point at its end, where the next string carries on.
      if (open) m_out.Put(") show").EndLine();
      open = false;
      SelectFontPart(part);
    }
    if (!open) m_out.Put("(");
    open = true;
    char octal[5];
    // Escaping every code means parentheses and backslashes need no special case; code 44 is
    // written as \054.
    std::snprintf(octal, sizeof octal, "\\%03o", code & 0xFF);
    m_out.Put(octal);
  }
  if (open) m_out.Put(") show").EndLine();
}

void EPSFWriter::ShowString(float x, float y, const char16_t* text, float angle) {
  size_t length = 0;
  if (text != nullptr)
    while (text[length] != 0) ++length;
  // A null text has length 0: the position is set, but nothing is shown.
  ShowText(x, y, text, length, angle);
}

void EPSFWriter::ShowText(float x, float y, const char16_t* text, size_t length, float angle) {
  // A turned text is turned about its own start only: the next position is still the page's.
  const bool turned = angle != 0;
  // The grestore below brings back the font selected before the turn, so the part number is put
  // back with it.
  const size_t part = m_currentPart;
  if (turned) {
    m_out.Put("gsave").EndLine();
    m_out.PutFloat(x).Put(" ").PutFloat(y).Put(" translate").EndLine();
    PutDegrees(angle);
    m_out.Put("0 0 m").EndLine();
  } else {
    m_out.PutFloat(x).Put(" ").PutFloat(y).Put(" m").EndLine();
  }
  ShowCodes(text, length);
  if (turned) {
    m_out.Put("grestore").EndLine();
    m_currentPart = part;
  }
}

void EPSFWriter::ShowChar(float x, float y, int character, float angle) {
  const char16_t unit = static_cast<char16_t>(character);
  // The single unit has no terminating zero, so it goes to ShowText with its length and not to
  // ShowString.
  ShowText(x, y, &unit, 1, angle);
}
