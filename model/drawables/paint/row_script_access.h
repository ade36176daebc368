// The small readers and writers through which the script object model reaches the cells of
// action rows, tab stops and text-block formats. Readers answer the cell's current value;
// writers store through the cell's own setter: no formula handling, no undo record.
#pragma once

#include <cstdint>
#include <string>

struct CKVActionRow;
class CKVTabStop;
class CKVTextBlockFormat;

// ACTION CHECKED and DISABLED: 16-bit integers; the writers take the low 16 bits.
int16_t GetActionChecked(const CKVActionRow& row);
int16_t GetActionDisabled(const CKVActionRow& row);
void SetActionChecked(CKVActionRow& row, int32_t value);
void SetActionDisabled(CKVActionRow& row, int32_t value);
// ACTION MENU, PROMPT and ACTION.
void SetActionMenu(CKVActionRow& row, const std::u16string& text);
void SetActionPrompt(CKVActionRow& row, const std::u16string& text);
void SetActionByte(CKVActionRow& row, uint8_t value);

// TABSTOP ALIGN and POS.
void SetTabStopAlign(CKVTabStop& tab, uint8_t value);
float GetTabStopPos(const CKVTabStop& tab);
void SetTabStopPos(CKVTabStop& tab, float value);

// TEXTBLOCK members.
uint8_t GetTextBlockVAlign(const CKVTextBlockFormat& format);
void SetTextBlockVAlign(CKVTextBlockFormat& format, uint8_t value);
double GetTextBlockTopMargin(const CKVTextBlockFormat& format);
void SetTextBlockTopMargin(CKVTextBlockFormat& format, double value);
double GetTextBlockBottomMargin(const CKVTextBlockFormat& format);
void SetTextBlockBottomMargin(CKVTextBlockFormat& format, double value);
double GetTextBlockLeftMargin(const CKVTextBlockFormat& format);
void SetTextBlockLeftMargin(CKVTextBlockFormat& format, double value);
double GetTextBlockRightMargin(const CKVTextBlockFormat& format);
void SetTextBlockRightMargin(CKVTextBlockFormat& format, double value);
float GetTextBlockDefTabStop(const CKVTextBlockFormat& format);
void SetTextBlockDefTabStop(CKVTextBlockFormat& format, float value);
