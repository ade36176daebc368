/*
 * Stores one formula value as a tag, an aux word and a payload whose real content is recorded
 * separately in m_held. The Hold overloads free the old payload and record the new kind, while the
 * setters add the matching tag and aux. The readers look at m_held alone, so a tag that disagrees
 * with the payload gives zero or null instead of a misread union. Text and colour are owned on the
 * heap; objects and cells are plain borrowed pointers. ConvertTo builds its answer in a second
 * value and takes over that payload, and the id-form calls swap pointers for number pairs and
 * back.
 */
#include "model/cells/formulas/formula_value.h"

#include <cmath>

#include "model/base/number_text.h"
#include "model/base/numeric_cast.h"

namespace {

// The colour's integer value: RGB for a direct colour, the index for a palette colour.
int32_t ColorNumber(const KV_COLOR* color) { return color ? color->ToNumber() : 0; }

}  // namespace

// m_held starts as kNothing from its member initializer, so the Release reached through HoldCopyOf
// finds nothing to free.
KVFormulaValue::KVFormulaValue(const KVFormulaValue& other) : m_tag(other.m_tag), m_aux(other.m_aux) {
  HoldCopyOf(other);
}

KVFormulaValue::KVFormulaValue(KVFormulaValue&& other) noexcept
    : m_payload(other.m_payload), m_held(other.m_held), m_tag(other.m_tag), m_aux(other.m_aux) {
  // The source keeps its tag and aux but gives up the payload; otherwise both destructors would
  // delete the same text or colour.
  other.m_held = Held::kNothing;
}

KVFormulaValue& KVFormulaValue::operator=(KVFormulaValue&& other) noexcept {
  // Without this test Release would free the very payload that is copied next.
  if (this == &other) return *this;
  Release();
  m_payload = other.m_payload;
  m_held = other.m_held;
  m_tag = other.m_tag;
  m_aux = other.m_aux;
  other.m_held = Held::kNothing;
  return *this;
}

void KVFormulaValue::HoldCopyOf(const KVFormulaValue& other) {
  if (other.m_held == Held::kText) {
    Hold(std::make_unique<std::u16string>(*other.m_payload.text));
  } else if (other.m_held == Held::kColor) {
    Hold(std::make_unique<KV_COLOR>(*other.m_payload.color));
  } else {
    // Numbers, ids and borrowed pointers are copied as they are. Release clears the payload first,
    // so `other` must not be this value; Assign checks for that.
    Release();
    m_payload = other.m_payload;
    m_held = other.m_held;
  }
}

// Writes into an owned text or colour when both sides hold the same one of the two, so a pointer
// taken earlier from this value's GetText or GetColor stays valid then. Other pairings replace the
// payload.
void KVFormulaValue::Assign(const KVFormulaValue& source) {
  if (this == &source) return;
  const std::u16string* sourceText = source.GetText();
  const KV_COLOR* sourceColor = source.GetColor();
  if (sourceText != nullptr && GetText() != nullptr) {
    *GetText() = *sourceText;
  } else if (sourceColor != nullptr && GetColor() != nullptr) {
    GetColor()->SetWord(sourceColor->GetWord());
  } else {
    HoldCopyOf(source);
  }
  // Copied apart from the payload, because a tag can stand without one, as after SetNullText.
  m_tag = source.m_tag;
  m_aux = source.m_aux;
}

// Ends in kNothing, so a second call or the destructor does not free the payload again. A caller
// that changes the kind must set tag and aux itself.
void KVFormulaValue::Release() {
  if (m_held == Held::kText) delete m_payload.text;
  if (m_held == Held::kColor) delete m_payload.color;
  m_payload = Payload{};
  m_held = Held::kNothing;
}

// Like the other overloads, this leaves tag and aux alone. The overload is picked by the
// argument's type, which is why callers cast to uint8_t or int16_t first.
void KVFormulaValue::Hold(uint8_t value) {
  Release();
  m_payload.byte = value;
  m_held = Held::kByte;
}

void KVFormulaValue::Hold(int16_t value) {
  Release();
  m_payload.shortValue = value;
  m_held = Held::kShort;
}

void KVFormulaValue::Hold(int32_t value) {
  Release();
  m_payload.intValue = value;
  m_held = Held::kInt;
}

void KVFormulaValue::Hold(float value) {
  Release();
  m_payload.floatValue = value;
  m_held = Held::kFloat;
}

void KVFormulaValue::Hold(double value) {
  Release();
  m_payload.doubleValue = value;
  m_held = Held::kDouble;
}

void KVFormulaValue::Hold(std::unique_ptr<std::u16string> text) {
  Release();
  if (text == nullptr) return;
  // Ownership passes to the payload here; Release deletes it later.
  m_payload.text = text.release();
  m_held = Held::kText;
}

void KVFormulaValue::Hold(std::unique_ptr<KV_COLOR> color) {
  Release();
  if (color == nullptr) return;
  m_payload.color = color.release();
  m_held = Held::kColor;
}

// The object is borrowed: Release does not delete it, so it must outlive its use through
// GetObject. The same holds for a cell.
void KVFormulaValue::Hold(CKVSIOwner* object) {
  Release();
  m_payload.object = object;
  m_held = Held::kObject;
}

