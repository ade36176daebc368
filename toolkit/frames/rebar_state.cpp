/*
 * Reads and writes the band layout of rebars, one settings key per rebar under a section, with the
 * band records in "RBI" and the child ids in "IDs". Reading filters the section's subkeys by name,
 * then lets IsWellFormed decide whether the two blobs fit together. Writing does not make that
 * check.
 */
#include "toolkit/frames/rebar_state.h"

#include <cwctype>

#include "platform/settings_store.h"
#include "toolkit/settings_registry.h"

namespace {

// Needs four readable bytes. Building the value bytewise makes it independent of the machine's
// byte order and alignment: 2C 01 00 00 gives 300.
uint32_t LittleEndian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Case is ignored in the prefix. Up to 11 characters may follow, enough for the longest 32-bit
// number, "-2147483648"; a minus is accepted only in front.
bool IsRebarKeyName(const std::u16string& name) {
  const std::u16string prefix = u"KVSRebar-";
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 11) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::towlower(name[i]) != std::towlower(prefix[i])) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if ((name[i] < u'0' || name[i] > u'9') && !(i == prefix.size() && name[i] == u'-')) return false;
  return true;
}

}  // namespace

// Each id takes four bytes, so 12 bytes of ids call for exactly three records. The size check has
// to precede the loop, which reads the length field at the start of every record. Two empty blobs
// pass.
bool KVSRebarBandState::IsWellFormed() const {
  if (childIds.size() % 4 != 0 || BandCount() > kMaxRebarBands) return false;
  if (bandRecords.size() != BandCount() * kRebarBandRecordSize) return false;
  for (size_t i = 0; i < BandCount(); ++i)
    if (LittleEndian32(&bandRecords[i * kRebarBandRecordSize]) != kRebarBandRecordSize) return false;
  return true;
}

// `damaged` may be null. A key that cannot be opened is passed over without being counted.
std::vector<KVSRebarBandState> ReadRebarStates(const std::u16string& section, int* damaged) {
  std::vector<KVSRebarBandState> states;
  if (damaged) *damaged = 0;
  const std::u16string base = TrimKeyPath(section);
  for (const std::u16string& name : kvplatform::CurrentUserSettings().SubKeyNames(base)) {
    if (!IsRebarKeyName(name)) continue;
    CKVSRegistry registry(true);
    if (!registry.Open(base + u"\\" + name)) continue;
    KVSRebarBandState state;
    state.keyName = name;
    // A rebar without bands is saved as its key alone.
    const bool records = registry.ReadBinary(u"RBI", &state.bandRecords);
    // The error has to be taken before the next read replaces it.
    const bool recordsAbsent = !records && registry.LastError() == CKVSRegistry::kErrorNotFound;
    const bool ids = registry.ReadBinary(u"IDs", &state.childIds);
    const bool idsAbsent = !ids && registry.LastError() == CKVSRegistry::kErrorNotFound;
    const bool noBands = recordsAbsent && idsAbsent;
    // Both values absent is a valid rebar without bands; only one absent, or a read failing for
    // another reason, counts as damage.
    if ((!noBands && (!records || !ids)) || !state.IsWellFormed()) {
      if (damaged) ++*damaged;
      continue;
    }
    states.push_back(std::move(state));
  }
  return states;
}

bool WriteRebarStates(const std::u16string& section, const std::vector<KVSRebarBandState>& states) {
  bool ok = true;
  const std::u16string base = TrimKeyPath(section);
  for (const KVSRebarBandState& state : states) {
    CKVSRegistry registry(false);
    const bool created = registry.CreateKey(base + u"\\" + state.keyName);
    // `ok` comes last so that a failure does not stop the remaining states from being written, yet
    // still makes the result false.
    ok = created && (state.BandCount() == 0 || (registry.WriteBinary(u"RBI", state.bandRecords) &&
                                                 registry.WriteBinary(u"IDs", state.childIds))) && ok;
  }
  return ok;
}
