#include "scriptmodel/text_format_script_classes.h"

#include "model/drawables/paint/row_script_access.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "scriptmodel/script_member_binding.h"

namespace {

using kvscriptobjects::AddCellProperty;
using kvscriptobjects::GetColorCellMember;
using kvscriptobjects::BindClassOnce;

// COUNT: how many characters of the text the row formats.
template <class Row>
void GetTextRowCount() {
  KVScriptCall call(0);
  call.ReturnLong(call.Self<Row>().GetCount());
}

void BuildParagraphClass(CClassItem& item) {
  using Row = CKVParagraphRow;
  AddCellProperty<Row, &Row::m_firstIndent, kVtSingle>(item, "FIRSTIND");
  AddCellProperty<Row, &Row::m_leftIndent, kVtSingle>(item, "LEFTIND");
  AddCellProperty<Row, &Row::m_rightIndent, kVtSingle>(item, "RIGHTIND");
  AddCellProperty<Row, &Row::m_hAlign, kVtByte>(item, "HALIGN");
  AddScriptProperty(item, "COUNT", kVtLong, &GetTextRowCount<Row>, nullptr);
  AddCellProperty<Row, &Row::m_spaceBefore, kVtSingle>(item, "BEFORESPACING");
  AddCellProperty<Row, &Row::m_spaceAfter, kVtSingle>(item, "AFTERSPACING");
  AddCellProperty<Row, &Row::m_lineSpacing, kVtSingle>(item, "LINESPACING");
}

void BuildCharacterClass(CClassItem& item) {
  using Row = CKVCharacterRow;
  AddCellProperty<Row, &Row::m_font, kVtLong>(item, "FONT");
  AddCellProperty<Row, &Row::m_size, kVtInteger>(item, "SIZE");
  AddScriptProperty(item, "COLOR", kVtTypedObject, &GetColorCellMember<Row, &Row::m_color>, nullptr,
                    "COLOR");
  AddCellProperty<Row, &Row::m_style, kVtByte>(item, "STYLE");
  AddScriptProperty(item, "COUNT", kVtLong, &GetTextRowCount<Row>, nullptr);
  AddCellProperty<Row, &Row::m_pos, kVtByte>(item, "POS");
  AddCellProperty<Row, &Row::m_language, kVtByte>(item, "LANGUAGE");
  AddCellProperty<Row, &Row::m_spacing, kVtSingle>(item, "SPACING");
  AddCellProperty<Row, &Row::m_hyperlink, kVtLong>(item, "HYPERLINK");
}

// ---- TEXTBLOCK, through the format readers and writers the model gives scripts ----
CKVTextBlockFormat& TextBlockFormatOf(KVScriptCall& call) { return call.Self<CKVTextBlockFormat>(); }

void GetTextBlockVAlignMember() {
  KVScriptCall call(0);
  call.ReturnByte(GetTextBlockVAlign(TextBlockFormatOf(call)));
}
void SetTextBlockVAlignMember() {
  KVScriptCall call(1);
  SetTextBlockVAlign(TextBlockFormatOf(call), static_cast<uint8_t>(call.Long(0)));
}
template <double (*kGet)(const CKVTextBlockFormat&)>
void GetTextBlockMargin() {
  KVScriptCall call(0);
  call.ReturnSingle(static_cast<float>(kGet(TextBlockFormatOf(call))));
}
template <void (*kSet)(CKVTextBlockFormat&, double)>
void SetTextBlockMargin() {
  KVScriptCall call(1);
  kSet(TextBlockFormatOf(call), static_cast<float>(call.Double(0)));
}
void GetTextBlockDefTabMember() {
  KVScriptCall call(0);
  call.ReturnSingle(GetTextBlockDefTabStop(TextBlockFormatOf(call)));
}
void SetTextBlockDefTabMember() {
  KVScriptCall call(1);
  SetTextBlockDefTabStop(TextBlockFormatOf(call), static_cast<float>(call.Double(0)));
}
void TextBlockTabStopsNum() {
  KVScriptCall call(0);
  call.ReturnLong(TextBlockFormatOf(call).GetTabStopCount());
}
// Tab stops count from 1; outside 1..count the answer is Nothing.
void TextBlockTabStopAt() {
  KVScriptCall call(1);
  call.ReturnObject(TextBlockFormatOf(call).GetTabStop(call.Long(0)), "TABSTOP");
}
void TextBlockAddTabStop() {
  KVScriptCall call(0);
  call.ReturnObject(&TextBlockFormatOf(call).AddTabStop(), "TABSTOP");
}
void TextBlockRemoveTabStop() {
  KVScriptCall call(1);
  call.ReturnLong(TextBlockFormatOf(call).RemoveTabStop(call.Long(0)));
}

void BuildTextBlockClass(CClassItem& item) {
  using TextFormat = CKVTextBlockFormat;
  AddScriptProperty(item, "VALIGN", kVtByte, &GetTextBlockVAlignMember, &SetTextBlockVAlignMember);
  AddScriptProperty(item, "TOPMARGIN", kVtSingle, &GetTextBlockMargin<&GetTextBlockTopMargin>,
                    &SetTextBlockMargin<&SetTextBlockTopMargin>);
  AddScriptProperty(item, "BOTTOMMARGIN", kVtSingle, &GetTextBlockMargin<&GetTextBlockBottomMargin>,
                    &SetTextBlockMargin<&SetTextBlockBottomMargin>);
  AddScriptProperty(item, "LEFTMARGIN", kVtSingle, &GetTextBlockMargin<&GetTextBlockLeftMargin>,
                    &SetTextBlockMargin<&SetTextBlockLeftMargin>);
  AddScriptProperty(item, "RIGHTMARGIN", kVtSingle, &GetTextBlockMargin<&GetTextBlockRightMargin>,
                    &SetTextBlockMargin<&SetTextBlockRightMargin>);
  AddScriptProperty(item, "TEXTBKGND", kVtTypedObject,
                    &GetColorCellMember<TextFormat, &TextFormat::m_background>, nullptr, "COLOR");
  AddScriptProperty(item, "DEFTABSTOP", kVtSingle, &GetTextBlockDefTabMember, &SetTextBlockDefTabMember);
  AddScriptMethod(item, "TABSTOPSNUM", kVtLong, 0, &TextBlockTabStopsNum);
  AddScriptMethod(item, "TABSTOP", kVtTypedObject, 1, &TextBlockTabStopAt, "TABSTOP");
  AddScriptMethod(item, "ADDTABSTOP", kVtTypedObject, 0, &TextBlockAddTabStop, "TABSTOP");
  AddScriptMethod(item, "REMOVETABSTOP", kVtLong, 1, &TextBlockRemoveTabStop);
}

void GetTabAlign() {
  KVScriptCall call(0);
  call.ReturnByte(call.Self<CKVTabStop>().m_align.GetByte());
}
void SetTabAlign() {
  KVScriptCall call(1);
  SetTabStopAlign(call.Self<CKVTabStop>(), static_cast<uint8_t>(call.Long(0)));
}
void GetTabPos() {
  KVScriptCall call(0);
  call.ReturnSingle(GetTabStopPos(call.Self<CKVTabStop>()));
}
void SetTabPos() {
  KVScriptCall call(1);
  SetTabStopPos(call.Self<CKVTabStop>(), static_cast<float>(call.Double(0)));
}

void BuildTabStopClass(CClassItem& item) {
  AddScriptProperty(item, "ALIGN", kVtByte, &GetTabAlign, &SetTabAlign);
  AddScriptProperty(item, "POS", kVtSingle, &GetTabPos, &SetTabPos);
}

}  // namespace

void RegisterTextFormatScriptClasses() {
  BindClassOnce("PARAGRAPH", &BuildParagraphClass);
  BindClassOnce("CHARACTER", &BuildCharacterClass);
  BindClassOnce("TEXTBLOCK", &BuildTextBlockClass);
  BindClassOnce("TABSTOP", &BuildTabStopClass);
}
