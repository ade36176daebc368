/*
 * Builds, copies and compares custom properties, and gives scripts access to their cells. The text
 * accessors share TextCell, which picks the cell for a member; the type, invisible and verify
 * accessors go straight to their cells and narrow the number they are given.
 */
#include "model/cells/objects/custom_prop.h"

#include "model/base/model_context.h"
#include "model/base/number_text.h"

CKVCustomProp::CKVCustomProp() {
  // The counter belongs to the model context, not to the property: at 3 the label is "Property3"
  // and the next new property gets 4.
  label.SetText(u"Property" + FormatDecimalText(ModelContext().nextCustomPropLabel++));
}

// Copies all seven cells, label included, so a copy uses up no label number. A cell added to the
// class must be added here and in Equals.
CKVCustomProp::CKVCustomProp(const CKVCustomProp& other) {
  label.Assign(other.label);
  type.Assign(other.type);
  format.Assign(other.format);
  value.Assign(other.value);
  prompt.Assign(other.prompt);
  invisible.Assign(other.invisible);
  verify.Assign(other.verify);
}

bool CKVCustomProp::Equals(const CKVCustomProp& other) const {
  return format.GetValue() == other.format.GetValue() &&
         invisible.GetValue() == other.invisible.GetValue() &&
         label.GetValue() == other.label.GetValue() &&
         prompt.GetValue() == other.prompt.GetValue() &&
         type.GetValue() == other.type.GetValue() &&
         value.GetValue() == other.value.GetValue() &&
         verify.GetValue() == other.verify.GetValue();
}

std::u16string CustomPropTypeName(uint8_t type) {
  switch (type) {
    case kCustomPropString: return u"String";
    case kCustomPropNumber: return u"Number";
    case kCustomPropFixedList: return u"Fixed List";
    case kCustomPropVariableList: return u"Variable List";
    case kCustomPropBoolean: return u"Boolean";
    case kCustomPropColor: return u"Color";
    // A type outside the known ones gives an empty name, not an error.
    default: return std::u16string();
  }
}

namespace {

const CKVStringProp& TextCell(const CKVCustomProp& prop, KVCustomPropMember member) {
  switch (member) {
    case KVCustomPropMember::kLabel: return prop.label;
    case KVCustomPropMember::kPrompt: return prop.prompt;
    case KVCustomPropMember::kFormat: return prop.format;
    // The value cell is returned after the switch, so a member outside the enumeration gets it
    // too.
    case KVCustomPropMember::kValue: break;
  }
  return prop.value;
}

}  // namespace

const std::u16string& ScriptCustomPropGetText(const CKVCustomProp& prop,
                                              KVCustomPropMember member) {
  return TextCell(prop, member).GetValue();
}

void ScriptCustomPropSetText(CKVCustomProp& prop, KVCustomPropMember member,
                             const std::u16string& text) {
  // The cast is sound because the property itself was passed in as non-const.
  const_cast<CKVStringProp&>(TextCell(prop, member)).SetValue(text);
}

int16_t ScriptCustomPropGetType(const CKVCustomProp& prop) { return prop.type.GetByte(); }

void ScriptCustomPropSetType(CKVCustomProp& prop, int32_t type) {
  // Keeps only the low byte: 258 is stored as 2.
  prop.type.SetByte(static_cast<uint8_t>(type));
}

int16_t ScriptCustomPropGetInvisible(const CKVCustomProp& prop) {
  return prop.invisible.GetShort();
}

void ScriptCustomPropSetInvisible(CKVCustomProp& prop, int32_t value) {
  // Keeps the low 16 bits, which the getter's range can hold: 65537 is stored as 1.
  prop.invisible.SetInt(static_cast<int16_t>(value));
}

int16_t ScriptCustomPropGetVerify(const CKVCustomProp& prop) { return prop.verify.GetShort(); }

void ScriptCustomPropSetVerify(CKVCustomProp& prop, int32_t value) {
  prop.verify.SetInt(static_cast<int16_t>(value));
}
