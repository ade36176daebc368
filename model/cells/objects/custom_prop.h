// One user-defined custom property of a placed object: label, type, format, value, prompt and two
// flags, each a cell that formulas and section grids address (CustomProp.Label%d ...).
#pragma once

#include <cstdint>
#include <string>

#include "model/cells/link_cells.h"
#include "model/cells/property_ids.h"

enum KVCustomPropType : uint8_t {
  kCustomPropString = 0,
  kCustomPropNumber = 1,
  kCustomPropFixedList = 2,
  kCustomPropVariableList = 3,
  kCustomPropBoolean = 4,
  kCustomPropColor = 5,
};

class CKVCustomProp {
 public:
  // Labelled "Property%d" with the next number of the process-wide label counter.
  CKVCustomProp();
  // Assigns the seven cells (value and formula) from the other; takes no new label number.
  CKVCustomProp(const CKVCustomProp& other);
  CKVCustomProp& operator=(const CKVCustomProp&) = delete;
  virtual ~CKVCustomProp() = default;

  // Format, Invisible, Label, Prompt, Type, Value and Verify all equal (texts exactly).
  bool Equals(const CKVCustomProp& other) const;

  // Each cell with its property id, in id order.
  template <class F>
  void ForEachCell(F&& f) {
    f(label, kPropCustomPropLabel);
    f(prompt, kPropCustomPropPrompt);
    f(type, kPropCustomPropType);
    f(format, kPropCustomPropFormat);
    f(value, kPropCustomPropValue);
    f(invisible, kPropCustomPropInvisible);
    f(verify, kPropCustomPropVerify);
  }

  CKVStringProp label;
  CKVByteProp type;  // KVCustomPropType; the value is text whatever the type
  CKVStringProp format;
  CKVStringProp value;
  CKVStringProp prompt;
  CKVBoolProp invisible;
  CKVBoolProp verify;
};

// "String", "Number", "Fixed List", "Variable List", "Boolean" or "Color"; empty otherwise.
std::u16string CustomPropTypeName(uint8_t type);

// Members of the script class CUSTOMPROP. Writes go to the cells directly: no undo, no change note.
enum class KVCustomPropMember { kLabel, kPrompt, kFormat, kValue };
const std::u16string& ScriptCustomPropGetText(const CKVCustomProp& prop, KVCustomPropMember member);
void ScriptCustomPropSetText(CKVCustomProp& prop, KVCustomPropMember member,
                             const std::u16string& text);
int16_t ScriptCustomPropGetType(const CKVCustomProp& prop);
void ScriptCustomPropSetType(CKVCustomProp& prop, int32_t type);
// INVISIBLE and VERIFY: read as a short, written with the argument's low 16 bits.
int16_t ScriptCustomPropGetInvisible(const CKVCustomProp& prop);
void ScriptCustomPropSetInvisible(CKVCustomProp& prop, int32_t value);
int16_t ScriptCustomPropGetVerify(const CKVCustomProp& prop);
void ScriptCustomPropSetVerify(CKVCustomProp& prop, int32_t value);
