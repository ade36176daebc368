/*
 * Chooses between a standard paper and a custom size, whose lengths are written as inch texts.
 */
#include "formats/powerpoint/import/document/ppt_page_size.h"

#include <charconv>

// 5760 units give 5760 / 576 = 10, written as "10.000000 in".
std::string PptInchText(int32_t masterUnits) {
  // to_chars ignores the locale, so a decimal comma can never reach the page size.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, masterUnits / 576.0,
                                    std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr) + " in";
}

PptPageSize PptPageSizeFromDocumentAtom(const PptDocumentAtom& atom) {
  PptPageSize size;
  if (atom.slideSizeType == 1 || atom.slideSizeType == 2) {
    size.kind = PptPageSize::Kind::kStandardPaper;
    size.standardPaper = atom.slideSizeType == 1 ? 0 : 5;
    // Equal sides count as portrait. Width and height texts stay empty for standard paper.
    size.landscape = atom.slideWidth > atom.slideHeight;
    return size;
  }
  size.width = PptInchText(atom.slideWidth);
  size.height = PptInchText(atom.slideHeight);
  return size;
}
