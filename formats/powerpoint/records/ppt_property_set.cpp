/*
 * Reads and writes property sets on a CPptStream. On reading, the set walks its section list and
 * each section parses its own table, keeping only where the values lie; the bytes stay in the
 * stream, which must outlive the sections. On writing, values come from the bytes stored by
 * SetProperty, and sizes and offsets are patched in once known. Section offsets are absolute
 * stream positions, while property offsets count from the start of their section.
 */
#include "formats/powerpoint/records/ppt_property_set.h"

#include <algorithm>

#include "formats/powerpoint/records/ppt_mem_stream.h"

const PptFormatId kPptDocSummaryFormatId = {0x02, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                            0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};
const PptFormatId kPptUserDefinedFormatId = {0x05, 0xD5, 0xCD, 0xD5, 0x9C, 0x2E, 0x1B, 0x10,
                                             0x93, 0x97, 0x08, 0x00, 0x2B, 0x2C, 0xF9, 0xAE};

namespace {

// Set in a type word when a count and that many elements follow: 0x101E is a vector of type 30.
constexpr uint32_t kPptPropertyVectorBit = 0x1000;
constexpr uint32_t kPptPropertyVariantType = 12;

// The size of one element of a property type: fixed, or 0 for counted ones (see below), or -1
// for a type not known.
int PptPropertyFixedSize(uint32_t type) {
  struct TypeSize {
    uint32_t type;
    int size;
  };
  // Counted types (strings, blobs, clipboard data) carry a 4-byte count before their bytes.
  static constexpr TypeSize kSizes[] = {
      {17, 1}, {2, 2},  {11, 2}, {18, 2}, {3, 4},  {4, 4},  {10, 4}, {19, 4}, {5, 8},  {6, 8},
      {7, 8},  {20, 8}, {21, 8}, {64, 8}, {8, 0},  {30, 0}, {65, 0}, {70, 0}, {71, 0}, {31, 0}};
  for (const TypeSize& entry : kSizes)
    if (entry.type == type) return entry.size;
  return -1;
}

}  // namespace

void CPptPropertyDictionary::SetName(uint32_t id, const std::u16string& name) {
  if (name.empty()) return;
  for (auto& entry : m_entries) {
    if (entry.first == id) {
      entry.second = name;
      return;
    }
  }
  m_entries.emplace_back(id, name);
}

uint32_t CPptPropertyDictionary::FindId(const std::u16string& name) const {
  for (const auto& entry : m_entries)
    if (entry.second == name) return entry.first;
  return 0;
}

CPptPropertySection::CPptPropertySection(const PptFormatId& formatId, CPptStream* stream, bool read)
    : m_formatId(formatId), m_stream(stream) {
  if (read && stream) Parse();
}

