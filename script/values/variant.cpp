/*
 * Creates, stores, copies, frees and inspects script values held in a tagged union. The type bytes
 * decide how the payload is read and freed, so a store that changes the type releases the old
 * contents under the old type first. Assign hands Strings to AssignString and whole Texts to
 * SetText; it copies other payloads raw, then gives arrays and counted objects an ownership of
 * their own. CreateObject and Assign add counts to the shared object reference table, and
 * ReleaseStorage gives them back. SetFixedString and AppendText allocate the Text buffers with
 * room for a terminator.
 */
#include "script/values/variant.h"

#include <cmath>
#include <cstring>
#include <new>

#include "platform/pointer_handles.h"
#include "script/class_registry.h"
#include "script/values/date_record.h"
#include "script/values/number_format.h"
#include "script/vm/object_references.h"
#include "script/values/script_array.h"
#include "script/script_error.h"

// ---------------------------------------------------------------- construction and moves

void Variant::TakeFrom(Variant& other) noexcept {
  // The old contents are overwritten unreleased, so the caller must have an empty destination: the
  // constructor starts with one, move assignment calls Clear.
  payload = other.payload;
  textLength = other.textLength;
  textCapacity = other.textCapacity;
  staticType = other.staticType;
  dynamicType = other.dynamicType;
  classItem = other.classItem;
  flags = other.flags;
  // The source becomes Empty, so its destructor cannot free the storage that has just moved.
  other.payload.raw = 0;
  other.textLength = 0;
  other.textCapacity = 0;
  other.staticType = kVtEmpty;
  other.dynamicType = kVtEmpty;
  other.classItem = nullptr;
  other.flags = 0;
}

Variant::Variant(Variant&& other) noexcept { TakeFrom(other); }

Variant& Variant::operator=(Variant&& other) noexcept {
  // Without this test a self-move would clear the value and then move nothing back. References are
  // not followed here: a moved reference stays a reference.
  if (this != &other) {
    Clear();
    TakeFrom(other);
  }
  return *this;
}

namespace {

Variant MakeNumber(uint8_t type) {
  Variant v;
  v.staticType = type;
  v.dynamicType = type;
  v.flags = kVariantValueSet;
  return v;
}

}  // namespace

Variant Variant::FromBoolean(bool value) {
  Variant v = MakeNumber(kVtBoolean);
  v.payload.integerValue = value ? 1 : 0;
  return v;
}

Variant Variant::FromInteger(int16_t value) {
  Variant v = MakeNumber(kVtInteger);
  v.payload.integerValue = value;
  return v;
}

Variant Variant::FromLong(int32_t value) {
  Variant v = MakeNumber(kVtLong);
  v.payload.longValue = value;
  return v;
}

Variant Variant::FromSingle(float value) {
  Variant v = MakeNumber(kVtSingle);
  v.payload.singleValue = value;
  return v;
}

Variant Variant::FromDouble(double value) {
  Variant v = MakeNumber(kVtDouble);
  v.payload.doubleValue = value;
  return v;
}

Variant Variant::FromDate(double serial) {
  Variant v = MakeNumber(kVtDate);
  v.payload.doubleValue = serial;
  return v;
}

Variant Variant::FromText(std::u16string_view text) {
  Variant v;
  v.staticType = kVtText;
  v.dynamicType = kVtText;
  v.SetExactText(text);
  v.flags = kVariantValueSet;
  return v;
}

Variant Variant::FromString(std::u16string_view text) {
  Variant v;
  v.staticType = kVtString;
  v.dynamicType = kVtString;
  v.SetStringValue(text);
  return v;
}

// ---------------------------------------------------------------- types

Variant& Variant::FollowReferences() {
  Variant* v = this;
  // Stops at a reference to null, which is then returned itself, and after 64 steps, so a cycle of
  // references cannot loop forever. Only the static type is looked at.
  for (int guard = 0; v->staticType == kVtReference && v->payload.reference != nullptr && guard < 64; ++guard) {
    v = v->payload.reference;
  }
  return *v;
}

