#include "script/external/foreign_call.h"

#include <ffi.h>

namespace {

ffi_type* TypeOf(ForeignType type) {
  switch (type) {
    case ForeignType::kVoid: return &ffi_type_void;
    case ForeignType::kInt32: return &ffi_type_sint32;
    case ForeignType::kFloat: return &ffi_type_float;
    case ForeignType::kDouble: return &ffi_type_double;
    case ForeignType::kPointer: return &ffi_type_pointer;
  }
  return &ffi_type_void;
}

}  // namespace

bool CallForeign(void* function, const std::vector<ForeignValue>& arguments, ForeignValue& result) {
  if (function == nullptr) return false;
  std::vector<ffi_type*> types;
  std::vector<void*> values;
  types.reserve(arguments.size());
  values.reserve(arguments.size());
  for (const ForeignValue& argument : arguments) {
    types.push_back(TypeOf(argument.type));
    // Each union member starts at the union's address.
    values.push_back(const_cast<void*>(static_cast<const void*>(&argument.pointer)));
  }
  ffi_cif cif;
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(arguments.size()), TypeOf(result.type),
                   types.data()) != FFI_OK) {
    return false;
  }
  // Integer results narrower than a register come back widened to ffi_arg.
  alignas(8) unsigned char storage[sizeof(ffi_arg) > sizeof(double) ? sizeof(ffi_arg) : sizeof(double)] = {};
  ffi_call(&cif, FFI_FN(function), storage, values.data());
  switch (result.type) {
    case ForeignType::kInt32: result.int32 = static_cast<int32_t>(*reinterpret_cast<ffi_sarg*>(storage)); break;
    case ForeignType::kFloat: result.single = *reinterpret_cast<float*>(storage); break;
    case ForeignType::kDouble: result.real = *reinterpret_cast<double*>(storage); break;
    case ForeignType::kPointer: result.pointer = *reinterpret_cast<void**>(storage); break;
    case ForeignType::kVoid: break;
  }
  return true;
}