// The length of the value at start, walked element by element; false for an unknown type or a
// value that does not lie within the stream.
bool CPptPropertySection::MeasureValue(uint32_t start, uint32_t& length) {
  CPptStream& s = *m_stream;
  const uint64_t size = s.GetSize();
  uint32_t type = 0;
  s.Seek(start);
  s.Read32(type);
  if (s.Result() != CPptStream::kOk) return false;
  uint64_t count = 1;
  // The length includes the 4-byte type word, and for a vector the 4-byte count as well.
  uint64_t total = 4;
  if (type & kPptPropertyVectorBit) {
    uint32_t n = 0;
    s.Read32(n);
    if (s.Result() != CPptStream::kOk) return false;
    count = n;
    total = 8;
    type &= ~kPptPropertyVectorBit;
  }
  // Variants take the walk below because each element brings its own type word and so its own
  // size.
  const int fixed = type == kPptPropertyVariantType ? 0 : PptPropertyFixedSize(type);
  if (fixed < 0) return false;
  if (fixed > 0) {
    // Fixed-size elements need no walk, and a count read from the file costs no loop.
    total += count * uint64_t(fixed);
  } else {
    // A huge count cannot keep this loop running: each element takes at least 4 bytes, and the
    // walk ends once the total passes the end of the stream.
    for (uint64_t i = 0; i < count; ++i) {
      uint32_t elementType = type;
      s.Seek(static_cast<uint32_t>(start + total));
      if (type == kPptPropertyVariantType) {
        s.Read32(elementType);
        total += 4;
      }
      const int elementFixed = PptPropertyFixedSize(elementType);
      if (s.Result() != CPptStream::kOk || elementFixed < 0 ||
          elementType == kPptPropertyVariantType)
        return false;
      if (elementFixed > 0) {
        total += uint64_t(elementFixed);
      } else {
        uint32_t n = 0;
        s.Read32(n);
        if (s.Result() != CPptStream::kOk) return false;
        // Type 31 counts 2-byte characters, the other counted types bytes. A single value with
        // count 5 thus measures 4 + 4 + 10 = 18 bytes as type 31 and 4 + 4 + 5 = 13 as type 30.
        total += 4 + (elementType == 31 ? 2 * uint64_t(n) : uint64_t(n));
      }
      if (start + total > size) return false;
    }
  }
  if (start + total > size) return false;
  length = static_cast<uint32_t>(total);
  return true;
}

void CPptPropertySection::Parse() {
  m_entries.clear();
  if (!m_stream) return;
  CPptStream& s = *m_stream;
  const uint32_t sectionStart = s.Tell();
  uint32_t sectionSize = 0;
  uint32_t count = 0;
  s.Read32(sectionSize).Read32(count);
  for (uint32_t i = 0; i < count && s.Result() == CPptStream::kOk; ++i) {
    uint32_t id = 0;
    uint32_t offset = 0;
    s.Read32(id).Read32(offset);
    if (s.Result() != CPptStream::kOk) break;
    // Measuring a value moves the stream, so the place of the next table entry is kept and
    // restored at the end of the pass.
    const uint32_t next = s.Tell();
    // Added in 64 bits, so that a large offset cannot wrap round to a place inside the stream.
    const uint64_t start = uint64_t(sectionStart) + offset;
    uint32_t length = 0;
    bool known = false;
    if (start + 4 <= s.GetSize()) {
      if (id == 0) {
        // The dictionary: entries of id, length and name.
        uint32_t entries = 0;
        s.Seek(static_cast<uint32_t>(start));
        s.Read32(entries);
        uint64_t at = start + 4;
        for (uint32_t e = 0; e < entries && s.Result() == CPptStream::kOk && at <= s.GetSize();
             ++e) {
          uint32_t entryId = 0;
          uint32_t nameLength = 0;
          s.Read32(entryId).Read32(nameLength);
          if (s.Result() != CPptStream::kOk) break;
          // Each entry takes 8 bytes for id and length plus the name, whose length is taken as a
          // byte count.
          at += 8 + uint64_t(nameLength);
          if (at > s.GetSize()) break;
          s.Seek(static_cast<uint32_t>(at));
        }
        known = at <= s.GetSize();
        length = static_cast<uint32_t>(std::min<uint64_t>(at, s.GetSize()) - start);
      } else {
        known = MeasureValue(static_cast<uint32_t>(start), length);
      }
    }
    if (known) {
      // A later occurrence of an id replaces the place of an earlier one.
      Entry& entry = m_entries[id];
      entry.place = {id, static_cast<uint32_t>(start), length};
    }
    s.Seek(next);
  }
  // Leaves the stream after the section by its declared size, wherever the values lay, but never
  // past the end of the stream.
  s.Seek(
      static_cast<uint32_t>(std::min<uint64_t>(uint64_t(sectionStart) + sectionSize, s.GetSize())));
}