void Variant::SetType(uint8_t type, bool declarationOnly) {
  if (declarationOnly) {
    staticType = type;
    dynamicType = type;
  } else {
    ChangeType(type);
  }
}

uint16_t Variant::ModifyFlags(uint16_t setBits, uint16_t clearBits) {
  Variant& v = Deref();
  // Clearing comes after setting, so a bit in both masks ends up cleared: flags 1 with set 2 and
  // clear 1 gives 2.
  v.flags = static_cast<uint16_t>((v.flags | setBits) & ~clearBits);
  return v.flags;
}

// ---------------------------------------------------------------- storing and releasing

void Variant::ReleaseStorage() {
  // Relies on Release having checked ownership, and on it zeroing the payload afterwards; a direct
  // call would leave a dangling pointer. The type bytes must still describe the old payload.
  switch (staticType != kVtEmpty ? staticType : dynamicType) {
    case kVtText:
      delete[] payload.text;
      textLength = 0;
      textCapacity = 0;
      break;
    case kVtString:
      delete payload.string;
      break;
    case kVtArray:
      delete payload.array;
      break;
    case kVtTypedObject:
      if ((flags & kVariantOwnsObject) != 0 && payload.object != nullptr) {
        void* object = payload.object;
        // The object is destroyed only when the reference table answers true. Its handle is
        // forgotten first, while the address still belongs to the object.
        if (GetScriptObjectReferences().ReleaseReference(object)) {
          kvplatform::GetPointerHandles().Forget(object);
          if (classItem != nullptr && classItem->GetDestroyer() != nullptr) {
            classItem->GetDestroyer()(object);
          }
        }
      }
      break;
    default:
      break;
  }
}

void Variant::StoreNumber(uint8_t type) {
  // Release must run before the type bytes change, since they select what is freed. It also zeroes
  // all eight payload bytes, so a narrow store such as SetByte leaves no remains for IsNull to
  // read.
  Release();
  // A bound slot is rebound to the new type, while a variant slot keeps static type 0 and changes
  // only its dynamic type.
  if (staticType != kVtEmpty) staticType = type;
  dynamicType = type;
  flags |= kVariantValueSet;
}

void Variant::SetByte(uint8_t value) {
  Variant& v = Deref();
  v.StoreNumber(kVtByte);
  v.payload.byteValue = value;
}

void Variant::SetBoolean(int16_t value) {
  Variant& v = Deref();
  v.StoreNumber(kVtBoolean);
  // The number is stored as given, not normalised; FromBoolean uses 1 for true.
  v.payload.integerValue = value;
}

void Variant::SetInteger(int16_t value) {
  Variant& v = Deref();
  v.StoreNumber(kVtInteger);
  v.payload.integerValue = value;
}

void Variant::SetLong(int32_t value) {
  Variant& v = Deref();
  v.StoreNumber(kVtLong);
  v.payload.longValue = value;
}

void Variant::SetSingle(float value) {
  Variant& v = Deref();
  v.StoreNumber(kVtSingle);
  v.payload.singleValue = value;
}

void Variant::SetDouble(double value) {
  Variant& v = Deref();
  v.StoreNumber(kVtDouble);
  v.payload.doubleValue = value;
}

void Variant::SetDate(double serial) {
  Variant& v = Deref();
  v.StoreNumber(kVtDate);
  v.payload.doubleValue = serial;
}

void Variant::SetArray(CBArray* array) {
  Variant& v = Deref();
  // The old array is freed here, before the new pointer is stored, so `array` must not be the one
  // this value already holds.
  v.StoreNumber(kVtArray);
  v.payload.array = array;
}

