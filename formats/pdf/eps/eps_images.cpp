// Pictures as inline colour images: the decoded pixels as hexadecimal red, green and blue.
#include <string>

#include "formats/pdf/eps/eps_writer.h"

namespace {

// Pixels a data line holds: six characters each, within the DSC line limit.
constexpr size_t kEpsPixelsPerLine = kEpsDataLineLimit / 6;

}  // namespace

void EPSFWriter::DrawImage(const ImageEntry& image, float x, float y, float width, float height, float angle) {
  // Only decoded pixels are drawn: a picture without them is left out.
  if (image.format != 0 || image.data == nullptr || image.width <= 0 || image.height <= 0 ||
      image.rowBytes < 4 * static_cast<int64_t>(image.width))
    return;
  m_out.Put("gsave").EndLine();
  m_out.PutFloat(x).Put(" ").PutFloat(y).Put(" translate").EndLine();
  if (angle != 0) PutDegrees(angle);
  m_out.PutFloat(width).Put(" ").PutFloat(height).Put(" scale").EndLine();
  const int64_t w = image.width, h = image.height;
  m_out.PutSigned(w).Put(" ").PutSigned(h).Put(" 8 [").PutSigned(w).Put(" 0 0 ").PutSigned(-h).Put(" 0 ");
  m_out.PutSigned(h).Put("]").EndLine();
  m_out.Put("{ currentfile ").PutSigned(h).Put(" string readhexstring pop }").EndLine();
  m_out.Put("false 3 colorimage").EndLine();
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string line;
  line.reserve(kEpsPixelsPerLine * 6 + 2);
  for (int64_t row = 0; row < h && !m_out.Failed(); ++row) {
    const uint8_t* pixel = image.data + row * image.rowBytes;
    for (int64_t column = 0; column < w; ++column, pixel += 4) {
      for (int byte : {2, 1, 0}) {
        line += kDigits[pixel[byte] >> 4];
        line += kDigits[pixel[byte] & 0xF];
      }
      if (line.size() == kEpsPixelsPerLine * 6 || column + 1 == w) {
        line += "\r\n";
        m_out.Put(line);
        line.clear();
      }
    }
  }
  m_out.Put("grestore").EndLine();
}
