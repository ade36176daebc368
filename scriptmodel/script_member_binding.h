// What the classes of the script object model share when they bind members: properties read and written
// straight through a model cell of the native object.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/cells/property.h"
#include "model/document/scripts/document_script_binding.h"

namespace kvscriptobjects {

// Builds the members of the class of that name unless it has some already (`ScriptClassToFill`).
inline void BindClassOnce(std::string_view name, void (*build)(CClassItem&)) {
  if (CClassItem* item = ScriptClassToFill(name)) build(*item);
}

// The cell's value as a script value of `type` (Byte, Boolean, Integer, Long, Single, Double,
// Text).
void ReturnCellValue(KVScriptCall& call, const CKVProperty& cell, uint8_t type);
// The call's only argument stored in the cell as `type`.
void StoreCellValue(KVScriptCall& call, CKVProperty& cell, uint8_t type);

template <class T, auto kCell, uint8_t kType>
void GetCellMember() {
  KVScriptCall call(0);
  ReturnCellValue(call, call.Self<T>().*kCell, kType);
}

template <class T, auto kCell, uint8_t kType>
void SetCellMember() {
  KVScriptCall call(1);
  StoreCellValue(call, call.Self<T>().*kCell, kType);
}

// A property of `type` over the cell member `kCell` of T; read-only unless `writable`.
template <class T, auto kCell, uint8_t kType>
void AddCellProperty(CClassItem& item, std::string_view name, bool writable = true) {
  AddScriptProperty(item, name, kType, &GetCellMember<T, kCell, kType>,
                    writable ? &SetCellMember<T, kCell, kType> : nullptr);
}

// A read-only COLOR property over a colour cell member of T: the script changes the colour in
// place.
template <class T, auto kCell>
void GetColorCellMember() {
  KVScriptCall call(0);
  call.ReturnObject(&(call.Self<T>().*kCell).ScriptColor(), "COLOR");
}

}  // namespace kvscriptobjects