void Variant::SetFixedString(const char16_t* chars, uint32_t length) {
  Variant& v = Deref();
  // Measuring needs terminated characters. A caller whose characters may lack a terminator must
  // not pass length 0 with a non-null pointer.
  if (length == 0 && chars != nullptr) length = static_cast<uint32_t>(std::char_traits<char16_t>::length(chars));
  if (length > kMaxTextLength) length = kMaxTextLength;
  // The payload must be null or a Text buffer, because neither the type bytes nor the flags are
  // checked or set here. `chars` must not point into the old buffer, which is freed before the
  // copy.
  delete[] v.payload.text;
  v.payload.text = new (std::nothrow) char16_t[length + 1]();
  // Failed allocation raises no error; the value is left with a null buffer and length 0.
  if (v.payload.text == nullptr) {
    v.textLength = 0;
    v.textCapacity = 0;
    return;
  }
  v.textLength = static_cast<uint16_t>(length);
  v.textCapacity = static_cast<uint16_t>(length);
  if (chars != nullptr) {
    std::memcpy(v.payload.text, chars, length * sizeof(char16_t));
  } else {
    // The terminator goes to the front while textLength keeps the requested size: null with length
    // 10 gives 11 zeroed units, textLength 10 and an empty TextView.
    length = 0;
  }
  v.payload.text[length] = u'\0';
}

void Variant::SetExactText(std::u16string_view text) {
  // A view need not be terminated, so an empty one is passed as null; otherwise SetFixedString
  // would take length 0 as a request to measure it.
  if (text.empty()) {
    SetFixedString(nullptr, 0);
  } else {
    SetFixedString(text.data(), static_cast<uint32_t>(std::min<size_t>(text.size(), kMaxTextLength)));
  }
}

void Variant::SetText(const Variant& sourceValue) {
  const Variant& source = sourceValue.Deref();
  Variant& v = Deref();
  if (v.GetEffectiveType() == kVtText) {
    // A Text target only drops its buffer and keeps its type bytes; another type is released in
    // full and retyped.
    v.FreeText();
  } else {
    v.Release();
    if (v.staticType != kVtEmpty) v.staticType = kVtText;
    v.dynamicType = kVtText;
  }
  if (source.payload.text != nullptr || source.textLength != 0) {
    v.SetFixedString(source.payload.text, source.textLength);
    v.flags |= kVariantValueSet;
  } else {
    // A source without a buffer or length leaves a Text with no buffer that counts as not set.
    v.flags = static_cast<uint16_t>(v.flags & ~kVariantValueSet);
  }
}

void Variant::SetTextFromChars(const char16_t* chars) {
  Variant& v = Deref();
  const uint8_t type = v.GetEffectiveType();
  std::u16string_view text = chars == nullptr ? std::u16string_view() : std::u16string_view(chars);
  // The type never changes here: only a Text or String takes the characters, and other types keep
  // their payload.
  if (type == kVtText) {
    v.SetExactText(text);
  } else if (type == kVtString) {
    if (v.payload.string != nullptr) {
      v.payload.string->assign(text);
    } else {
      v.Release();
      v.payload.string = new std::u16string(text);
    }
  }
  v.flags |= kVariantValueSet;
}

void Variant::AssignString(const Variant& sourceValue) {
  const Variant& source = sourceValue.Deref();
  Variant& v = Deref();
  // A target that is already a String keeps its holder and only the characters are copied. A
  // source with a null holder makes the target drop its own and lose ValueSet.
  if (v.GetEffectiveType() != kVtString || source.payload.string == nullptr) {
    v.Release();
    if (v.staticType != kVtEmpty) v.staticType = kVtString;
    v.dynamicType = kVtString;
  }
  if (v.payload.string == nullptr && source.payload.string != nullptr) {
    v.payload.string = new std::u16string();
  }
  if (v.payload.string != nullptr && source.payload.string != nullptr) {
    *v.payload.string = *source.payload.string;
    v.flags |= kVariantValueSet;
  } else {
    v.flags = static_cast<uint16_t>(v.flags & ~kVariantValueSet);
  }
}

