#include "scriptmodel/shape_row_script_classes.h"

#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/paint/row_script_access.h"
#include "scriptmodel/script_member_binding.h"

namespace {

using kvscriptobjects::AddCellProperty;
using kvscriptobjects::BindClassOnce;

// X and Y, the members CONNECTDOT and VARIABLE have in common with CONTROLDOT.
template <class Row>
void AddPointCells(CClassItem& item) {
  AddCellProperty<Row, &Row::x, kVtDouble>(item, "X");
  AddCellProperty<Row, &Row::y, kVtDouble>(item, "Y");
}

void BuildControlDotClass(CClassItem& item) {
  using Row = CKVControlRow;
  AddPointCells<Row>(item);
  AddCellProperty<Row, &Row::xDyn, kVtDouble>(item, "XDYN");
  AddCellProperty<Row, &Row::yDyn, kVtDouble>(item, "YDYN");
  AddCellProperty<Row, &Row::xBehaviour, kVtByte>(item, "XBEHAVIOUR");
  AddCellProperty<Row, &Row::yBehaviour, kVtByte>(item, "YBEHAVIOUR");
  AddCellProperty<Row, &Row::comment, kVtText>(item, "COMMENT");
}

CKVActionRow& ActionOf(KVScriptCall& call) { return call.Self<CKVActionRow>(); }
void SetActionCommand() {
  KVScriptCall call(1);
  SetActionByte(ActionOf(call), static_cast<uint8_t>(call.Long(0)));
}
void SetActionMenuText() {
  KVScriptCall call(1);
  SetActionMenu(ActionOf(call), call.Text(0));
}
void SetActionPromptText() {
  KVScriptCall call(1);
  SetActionPrompt(ActionOf(call), call.Text(0));
}
template <int16_t (*kGet)(const CKVActionRow&)>
void GetActionFlag() {
  KVScriptCall call(0);
  call.ReturnBoolean(kGet(ActionOf(call)) != 0);
}
template <void (*kSet)(CKVActionRow&, int32_t)>
void SetActionFlag() {
  KVScriptCall call(1);
  kSet(ActionOf(call), call.Long(0));
}

void BuildActionClass(CClassItem& item) {
  using Row = CKVActionRow;
  AddScriptProperty(item, "ACTION", kVtByte, &kvscriptobjects::GetCellMember<Row, &Row::action, kVtByte>,
                    &SetActionCommand);
  AddScriptProperty(item, "MENU", kVtText, &kvscriptobjects::GetCellMember<Row, &Row::menu, kVtText>,
                    &SetActionMenuText);
  AddScriptProperty(item, "PROMPT", kVtText, &kvscriptobjects::GetCellMember<Row, &Row::prompt, kVtText>,
                    &SetActionPromptText);
  AddScriptProperty(item, "CHECKED", kVtBoolean, &GetActionFlag<&GetActionChecked>,
                    &SetActionFlag<&SetActionChecked>);
  AddScriptProperty(item, "DISABLED", kVtBoolean, &GetActionFlag<&GetActionDisabled>,
                    &SetActionFlag<&SetActionDisabled>);
}

}  // namespace

void RegisterShapeRowScriptClasses() {
  BindClassOnce("CONNECTDOT", &AddPointCells<CKVConnectionRow>);
  BindClassOnce("CONTROLDOT", &BuildControlDotClass);
  BindClassOnce("ACTION", &BuildActionClass);
  BindClassOnce("VARIABLE", &AddPointCells<CKVVariableRow>);
}
