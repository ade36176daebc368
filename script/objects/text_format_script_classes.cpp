/*
 * Defines the script classes PARAGRAPH, CHARACTER, TEXTBLOCK and TABSTOP over the model's text
 * rows and formats. Row cells are mostly bound straight from a member pointer and a script type,
 * while text block and tab stop members have handlers that convert between script values and the
 * model's functions. A script reaches a TABSTOP object through the TABSTOP and ADDTABSTOP methods
 * of a TEXTBLOCK. Registration binds each class name to its build function.
 */
#include "script/objects/text_format_script_classes.h"

#include "model/drawables/paint/row_script_access.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "script/objects/script_member_binding.h"

namespace {

using kvscriptobjects::AddCellProperty;
using kvscriptobjects::GetColorCellMember;
using kvscriptobjects::BindClassOnce;

// COUNT: how many characters of the text the row formats.
template <class Row>
void GetRowCount() {
  // The row type is a template parameter, so paragraph and character rows share this handler; each
  // needs only a GetCount method.
  KVScriptCall call(0);
  call.ReturnLong(call.Self<Row>().GetCount());
}

// Each cell is bound with the script type its value is exchanged as, Single for indents and
// spacings and Byte for the alignment. COUNT has no write handler, so a script cannot set it here.
void BuildParagraphClass(CClassItem& item) {
  using Row = CKVParagraphRow;
  AddCellProperty<Row, &Row::m_firstIndent, kVtSingle>(item, "FIRSTIND");
  AddCellProperty<Row, &Row::m_leftIndent, kVtSingle>(item, "LEFTIND");
  AddCellProperty<Row, &Row::m_rightIndent, kVtSingle>(item, "RIGHTIND");
  AddCellProperty<Row, &Row::m_hAlign, kVtByte>(item, "HALIGN");
  AddScriptProperty(item, "COUNT", kVtLong, &GetRowCount<Row>, nullptr);
  AddCellProperty<Row, &Row::m_spaceBefore, kVtSingle>(item, "BEFORESPACING");
  AddCellProperty<Row, &Row::m_spaceAfter, kVtSingle>(item, "AFTERSPACING");
  AddCellProperty<Row, &Row::m_lineSpacing, kVtSingle>(item, "LINESPACING");
}

void BuildCharacterClass(CClassItem& item) {
  using Row = CKVCharacterRow;
  AddCellProperty<Row, &Row::m_font, kVtLong>(item, "FONT");
  AddCellProperty<Row, &Row::m_size, kVtInteger>(item, "SIZE");
  // The getter hands out an object of class COLOR and there is no setter: a script changes the
  // colour through that object's members, such as RED or SETRGB, not by assigning to the property.
  AddScriptProperty(item, "COLOR", kVtTypedObject, &GetColorCellMember<Row, &Row::m_color>, nullptr,
                    "COLOR");
  AddCellProperty<Row, &Row::m_style, kVtByte>(item, "STYLE");
  AddScriptProperty(item, "COUNT", kVtLong, &GetRowCount<Row>, nullptr);
  AddCellProperty<Row, &Row::m_pos, kVtByte>(item, "POS");
  AddCellProperty<Row, &Row::m_language, kVtByte>(item, "LANGUAGE");
  AddCellProperty<Row, &Row::m_spacing, kVtSingle>(item, "SPACING");
  AddCellProperty<Row, &Row::m_hyperlink, kVtLong>(item, "HYPERLINK");
}

// ---- TEXTBLOCK, through the format readers and writers the model gives scripts ----
CKVTextBlockFormat& Format(KVScriptCall& call) { return call.Self<CKVTextBlockFormat>(); }

void GetVAlign() {
  KVScriptCall call(0);
  call.ReturnByte(GetTextBlockVAlign(Format(call)));
}
void SetVAlign() {
  KVScriptCall call(1);
  SetTextBlockVAlign(Format(call), static_cast<uint8_t>(call.Long(0)));
}
// The model's margin functions work in double while the script property is Single, so the result
// is narrowed here. The function is a template parameter, which lets one handler serve all four
// margins.
template <double (*kGet)(const CKVTextBlockFormat&)>
void GetMargin() {
  KVScriptCall call(0);
  call.ReturnSingle(static_cast<float>(kGet(Format(call))));
}
template <void (*kSet)(CKVTextBlockFormat&, double)>
void SetMargin() {
  KVScriptCall call(1);
  // The value goes through float before the setter widens it again, so the model receives what a
  // Single can hold: 0.1 arrives as about 0.10000000149.
  kSet(Format(call), static_cast<float>(call.Double(0)));
}
void GetDefTabStop() {
  KVScriptCall call(0);
  call.ReturnSingle(GetTextBlockDefTabStop(Format(call)));
}
void SetDefTabStop() {
  KVScriptCall call(1);
  SetTextBlockDefTabStop(Format(call), static_cast<float>(call.Double(0)));
}
void TabStopsNum() {
  KVScriptCall call(0);
  call.ReturnLong(Format(call).GetTabStopCount());
}
// Tab stops count from 1; outside 1..count the answer is Nothing.
void TabStopAt() {
  KVScriptCall call(1);
  // The script's number is passed on unchanged, with no shift to a zero-based index, so the
  // counting from 1 is GetTabStop's own.
  call.ReturnObject(Format(call).GetTabStop(call.Long(0)), "TABSTOP");
}
void AddTabStop() {
  KVScriptCall call(0);
  // AddTabStop returns a reference and its address becomes the result, so the script gets the new
  // tab stop itself and can set ALIGN and POS on it straight away.
  call.ReturnObject(&Format(call).AddTabStop(), "TABSTOP");
}
void RemoveTabStop() {
  KVScriptCall call(1);
  // The result is whatever the model's RemoveTabStop reports, returned as a Long.
  call.ReturnLong(Format(call).RemoveTabStop(call.Long(0)));
}

void BuildTextBlockClass(CClassItem& item) {
  using TextFormat = CKVTextBlockFormat;
  AddScriptProperty(item, "VALIGN", kVtByte, &GetVAlign, &SetVAlign);
  AddScriptProperty(item, "TOPMARGIN", kVtSingle, &GetMargin<&GetTextBlockTopMargin>,
                    &SetMargin<&SetTextBlockTopMargin>);
  AddScriptProperty(item, "BOTTOMMARGIN", kVtSingle, &GetMargin<&GetTextBlockBottomMargin>,
                    &SetMargin<&SetTextBlockBottomMargin>);
  AddScriptProperty(item, "LEFTMARGIN", kVtSingle, &GetMargin<&GetTextBlockLeftMargin>,
                    &SetMargin<&SetTextBlockLeftMargin>);
  AddScriptProperty(item, "RIGHTMARGIN", kVtSingle, &GetMargin<&GetTextBlockRightMargin>,
                    &SetMargin<&SetTextBlockRightMargin>);
  // Read-only for the same reason as a character's COLOR: the background is changed through the
  // COLOR object it returns.
  AddScriptProperty(item, "TEXTBKGND", kVtTypedObject,
                    &GetColorCellMember<TextFormat, &TextFormat::m_background>, nullptr, "COLOR");
  AddScriptProperty(item, "DEFTABSTOP", kVtSingle, &GetDefTabStop, &SetDefTabStop);
  AddScriptMethod(item, "TABSTOPSNUM", kVtLong, 0, &TabStopsNum);
  AddScriptMethod(item, "TABSTOP", kVtTypedObject, 1, &TabStopAt, "TABSTOP");
  AddScriptMethod(item, "ADDTABSTOP", kVtTypedObject, 0, &AddTabStop, "TABSTOP");
  AddScriptMethod(item, "REMOVETABSTOP", kVtLong, 1, &RemoveTabStop);
}

void GetTabAlign() {
  KVScriptCall call(0);
  // Reading takes the byte straight from the cell, whereas writing goes through SetTabStopAlign; a
  // change to how the alignment is stored has to cover both paths.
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

// These handlers take the tab stop itself as their object, so they need neither its number nor the
// text block it came from.
void BuildTabStopClass(CClassItem& item) {
  AddScriptProperty(item, "ALIGN", kVtByte, &GetTabAlign, &SetTabAlign);
  AddScriptProperty(item, "POS", kVtSingle, &GetTabPos, &SetTabPos);
}

}  // namespace

// Class names must match the result class names given above: "TABSTOP" is both the class bound
// here and the one that TABSTOP and ADDTABSTOP announce for their results.
void RegisterTextFormatScriptClasses() {
  BindClassOnce("PARAGRAPH", &BuildParagraphClass);
  BindClassOnce("CHARACTER", &BuildCharacterClass);
  BindClassOnce("TEXTBLOCK", &BuildTextBlockClass);
  BindClassOnce("TABSTOP", &BuildTabStopClass);
}
