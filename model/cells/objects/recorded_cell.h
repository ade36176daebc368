// Setting a cell so that undo gives its old value back.
#pragma once

#include <cstdint>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"

// Records the cell's old value as a value command, then stores the new one. An unchanged value
// records nothing.
template <class Cell, class T>
void SetRecordedCell(CKVObject* target, CKVCommandHistory* history, int32_t type, Cell& cell,
                     const T& value) {
  if (cell.GetValue() == value) return;
  if (history) {
    history->AddCommand(
        MakeRecordCommand(type, target, KVCellValueRecord<T>{&cell, cell.GetValue()}));
  }
  cell.SetValue(value);
}
