// A shape's text: its character rows' fonts and the text itself.
#include "formats/visio/visio_writer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_tag_saver.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

void CVisioDrawingWriter::WriteText(CKVPaint& paint) {
  CKVText* text = paint.FindTextBlock();
  if (text == nullptr || text->GetText().empty()) return;
  for (int32_t i = 0; i < text->GetCharacterRowCount(); ++i) {
    CKVCharacterRow* row = text->GetCharacterRow(i);
    CKVProperty* font = row != nullptr ? row->GetCellById(kPropCharFont) : nullptr;
    if (font == nullptr) continue;
    CXMLTagSaver tags(m_archive);
    tags.OpenTag(u"Char");
    m_archive.WriteAttribute(u"IX", XmlIntValue(i));
    m_archive.CloseStartTag();
    m_archive.NewLine();
    WriteIntCell(u"Font", font->GetLong());
  }
  CXMLTagSaver tags(m_archive);
  tags.Open(u"Text");
  m_archive.WriteTextContent(VisioTextContent(text->GetText()));
}
