// Entry names out of an FTP folder listing in the Unix "ls -l" form with numeric owner and group,
// read by two line grammars: with the time of day, and with a year (for names that begin with a
// letter or "_"). Other lines ("total", textual owners, other formats) are skipped.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "wizards/scan/symbol_machine.h"

namespace kvwiz {

inline constexpr size_t kListingNameCapacity = 511;
inline constexpr size_t kListingLineCapacity = 1023;  // line end included

class FolderParser : public LineParser {
 public:
  FolderParser();
  void Reset() override;
  bool IsFolder() const { return m_folder; }
  // The name read, "/" added for a folder; empty when the line was not read to its end or the
  // name overflowed its buffer.
  std::string Name() const;

 protected:
  SymbolListener* FolderFlag() { return &m_flagListener; }
  SymbolListener* NameCollector() { return &m_nameListener; }
  // The six states both grammars begin with: type letter, permissions, link count, the numeric
  // columns with the size, the month name and the gap after it.
  void AddPermissionsToMonth();

 private:
  std::string m_name;
  bool m_folder = false;
  bool m_overflow = false;
  SymbolFlagListener m_flagListener;
  StringListener m_nameListener;
};

// ... month, day, hour ":" minutes, name.
class ParseFTPList : public FolderParser {
 public:
  ParseFTPList();
};

// ... month, day, year, name.
class ParseFTPListII : public FolderParser {
 public:
  ParseFTPListII();
};

// Reads the entry names of one listing, its grammars built once for all of its lines.
class FtpListingReader {
 public:
  explicit FtpListingReader(std::istream& listing) : m_listing(listing) {}
  // The next entry name; false at the listing's end. A line longer than the line buffer matches
  // no grammar.
  bool NextName(std::string& name);

 private:
  std::istream& m_listing;
  ParseFTPList m_withTime;
  ParseFTPListII m_withYear;
  std::string m_line;
};

// What a listing is turned into: one start tag "ftp" per entry, its attribute "name" holding
// the entry's address resolved against the folder's.
class ListingEvents {
 public:
  virtual ~ListingEvents() = default;
  virtual void OnStartDocument() {}
  virtual void OnStartElement(std::string_view tag, std::string_view attribute,
                              std::string_view value) = 0;
  virtual void OnEndDocument() {}
};

// Stops after the current entry once `cancelled` answers true.
void ReadListing(std::istream& listing, std::u16string_view folderUrl, ListingEvents& events,
                 const std::function<bool()>& cancelled);

}  // namespace kvwiz
