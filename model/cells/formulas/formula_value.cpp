#include "model/cells/formulas/formula_value.h"

#include <cmath>

#include "model/base/number_text.h"
#include "model/base/numeric_cast.h"

namespace {

template <class T>
T Held(const KVFormulaPayload& payload) {
  if (const T* value = std::get_if<T>(&payload)) return *value;
  return T{};
}

// The colour's integer value: RGB for a direct colour, the index for a palette colour.
int32_t ColorNumber(const KV_COLOR* color) { return color ? color->ToNumber() : 0; }

}  // namespace

KVFormulaValue::KVFormulaValue(const KVFormulaValue& other)
    : m_payload(FromPayload(other.m_payload, other.m_tag).m_payload),
      m_tag(other.m_tag),
      m_aux(other.m_aux) {}

KVFormulaValue KVFormulaValue::FromPayload(const KVFormulaPayload& payload, int16_t tag) {
  KVFormulaValue value;
  value.m_tag = tag;
  if (const auto* text = std::get_if<std::unique_ptr<std::u16string>>(&payload)) {
    if (*text) value.m_payload = std::make_unique<std::u16string>(**text);
  } else if (const auto* color = std::get_if<std::unique_ptr<KV_COLOR>>(&payload)) {
    if (*color) value.m_payload = std::make_unique<KV_COLOR>(**color);
  } else {
    std::visit(
        [&value](const auto& held) {
          using T = std::decay_t<decltype(held)>;
          if constexpr (std::is_copy_constructible_v<T>) value.m_payload = held;
        },
        payload);
  }
  return value;
}

void KVFormulaValue::Assign(const KVFormulaValue& source) {
  if (this == &source) return;
  const std::u16string* sourceText = source.GetText();
  const KV_COLOR* sourceColor = source.GetColor();
  if (sourceText != nullptr) {
    if (std::u16string* text = GetText()) {
      *text = *sourceText;
    } else {
      m_payload = std::make_unique<std::u16string>(*sourceText);
    }
  } else if (sourceColor != nullptr) {
    if (KV_COLOR* color = GetColor()) {
      color->SetWord(sourceColor->GetWord());
    } else {
      m_payload = std::make_unique<KV_COLOR>(*sourceColor);
    }
  } else {
    m_payload = FromPayload(source.m_payload, source.m_tag).m_payload;
  }
  m_tag = source.m_tag;
  m_aux = source.m_aux;
}

void KVFormulaValue::Release() { m_payload = std::monostate{}; }

void KVFormulaValue::SetByte(uint8_t value) {
  m_payload = value;
  m_tag = kTagByte;
  m_aux = 0;
}

void KVFormulaValue::SetBool(bool value) {
  m_payload = static_cast<uint8_t>(value ? 1 : 0);
  m_tag = kTagBool;
  m_aux = 0;
}

void KVFormulaValue::SetShort(int16_t value) {
  m_payload = value;
  m_tag = kTagShort;
  m_aux = 0;
}

void KVFormulaValue::SetInt(int32_t value) {
  m_payload = value;
  m_tag = kTagInt;
  m_aux = 0;
}

void KVFormulaValue::SetFloat(float value) {
  m_payload = value;
  m_tag = kTagFloat;
  m_aux = 0;
}

void KVFormulaValue::SetDouble(double value) {
  m_payload = value;
  m_tag = kTagDouble;
  m_aux = 0;
}

void KVFormulaValue::SetText(std::u16string_view text) {
  if (m_tag == kTagText && GetText() != nullptr) {
    GetText()->assign(text);
  } else {
    m_payload = std::make_unique<std::u16string>(text);
  }
  m_tag = kTagText;
  m_aux = 0;
}

void KVFormulaValue::SetNullText() {
  m_payload = std::monostate{};
  m_tag = kTagText;
  m_aux = 0;
}

void KVFormulaValue::SetColor(const KV_COLOR& color) {
  m_payload = std::make_unique<KV_COLOR>(color.GetWord());
  m_tag = kTagColor;
  m_aux = 0;
}

void KVFormulaValue::SetNullColor() {
  m_payload = std::monostate{};
  m_tag = kTagColor;
  m_aux = 0;
}

void KVFormulaValue::SetObject(CKVSIOwner* object) {
  m_payload = object;
  m_tag = kTagObject;
  m_aux = 0;
}

void KVFormulaValue::SetCellRef(int16_t tag, CKVProperty* cell, int32_t propertyId) {
  m_payload = cell;
  m_tag = IsCellRefTag(tag) ? tag : static_cast<int16_t>(kTagCellRef);
  m_aux = propertyId;
}

uint8_t KVFormulaValue::GetByteValue() const { return Held<uint8_t>(m_payload); }
bool KVFormulaValue::GetBoolValue() const { return Held<uint8_t>(m_payload) != 0; }
int16_t KVFormulaValue::GetShortValue() const { return Held<int16_t>(m_payload); }
int32_t KVFormulaValue::GetIntValue() const { return Held<int32_t>(m_payload); }
float KVFormulaValue::GetFloatValue() const { return Held<float>(m_payload); }
double KVFormulaValue::GetDoubleValue() const { return Held<double>(m_payload); }
CKVSIOwner* KVFormulaValue::GetObject() const { return Held<CKVSIOwner*>(m_payload); }
CKVProperty* KVFormulaValue::GetCell() const { return Held<CKVProperty*>(m_payload); }
KVIdPair KVFormulaValue::GetIdPair() const { return Held<KVIdPair>(m_payload); }

const std::u16string* KVFormulaValue::GetText() const {
  const auto* text = std::get_if<std::unique_ptr<std::u16string>>(&m_payload);
  return text ? text->get() : nullptr;
}