bool CPptPropertySection::SetProperty(uint32_t id, const uint8_t* bytes, size_t length) {
  if (id == 0 || length > 0x7FFFFFFF) return false;
  // The dictionary is kept under key 0, which the map sorts first, so Write puts it ahead of the
  // other properties.
  if (id == kDictionaryId) id = 0;
  if (m_entries.count(id)) return false;
  Entry& entry = m_entries[id];
  entry.place = {id, 0, static_cast<uint32_t>(length)};
  entry.bytes.assign(bytes, bytes + length);
  return true;
}

bool CPptPropertySection::GetProperty(uint32_t id, PptPropertyEntry& out) const {
  if (id == 0) return false;
  const auto it = m_entries.find(id);
  if (it == m_entries.end()) return false;
  out = it->second.place;
  return true;
}

bool CPptPropertySection::WriteDictionary(const CPptPropertyDictionary& dictionary) {
  // Built in memory first because SetProperty needs the whole value; it copies the bytes, so this
  // stream may go away on return.
  CPptMemStream value(512, 64);
  value.Write32(static_cast<uint32_t>(dictionary.Entries().size()));
  for (const auto& [id, name] : dictionary.Entries()) {
    // The stored length counts the terminator. One entry named "AB" gives 4 + 8 + 3 = 15 bytes.
    value.Write32(id).Write32(static_cast<uint32_t>(name.size() + 1));
    // The code page's characters; what it cannot hold becomes '?'.
    for (const char16_t c : name) value.Write8(c < 0x100 ? c : '?');
    value.Write8(0);
  }
  if (value.Error() != 0) return false;
  return SetProperty(kDictionaryId, value.Data(), value.Size());
}

bool CPptPropertySection::ReadDictionary(CPptPropertyDictionary& dictionary) {
  const auto it = m_entries.find(0);
  // A section built without a stream has nothing to read from, even when WriteDictionary has
  // stored a dictionary in it.
  if (it == m_entries.end() || !m_stream) return false;
  CPptStream& s = *m_stream;
  const PptPropertyEntry& place = it->second.place;
  if (uint64_t(place.offset) + place.length > s.GetSize()) return false;
  s.PushPosition();
  s.Seek(place.offset);
  uint32_t entries = 0;
  s.Read32(entries);
  for (uint32_t e = 0; e < entries && s.Result() == CPptStream::kOk; ++e) {
    uint32_t id = 0;
    uint32_t length = 0;
    s.Read32(id).Read32(length);
    if (s.Result() != CPptStream::kOk) break;
    // Tested before the buffer is allocated, so a damaged length cannot ask for more memory than
    // the stream has bytes left.
    if (length > s.GetSize() - std::min(s.Tell(), s.GetSize())) break;  // a name past the end
    // A length of 1 leaves room for the terminator alone, so the entry has no name to keep.
    if (length <= 1) {
      s.Skip(static_cast<int32_t>(length));
      continue;
    }
    const uint32_t at = s.Tell();
    std::vector<uint8_t> raw(length);
    s.ReadBytes(raw.data(), length);
    std::u16string name;
    // The byte before the last tells the two forms apart. Narrow "AB" is 41 42 00, with 42 there;
    // wide "AB" is 41 00 42 00 00 00, with 0 there.
    if (raw[length - 2] != 0) {
      for (const uint8_t c : raw) {
        if (c == 0) break;
        name.push_back(static_cast<char16_t>(c));
      }
    } else {
      // Wide names: the same bytes as UTF-16 code units.
      s.Seek(at);
      for (uint32_t i = 0; i + 1 < length; i += 2) {
        const char16_t c = static_cast<char16_t>(raw[i] | (raw[i + 1] << 8));
        if (c == 0) break;
        name.push_back(c);
      }
      s.Seek(at + length);
    }
    // Names are added to what the dictionary already holds, and an id listed there is renamed.
    dictionary.SetName(id, name);
  }
  // The loop leaves by break, not return, so the saved position is restored on damaged input too;
  // names read before the damage are kept.
  s.PopPosition();
  return true;
}

