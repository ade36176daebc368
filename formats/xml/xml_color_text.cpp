#include "formats/xml/xml_color_text.h"

#include "model/base/color.h"

std::u16string XmlColorText(const KV_COLOR& color) {
  std::u16string text = color.ToFormulaText();
  if (!text.empty() && text.front() == u'_') text.erase(0, 1);
  for (char16_t& c : text) {
    if (c == u';') c = u',';
  }
  if (text == u"-0") text = u"0, 1";
  return text;
}
