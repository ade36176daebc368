// The tagged value of the formula engine: every constant, intermediate and final result of a
// formula. The tags are part of the stored document format. A value is 16 bytes (every token of
// every formula holds one): an 8-byte payload, a byte that says what the payload holds, the tag
// and the aux word. The tag says how to read the payload; a payload that does not hold what the
// tag asks for (a text tag after ToIdForm, say) reads as zero or null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/base/color/color.h"

class CKVBinArch;
class CKVProperty;
class CKVSIOwner;

enum KVValueTag : int16_t {
  kTagEmpty = 0,
  kTagByte = 1,
  kTagBool = 2,
  kTagShort = 3,
  kTagInt = 4,
  kTagFloat = 5,
  kTagDouble = 6,
  kTagText = 7,
  kTagColor = 8,
  kTagObject = 9,
  // A reference to a cell whose value kind is tag - kTagCellRef (kTagCellRef itself: no kind).
  kTagCellRef = 10,
  kTagCellRefLast = 18,
  // The same references in id form: {section + 1, row + 1} inside the owner, property id in aux.
  kTagCellRefId = 19,
  kTagCellRefIdLast = 27,
  // An object in id form: {44 for a page else 0, object id}.
  kTagObjectId = 28,
};

struct KVIdPair {
  int32_t first = 0;
  int32_t second = 0;
  friend bool operator==(const KVIdPair&, const KVIdPair&) = default;
};

class KVFormulaValue {
 public:
  KVFormulaValue() = default;
  // Copying copies an owned text or colour.
  KVFormulaValue(const KVFormulaValue& other);
  KVFormulaValue& operator=(const KVFormulaValue& other) { Assign(other); return *this; }
  KVFormulaValue(KVFormulaValue&& other) noexcept;
  KVFormulaValue& operator=(KVFormulaValue&& other) noexcept;
  ~KVFormulaValue() { Release(); }

  int16_t GetTag() const { return m_tag; }
  int32_t GetAux() const { return m_aux; }
  void SetAux(int32_t aux) { m_aux = aux; }

  // Deep-copy assignment: a text or colour is copied into the one the target already owns.
  void Assign(const KVFormulaValue& source);
  // Frees an owned text or colour; the tag stays.
  void Release();

  // Each setter releases the old payload and sets aux to 0.
  void SetByte(uint8_t value);
  void SetBool(bool value);
  void SetShort(int16_t value);
  void SetInt(int32_t value);
  void SetFloat(float value);
  void SetDouble(double value);
  void SetText(std::u16string_view text);  // into the existing text object when there is one
  void SetNullText();                      // a text value without text
  void SetColor(const KV_COLOR& color);
  void SetNullColor();
  void SetObject(CKVSIOwner* object);
  // A bound cell reference: tag 10-18, the cell, the property id in aux.
  void SetCellRef(int16_t tag, CKVProperty* cell, int32_t propertyId);

  // Payload readers; each answers zero or null when the payload holds something else.
  uint8_t GetByteValue() const;
  bool GetBoolValue() const;  // the boolean byte: non-zero is TRUE
  int16_t GetShortValue() const;
  int32_t GetIntValue() const;
  float GetFloatValue() const;
  double GetDoubleValue() const;
  const std::u16string* GetText() const;
  std::u16string* GetText();
  const KV_COLOR* GetColor() const;
  KV_COLOR* GetColor();
  CKVSIOwner* GetObject() const;
  CKVProperty* GetCell() const;
  KVIdPair GetIdPair() const;

  // Converts in place through the conversion table; see the engine's value rules.
  void ConvertTo(int16_t tag);

  // Releases the payload and stores the pair; tags 10-18 become 19-27 and 9 becomes 28, others
  // stay. Aux is kept.
  void ToIdForm(int32_t first, int32_t second);
  // Binds an id-form value again: a cell reference (19-27 back to 10-18) or an object (28 back
  // to 9). A value of another tag is left alone. Aux is kept.
  void FromIdForm(CKVProperty* cell);
  void FromIdForm(CKVSIOwner* object);

  // The stored form. Cell and object references are stored in id form only; a pointer-form
  // reference stores its tag alone. A kind read from a damaged file that no value has loads as
  // an empty value.
  void Serialize(CKVBinArch& archive);
  // Stores this cell or object reference as Serialize would once ToIdForm(ids) had turned it,
  // leaving it bound.
  void StoreInIdForm(CKVBinArch& archive, const KVIdPair& ids) const;

  static bool IsPlainTag(int16_t tag) { return tag >= kTagByte && tag <= kTagColor; }
  static bool IsCellRefTag(int16_t tag) { return tag >= kTagCellRef && tag <= kTagCellRefLast; }
  static bool IsCellRefIdTag(int16_t tag) {
    return tag >= kTagCellRefId && tag <= kTagCellRefIdLast;
  }

 private:
  // What the payload holds; a byte and a boolean are both held as a byte.
  enum class Held : uint8_t {
    kNothing, kByte, kShort, kInt, kFloat, kDouble, kText, kColor, kObject, kCell, kIds
  };
  union Payload {
    uint8_t byte;
    int16_t shortValue;
    int32_t intValue;
    float floatValue;
    double doubleValue;
    std::u16string* text;  // owned
    KV_COLOR* color;       // owned
    CKVSIOwner* object;
    CKVProperty* cell;
    KVIdPair ids;
  };

  // Each frees what the payload owned before holding the new one.
  void Hold(uint8_t value);
  void Hold(int16_t value);
  void Hold(int32_t value);
  void Hold(float value);
  void Hold(double value);
  void Hold(std::unique_ptr<std::u16string> text);  // null holds nothing
  void Hold(std::unique_ptr<KV_COLOR> color);       // null holds nothing
  void Hold(CKVSIOwner* object);
  void Hold(CKVProperty* cell);
  void Hold(KVIdPair ids);
  // The payload of `other` with its text or colour copied.
  void HoldCopyOf(const KVFormulaValue& other);

  Payload m_payload{};
  Held m_held = Held::kNothing;
  int16_t m_tag = kTagEmpty;
  int32_t m_aux = 0;
};
