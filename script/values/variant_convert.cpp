// Type changes of the script value: the conversion table by current type (row) and target (column).
#include <cmath>
#include <cstdint>

#include "platform/pointer_handles.h"
#include "script/values/date_record.h"
#include "script/values/number_format.h"
#include "script/script_error.h"
#include "script/values/variant.h"

// Changes a script value's type in place: ChangeType picks the row from the current type, and
// Convert passes it to the integer, floating, text or object routine, which reads the old payload
// and writes the new one. ChangeType writes the type tag last, because the routines still read the
// value under its old type. The type sits in staticType for a typed slot and in dynamicType
// otherwise. Pointers become numbers, and numbers pointers, through 32-bit handles.
// CoerceForAssign uses ChangeType to make both sides of an assignment agree. Rounding here takes
// halves to the even neighbour: 2.5 gives 2, 3.5 gives 4.
double RoundHalfEven(double x) {
  if (std::fmod(x, 0.5) != 0.0) return std::trunc(x < 0 ? x - 0.5 : x + 0.5);
  const double up = std::ceil(x);
  return std::fmod(up, 2.0) == 0.0 ? up : std::floor(x);
}

namespace {

// Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. ConvertFloating uses this for dates
// only.
double RoundHalfAway(double x) { return std::trunc(x < 0 ? x - 0.5 : x + 0.5); }

// The low 32 bits of a rounded value; a value no integer register holds gives 0x80000000.
int32_t LowBits(double rounded) {
  // The negated test also catches NaN, for which every comparison is false. It must come before
  // the cast, since casting a double outside the int64 range is undefined.
  if (!(std::fabs(rounded) < 9.2e18)) return INT32_MIN;
  // Higher bits are dropped rather than clamped: 4294967297.0 (2^32 + 1) gives 1.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(rounded))));
}

// The payload still holds the bits of the old value, so it and both lengths are cleared before
// SetExactText runs; otherwise a former number could be taken for a buffer pointer.
void StoreText(Variant& v, std::u16string_view text) {
  v.payload.raw = 0;
  v.textLength = 0;
  v.textCapacity = 0;
  v.SetExactText(text);
}

void StoreString(Variant& v, std::u16string_view text) {
  v.payload.raw = 0;
  v.payload.string = new std::u16string(text);
}

// The text as a new String holder or Text buffer, as `target` says.
void StoreTextOfType(Variant& v, uint8_t target, std::u16string_view text) {
  if (target == kVtString) {
    StoreString(v, text);
  } else {
    StoreText(v, text);
  }
}

// Frees a String holder or a Text buffer of the given type.
void ReleaseText(Variant& v, uint8_t type) {
  if (type == kVtString) {
    delete v.payload.string;
  } else {
    delete[] v.payload.text;
    v.textLength = 0;
    v.textCapacity = 0;
  }
  v.payload.raw = 0;
}

// Narrow targets wrap instead of raising an error: 300 as Byte is 44, and 40000 as Integer is
// -25536. The raw payload is cleared first because a narrow member overwrites only part of it.
// `booleanText` makes the text forms TRUE and FALSE instead of digits.
void StoreInteger(Variant& v, uint8_t target, int64_t n, bool booleanText) {
  switch (target) {
    case kVtByte: v.payload.raw = 0; v.payload.byteValue = static_cast<uint8_t>(n); break;
    case kVtBoolean: v.payload.raw = 0; v.payload.integerValue = n != 0 ? 1 : 0; break;
    case kVtInteger: v.payload.raw = 0; v.payload.integerValue = static_cast<int16_t>(static_cast<uint16_t>(n)); break;
    case kVtLong: v.payload.raw = 0; v.payload.longValue = static_cast<int32_t>(static_cast<uint32_t>(n)); break;
    case kVtSingle: v.payload.raw = 0; v.payload.singleValue = static_cast<float>(n); break;
    case kVtDouble:
    case kVtDate: v.payload.raw = 0; v.payload.doubleValue = static_cast<double>(n); break;
    case kVtString:
    case kVtText: {
      StoreTextOfType(v, target, booleanText ? std::u16string(n != 0 ? u"TRUE" : u"FALSE") : FormatScriptInteger(n));
      break;
    }
    default:  // objects: the number is a handle of a pointer handed out before
      v.payload.raw = 0;
      v.payload.object = kvplatform::GetPointerHandles().PointerFor(static_cast<int32_t>(n));
      break;
  }
}

void ConvertFloating(Variant& v, uint8_t row, uint8_t target) {
  const double d = row == kVtSingle ? static_cast<double>(v.payload.singleValue) : v.payload.doubleValue;
  // Both numbers are taken before the switch, as each case overwrites the payload they come from.
  // A Date of 2.5 becomes Long 3, while a Double of 2.5 becomes Long 2.
  const double rounded = row == kVtDate ? RoundHalfAway(d) : RoundHalfEven(d);
  switch (target) {
    case kVtByte: v.payload.raw = 0; v.payload.byteValue = static_cast<uint8_t>(LowBits(rounded)); break;
    // Truth is tested on the unrounded number, so 0.3 becomes 1 here although it becomes 0 as a
    // Long.
    case kVtBoolean: v.payload.raw = 0; v.payload.integerValue = d != 0.0 ? 1 : 0; break;
    case kVtInteger: v.payload.raw = 0; v.payload.integerValue = static_cast<int16_t>(LowBits(rounded)); break;
    case kVtLong: v.payload.raw = 0; v.payload.longValue = LowBits(rounded); break;
    case kVtSingle: v.payload.raw = 0; v.payload.singleValue = static_cast<float>(d); break;
    case kVtDouble:
    case kVtDate: v.payload.raw = 0; v.payload.doubleValue = d; break;
    case kVtString:
    case kVtText: {
      std::u16string text;
      if (row == kVtDate) {
        DateRecord record;
        record.FromSerial(d);
        text = record.FormatGeneral();
      } else {
        text = FormatScriptGeneral(d, row == kVtSingle ? 7 : 15);
      }
      StoreTextOfType(v, target, text);
      break;
    }
    default:
      v.payload.raw = 0;
      v.payload.object = kvplatform::GetPointerHandles().PointerFor(LowBits(rounded));
      break;
  }
}

void ConvertText(Variant& v, uint8_t row, uint8_t target) {
  // A null text is kept apart from an empty one: changing between String and Text leaves null as
  // null.
  const bool present = row == kVtString ? v.payload.string != nullptr : v.payload.text != nullptr;
  if (target == kVtObject || target == kVtTypedObject) {
    // A text is no object: keeping its holder as the object pointer would hand scripts a
    // pointer to characters and lose the text.
    ReleaseText(v, row);
    // The text is already freed and the payload null at this point, so no type tag is left over a
    // dangling pointer.
    RaiseScriptError(13);
    return;
  }
  if (target == kVtString && row == kVtText) {
    // This must be a copy, because the view points into the buffer that ReleaseText frees next.
    const std::u16string text(v.TextView());
    ReleaseText(v, row);
    if (present) StoreString(v, text);
    return;
  }
  if (target == kVtText && row == kVtString) {
    std::u16string text(v.TextView());
    // A Text made from a String holds at most 32766 characters; the rest is cut without an error.
    if (text.size() > 32766) text.resize(32766);
    ReleaseText(v, row);
    if (present) StoreText(v, text);
    return;
  }
  if (target == kVtDate) {
    double serial = 0.0;
    bool ok = false;
    // Date notation is tried first. Otherwise a numeric text is taken as a date serial, and
    // IsValid decides whether that serial is accepted.
    if (present && v.IsDate()) {
      DateRecord record;
      record.Parse(v.TextView());
      serial = record.ToSerial();
      ok = true;
    } else if (present && v.IsNumeric()) {
      DateRecord record;
      record.FromSerial(ParseScriptDouble(v.TextView(), nullptr));
      ok = record.IsValid();
      if (ok) serial = record.ToSerial();
    }
    // The text is parsed by now, so it can go; doubleValue shares the payload with the text
    // pointer and may be written only after this. If neither reading worked, the serial stays 0.
    ReleaseText(v, row);
    if (!ok) RaiseScriptError(13);
    v.payload.doubleValue = serial;
    return;
  }
  const std::u16string_view text = present ? v.TextView() : std::u16string_view();
  if (target == kVtSingle || target == kVtDouble) {
    // `text` is a view of the value's own buffer, so parsing has to come before ReleaseText. The
    // same order holds for the Long below.
    const double d = ParseScriptDouble(text, nullptr);
    ReleaseText(v, row);
    if (target == kVtSingle) {
      v.payload.singleValue = static_cast<float>(d);
    } else {
      v.payload.doubleValue = d;
    }
    return;
  }
  // The smaller integer types go through a Long too and are then wrapped by StoreInteger, so a
  // parsed 300 ends as Byte 44.
  const int32_t n = ParseScriptLong(text);
  ReleaseText(v, row);
  StoreInteger(v, target, n, false);
}

// Scripts see a pointer as a 32-bit handle (never as cut pointer bits).
void ConvertObject(Variant& v, uint8_t target) {
  if (target == kVtObject || target == kVtTypedObject) return;
  // The handle and the array test both need the pointer and the old type, so they come before
  // Release. The handle is kept unsigned: one with the top bit set is negative as a Long but
  // positive as a Double.
  const auto pointer = static_cast<uint32_t>(kvplatform::GetPointerHandles().HandleFor(v.payload.object));
  const void* array = v.GetEffectiveType() == kVtArray ? v.payload.object : nullptr;
  v.Release();
  // The array is gone: its number must not lead back to the freed block.
  if (array != nullptr) kvplatform::GetPointerHandles().Forget(array);
  switch (target) {
    case kVtLong: v.payload.longValue = static_cast<int32_t>(pointer); break;
    case kVtByte: v.payload.byteValue = static_cast<uint8_t>(pointer); break;
    case kVtBoolean: v.payload.integerValue = pointer != 0 ? 1 : 0; break;
    case kVtInteger: v.payload.integerValue = static_cast<int16_t>(static_cast<uint16_t>(pointer)); break;
    case kVtSingle: v.payload.singleValue = static_cast<float>(pointer); break;
    case kVtDouble:
    case kVtDate: v.payload.doubleValue = static_cast<double>(pointer); break;
    case kVtString:
    case kVtText: StoreTextOfType(v, target, u"&H" + FormatScriptHex(pointer)); break;
    default: break;
  }
}

// The routine of one cell of the table: `row` is the current type, `target` the column.
void Convert(Variant& v, uint8_t row, uint8_t target) {
  if (row == target && row != kVtObject) return;
  switch (row) {
    case kVtByte: StoreInteger(v, target, v.payload.byteValue, false); break;
    case kVtBoolean:
      // Boolean and Integer share integerValue, so the stored 0 or 1 is already right and only the
      // tag changes.
      if (target == kVtInteger) break;
      StoreInteger(v, target, static_cast<uint16_t>(v.payload.integerValue), true);
      break;
    case kVtInteger: StoreInteger(v, target, v.payload.integerValue, false); break;
    case kVtLong:
      StoreInteger(v, target, v.payload.longValue, false);
      break;
    case kVtSingle:
    case kVtDouble:
    case kVtDate:
      // Double and Date both keep their number in doubleValue, so nothing has to be rewritten.
      if ((row == kVtDouble && target == kVtDate) || (row == kVtDate && target == kVtDouble)) break;
      ConvertFloating(v, row, target);
      break;
    case kVtString:
    case kVtText: ConvertText(v, row, target); break;
    default: ConvertObject(v, target); break;
  }
}

}  // namespace