void CPptPropertySection::Write(CPptStream& stream) const {
  const uint32_t start = stream.Tell();
  // The section size is not known yet; 0 holds its place until the end.
  stream.Write32(0).Write32(static_cast<uint32_t>(m_entries.size()));
  // Values start after the 8-byte header and 8 bytes of table per property. With values of 15 and
  // 8 bytes the offsets are 24 and 40, and the section ends at 48.
  uint32_t offset = 8 + 8 * static_cast<uint32_t>(m_entries.size());
  for (const auto& [id, entry] : m_entries) {
    stream.Write32(id).Write32(offset);
    offset += (static_cast<uint32_t>(entry.bytes.size()) + 3) & ~3u;
  }
  static const uint8_t kPadding[3] = {0, 0, 0};
  for (const auto& [id, entry] : m_entries) {
    stream.WriteBytes(entry.bytes.data(), static_cast<uint32_t>(entry.bytes.size()));
    // Must round up exactly as the offsets above do, or the table would point beside the values.
    const uint32_t pad = (4 - entry.bytes.size() % 4) % 4;
    if (pad) stream.WriteBytes(kPadding, pad);
  }
  const uint32_t end = stream.Tell();
  stream.Seek(start);
  stream.Write32(end - start);
  // Back to the end, since the caller takes the current position as the start of the next section.
  stream.Seek(end);
}

bool CPptPropertySet::ReadFromStream() {
  m_sections.clear();
  CPptStream& s = m_stream;
  uint32_t count = 0;
  s.Read16(byteOrder).Read16(version).Read16(systemLow).Read16(systemHigh);
  s.ReadBytes(classId.data(), 16);
  s.Read32(count);
  if (s.Result() != CPptStream::kOk) return false;
  for (uint32_t i = 0; i < count; ++i) {
    PptFormatId formatId{};
    uint32_t offset = 0;
    s.ReadBytes(formatId.data(), 16);
    s.Read32(offset);
    if (s.Result() != CPptStream::kOk) break;
    // Parsing a section moves the stream away from the list, so the position is saved to read the
    // next list entry.
    s.PushPosition();
    s.Seek(offset);
    m_sections.emplace_back(formatId, &s, true);
    s.PopPosition();
  }
  // A list cut short still counts as success, with the sections read so far.
  return true;
}

const CPptPropertySection* CPptPropertySet::FindSection(const PptFormatId& formatId) const {
  for (const CPptPropertySection& section : m_sections)
    if (section.FormatId() == formatId) return &section;
  return nullptr;
}

CPptPropertySection* CPptPropertySet::FindSection(const PptFormatId& formatId) {
  for (CPptPropertySection& section : m_sections)
    if (section.FormatId() == formatId) return &section;
  return nullptr;
}

bool CPptPropertySet::WriteToStream() {
  CPptStream& s = m_stream;
  s.Write16(byteOrder).Write16(version).Write16(systemLow).Write16(systemHigh);
  s.WriteBytes(classId.data(), 16);
  s.Write32(static_cast<uint32_t>(m_sections.size()));
  // Each list entry is 20 bytes, a format id and an offset, and the offsets stay 0 until the
  // sections are placed.
  const uint32_t slots = s.Tell();
  for (const CPptPropertySection& section : m_sections) {
    s.WriteBytes(section.FormatId().data(), 16);
    s.Write32(0);
  }
  for (size_t i = 0; i < m_sections.size(); ++i) {
    const uint32_t start = s.Tell();
    // The offset lies 16 bytes into its entry. For a set of one section written from position 0,
    // the list starts at 28, the section at 48, and 48 is stored at 44.
    s.Seek(static_cast<uint32_t>(slots + 20 * i + 16));
    s.Write32(start);
    s.Seek(start);
    m_sections[i].Write(s);
  }
  return !s.Failed();
}
