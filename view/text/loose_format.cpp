/*
 * Writes one format request straight into the cells of a character row, a paragraph row or a text
 * block. Whichever function is called switches on the request's kind, takes the new value from
 * intValue, doubleValue or color as that kind needs, and stores it narrowed to the type of the
 * cell. A kind the function does not list changes nothing and reports nothing, so the caller has
 * to pick the function that fits the kind. The request's range and history are not read.
 */
#include "view/text/loose_format.h"

#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"

void ApplyToLooseCharRow(CKVCharacterRow& row, const KVTextFormatRequest& request) {
  const int32_t value = request.intValue;
  switch (request.kind) {
    case CKVText::kCmdCharStyleBits: {
      // The low byte of the value says which style bits may change and the upper half holds their
      // new states; the other bits keep what the row has. With value 0x00010003 and style 6, mask
      // is 3 and bits is 1, so the result is 1 | 4 = 5.
      const uint32_t mask = static_cast<uint32_t>(value) & 0xFFu;
      const uint32_t bits = static_cast<uint32_t>(value) >> 16;
      row.SetStyle(static_cast<uint8_t>((mask & bits) | (row.GetStyle() & ~mask)));
      break;
    }
    case CKVText::kCmdCharStyle: row.SetStyle(static_cast<uint8_t>(value)); break;
    case CKVText::kCmdCharFont: row.SetFaceIndex(value); break;
    case CKVText::kCmdCharLanguage: row.SetCharSet(static_cast<uint8_t>(value)); break;
    case CKVText::kCmdCharSize: row.SetSize(static_cast<int16_t>(value)); break;
    case CKVText::kCmdCharSizeStep:
      // The sign alone picks the direction: 0 and below go one size down, 1 and above one size up,
      // however large the value is.
      row.SetSize(value < 1 ? PrevFontSize(row.GetSize()) : NextFontSize(row.GetSize()));
      break;
    case CKVText::kCmdCharColor:
      // Without a color the row keeps the one it has.
      if (request.color != nullptr) row.m_color.SetValue(*request.color);
      break;
    case CKVText::kCmdCharPos: row.SetScriptPosition(static_cast<uint8_t>(value)); break;
    case CKVText::kCmdCharSpacing: row.SetSpacing(static_cast<float>(request.doubleValue)); break;
    case CKVText::kCmdCharAlpha: row.m_alpha.SetValue(static_cast<uint8_t>(value)); break;
    default: break;
  }
}

void ApplyToLooseParaRow(CKVParagraphRow& row, const KVTextFormatRequest& request) {
  const float value = static_cast<float>(request.doubleValue);
  switch (request.kind) {
    case CKVText::kCmdParaHAlign: row.m_hAlign.SetValue(static_cast<uint8_t>(request.intValue)); break;
    case CKVText::kCmdParaFirstInd: row.m_firstIndent.SetValue(value); break;
    case CKVText::kCmdParaLeftInd: row.m_leftIndent.SetValue(value); break;
    case CKVText::kCmdParaRightInd: row.m_rightIndent.SetValue(value); break;
    case CKVText::kCmdParaBefore: row.m_spaceBefore.SetValue(value); break;
    case CKVText::kCmdParaAfter: row.m_spaceAfter.SetValue(value); break;
    case CKVText::kCmdParaLineSpacing: row.m_lineSpacing.SetValue(value); break;
    default: break;
  }
}

void ApplyToLooseTextBlock(CKVTextBlockFormat& format, const KVTextFormatRequest& request) {
  const float value = static_cast<float>(request.doubleValue);
  switch (request.kind) {
    case CKVText::kCmdVerticalAlign:
      format.m_verticalAlign.SetValue(static_cast<uint8_t>(request.intValue));
      break;
    case CKVText::kCmdTopMargin: format.m_topMargin.SetValue(value); break;
    case CKVText::kCmdBottomMargin: format.m_bottomMargin.SetValue(value); break;
    case CKVText::kCmdLeftMargin: format.m_leftMargin.SetValue(value); break;
    case CKVText::kCmdRightMargin: format.m_rightMargin.SetValue(value); break;
    case CKVText::kCmdTextBkgnd:
      if (request.color != nullptr) format.m_background.SetValue(*request.color);
      break;
    case CKVText::kCmdTextBkgndAlpha:
      format.m_backgroundAlpha.SetValue(static_cast<uint8_t>(request.intValue));
      break;
    default: break;
  }
}
