/*
 * Changes a layer's name, colour and flag bits, and stores them. The public flag setters go
 * through one helper, and with a history a setter adds a command holding the old value before it
 * overwrites the member.
 */
#include "model/document/layer.h"

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "storage/bin_arch.h"

namespace {
constexpr uint8_t kLayerSection = 108;
}  // namespace

CKVLayer::CKVLayer(int32_t id, const std::u16string& name, const KV_COLOR& color, uint16_t flags)
    : CKVIdObj(id), m_flags(flags) {
  // A null history keeps the initial name and colour out of the undo list.
  SetName(nullptr, name);
  SetColor(nullptr, color);
}

bool CKVLayer::SetFlag(CKVCommandHistory* history, int32_t commandType, uint16_t flag, bool on) {
  // The old state is recorded as the masked bit: with flags 0x09, hiding the layer records 0x01
  // and leaves 0x08. A command is added even when the bit already has the wanted state.
  if (history) history->AddCommand(MakeInPlaceCommand(commandType, this, m_flags & flag));
  m_flags = static_cast<uint16_t>(on ? (m_flags | flag) : (m_flags & ~flag));
  return on;
}

bool CKVLayer::SetVisible(CKVCommandHistory* history, bool on) {
  return SetFlag(history, kCmdLayerVisible, kVisible, on);
}

bool CKVLayer::SetLocked(CKVCommandHistory* history, bool on) {
  return SetFlag(history, kCmdLayerLocked, kLocked, on);
}

bool CKVLayer::SetColored(CKVCommandHistory* history, bool on) {
  return SetFlag(history, kCmdLayerColored, kColored, on);
}

bool CKVLayer::SetPrintable(CKVCommandHistory* history, bool on) {
  return SetFlag(history, kCmdLayerPrintable, kPrintable, on);
}

void CKVLayer::SetColor(CKVCommandHistory* history, const KV_COLOR& color) {
  if (history) history->AddCommand(MakeInPlaceCommand(kCmdLayerColor, this, m_color.GetWord()));
  m_color.SetWord(color.GetWord());
}

void CKVLayer::SetName(CKVCommandHistory* history, const std::u16string& name) {
  if (history) history->AddCommand(MakeRecordCommand(kCmdLayerName, this, KVTextRecord{m_name}));
  m_name = name;
}

void CKVLayer::Serialize(CKVBinArch& archive) {
  if (!archive.BeginSection(kLayerSection)) return;
  CKVIdObj::Serialize(archive);
  m_color.Serialize(archive);
  // Both branches must keep the order name, then flags, after the shared id and colour.
  if (archive.IsStoring()) {
    archive.WriteString(m_name);
    archive.WriteInt16(static_cast<int16_t>(m_flags));
  } else {
    // The archive call takes a signed 16-bit value; the casts keep the bit pattern.
    int16_t flags = static_cast<int16_t>(m_flags);
    archive.ReadString(m_name);
    archive.ReadInt16(flags);
    m_flags = static_cast<uint16_t>(flags);
  }
  archive.EndSection();
}