void Variant::Assign(const Variant& sourceValue) {
  Variant& target = staticType == kVtReference ? Deref() : *this;
  const Variant& source = sourceValue.Deref();
  // Both sides are compared after following references, so assigning a variable to itself through
  // a reference does not release what is about to be copied.
  if (&target == &source) return;
  const uint8_t sourceType = source.GetEffectiveType();
  if (sourceType == kVtString) {
    target.AssignString(source);
    return;
  }
  if (sourceType == kVtText) {
    // Only a slot bound to Text is a fixed-length string; a variant slot that happens to hold a
    // Text takes the new text whole.
    if (target.staticType != kVtText || target.payload.text == nullptr) {
      target.SetText(source);
      return;
    }
    // A fixed-length target keeps its length and is filled up with blanks.
    const std::u16string_view chars = source.TextView();
    // With textLength 5, "ab" is stored as "ab" and three blanks, and "abcdefg" is cut to "abcde".
    // The buffer is never reallocated, so its length stays as declared.
    const uint32_t n = std::min<uint32_t>(target.textLength, static_cast<uint32_t>(chars.size()));
    if (n > 0) std::memmove(target.payload.text, chars.data(), n * sizeof(char16_t));
    for (uint32_t i = n; i < target.textLength; ++i) target.payload.text[i] = u' ';
    target.payload.text[target.textLength] = u'\0';
    return;
  }
  target.Release();
  // A raw copy that shares any pointer for the moment; the array and object steps below must
  // follow, or two values would free the same storage.
  target.payload = source.payload;
  // Nothing is converted: a bound slot takes the source's type. Conversion for a store is the job
  // of CoerceForAssign.
  if (target.staticType != kVtEmpty) target.staticType = sourceType;
  target.dynamicType = sourceType;
  target.classItem = source.classItem;
  target.flags = source.flags;
  target.textLength = 0;
  target.textCapacity = 0;
  if (sourceType == kVtArray && source.payload.array != nullptr) {
    // An array has one owner: the copy gets elements of its own.
    target.payload.array = source.payload.array->Duplicate().release();
  }
  // The copied flags already claim ownership, so a count must be added to match the one Release
  // will give back. An object that is not owned is shared without a count.
  if (sourceType == kVtTypedObject && (target.flags & kVariantOwnsObject) != 0 &&
      target.payload.object != nullptr) {
    GetScriptObjectReferences().AddReference(target.payload.object);
  }
}

void Variant::CopyFrom(const Variant& sourceValue) {
  const Variant& source = sourceValue.Deref();
  if (&source == this) return;
  // Clearing makes this an unbound slot, so Assign copies a Text whole instead of fitting it to an
  // old fixed length. The source's type bytes are then restored over it. A reference held by this
  // value is replaced, not followed.
  Clear();
  Assign(source);
  staticType = source.staticType;
  dynamicType = source.dynamicType;
  classItem = source.classItem;
  flags = source.flags;
}

bool Variant::CreateObject(CClassItem* item) {
  Variant& v = Deref();
  // These failures leave the old value untouched; a factory that returns null fails after the old
  // object has been released.
  if (item == nullptr || item->GetFactory() == nullptr) return false;
  // The object held before (of any class) loses this value's count, or it would never be freed.
  v.Release();
  // The type bytes are not set here. The value must already be a typed object, as only that type
  // gives the count back on release.
  v.payload.object = item->GetFactory()();
  v.classItem = item;
  if (v.payload.object == nullptr) return false;
  v.flags |= kVariantOwnsObject | kVariantValueSet;
  GetScriptObjectReferences().AddReference(v.payload.object);
  return true;
}

// ---------------------------------------------------------------- text buffer

void Variant::FreeText() {
  Variant& v = Deref();
  // Unlike Release, this keeps the type bytes and flags and does not check the type, so the
  // payload must be a Text buffer or null.
  delete[] v.payload.text;
  v.payload.text = nullptr;
  v.textLength = 0;
  v.textCapacity = 0;
}

