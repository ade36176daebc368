// OLE property-set streams (summary and document summary information): a header, a list of
// sections named by format id, each section a table of property ids and the places of their
// values. Values are opaque byte runs: a writer stores the whole serialized value (type word
// included); a reader learns where each value lies in the stream and how long it is.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "formats/powerpoint/records/ppt_stream.h"

using PptFormatId = std::array<uint8_t, 16>;

// FMTID_DocSummaryInformation and FMTID_UserDefinedProperties.
extern const PptFormatId kPptDocSummaryFormatId;
extern const PptFormatId kPptUserDefinedFormatId;

// Where a property's value lies: its id, the absolute stream offset and the length in bytes.
struct PptPropertyEntry {
  uint32_t id = 0;
  uint32_t offset = 0;
  uint32_t length = 0;
};

// The names of a section's properties, in the order given.
class CPptPropertyDictionary {
 public:
  // An empty name is ignored; an id already listed gets the new name.
  void SetName(uint32_t id, const std::u16string& name);
  // The id of the first entry with exactly this name; 0 when none.
  uint32_t FindId(const std::u16string& name) const;
  void Clear() { m_entries.clear(); }
  const std::vector<std::pair<uint32_t, std::u16string>>& Entries() const { return m_entries; }

 private:
  std::vector<std::pair<uint32_t, std::u16string>> m_entries;
};

class CPptPropertySection {
 public:
  // The id under which SetProperty stores the dictionary (property 0).
  static constexpr uint32_t kDictionaryId = 0xFFFFFFFF;

  // With read set, parses the section at the stream's current position.
  explicit CPptPropertySection(const PptFormatId& formatId, CPptStream* stream = nullptr,
                               bool read = false);

  const PptFormatId& FormatId() const { return m_formatId; }
  // Reads the property table at the stream's position and ends after the section; a value whose
  // type is not known, or that runs past the stream, is left out.
  void Parse();
  // Stores a copy of the serialized value; id 0 is refused (kDictionaryId stands for it) and an
  // id already present keeps its value.
  bool SetProperty(uint32_t id, const uint8_t* bytes, size_t length);
  bool SetProperty(uint32_t id, const std::vector<uint8_t>& bytes) {
    return SetProperty(id, bytes.data(), bytes.size());
  }
  // False for id 0 and for an id not present.
  bool GetProperty(uint32_t id, PptPropertyEntry& out) const;
  size_t PropertyCount() const { return m_entries.size(); }

  // The dictionary as property 0: names in the system code page (1252) with their terminator.
  bool WriteDictionary(const CPptPropertyDictionary& dictionary);
  // Property 0 into the dictionary; false when absent or beyond the stream.
  bool ReadDictionary(CPptPropertyDictionary& dictionary);

  // Writes the section at the stream's position.
  void Write(CPptStream& stream) const;

 private:
  struct Entry {
    PptPropertyEntry place;
    std::vector<uint8_t> bytes;  // values set for writing
  };
  bool MeasureValue(uint32_t start, uint32_t& length);

  PptFormatId m_formatId{};
  CPptStream* m_stream = nullptr;
  std::map<uint32_t, Entry> m_entries;
};

class CPptPropertySet {
 public:
  explicit CPptPropertySet(CPptStream& stream) : m_stream(stream) {}

  uint16_t byteOrder = 0xFFFE;
  uint16_t version = 0;
  uint16_t systemLow = 4;   // operating-system version 4
  uint16_t systemHigh = 2;  // Win32
  PptFormatId classId{};

  // Reads the header and every section; false when the header itself is cut short.
  bool ReadFromStream();
  // Null when no section has the format id.
  const CPptPropertySection* FindSection(const PptFormatId& formatId) const;
  CPptPropertySection* FindSection(const PptFormatId& formatId);
  void AddSection(const CPptPropertySection& section) { m_sections.push_back(section); }
  const std::vector<CPptPropertySection>& Sections() const { return m_sections; }
  // False when the stream refused a write.
  bool WriteToStream();

 private:
  CPptStream& m_stream;
  std::vector<CPptPropertySection> m_sections;
};
