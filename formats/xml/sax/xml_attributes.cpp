/*
 * Splits a text at a separator into trimmed pieces, keeping empty ones so that positions hold: "
 * 1; ;2" split at ';' gives "1", "" and "2".
 */
#include "formats/xml/sax/xml_attributes.h"

#include "model/base/number_text.h"

CAttributes::CAttributes(std::u16string_view text, char16_t separator) {
  for (;;) {
    const size_t end = text.find(separator);
    std::u16string_view piece = text.substr(0, end);
    while (!piece.empty() && IsCWhiteSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsCWhiteSpace(piece.back())) piece.remove_suffix(1);
    m_strings.emplace_back(piece);
    if (end == std::u16string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}