void Variant::AppendText(const char16_t* chars, uint32_t n) {
  Variant& v = Deref();
  if (v.payload.text == nullptr) {
    v.SetFixedString(chars, n);
    return;
  }
  if (n == 0 && chars != nullptr) n = static_cast<uint32_t>(std::char_traits<char16_t>::length(chars));
  // A text whose characters fill its length ends there; otherwise its terminator says where.
  const uint32_t current = v.textLength > 0 && v.payload.text[v.textLength] == u'\0' &&
                                   v.payload.text[v.textLength - 1] != u'\0'
                               ? v.textLength
                               : static_cast<uint32_t>(std::char_traits<char16_t>::length(v.payload.text));
  uint32_t length = n + current;
  if (length > kMaxTextLength) length = kMaxTextLength;
  // A buffer with textLength 10 holding "abc" has current 3; appending "de" needs 5, so it is
  // written in place and textLength stays 10.
  const uint32_t allocated = std::max<uint32_t>(v.textCapacity, v.textLength);
  if (allocated < length) {
    // The buffer grows by half at least, so a run of appends copies each character a bounded
    // number of times.
    const uint32_t capacity = std::max(length, std::min<uint32_t>(allocated + allocated / 2, kMaxTextLength));
    char16_t* grown = new (std::nothrow) char16_t[capacity + 1]();
    // When memory runs out the append is dropped and the old text stays intact.
    if (grown == nullptr) return;
    std::memcpy(grown, v.payload.text, (current + 1) * sizeof(char16_t));
    delete[] v.payload.text;
    v.payload.text = grown;
    v.textCapacity = static_cast<uint16_t>(capacity);
  }
  if (v.textLength < length) v.textLength = static_cast<uint16_t>(length);
  // Only what fits under the limit is copied: with 65530 characters present and 10 to add, length
  // is 65534 and copy is 4.
  const uint32_t copy = std::min(n, length - std::min(length, current));
  if (chars != nullptr && copy > 0) std::memcpy(v.payload.text + current, chars, copy * sizeof(char16_t));
  v.payload.text[current + copy] = u'\0';
}

void Variant::TruncateText(uint32_t index) {
  Variant& v = Deref();
  // An index at or past the end changes nothing. The buffer and textCapacity stay, so later
  // appends can reuse the room.
  if (v.payload.text != nullptr && index < v.textLength) {
    v.payload.text[index] = u'\0';
    v.textLength = static_cast<uint16_t>(index);
  }
}

void Variant::RemoveBlanks() {
  Variant& v = Deref();
  if (v.payload.text == nullptr) return;
  uint32_t out = 0;
  // Compacts in place, which works because `out` never passes `i`. Blanks inside the text go too:
  // "a b c" becomes "abc".
  for (uint32_t i = 0; v.payload.text[i] != u'\0' && i < v.textLength; ++i) {
    const char16_t c = v.payload.text[i];
    if (c != u'\t' && c != u'\n' && c != u'\r' && c != u' ') v.payload.text[out++] = c;
  }
  v.payload.text[out] = u'\0';
  v.textLength = static_cast<uint16_t>(out);
}

bool Variant::IsTextEmpty() const {
  const Variant& v = Deref();
  return v.payload.text == nullptr || v.payload.text[0] == u'\0' || v.textLength == 0;
}

std::u16string_view Variant::TextView() const {
  const Variant& v = Deref();
  const uint8_t type = v.GetEffectiveType();
  if (type == kVtString) {
    // The view borrows the value's storage and is valid only until that is changed or freed. A
    // String is seen at its full size, whereas a Text ends at its first terminator.
    return v.payload.string == nullptr ? std::u16string_view() : std::u16string_view(*v.payload.string);
  }
  if (type == kVtText && v.payload.text != nullptr) {
    const uint32_t length = static_cast<uint32_t>(std::char_traits<char16_t>::length(v.payload.text));
    return std::u16string_view(v.payload.text, std::min<uint32_t>(length, v.textLength));
  }
  return std::u16string_view();
}

// ---------------------------------------------------------------- queries

bool Variant::IsNumeric() const {
  const Variant& v = Deref();
  const uint8_t type = v.GetEffectiveType();
  // Covers types 0 to 6, so Empty counts as numeric and Date does not.
  if (type <= kVtDouble) return true;
  if (type == kVtString || type == kVtText) {
    // A null text reads as empty: no number.
    size_t consumed = 0;
    ParseScriptDouble(v.TextView(), &consumed);
    // The parser need not have consumed the whole text; one character is enough.
    return consumed > 0;
  }
  return false;
}

