/*
 * Gives plain functions for reading and writing single cells of action rows, tab stops and
 * text-block formats. Each call goes straight to one cell through its typed getter or setter, so
 * the functions share no state and need no order of calls. The caller supplies an existing object
 * by reference.
 */
#include "model/drawables/paint/row_script_access.h"

#include "model/drawables/paint/paint_rows.h"
#include "model/text/text_block_format.h"

int16_t GetActionChecked(const CKVActionRow& row) { return row.checked.GetShort(); }
int16_t GetActionDisabled(const CKVActionRow& row) { return row.disabled.GetShort(); }

// Only the low half survives: 65537 is stored as 1, 65536 as 0, and 65535 reads back as -1.
void SetActionChecked(CKVActionRow& row, int32_t value) {
  row.checked.SetShort(static_cast<int16_t>(value & 0xFFFF));
}

// Narrows in the same way as the checked flag, so -1 stays -1 through the mask and the cast.
void SetActionDisabled(CKVActionRow& row, int32_t value) {
  row.disabled.SetShort(static_cast<int16_t>(value & 0xFFFF));
}

void SetActionMenu(CKVActionRow& row, const std::u16string& text) { row.menu.SetValue(text); }
void SetActionPrompt(CKVActionRow& row, const std::u16string& text) { row.prompt.SetValue(text); }
// This cell takes a byte, unlike the menu and prompt cells beside it, which take text.
void SetActionByte(CKVActionRow& row, uint8_t value) { row.action.SetByte(value); }

void SetTabStopAlign(CKVTabStop& tab, uint8_t value) { tab.m_align.SetByte(value); }
float GetTabStopPos(const CKVTabStop& tab) { return tab.m_pos.GetFloat(); }
void SetTabStopPos(CKVTabStop& tab, float value) { tab.m_pos.SetFloat(value); }

uint8_t GetTextBlockVAlign(const CKVTextBlockFormat& format) {
  return format.m_verticalAlign.GetByte();
}
// The byte is handed on as it is; no range of alignments is enforced here.
void SetTextBlockVAlign(CKVTextBlockFormat& format, uint8_t value) {
  format.m_verticalAlign.SetByte(value);
}
double GetTextBlockTopMargin(const CKVTextBlockFormat& format) {
  return format.m_topMargin.GetDouble();
}
// The four margins travel as doubles and reach their cells without clamping, negative values
// included.
void SetTextBlockTopMargin(CKVTextBlockFormat& format, double value) {
  format.m_topMargin.SetDouble(value);
}
double GetTextBlockBottomMargin(const CKVTextBlockFormat& format) {
  return format.m_bottomMargin.GetDouble();
}
void SetTextBlockBottomMargin(CKVTextBlockFormat& format, double value) {
  format.m_bottomMargin.SetDouble(value);
}
double GetTextBlockLeftMargin(const CKVTextBlockFormat& format) {
  return format.m_leftMargin.GetDouble();
}
void SetTextBlockLeftMargin(CKVTextBlockFormat& format, double value) {
  format.m_leftMargin.SetDouble(value);
}
double GetTextBlockRightMargin(const CKVTextBlockFormat& format) {
  return format.m_rightMargin.GetDouble();
}
void SetTextBlockRightMargin(CKVTextBlockFormat& format, double value) {
  format.m_rightMargin.SetDouble(value);
}
float GetTextBlockDefTabStop(const CKVTextBlockFormat& format) {
  return format.m_defTabStop.GetFloat();
}
// The default tab stop is a float, like a tab position, so a double passed in loses precision
// before it is stored.
void SetTextBlockDefTabStop(CKVTextBlockFormat& format, float value) {
  format.m_defTabStop.SetFloat(value);
}
