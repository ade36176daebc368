// Reads arbitrary bytes as a property-set stream: the header, each section's property table with
// the lengths of its values, and each section's dictionary of names. Counts and offsets read from
// the data only bound loops over what the data holds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/powerpoint/records/ppt_property_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPptStream stream(std::vector<uint8_t>(data, data + size));
  CPptPropertySet set(stream);
  if (!set.ReadFromStream()) return 0;
  for (const CPptPropertySection& found : set.Sections()) {
    CPptPropertySection section = found;
    CPptPropertyDictionary names;
    section.ReadDictionary(names);
    PptPropertyEntry entry;
    for (uint32_t id = 1; id < 8; ++id) {
      if (section.GetProperty(id, entry) && uint64_t(entry.offset) + entry.length > size)
        __builtin_trap();
    }
  }
  return 0;
}