bool Variant::IsDate() const {
  const Variant& v = Deref();
  const uint8_t type = v.GetEffectiveType();
  if (type == kVtDate) return true;
  if ((type == kVtString && v.payload.string != nullptr) || (type == kVtText && v.payload.text != nullptr)) {
    DateRecord record;
    return record.Parse(v.TextView());
  }
  return false;
}

bool Variant::IsNull() const {
  const Variant& v = Deref();
  // A value never set is null, and so is a set value of zero, such as Long 0 or Boolean false.
  if ((v.flags & kVariantValueSet) == 0) return true;
  switch (v.GetEffectiveType()) {
    case kVtSingle:
      // Floating types need a real comparison: the low 32 bits of the Double 1.0 are all zero and
      // would pass the test below, while negative zero has its sign bit set yet equals 0.
      return v.payload.singleValue == 0.0f;
    case kVtDouble:
    case kVtDate:
      return v.payload.doubleValue == 0.0;
    default:
      return static_cast<uint32_t>(v.payload.raw) == 0;
  }
}

namespace {

bool IsIndefinite(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Compares bits because a NaN never equals anything, itself included. Only the quiet NaN with
  // the sign set and no other fraction bits matches; other NaNs do not.
  return bits == 0xFFF8000000000000ULL;
}

}  // namespace

bool Variant::IsOverflowValue() const {
  const Variant& v = Deref();
  switch (v.GetEffectiveType()) {
    case kVtSingle: {
      const float f = v.payload.singleValue;
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      // The same two cases as for Double, with the NaN pattern in its 32-bit form.
      return std::isinf(f) || bits == 0xFFC00000U;
    }
    case kVtDouble:
      return std::isinf(v.payload.doubleValue) || IsIndefinite(v.payload.doubleValue);
    default:
      return false;
  }
}

void Variant::CheckOverflow() const {
  if (IsOverflowValue()) RaiseScriptError(6);
}

const void* Variant::DataPointer() const {
  const Variant& v = Deref();
  switch (v.GetEffectiveType()) {
    case kVtString:
    case kVtText:
    case kVtObject:
    case kVtTypedObject:
    case kVtArray:
      // These types all store a pointer in the union, so one member reads any of them. For a
      // String it is the holder object, not its characters; for a Text it is the buffer.
      return v.payload.object;
    default:
      // Points inside the Variant itself, so it is valid only while that Variant stays in place.
      return &v.payload;
  }
}

// ---------------------------------------------------------------- VarType codes

int32_t ToVarTypeCode(uint8_t type) {
  switch (type) {
    case kVtEmpty: return 1;
    case kVtByte: return 17;
    case kVtBoolean: return 11;
    case kVtInteger: return 2;
    case kVtLong: return 3;
    case kVtSingle: return 4;
    case kVtDouble: return 5;
    case kVtDate: return 7;
    case kVtString:
    case kVtText: return 8;
    case kVtTypedObject: return 9;
    // Objects without a class, arrays and the by-reference types share one code; kVtNoResult (50)
    // gives 0.
    default: return (type == kVtObject || (type >= 12 && type <= 49)) ? 16384 : 0;
  }
}

uint8_t FromVarTypeCode(int32_t code) {
  // Not an exact inverse of ToVarTypeCode: String gives 8, which comes back as Text (9), and an
  // array gives 16384, which comes back as type 10. Code 9 has no case and gives Empty.
  switch (code) {
    case 17: return 1;
    case 11: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    case 5: return 6;
    case 7: return 7;
    case 8: return 9;
    case 16384: return 10;
    default: return 0;
  }
}

// Arrays hold millions of values: keep the small fields packed into one word.
static_assert(sizeof(void*) != 8 || sizeof(Variant) == 24, "Variant grew beyond three words");