void KVFormulaValue::Hold(CKVProperty* cell) {
  Release();
  m_payload.cell = cell;
  m_held = Held::kCell;
}

void KVFormulaValue::Hold(KVIdPair ids) {
  Release();
  m_payload.ids = ids;
  m_held = Held::kIds;
}

void KVFormulaValue::SetByte(uint8_t value) {
  Hold(value);
  m_tag = kTagByte;
  m_aux = 0;
}

void KVFormulaValue::SetBool(bool value) {
  Hold(static_cast<uint8_t>(value ? 1 : 0));
  m_tag = kTagBool;
  m_aux = 0;
}

void KVFormulaValue::SetShort(int16_t value) {
  Hold(value);
  m_tag = kTagShort;
  m_aux = 0;
}

void KVFormulaValue::SetInt(int32_t value) {
  Hold(value);
  m_tag = kTagInt;
  m_aux = 0;
}

void KVFormulaValue::SetFloat(float value) {
  Hold(value);
  m_tag = kTagFloat;
  m_aux = 0;
}

void KVFormulaValue::SetDouble(double value) {
  Hold(value);
  m_tag = kTagDouble;
  m_aux = 0;
}

void KVFormulaValue::SetText(std::u16string_view text) {
  if (m_tag == kTagText && GetText() != nullptr) {
    GetText()->assign(text);
  } else {
    // The copy is made before Hold frees the old payload, so `text` may be a view into that
    // payload.
    Hold(std::make_unique<std::u16string>(text));
  }
  m_tag = kTagText;
  m_aux = 0;
}

// Not the same as empty text: GetText answers null afterwards, and the next SetText has to
// allocate a string.
void KVFormulaValue::SetNullText() {
  Release();
  m_tag = kTagText;
  m_aux = 0;
}

void KVFormulaValue::SetColor(const KV_COLOR& color) {
  // The word is read before Hold frees the old payload, so `color` may be this value's own colour.
  Hold(std::make_unique<KV_COLOR>(color.GetWord()));
  m_tag = kTagColor;
  m_aux = 0;
}

void KVFormulaValue::SetNullColor() {
  Release();
  m_tag = kTagColor;
  m_aux = 0;
}

void KVFormulaValue::SetObject(CKVSIOwner* object) {
  Hold(object);
  m_tag = kTagObject;
  m_aux = 0;
}

void KVFormulaValue::SetCellRef(int16_t tag, CKVProperty* cell, int32_t propertyId) {
  Hold(cell);
  // A tag outside 10-18 falls back to 10: 14 stays 14, but 7 becomes 10.
  m_tag = IsCellRefTag(tag) ? tag : static_cast<int16_t>(kTagCellRef);
  m_aux = propertyId;
}

uint8_t KVFormulaValue::GetByteValue() const { return m_held == Held::kByte ? m_payload.byte : 0; }
bool KVFormulaValue::GetBoolValue() const { return GetByteValue() != 0; }
int16_t KVFormulaValue::GetShortValue() const {
  return m_held == Held::kShort ? m_payload.shortValue : 0;
}
int32_t KVFormulaValue::GetIntValue() const { return m_held == Held::kInt ? m_payload.intValue : 0; }
float KVFormulaValue::GetFloatValue() const {
  return m_held == Held::kFloat ? m_payload.floatValue : 0.0f;
}
double KVFormulaValue::GetDoubleValue() const {
  return m_held == Held::kDouble ? m_payload.doubleValue : 0.0;
}
CKVSIOwner* KVFormulaValue::GetObject() const {
  return m_held == Held::kObject ? m_payload.object : nullptr;
}
CKVProperty* KVFormulaValue::GetCell() const {
  return m_held == Held::kCell ? m_payload.cell : nullptr;
}
KVIdPair KVFormulaValue::GetIdPair() const {
  return m_held == Held::kIds ? m_payload.ids : KVIdPair{};
}

const std::u16string* KVFormulaValue::GetText() const {
  return m_held == Held::kText ? m_payload.text : nullptr;
}

std::u16string* KVFormulaValue::GetText() {
  return m_held == Held::kText ? m_payload.text : nullptr;
}

const KV_COLOR* KVFormulaValue::GetColor() const {
  return m_held == Held::kColor ? m_payload.color : nullptr;
}

KV_COLOR* KVFormulaValue::GetColor() {
  return m_held == Held::kColor ? m_payload.color : nullptr;
}

