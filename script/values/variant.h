// The script value: every variable, constant, argument, array element and value-stack slot.
//
// A value is bound to `staticType` (0 for a variant slot, whose current type is `dynamicType`;
// 13 for a reference to another Variant). The effective type is `staticType` when it is not 0,
// else `dynamicType`; every operation follows references first. Empty is both types 0; Null is
// Empty with kVariantValueSet. A Variant owns its String holder, Text buffer and array, and an
// object only while kVariantOwnsObject is set (counted in the object reference table).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CClassItem;
class CBArray;

inline constexpr uint8_t kVtEmpty = 0;
inline constexpr uint8_t kVtByte = 1;
inline constexpr uint8_t kVtBoolean = 2;
inline constexpr uint8_t kVtInteger = 3;
inline constexpr uint8_t kVtLong = 4;
inline constexpr uint8_t kVtSingle = 5;
inline constexpr uint8_t kVtDouble = 6;
inline constexpr uint8_t kVtDate = 7;
inline constexpr uint8_t kVtString = 8;
inline constexpr uint8_t kVtText = 9;
inline constexpr uint8_t kVtObject = 10;
inline constexpr uint8_t kVtTypedObject = 11;
inline constexpr uint8_t kVtArray = 12;
inline constexpr uint8_t kVtReference = 13;
inline constexpr uint8_t kVtByRefFirst = 14;  // 14-25 are the by-reference forms of 0-11 (declared types only)
inline constexpr uint8_t kVtByRefLast = 25;
inline constexpr uint8_t kVtNoResult = 50;  // result type of a procedure that returns nothing; never stored
inline constexpr uint8_t kVtByRefOffset = 14;

inline constexpr uint16_t kVariantValueSet = 0x0001;
inline constexpr uint16_t kVariantOwnsObject = 0x0002;

// Longest Text buffer, in characters.
inline constexpr uint32_t kMaxTextLength = 65534;
// Longest String the operators build by joining (512 MiB); a longer join fails as out of memory.
inline constexpr size_t kMaxStringLength = size_t{1} << 28;

class Variant {
 public:
  union Payload {
    uint8_t byteValue;
    int16_t integerValue;  // Integer and Boolean
    int32_t longValue;
    float singleValue;
    double doubleValue;  // Double and Date
    std::u16string* string;
    char16_t* text;
    void* object;
    CBArray* array;
    Variant* reference;
    uint64_t raw;
  };

  // Ordered so the small fields share one word: 24 bytes a value (arrays hold millions).
  Payload payload{.raw = 0};  // every byte: a value read through a wider member must not see garbage
  uint16_t textLength = 0;  // Text: length (capacity of a fixed-length string)
  uint8_t staticType = kVtEmpty;
  uint8_t dynamicType = kVtEmpty;
  uint16_t textCapacity = 0;  // Text: characters the buffer holds beyond its terminator (appends grow it by half or more)
  uint16_t flags = 0;
  CClassItem* classItem = nullptr;

  Variant() = default;
  Variant(Variant&& other) noexcept;
  Variant& operator=(Variant&& other) noexcept;
  Variant(const Variant&) = delete;  // values are copied with Assign
  Variant& operator=(const Variant&) = delete;
  ~Variant() { Clear(); }

  // Constants: both type bytes set, ValueSet set.
  static Variant FromBoolean(bool value);
  static Variant FromInteger(int16_t value);
  static Variant FromLong(int32_t value);
  static Variant FromSingle(float value);
  static Variant FromDouble(double value);
  static Variant FromDate(double serial);
  static Variant FromText(std::u16string_view text);    // Text (9)
  static Variant FromString(std::u16string_view text);  // String (8)

  // --- types and references
  // Forced inline: the machine's loop follows a reference on every access, and inside that large
  // function the compiler would otherwise call this.
  [[gnu::always_inline]] Variant& Deref() { return staticType == kVtReference ? FollowReferences() : *this; }
  [[gnu::always_inline]] const Variant& Deref() const { return const_cast<Variant*>(this)->Deref(); }
  uint8_t GetTypeByte() const { return staticType; }
  uint8_t GetEffectiveType() const {
    const Variant& v = Deref();
    return v.staticType != kVtEmpty ? v.staticType : v.dynamicType;
  }
  bool IsReference() const { return staticType == kVtReference || dynamicType == kVtReference; }
  // Declaration only: both type bytes become `type`, nothing converted. Otherwise ChangeType.
  void SetType(uint8_t type, bool declarationOnly);
  uint16_t ModifyFlags(uint16_t setBits, uint16_t clearBits);
  bool HasValue() const { return (flags & kVariantValueSet) != 0; }

  // --- storing and releasing
  // Frees what the value owns (its payload becomes 0); numbers and references own nothing.
  void Release() {
    if (OwnsStorage()) ReleaseStorage();
    flags = static_cast<uint16_t>(flags & ~kVariantOwnsObject);
    payload.raw = 0;
  }
  void Clear() {
    Release();
    staticType = kVtEmpty;
    dynamicType = kVtEmpty;
    classItem = nullptr;
    flags = 0;
    textLength = 0;
    textCapacity = 0;
  }
  void SetByte(uint8_t value);
  void SetBoolean(int16_t value);
  void SetInteger(int16_t value);
  void SetLong(int32_t value);
  void SetSingle(float value);
  void SetDouble(double value);
  void SetDate(double serial);
  void SetArray(CBArray* array);  // takes ownership
  // Length 0 means the length of `chars`; a null `chars` gives an empty text of that capacity.
  void SetFixedString(const char16_t* chars, uint32_t length);
  // A buffer of exactly these characters (cut to the longest text); never reads beyond them.
  void SetExactText(std::u16string_view text);
  void SetText(const Variant& source);
  void SetTextFromChars(const char16_t* chars);
  void AssignString(const Variant& source);
  void Assign(const Variant& source);
  // A copy that keeps the source's own type bytes and flags (constants and prototypes).
  void CopyFrom(const Variant& source);
  bool CreateObject(CClassItem* item);

