/*
 * Looks a key up in the active accelerator table first and then in the main frame's, so a binding
 * of the active table hides the main frame's for the same key.
 */
#include "shell/frame/accelerator_keys.h"

#include "shell/menus/document_accelerators.h"
#include "toolkit/virtual_keys.h"

uint32_t FindAcceleratorCommand(const CKVSKeyboardManager& manager, const KVSAccel& key) {
  const auto find = [&](int kind) -> uint32_t {
    const std::vector<KVSAccel>* table = manager.GetTable(kind);
    if (table == nullptr) return 0;
    for (const KVSAccel& record : *table) {
      // The virtual-key bit is added to the record's flags only, so the caller's key must already
      // carry it to match.
      if (record.key == key.key && (record.flags | kAccelVirtKey) == key.flags) return record.command;
    }
    return 0;
  };
  if (const uint32_t command = find(manager.ActiveKind())) return command;
  return manager.ActiveKind() != kMainFrameAccelKind ? find(kMainFrameAccelKind) : 0;
}
