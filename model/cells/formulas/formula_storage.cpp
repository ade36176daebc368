#include "model/cells/formulas/formula.h"

#include "model/cells/cell_storage.h"
#include "model/cells/property_ids.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kFormulaSection = 128;
// From this version on opcodes are one byte and values carry a one-byte kind.
constexpr int32_t kCompactFormulaVersion = 1000;

// Which indexes an id-form reference stores, by its property id.
bool StoresSection(int32_t propertyId) {
  return propertyId >= kPropGeometryX && propertyId <= kPropGeometryFilled;
}
bool StoresRowWithSection(int32_t propertyId) {
  return propertyId >= kPropGeometryX && propertyId < kPropGeometryVisible;
}
// The row properties: tab stops, the rows of drawables and of their text, and the character
// alpha, the row cell added last.
bool StoresRowAlone(int32_t propertyId) {
  return propertyId == kPropTabAlign || propertyId == kPropTabPos ||
         (propertyId >= kPropVariablesX && propertyId <= kPropCustomPropVerify) ||
         propertyId == kPropCharAlpha;
}

bool IsKnownTag(int32_t tag) { return tag >= kTagEmpty && tag <= kTagObjectId; }

// The short form of a reference keeps only the indexes the property id above names, so a section
// given to a row cell and an object's id would be lost. Such a reference is written with this bit
// in its sub-kind and both operands after it; property ids stay below it.
constexpr int32_t kAllOperandsMark = 0x4000;

// The operands the short form gives back for a reference of the tag and property id: the
// indexes it stores, and for the others 1 (the property has no such index; objects 0).
KVIdPair ShortFormOperands(int32_t tag, int32_t propertyId, const KVIdPair& ids) {
  KVIdPair kept = tag == kTagObjectId ? KVIdPair{0, 0} : KVIdPair{1, 1};
  if (StoresSection(propertyId)) {
    kept.first = ids.first;
    if (StoresRowWithSection(propertyId)) kept.second = ids.second;
  } else if (StoresRowAlone(propertyId)) {
    kept.second = ids.second;
  }
  return kept;
}

void StoreReference(CKVBinArch& archive, int32_t tag, int32_t propertyId, const KVIdPair& ids) {
  if (propertyId < 0 || propertyId >= kAllOperandsMark ||
      ShortFormOperands(tag, propertyId, ids) != ids) {
    archive.WriteInt16(static_cast<int16_t>(kAllOperandsMark | (propertyId & (kAllOperandsMark - 1))));
    archive.WriteInt32(ids.first);
    archive.WriteInt32(ids.second);
    return;
  }
  archive.WriteInt16(static_cast<int16_t>(propertyId));
  if (StoresSection(propertyId)) {
    archive.WriteInt32(ids.first);
    if (StoresRowWithSection(propertyId)) archive.WriteInt32(ids.second);
  } else if (StoresRowAlone(propertyId)) {
    archive.WriteInt32(ids.second);
  }
}

// Gives the property id; the operands go into ids.
int32_t LoadReference(CKVBinArch& archive, int32_t tag, KVIdPair& ids) {
  int16_t stored = 0;
  archive.ReadInt16(stored);
  // Property ids are never negative: such a sub-kind is damage, and would be stored back as
  // another property.
  if (stored < 0) archive.RaiseReadError();
  if ((stored & kAllOperandsMark) != 0) {
    archive.ReadInt32(ids.first);
    archive.ReadInt32(ids.second);
    return stored & (kAllOperandsMark - 1);
  }
  ids = ShortFormOperands(tag, stored, KVIdPair{});
  if (StoresSection(stored)) {
    archive.ReadInt32(ids.first);
    if (StoresRowWithSection(stored)) archive.ReadInt32(ids.second);
  } else if (StoresRowAlone(stored)) {
    archive.ReadInt32(ids.second);
  }
  return stored;
}

// A value's kind: from the compact version on one byte, before it the tag and property id.
void StoreValueKind(CKVBinArch& archive, bool compact, int32_t tag, int32_t aux) {
  if (compact) {
    archive.WriteUInt8(static_cast<uint8_t>(tag));
  } else {
    archive.WriteInt16(static_cast<int16_t>(tag));
    archive.WriteInt32(aux);
  }
}

// The operands of an id-form reference after its kind.
void StoreIdOperands(CKVBinArch& archive, bool compact, int32_t tag, int32_t aux, const KVIdPair& ids) {
  if (!compact) {
    archive.WriteInt32(ids.first);
    archive.WriteInt32(ids.second);
    return;
  }
  StoreReference(archive, tag, aux, ids);
}

void StoreOpcode(CKVBinArch& archive, int32_t opcode) {
  if (archive.GetVersion() >= kCompactFormulaVersion) {
    archive.WriteUInt8(static_cast<uint8_t>(opcode));
  } else {
    archive.WriteInt32(opcode);
  }
}

// A number in the width the cells store it with.
template <class T>
T LoadNumber(CKVBinArch& archive) {
  T value{};
  kvcell::Load(archive, value);
  return value;
}

}  // namespace

