// Calls a C function whose signature is known only at run time (declared outside procedures of
// scripts): arguments of a few machine types, one result.
#pragma once

#include <cstdint>
#include <vector>

enum class ForeignType : uint8_t { kVoid, kInt32, kFloat, kDouble, kPointer };

struct ForeignValue {
  ForeignType type = ForeignType::kVoid;
  union {
    int32_t int32;
    float single;
    double real;
    void* pointer;
  };
  ForeignValue() : pointer(nullptr) {}
  static ForeignValue Int32(int32_t v) { ForeignValue f; f.type = ForeignType::kInt32; f.int32 = v; return f; }
  static ForeignValue Single(float v) { ForeignValue f; f.type = ForeignType::kFloat; f.single = v; return f; }
  static ForeignValue Double(double v) { ForeignValue f; f.type = ForeignType::kDouble; f.real = v; return f; }
  static ForeignValue Pointer(void* v) { ForeignValue f; f.type = ForeignType::kPointer; f.pointer = v; return f; }
};

// Calls `function` with the arguments and fills `result` by its type. False when the call could
// not be prepared (the function was not called).
bool CallForeign(void* function, const std::vector<ForeignValue>& arguments, ForeignValue& result);

