#include "wizards/scan/ftp_listing.h"

#include "wizards/scan/url_routines.h"
#include "wizards/scan/url_text.h"

namespace kvwiz {
namespace {

template <typename T, typename... Args>
std::unique_ptr<SymbolTest> Make(Args&&... args) {
  return std::make_unique<T>(std::forward<Args>(args)...);
}

std::unique_ptr<SymbolTest> NotA(std::unique_ptr<SymbolTest> test) {
  return std::make_unique<SymbolNot>(std::move(test));
}

// Reads one line, its line end kept; a line beyond the buffer is read to its end and marked.
bool ReadListingLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* bytes = in.rdbuf();
  if (!bytes) return false;
  int c = 0;
  bool any = false;
  while ((c = bytes->sbumpc()) != std::char_traits<char>::eof()) {
    any = true;
    if (line.size() < kListingLineCapacity) line.push_back(static_cast<char>(c));
    else tooLong = true;
    if (c == '\n') break;
  }
  if (any && (line.empty() || line.back() != '\n') && !tooLong) line.push_back('\n');
  return any;
}

}  // namespace

FolderParser::FolderParser()
    : m_flagListener(&m_folder, 'd'),
      m_nameListener(&m_name, kListingNameCapacity, &m_overflow) {}

void FolderParser::Reset() {
  LineParser::Reset();
  m_name.clear();
  m_folder = false;
  m_overflow = false;
}

std::string FolderParser::Name() const {
  if (!Finished() || Failed() || m_overflow || m_name.empty()) return {};
  return m_folder ? m_name + "/" : m_name;
}

void FolderParser::AddPermissionsToMonth() {
  AddGo(Make<SymbolTrue>(), nullptr, FolderFlag());
  AddGo(Make<SpaceTest>(), NotA(Make<DigitTest>()));
  AddGo(Make<DigitTest>(), Make<SpaceTest>());
  AddGo(Make<LetterTest>(), Make<DateTimeSize>());
  AddGo(Make<SpaceTest>(), Make<LetterTest>());
  AddGo(Make<DigitTest>(), Make<SpaceTest>());
}

ParseFTPList::ParseFTPList() {
  AddPermissionsToMonth();
  AddGo(Make<OneLetterTest>(':'), Make<DateTimeSize>());
  AddGo(Make<SpaceTest>(), Make<SymbolTrue>());
  AddGo(NotA(Make<SpaceTest>()), Make<SpaceTest>());
  AddGo(Make<EOLTest>(), Make<SymbolTrue>(), NameCollector());
}

ParseFTPListII::ParseFTPListII() {
  AddPermissionsToMonth();
  AddGo(Make<LetterTest>(), Make<DateTimeSize>());
  AddGo(Make<EOLTest>(), Make<SymbolTrue>(), NameCollector());
}

bool FtpListingReader::NextName(std::string& name) {
  FolderParser* grammars[] = {&m_withTime, &m_withYear};
  bool tooLong = false;
  while (ReadListingLine(m_listing, m_line, tooLong)) {
    if (tooLong) continue;
    for (FolderParser* grammar : grammars) {
      grammar->Reset();
      for (char c : m_line) {
        grammar->Feed(static_cast<unsigned char>(c));
        if (grammar->Failed()) break;
      }
      name = grammar->Name();
      if (!name.empty()) return true;
    }
  }
  return false;
}

void ReadListing(std::istream& listing, std::u16string_view folderUrl, ListingEvents& events,
                 const std::function<bool()>& cancelled) {
  events.OnStartDocument();
  FtpListingReader reader(listing);
  std::string name;
  while (!(cancelled && cancelled()) && reader.NextName(name)) {
    std::string url = NarrowLowBytes(ResolveURL(folderUrl, WidenBytes(name)));
    events.OnStartElement("ftp", "name", url);
  }
  events.OnEndDocument();
}

}  // namespace kvwiz
