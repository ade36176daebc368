/*
 * Saves and loads a colour word as a kind byte, a 16-bit present flag and one 16-bit number per
 * component. Both directions take the number of components from ComponentCount, so they must agree
 * on the kind bits. Saving a palette index also reports it to the archive's context, if that
 * context tracks palette usage.
 */
#include <cstdint>
#include <tuple>

#include "model/base/color/color.h"
#include "storage/archive_context.h"
#include "storage/bin_arch.h"

namespace {

// Components stored after the kind byte and the present flag.
int ComponentCount(uint32_t kindBits) {
  switch (kindBits) {
    case 0: return 1;                     // palette index
    case KV_COLOR::kRgb: return 3;        // red, green, blue
    case KV_COLOR::kCmyk: return 4;       // cyan, magenta, yellow, black
    // The reserved kind and mixed kind bits store no components, so their value bits are not kept.
    default: return 0;
  }
}

// A save stores only the palette entries its objects mark used.
void MarkPaletteEntryUsed(CKVBinArch& archive, uint32_t index) {
  auto* usage = archive.GetContextAs<CKVPaletteUsage>();
  // An archive whose context does not track usage is simply skipped; the range test keeps the
  // promise made to the interface.
  if (usage == nullptr || index >= std::tuple_size_v<KVColorTable>) return;
  usage->MarkPaletteEntryUsed(index);
}

}  // namespace

void KV_COLOR::Serialize(CKVBinArch& archive) {
  if (archive.IsStoring()) {
    const uint32_t kindBits = m_word & kKindMask;
    // The top byte also carries the none bit and, for CMYK, the high bits of black: black 100
    // gives 0x2C.
    archive.WriteUInt8(static_cast<uint8_t>(m_word >> 24));
    archive.WriteInt16(IsNone() ? 0 : -1);
    if (kindBits == 0) MarkPaletteEntryUsed(archive, m_word & 0xFFFF);
    const int count = ComponentCount(kindBits);
    for (int i = 0; i < count; ++i) {
      uint32_t component = m_word & 0xFFFF;  // palette index
      if (kindBits == kRgb) component = (m_word >> (8 * i)) & 0xFF;
      if (kindBits == kCmyk) component = (m_word >> (7 * i)) & 0x7F;
      archive.WriteInt16(static_cast<int16_t>(component));
    }
    return;
  }
  uint8_t kindByte = 0;
  int16_t present = -1;
  archive.ReadUInt8(kindByte);
  archive.ReadInt16(present);
  // The mask leaves only the kind, so 0x2C becomes CMYK and black is rebuilt from its own
  // component. The none bit is dropped as well and comes back from the present flag.
  const uint32_t kindBits = (static_cast<uint32_t>(kindByte) << 24) & kKindMask;
  uint32_t word = kindBits;
  const int count = ComponentCount(kindBits);
  for (int i = 0; i < count; ++i) {
    int16_t stored = 0;
    archive.ReadInt16(stored);
    const uint32_t low = static_cast<uint16_t>(stored) & 0xFF;
    if (kindBits == kCmyk) {
      // Brings a stored ink above 100 back into range before it is packed.
      word |= (low % 101) << (7 * i);
    } else {
      word |= low << (8 * i);
    }
  }
  if (present == 0) word |= kNone;
  m_word = word;
}
