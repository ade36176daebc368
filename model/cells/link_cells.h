// The owning cells: a value of one kind and an optional formula that recomputes it.
#pragma once

#include <memory>
#include <string>

#include "model/cells/cell_storage.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/typed_cell.h"

// The body shared by the cells that hold a value. Derived is the concrete cell, needed so that
// Clone can create the right type; T is the type held, and Kind the code that tells cells apart
// even when they share T.
template <class Derived, class T, int32_t Kind>
class KVLinkCell : public KVTypedCell<T, Kind, CKVLinkProperty> {
  using Base = KVTypedCell<T, Kind, CKVLinkProperty>;

 public:
  std::unique_ptr<CKVProperty> Clone() const override {
    auto copy = std::make_unique<Derived>();
    // Goes through Assign, so the clone takes what CKVLinkProperty::Assign copies as well as the
    // value.
    copy->Assign(*this);
    return copy;
  }

  void Assign(const CKVProperty& other) override {
    // Guards the cast below. A cell of another kind leaves this one wholly unchanged, its link
    // part included.
    if (!other.IsKindOf(Kind)) return;
    CKVLinkProperty::Assign(other);
    this->m_value = static_cast<const KVLinkCell&>(other).m_value;
  }

  void SetFromValue(KVFormulaValue& value) override {
    // Converts the caller's value in place. The tag and the getter chosen below must agree, so a
    // new T needs a branch both here and in ValueTag.
    value.ConvertTo(ValueTag());
    if constexpr (std::is_same_v<T, bool>) {
      this->m_value = value.GetBoolValue();
    } else if constexpr (std::is_same_v<T, uint8_t>) {
      this->m_value = value.GetByteValue();
    } else if constexpr (std::is_same_v<T, int16_t>) {
      this->m_value = value.GetShortValue();
    } else if constexpr (std::is_same_v<T, int32_t>) {
      this->m_value = value.GetIntValue();
    } else if constexpr (std::is_same_v<T, float>) {
      this->m_value = value.GetFloatValue();
    } else if constexpr (std::is_same_v<T, double>) {
      this->m_value = value.GetDoubleValue();
    } else if constexpr (std::is_same_v<T, KV_COLOR>) {
      // A colour value without a colour leaves the cell's colour, marked as none.
      if (const KV_COLOR* color = value.GetColor()) {
        this->m_value.SetWord(color->GetWord());
      } else {
        // The bits already in the word stay set and only those of kNone are added, so the earlier
        // colour can still be read from it.
        this->m_value.SetWord(this->m_value.GetWord() | KV_COLOR::kNone);
      }
    } else {
      // Reached for both std::u16string and CQuickString. A value without text empties the cell
      // instead of keeping the old text.
      const std::u16string* text = value.GetText();
      this->m_value = text ? *text : std::u16string();
    }
  }

 protected:
  void SerializeValue(CKVBinArch& archive) override {
    // One call serves both directions; the overload is picked by the type of the value.
    kvcell::Serialize(archive, this->m_value);
  }

 private:
  // Picks the tag at compile time from T alone. CKVIntProp and CKVLongProp both hold int32_t and
  // so both ask for kTagInt; a type not listed is treated as text.
  static int16_t ValueTag() {
    if constexpr (std::is_same_v<T, bool>) return kTagBool;
    if constexpr (std::is_same_v<T, uint8_t>) return kTagByte;
    if constexpr (std::is_same_v<T, int16_t>) return kTagShort;
    if constexpr (std::is_same_v<T, int32_t>) return kTagInt;
    if constexpr (std::is_same_v<T, float>) return kTagFloat;
    if constexpr (std::is_same_v<T, double>) return kTagDouble;
    if constexpr (std::is_same_v<T, KV_COLOR>) return kTagColor;
    return kTagText;
  }
};

class CKVBoolProp : public KVLinkCell<CKVBoolProp, bool, kKindBoolProp> {};
class CKVByteProp : public KVLinkCell<CKVByteProp, uint8_t, kKindByteProp> {};
class CKVShortProp : public KVLinkCell<CKVShortProp, int16_t, kKindShortProp> {};
class CKVIntProp : public KVLinkCell<CKVIntProp, int32_t, kKindIntProp> {};
// Holds the same type as CKVIntProp; Kind alone makes it a separate class with its own kind code.
class CKVLongProp : public KVLinkCell<CKVLongProp, int32_t, kKindLongProp> {};
class CKVFloatProp : public KVLinkCell<CKVFloatProp, float, kKindFloatProp> {};
class CKVDoubleProp : public KVLinkCell<CKVDoubleProp, double, kKindDoubleProp> {};
class CKVStringProp : public KVLinkCell<CKVStringProp, std::u16string, kKindStringProp> {};
class CKVColorProp : public KVLinkCell<CKVColorProp, KV_COLOR, kKindColorProp> {
 public:
  // The word itself: a script's COLOR object changes it in place, without undo.
  KV_COLOR& ScriptColor() { return m_value; }
};

class CKVQuickStringProp
    : public KVLinkCell<CKVQuickStringProp, CQuickString, kKindQuickStringProp> {
 public:
  // Edits the text in place, without undo or change notes (CQuickString::Replace).
  void ReplaceText(int32_t position, const char16_t* chars, int32_t count, int32_t removeCount) {
    // Goes straight to the stored text, so nothing in this call touches the cell's formula.
    m_value.Replace(position, chars, count, removeCount);
  }
};

// An event handler: no value, the formula is the event's action.
class CKVEventProp : public CKVLinkProperty {
 public:
  bool IsKindOf(int32_t kind) const override {
    // Answers for whatever codes KVKindTreeContains relates to the event kind, not just for an
    // exact match.
    return KVKindTreeContains(kKindEventProp, kind);
  }
  int32_t GetKindCode() const override { return kKindEventProp; }

  // The getters answer zero, false or empty, so code that reads cells through the common interface
  // needs no special case for events.
  bool GetBool() const override { return false; }
  uint8_t GetByte() const override { return 0; }
  int16_t GetShort() const override { return 0; }
  int32_t GetInt() const override { return 0; }
  int32_t GetLong() const override { return 0; }
  float GetFloat() const override { return 0.0f; }
  double GetDouble() const override { return 0.0; }
  std::u16string GetText() const override { return std::u16string(); }
  KV_COLOR GetColor() const override { return KV_COLOR(); }

  // The setters ignore their argument, so writing through the common interface cannot give an
  // event a value.
  void SetBool(bool) override {}
  void SetByte(uint8_t) override {}
  void SetShort(int16_t) override {}
  void SetInt(int32_t) override {}
  void SetLong(int32_t) override {}
  void SetFloat(float) override {}
  void SetDouble(double) override {}
  void SetText(std::u16string) override {}
  void SetColor(const KV_COLOR&) override {}
  // Leaves the passed value unconverted too, unlike the cells that hold one.
  void SetFromValue(KVFormulaValue&) override {}
  // Recalculating does nothing here: the formula is an action, and there is no value for its
  // result to go into.
  void Recalculate() override {}

  std::unique_ptr<CKVProperty> Clone() const override;
  void Assign(const CKVProperty& other) override;

 protected:
  // The value part takes no bytes in the archive, in either direction.
  void SerializeValue(CKVBinArch&) override {}
};