void KVFormulaValue::Serialize(CKVBinArch& archive) {
  const bool compact = archive.GetVersion() >= kCompactFormulaVersion;
  const bool idForm = IsCellRefIdTag(m_tag) || m_tag == kTagObjectId;
  if (archive.IsStoring()) {
    StoreValueKind(archive, compact, m_tag, m_aux);
    switch (m_tag) {
      case kTagByte:
      case kTagBool: archive.WriteUInt8(GetByteValue()); break;
      case kTagShort: archive.WriteInt16(GetShortValue()); break;
      case kTagInt: archive.WriteInt32(GetIntValue()); break;
      case kTagFloat: archive.WriteFloat(GetFloatValue()); break;
      case kTagDouble: archive.WriteDouble(GetDoubleValue()); break;
      case kTagText: archive.WriteString(GetText() ? *GetText() : std::u16string()); break;
      case kTagColor: {
        KV_COLOR color = GetColor() ? *GetColor() : KV_COLOR();
        color.Serialize(archive);
        break;
      }
      default:
        if (idForm) StoreIdOperands(archive, compact, m_tag, m_aux, GetIdPair());
        break;
    }
    return;
  }

  int32_t tag = kTagEmpty;
  int32_t aux = 0;
  if (compact) {
    uint8_t kind = 0;
    archive.ReadUInt8(kind);
    tag = kind;
  } else {
    int16_t kind = 0;
    archive.ReadInt16(kind);
    archive.ReadInt32(aux);
    tag = kind;
  }
  *this = KVFormulaValue();
  switch (tag) {
    case kTagByte:
    case kTagBool: Hold(LoadNumber<uint8_t>(archive)); break;
    case kTagShort: Hold(LoadNumber<int16_t>(archive)); break;
    case kTagInt: Hold(LoadNumber<int32_t>(archive)); break;
    case kTagFloat: Hold(LoadNumber<float>(archive)); break;
    case kTagDouble: Hold(LoadNumber<double>(archive)); break;
    case kTagText: {
      auto text = std::make_unique<std::u16string>();
      archive.ReadString(*text);
      Hold(std::move(text));
      break;
    }
    case kTagColor: {
      auto color = std::make_unique<KV_COLOR>();
      color->Serialize(archive);
      Hold(std::move(color));
      break;
    }
    default: {
      if (!(tag >= kTagCellRefId && tag <= kTagObjectId)) break;
      KVIdPair ids;
      if (!compact) {
        archive.ReadInt32(ids.first);
        archive.ReadInt32(ids.second);
      } else {
        aux = LoadReference(archive, tag, ids);
      }
      Hold(ids);
      break;
    }
  }
  if (!IsKnownTag(tag)) {
    tag = kTagEmpty;
    aux = 0;
  }
  m_tag = static_cast<int16_t>(tag);
  // Only references carry a property id.
  m_aux = (tag >= kTagCellRef && tag <= kTagObjectId) ? aux : 0;
}

void KVFormulaValue::StoreInIdForm(CKVBinArch& archive, const KVIdPair& ids) const {
  const bool compact = archive.GetVersion() >= kCompactFormulaVersion;
  const int32_t tag = m_tag == kTagObject ? kTagObjectId : m_tag + (kTagCellRefId - kTagCellRef);
  StoreValueKind(archive, compact, tag, m_aux);
  StoreIdOperands(archive, compact, tag, m_aux, ids);
}

void KVToken::StoreInIdForm(CKVBinArch& archive, const KVIdPair& ids) const {
  StoreOpcode(archive, m_opcode);
  m_value.StoreInIdForm(archive, ids);
}

void KVToken::Serialize(CKVBinArch& archive) {
  const bool compact = archive.GetVersion() >= kCompactFormulaVersion;
  if (archive.IsStoring()) {
    StoreOpcode(archive, m_opcode);
    if (OwnsValue(m_opcode)) {
      KVFormulaValue empty;
      (m_hasValue ? m_value : empty).Serialize(archive);
    }
    return;
  }
  int32_t opcode = 0;
  if (compact) {
    uint8_t stored = 0;
    archive.ReadUInt8(stored);
    opcode = stored;
  } else {
    archive.ReadInt32(opcode);
  }
  // The evaluator dispatches through a table of kOpCount handlers.
  if (opcode < 0 || opcode >= kvformula::kOpCount) archive.RaiseReadError();
  Release(false);
  m_opcode = opcode;
  if (OwnsValue(opcode)) {
    m_value.Serialize(archive);
    m_hasValue = true;
  }
}

void KVFormula::StoreInIdForm(CKVBinArch& archive, const KVFormulaIds& ids) {
  if (!archive.BeginSection(kFormulaSection)) return;
  archive.WriteUInt8(static_cast<uint8_t>(m_flags | kFormulaIdForm));
  archive.WriteInt32(static_cast<int32_t>(m_tokens.size()));
  size_t next = 0;
  for (size_t i = 0; i < m_tokens.size(); ++i) {
    if (next < ids.count && ids.entries[next].token == i) {
      m_tokens[i].StoreInIdForm(archive, ids.entries[next++].ids);
    } else {
      m_tokens[i].Serialize(archive);
    }
  }
  archive.EndSection();
}

void KVFormula::Serialize(CKVBinArch& archive) {
  if (!archive.BeginSection(kFormulaSection)) return;
  if (archive.IsStoring()) {
    archive.WriteUInt8(m_flags);
    archive.WriteInt32(static_cast<int32_t>(m_tokens.size()));
    for (KVToken& token : m_tokens) token.Serialize(archive);
  } else {
    uint8_t flags = 0;
    int32_t count = 0;
    archive.ReadUInt8(flags);
    archive.ReadInt32(count);
    // Every token takes at least its opcode byte.
    if (count < 0) archive.RaiseReadError();
    archive.CheckAvailable(count);
    KVTokenList tokens(static_cast<size_t>(count));
    for (KVToken& token : tokens) token.Serialize(archive);
    m_flags = flags;
    m_tokens = std::move(tokens);
  }
  archive.EndSection();
}
