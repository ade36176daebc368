// The user rows a paint carries besides its placement: connection points, control handles,
// variables and actions (custom properties are CKVCustomProp). Each row is allocated on its own
// and owned by its list; rows are 0-based in operations and 1-based in names.
#pragma once

#include "model/cells/link_cells.h"
#include "model/cells/property_ids.h"

struct CKVConnectionRow {
  CKVConnectionRow() = default;
  CKVConnectionRow(const CKVConnectionRow&) = delete;
  CKVConnectionRow& operator=(const CKVConnectionRow&) = delete;
  void Assign(const CKVConnectionRow& other) {
    x.Assign(other.x);
    y.Assign(other.y);
  }
  // Each cell with its property id, in id order.
  template <class F>
  void ForEachCell(F&& f) {
    f(x, kPropConnectX);
    f(y, kPropConnectY);
  }
  CKVDoubleProp x;  // Connect.X%d
  CKVDoubleProp y;  // Connect.Y%d
};

struct CKVControlRow {
  CKVControlRow() = default;
  CKVControlRow(const CKVControlRow&) = delete;
  CKVControlRow& operator=(const CKVControlRow&) = delete;
  void Assign(const CKVControlRow& other) {
    x.Assign(other.x);
    y.Assign(other.y);
    xDyn.Assign(other.xDyn);
    yDyn.Assign(other.yDyn);
    xBehaviour.Assign(other.xBehaviour);
    yBehaviour.Assign(other.yBehaviour);
    comment.Assign(other.comment);
  }
  template <class F>
  void ForEachCell(F&& f) {
    f(x, kPropControlsX);
    f(y, kPropControlsY);
    f(xDyn, kPropControlsXDyn);
    f(yDyn, kPropControlsYDyn);
    f(xBehaviour, kPropControlsXBehaviour);
    f(yBehaviour, kPropControlsYBehaviour);
    f(comment, kPropControlsComment);
  }
  CKVDoubleProp x;
  CKVDoubleProp y;
  CKVDoubleProp xDyn;
  CKVDoubleProp yDyn;
  // 0, 1, 5, 6 proportional; 2, 7 from the low edge; 3, 8 from the centre; 4, 9 from the high
  // edge. 1 also forbids dragging; above 4 the handle is hidden.
  CKVByteProp xBehaviour;
  CKVByteProp yBehaviour;
  CKVStringProp comment;
};

struct CKVVariableRow {
  CKVVariableRow() = default;
  CKVVariableRow(const CKVVariableRow&) = delete;
  CKVVariableRow& operator=(const CKVVariableRow&) = delete;
  void Assign(const CKVVariableRow& other) {
    x.Assign(other.x);
    y.Assign(other.y);
  }
  template <class F>
  void ForEachCell(F&& f) {
    f(x, kPropVariablesX);
    f(y, kPropVariablesY);
  }
  CKVDoubleProp x;
  CKVDoubleProp y;
};

struct CKVActionRow {
  // The command cell always carries a formula record that registers no dependencies
  // (action_row.cpp).
  CKVActionRow();
  CKVActionRow(const CKVActionRow&) = delete;
  CKVActionRow& operator=(const CKVActionRow&) = delete;
  void Assign(const CKVActionRow& other) {
    action.Assign(other.action);
    menu.Assign(other.menu);
    prompt.Assign(other.prompt);
    checked.Assign(other.checked);
    disabled.Assign(other.disabled);
  }
  template <class F>
  void ForEachCell(F&& f) {
    f(action, kPropActionsAction);
    f(menu, kPropActionsMenu);
    f(prompt, kPropActionsPrompt);
    f(checked, kPropActionsChecked);
    f(disabled, kPropActionsDisabled);
  }
  CKVByteProp action;
  CKVStringProp menu;
  CKVStringProp prompt;
  CKVBoolProp checked;
  CKVBoolProp disabled;
};

// A handle named by kind (16 connection point, 32 control handle) and 0-based row index.
struct KVHandleRef {
  static constexpr int32_t kConnectionPoint = 16;
  static constexpr int32_t kControlHandle = 32;
  int32_t kind = 0;
  int32_t index = -1;
};

class CKVPaint;
class CKVServiceObj;

// Where the view dropped dragged control handles: a connection point {16, index} of a shape, or
// a guide (whose nonzero angle makes it vertical). Neither is owned.
struct KVDropTarget {
  KVHandleRef glue;
  CKVPaint* shape = nullptr;
  CKVServiceObj* guide = nullptr;
};