  // --- text buffer
  void FreeText();
  void AppendText(const char16_t* chars, uint32_t n);
  void TruncateText(uint32_t index);
  void RemoveBlanks();
  bool IsTextEmpty() const;
  // The characters of a String or Text value (empty for a null holder or buffer).
  std::u16string_view TextView() const;

  // --- queries
  bool IsNumeric() const;
  bool IsDate() const;
  bool IsNull() const;
  bool IsOverflowValue() const;
  void CheckOverflow() const;
  const void* DataPointer() const;

  // --- conversion
  void ChangeType(uint8_t target);
  // Converts `value` for a store into `target` (the assignment instruction).
  static void CoerceForAssign(Variant& target, Variant& value);

  // --- operators: this := this op right, with the run time's balancing rules
  void Add(Variant& right);
  void Subtract(Variant& right);
  void Multiply(Variant& right);
  void Divide(Variant& right);
  void IntDivide(Variant& right);
  void Mod(Variant& right);
  void Power(Variant& right);
  void Join(Variant& right);
  void Less(Variant& right);
  void LessEqual(Variant& right);
  void Greater(Variant& right);
  void GreaterEqual(Variant& right);
  void Equal(Variant& right);
  void NotEqual(Variant& right);
  void And(Variant& right);
  void Or(Variant& right);
  void Xor(Variant& right);
  void Eqv(Variant& right);
  void Imp(Variant& right);
  void Not();
  void Is(Variant& right);
  void Like(Variant& right);
  void LSet(Variant& value);
  void RSet(Variant& value);
  void MidAssign(Variant& value, int32_t start, int32_t length);
  int32_t TextLength() const;

  // --- string operations of the built-in functions (plain forms on Text, "$" forms on String)
  void TextLeft(int32_t n);
  void TextRight(int32_t n);
  void TextMid(int32_t skip, int32_t n);
  void TextTrimLeft();
  void TextTrimRight();
  void TextLower();
  void TextUpper();
  void TakeTextLength();
  void SetTextOfChar(int32_t n, char16_t character);
  void SetHexText();
  void SetOctText();
  void SetBinText();
  void StringLeft(int32_t n);
  void StringRight(int32_t n);
  void StringMid(int32_t start, int32_t n);
  void StringTrimLeft();
  void StringTrimRight();
  void StringLower();
  void StringUpper();
  void SetStringOfChar(int32_t n, char16_t character);
  void SetSpaces(int32_t n);
  void SetCharString();
  void SetHexString();
  void SetOctString();
  void SetBinString();
  // ROUND: halves away from zero; 0 to 14 decimals, otherwise unchanged.
  void RoundTo(int32_t decimals);

  // --- dates and formats
  void SetDateFromRecord(const struct DateRecord& record);
  void SetTodayText();
  void SetNowTimeText();
  void SetTodayString();
  void SetNowTimeString();
  void FormatDate(std::u16string_view pattern, int32_t firstDayOfWeek, int32_t firstWeekOfYear);
  void FormatNumberPattern(std::u16string_view pattern);
  void FormatTextPattern(std::u16string_view pattern);
  void FormatDateTime(int32_t kind);
  void FormatNumberLocale(int32_t digits, int32_t leadingDigit, int32_t parens, int32_t groupDigits);
  // The Write # forms: "#NULL#", "#TRUE#"/"#FALSE#", "#<date>#"; other values are unchanged.
  void ToWriteForm();

  // Replaces the value by a Text or String (a new holder) with the characters (ValueSet).
  void SetTextValue(std::u16string_view text);
  void SetStringValue(std::u16string_view text);

 private:
  // Text, String, an array or a typed object, held directly (not through a reference).
  bool OwnsStorage() const {
    if (staticType == kVtReference || dynamicType == kVtReference) return false;
    const uint8_t type = staticType != kVtEmpty ? staticType : dynamicType;
    return type == kVtString || type == kVtText || type == kVtArray || type == kVtTypedObject;
  }
  void ReleaseStorage();
  Variant& FollowReferences();
  void StoreNumber(uint8_t type);  // release, set the type bytes and ValueSet
  void TakeFrom(Variant& other) noexcept;
};

// The language's VarType numbering.
int32_t ToVarTypeCode(uint8_t type);
uint8_t FromVarTypeCode(int32_t code);

// Rounding of the Single and Double conversions to integers: exact halves go to the even integer.
double RoundHalfEven(double x);

// The text in upper or lower case by Unicode rules, whatever the process locale is (LCASE, UCASE).
std::u16string MapScriptCase(std::u16string_view text, bool upper);

// Joins two Strings unless the result would pass kMaxStringLength (error 7, left unchanged).
void AppendString(std::u16string& left, std::u16string_view right);