// Reads the source as an integer, a real, a text or a colour, then builds the target kind in
// `result`. The old payload has to live until the end, because `text` and `color` point into it.
void KVFormulaValue::ConvertTo(int16_t target) {
  if (!IsPlainTag(target) || !IsPlainTag(m_tag)) {
    // Empty and reference kinds carry no plain value: a reference converts to 0, not to the
    // referenced cell's value.
    Release();
    // The new tag stands with nothing held, so an empty value converted to int reads 0 and one
    // converted to text reads null.
    m_tag = target;
    m_aux = 0;
    return;
  }
  // Cleared even when the tag already matches and the payload is left as it is.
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
  // A boolean is tested for non-zero instead of being used as a number: a held byte of 5 converts
  // to 1 as a short or an int.
  const bool isBool = source == kTagBool;
  // Rounded reals keep their low bits like the integers do.
  const int64_t whole = isReal ? RoundHalfAway(real) : (isBool ? (integer != 0) : integer);
  const int32_t textNumber = text ? ParseIntegerPrefix(*text) : 0;
  const double textReal = text ? ParseFloatPrefix(*text) : 0.0;

  KVFormulaValue result;
  switch (target) {
    case kTagByte:
      if (source == kTagText) {
        // Takes the low byte of the first UTF-16 unit and parses no number: "12" gives 49, the
        // code of '1'. Null or empty text gives 0.
        result.Hold(static_cast<uint8_t>(text && !text->empty() ? (*text)[0] & 0xFF : 0));
      } else if (isBool) {
        result.Hold(static_cast<uint8_t>(integer));  // the boolean byte is kept
      } else {
        // Keeps the low 8 bits: 300 becomes 44 and -1 becomes 255.
        result.Hold(static_cast<uint8_t>(whole));
      }
      break;
    case kTagBool: {
      bool truth = false;
      if (source == kTagText) {
        // The content is not parsed, so "0" and "FALSE" both count as true.
        truth = text != nullptr && !text->empty();
      } else if (source == kTagColor) {
        truth = color != nullptr && color->IsNone();
      } else if (isReal) {
        // NaN compares unequal to 0.0 and would count as true without the first test.
        truth = !std::isnan(real) && real != 0.0;
      } else {
        truth = integer != 0;
      }
      result.Hold(static_cast<uint8_t>(truth ? 1 : 0));
      break;
    }
    case kTagShort:
      // Keeps the low 16 bits: an int of 40000 becomes -25536.
      result.Hold(static_cast<int16_t>(source == kTagText ? textNumber : whole));
      break;
    case kTagInt:
      result.Hold(static_cast<int32_t>(source == kTagText ? textNumber : whole));
      break;
    case kTagFloat:
      if (source == kTagText) {
        result.Hold(ToNearestFloat(textReal));
      } else if (isReal) {
        result.Hold(ToNearestFloat(real));
      } else {
        result.Hold(static_cast<float>(isBool ? (integer != 0) : integer));
      }
      break;
    case kTagDouble:
      if (source == kTagText) {
        result.Hold(textReal);
      } else if (isReal) {
        result.Hold(real);
      } else {
        result.Hold(static_cast<double>(isBool ? (integer != 0) : integer));
      }
      break;
    case kTagText: {
      std::u16string written;
      if (isBool) {
        written = integer != 0 ? u"TRUE" : u"FALSE";
      } else if (isReal) {
        written = FormatGeneralText(real);
      } else if (source == kTagColor) {
        // A colour value without a colour object gives empty text, not null text.
        if (color) written = color->ToFormulaText();
      } else {
        written = FormatDecimalText(integer);
      }
      result.Hold(std::make_unique<std::u16string>(std::move(written)));
      break;
    }
    case kTagColor: {
      KV_COLOR converted;
      if (source == kTagText) {
        // Null text leaves the default-constructed colour.
        if (text) converted.FromText(*text);
      } else if (source == kTagByte) {
        // A byte becomes the colour word directly, while short, int and real sources go through
        // FromNumber below.
        converted = KV_COLOR(static_cast<uint32_t>(integer));
      } else if (isBool) {
        converted = KV_COLOR(integer != 0 ? 0u : KV_COLOR::kNone);
      } else {
        converted = KV_COLOR::FromNumber(static_cast<int32_t>(whole));
      }
      result.Hold(std::make_unique<KV_COLOR>(converted));
      break;
    }
    default:
      break;
  }
  // From here on `text` and `color` dangle.
  Release();
  m_payload = result.m_payload;
  m_held = result.m_held;
  // Stops the destructor of `result` from deleting the payload just taken over.
  result.m_held = Held::kNothing;
  m_tag = target;
}

// The payload is replaced whatever the tag is, so a text value loses its text and then reads as
// null.
void KVFormulaValue::ToIdForm(int32_t first, int32_t second) {
  Hold(KVIdPair{first, second});
  if (IsCellRefTag(m_tag)) {
    // The shift is 19 - 10 = 9, which keeps the value kind: tag 12 becomes 21, and FromIdForm
    // turns 21 back into 12.
    m_tag = static_cast<int16_t>(m_tag + (kTagCellRefId - kTagCellRef));
  } else if (m_tag == kTagObject) {
    m_tag = kTagObjectId;
  }
}

void KVFormulaValue::FromIdForm(CKVProperty* cell) {
  // Tested before Hold, so a value of another tag keeps its payload.
  if (!IsCellRefIdTag(m_tag)) return;
  Hold(cell);
  m_tag = static_cast<int16_t>(m_tag - (kTagCellRefId - kTagCellRef));
}

void KVFormulaValue::FromIdForm(CKVSIOwner* object) {
  if (m_tag != kTagObjectId) return;
  Hold(object);
  m_tag = kTagObject;
}
