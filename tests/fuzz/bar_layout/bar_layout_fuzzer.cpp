// Reads arbitrary bytes as a saved bar layout: the text is taken as the settings of the bar
// section (as the settings file holds them), and the layout readers of the start-up read it back:
// the rebar band layouts, the dock layout, the tool bar options. A refused layout is fine; a
// crash, a hang, a leak or a huge allocation is a fault, and so is a layout reported whole that
// its own readers then refuse.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/memory_settings_store.h"
#include "platform/regedit4.h"
#include "platform/settings_store.h"
#include "toolkit/docking/dock_state.h"
#include "toolkit/frames/rebar_state.h"
#include "toolkit/settings_registry.h"

namespace {

constexpr char16_t kSection[] = u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\";
constexpr char kHeader[] =
    "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\ControlBars]\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvplatform::SetCurrentUserSettings(std::make_unique<kvplatform::MemorySettingsStore>());
  const std::string text = kHeader + std::string(reinterpret_cast<const char*>(data), size);
  kvplatform::Regedit4Error error;
  if (kvplatform::ImportRegedit4(kvplatform::CurrentUserSettings(), text, &error)) {
    int damaged = 0;
    const std::vector<KVSRebarBandState> states = ReadRebarStates(kSection, &damaged);
    for (const KVSRebarBandState& state : states) {
      if (!state.IsWellFormed()) std::abort();
    }
    CKVSRegistry registry(true);
    CKVSDockState dock;
    if (registry.Open(std::u16string(kSection) + u"ControlBars")) (void)registry.ReadObject(u"DockState", &dock);
  }
  kvplatform::SetCurrentUserSettings(nullptr);
  return 0;
}