std::u16string* KVFormulaValue::GetText() {
  auto* text = std::get_if<std::unique_ptr<std::u16string>>(&m_payload);
  return text ? text->get() : nullptr;
}

const KV_COLOR* KVFormulaValue::GetColor() const {
  const auto* color = std::get_if<std::unique_ptr<KV_COLOR>>(&m_payload);
  return color ? color->get() : nullptr;
}

KV_COLOR* KVFormulaValue::GetColor() {
  auto* color = std::get_if<std::unique_ptr<KV_COLOR>>(&m_payload);
  return color ? color->get() : nullptr;
}

void KVFormulaValue::ConvertTo(int16_t target) {
  if (!IsPlainTag(target) || !IsPlainTag(m_tag)) {
    // Empty and reference kinds carry no plain value: a reference converts to 0, not to the
    // referenced cell's value.
    m_payload = std::monostate{};
    m_tag = target;
    m_aux = 0;
    return;
  }
  m_aux = 0;
  if (target == m_tag) return;

  // The source read in the forms the conversion table draws on.
  const int16_t source = m_tag;
  int64_t integer = 0;  // byte, boolean, short and int sources, and the colour number
  double real = 0.0;    // float and double sources
  const std::u16string* text = GetText();
  const KV_COLOR* color = GetColor();
  switch (source) {
    case kTagByte: integer = GetByteValue(); break;
    case kTagBool: integer = GetByteValue(); break;
    case kTagShort: integer = GetShortValue(); break;
    case kTagInt: integer = GetIntValue(); break;
    case kTagFloat: real = GetFloatValue(); break;
    case kTagDouble: real = GetDoubleValue(); break;
    case kTagColor: integer = ColorNumber(color); break;
    default: break;
  }
  const bool isReal = source == kTagFloat || source == kTagDouble;
  const bool isBool = source == kTagBool;
  // Rounded reals keep their low bits like the integers do.
  const int64_t whole = isReal ? RoundHalfAway(real) : (isBool ? (integer != 0) : integer);
  const int32_t textNumber = text ? ParseIntegerPrefix(*text) : 0;
  const double textReal = text ? ParseFloatPrefix(*text) : 0.0;

  KVFormulaPayload result;
  switch (target) {
    case kTagByte:
      if (source == kTagText) {
        result = static_cast<uint8_t>(text && !text->empty() ? (*text)[0] & 0xFF : 0);
      } else if (isBool) {
        result = static_cast<uint8_t>(integer);  // the boolean byte is kept
      } else {
        result = static_cast<uint8_t>(whole);
      }
      break;
    case kTagBool: {
      bool truth = false;
      if (source == kTagText) {
        truth = text != nullptr && !text->empty();
      } else if (source == kTagColor) {
        truth = color != nullptr && color->IsNone();
      } else if (isReal) {
        truth = !std::isnan(real) && real != 0.0;
      } else {
        truth = integer != 0;
      }
      result = static_cast<uint8_t>(truth ? 1 : 0);
      break;
    }
    case kTagShort:
      result = static_cast<int16_t>(source == kTagText ? textNumber : whole);
      break;
    case kTagInt:
      result = static_cast<int32_t>(source == kTagText ? textNumber : whole);
      break;
    case kTagFloat:
      if (source == kTagText) {
        result = ToNearestFloat(textReal);
      } else if (isReal) {
        result = ToNearestFloat(real);
      } else {
        result = static_cast<float>(isBool ? (integer != 0) : integer);
      }
      break;
    case kTagDouble:
      if (source == kTagText) {
        result = textReal;
      } else if (isReal) {
        result = real;
      } else {
        result = static_cast<double>(isBool ? (integer != 0) : integer);
      }
      break;
    case kTagText: {
      std::u16string written;
      if (isBool) {
        written = integer != 0 ? u"TRUE" : u"FALSE";
      } else if (isReal) {
        written = FormatGeneralText(real);
      } else if (source == kTagColor) {
        if (color) written = color->ToFormulaText();
      } else {
        written = FormatDecimalText(integer);
      }
      result = std::make_unique<std::u16string>(std::move(written));
      break;
    }
    case kTagColor: {
      KV_COLOR converted;
      if (source == kTagText) {
        if (text) converted.FromText(*text);
      } else if (source == kTagByte) {
        converted = KV_COLOR(static_cast<uint32_t>(integer));
      } else if (isBool) {
        converted = KV_COLOR(integer != 0 ? 0u : KV_COLOR::kNone);
      } else {
        converted = KV_COLOR::FromNumber(static_cast<int32_t>(whole));
      }
      result = std::make_unique<KV_COLOR>(converted);
      break;
    }
    default:
      break;
  }
  m_payload = std::move(result);
  m_tag = target;
}

void KVFormulaValue::ToIdForm(int32_t first, int32_t second) {
  m_payload = KVIdPair{first, second};
  if (IsCellRefTag(m_tag)) {
    m_tag = static_cast<int16_t>(m_tag + (kTagCellRefId - kTagCellRef));
  } else if (m_tag == kTagObject) {
    m_tag = kTagObjectId;
  }
}

void KVFormulaValue::FromIdForm(CKVProperty* cell) {
  if (!IsCellRefIdTag(m_tag)) return;
  m_payload = cell;
  m_tag = static_cast<int16_t>(m_tag - (kTagCellRefId - kTagCellRef));
}

void KVFormulaValue::FromIdForm(CKVSIOwner* object) {
  if (m_tag != kTagObjectId) return;
  m_payload = object;
  m_tag = kTagObject;
}
