// A page layer: an id holder with a name, flags and a colour, whose setters record undo commands.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/color/color.h"
#include "model/cells/objects/object.h"
#include "model/cells/objects/object_ids.h"

class CKVCommandHistory;

class CKVLayer : public CKVObject, public CKVIdObj {
 public:
  static constexpr uint16_t kVisible = 0x01;
  static constexpr uint16_t kLocked = 0x02;
  static constexpr uint16_t kColored = 0x04;
  static constexpr uint16_t kPrintable = 0x08;
  // Layers the document creates are visible and printable.
  static constexpr uint16_t kDefaultFlags = kVisible | kPrintable;

  CKVLayer(int32_t id, const std::u16string& name, const KV_COLOR& color, uint16_t flags);

  CKVLayer* AsLayer() override { return this; }
  // Section 108: id, colour word, name, flags.
  void Serialize(CKVBinArch& archive) override;

  // With a history each first records the old value (commands 213-218); the flag setters answer
  // the new state.
  bool SetVisible(CKVCommandHistory* history, bool on);
  bool SetLocked(CKVCommandHistory* history, bool on);
  bool SetColored(CKVCommandHistory* history, bool on);
  bool SetPrintable(CKVCommandHistory* history, bool on);
  void SetColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetName(CKVCommandHistory* history, const std::u16string& name);

  bool IsVisible() const { return (m_flags & kVisible) != 0; }
  bool IsLocked() const { return (m_flags & kLocked) != 0; }
  bool IsColored() const { return (m_flags & kColored) != 0; }
  bool IsPrintable() const { return (m_flags & kPrintable) != 0; }
  uint16_t GetFlags() const { return m_flags; }
  const std::u16string& GetName() const { return m_name; }
  // Scripts change the colour in place through the COLOR members, without undo.
  KV_COLOR& GetColor() { return m_color; }

 private:
  bool SetFlag(CKVCommandHistory* history, int32_t commandType, uint16_t flag, bool on);

  std::u16string m_name;
  uint16_t m_flags;
  KV_COLOR m_color;
};