void Variant::ChangeType(uint8_t target) {
  Variant& v = Deref();
  // A by-reference type is reduced to the plain type it refers to, as Deref has already reached
  // the real value.
  if (target >= kVtByRefFirst && target <= kVtByRefLast) target = static_cast<uint8_t>(target - kVtByRefOffset);
  if (target == kVtEmpty) {
    // Changing to Empty does not clear anything. A typed slot turns into a variant slot that keeps
    // its value, its type moving to dynamicType; a variant slot stays as it is.
    if (v.staticType != kVtEmpty) {
      v.dynamicType = v.staticType;
      v.staticType = kVtEmpty;
    }
    return;
  }
  if (target <= kVtTypedObject) {
    if (v.staticType != kVtEmpty) {
      // Typed slots whose type lies above Text, arrays included, all take the object row.
      const auto row = static_cast<uint8_t>(v.staticType <= kVtText ? v.staticType : kVtObject);
      if (row == kVtObject) {
        ConvertObject(v, target);
      } else {
        Convert(v, row, target);
      }
      v.staticType = target;
      return;
    }
    const uint8_t d = v.dynamicType;
    if (d >= kVtByte && d <= kVtObject) {
      if (d != target) {
        if (d == kVtObject) {
          ConvertObject(v, target);
        } else {
          Convert(v, d, target);
        }
      }
    } else if (d > kVtObject) {
      // Arrays and other types above Object become a value through their handle. For an object
      // target the pointer is released, except when a TypedObject stays a TypedObject.
      if (target <= kVtText) {
        ConvertObject(v, target);
      } else if (target == kVtObject || d != kVtTypedObject) {
        v.Release();
      }
    } else {
      // An Empty value becomes the zero of its new type: 0, a null text or a null object.
      v.payload.raw = 0;
      v.textLength = 0;
      v.textCapacity = 0;
    }
    v.dynamicType = target;
    return;
  }
  // Targets beyond the value types make an object of the value.
  if (v.staticType <= kVtObject) {
    // Numbers are looked up as handles here, and a text raises error 13 in ConvertText.
    const uint8_t row = v.staticType != kVtEmpty ? v.staticType : v.dynamicType;
    if (row >= kVtByte && row <= kVtText) {
      Convert(v, row, kVtObject);
    } else if (v.staticType == kVtEmpty && row > kVtObject) {
      v.Release();  // an array or owned object held by a variant slot: the pointer becomes null
    }
    if (v.staticType == kVtEmpty) v.dynamicType = kVtObject;
  }
  if (v.staticType != kVtEmpty) v.staticType = target;
}

void Variant::CoerceForAssign(Variant& targetValue, Variant& value) {
  Variant& target = targetValue.Deref();
  if (target.GetEffectiveType() == value.GetEffectiveType()) return;
  // A typed target keeps its type, so it is `value` that is converted, in place. A variant target
  // instead takes the type of the value.
  if (target.staticType != kVtEmpty) {
    value.ChangeType(target.GetEffectiveType());
    return;
  }
  // This turns a Text buffer into a String holder before the target copies the type, so a variant
  // target is not given the type Text.
  if (value.GetEffectiveType() == kVtText) value.ChangeType(kVtString);
  target.ChangeType(value.GetEffectiveType());
  // An object of another class must not stay in the target under the new classItem, so it is
  // released before classItem is replaced.
  if (target.classItem != nullptr && target.classItem != value.Deref().classItem) target.Release();
  target.classItem = value.Deref().classItem;
}
