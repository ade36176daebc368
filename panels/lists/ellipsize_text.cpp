#include "panels/lists/ellipsize_text.h"

#include <QFontMetrics>
#include <QString>

namespace {

constexpr int kCellMargin = 2;
constexpr std::u16string_view kEllipsis = u"...";

int Extent(const QFontMetrics& metrics, std::u16string_view text) {
  return metrics.horizontalAdvance(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

// A cut never splits a surrogate pair.
size_t WholeCharacters(std::u16string_view text, size_t length) {
  if (length > 0 && length < text.size() && QChar::isHighSurrogate(text[length - 1])) --length;
  return length;
}

}  // namespace

std::u16string EllipsizeText(const QFontMetrics& metrics, std::u16string_view text, int width) {
  if (text.empty() || Extent(metrics, text) + kCellMargin <= width) return std::u16string(text);
  const int ellipsis = Extent(metrics, kEllipsis);
  // The longest start that fits; prefix extents grow with their length, so halving finds it in
  // a few measurements whatever the name's length.
  size_t fits = 1;
  size_t low = 2;
  size_t high = text.size() - 1;
  while (low <= high) {
    const size_t middle = low + (high - low) / 2;
    if (Extent(metrics, text.substr(0, middle)) + ellipsis + kCellMargin <= width) {
      fits = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  std::u16string shortened(text.substr(0, WholeCharacters(text, fits)));
  if (shortened.empty()) shortened = text.substr(0, QChar::isHighSurrogate(text[0]) && text.size() > 1 ? 2 : 1);
  shortened += kEllipsis;
  return shortened;
}
