/*
 * Feeds a DXF source, from memory or from a file, in chunks to the parser library and passes the
 * records it reports to a DxfImport. The parser calls back through C function pointers, with a
 * context that leads back to the import and the parser's entry points. Errors inside the callbacks
 * are stored in the import, and the feeding loop looks for them after each chunk. Only when the
 * whole source has passed without failure is the import finished into the document.
 */
#include "formats/dxf/import/dxf_file_import.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dxf/import/dxf_import.h"
#include "model/base/progress.h"

namespace {

// The parser's record seen through the import's record interface.
class DxfLibraryRecord final : public DxfRecord {
 public:
  // Keeps a reference only, so the view must not outlive the callback that received the record.
  explicit DxfLibraryRecord(const CVUniversal& record) : m_record(record) {}
  std::string_view Name() const override { return m_record.name != nullptr ? m_record.name : ""; }
  bool Find(int32_t code, int32_t occurrence, DxfValue& value) const override {
    const ::DxfGroupValue* found = DxfRecordFind(&m_record, code, occurrence);
    // When the group is absent, the caller's value is left as it was.
    if (found == nullptr) return false;
    value.number = found->real;
    value.integer = found->integer;
    // A missing text or a length of zero or less gives an empty view; cast to size_t, -1 would be
    // a huge length. The view borrows the parser's characters.
    value.text = std::string_view(found->text != nullptr ? found->text : "",
                                  found->text != nullptr && found->text_length > 0 ? size_t(found->text_length) : 0);
    return true;
  }

 private:
  const CVUniversal& m_record;
};

struct DxfParseContext {
  DxfImport* import = nullptr;
  const DxfParserEntryPoints* parser = nullptr;
};

void ReadDxfHeader(DxfParseContext& context) {
  const DxfHeader* header = context.parser->header();
  if (header == nullptr) return;
  const DxfHeaderVariable& version = header->variables[DXF_VAR_ACADVER];
  // Count and pointers are tested because a drawing may leave the variable out; the import then
  // keeps what it had.
  if (version.count > 0 && version.texts != nullptr && version.texts[0] != nullptr)
    context.import->SetVersion(version.texts[0]);
  const DxfHeaderVariable& units = header->variables[DXF_VAR_LUNITS];
  if (units.count > 0 && units.integers != nullptr) context.import->SetLinearUnits(units.integers[0]);
}

// No exception may cross the library's C frames: a failure stops the import instead.
void ForwardDxfRecord(void* opaque, const CVUniversal* record) {
  auto& context = *static_cast<DxfParseContext*>(opaque);
  // The parser may report more records from the same chunk after a failure; they are dropped until
  // the loop stops.
  if (record == nullptr || context.import->Failed()) return;
  try {
    const DxfLibraryRecord view(*record);
    // Read again at each SECTION and before the record is passed on, so the import has the
    // header's current values when it handles the section.
    if (view.Name() == "SECTION") ReadDxfHeader(context);
    context.import->OnRecord(view);
  } catch (const std::bad_alloc&) {
    // Caught ahead of the catch-all, so that running out of memory gets its own message.
    context.import->Fail(u"There is not enough memory to open the drawing.");
  } catch (...) {
    context.import->Fail(u"The drawing could not be read.");
  }
}

// Hands over the record's name alone, without its groups.
void ForwardDxfRecordStart(void* opaque, const CVUniversal* record) {
  auto& context = *static_cast<DxfParseContext*>(opaque);
  if (record == nullptr) return;
  try {
    context.import->OnRecordStart(record->name != nullptr ? record->name : "");
  } catch (...) {
    context.import->Fail(u"The drawing could not be read.");
  }
}

// Reads three bytes per entry, red first, so the library's table must hold three times the
// palette's size.
DxfPalette DxfPaletteOf(const DxfParserEntryPoints& parser) {
  DxfPalette palette{};
  const unsigned char* bytes = parser.palette != nullptr ? parser.palette() : nullptr;
  for (size_t i = 0; i < palette.size(); ++i) {
    const uint32_t r = bytes != nullptr ? bytes[i * 3] : 0;
    const uint32_t g = bytes != nullptr ? bytes[i * 3 + 1] : 0;
    const uint32_t b = bytes != nullptr ? bytes[i * 3 + 2] : 0;
    // Red goes in the lowest byte: 255, 128, 0 gives 0x100080FF. Without a table each entry is
    // 0x10000000, so black is never 0.
    palette[i] = 0x10000000u | r | g << 8 | b << 16;
  }
  return palette;
}

constexpr size_t kDxfFileEndKept = 64;

// A whole file's last pair is group 0 with the value EOF; blanks around the lines do not count.
bool DxfEndsWithEofRecord(std::string_view end) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
  size_t stop = end.size();
  while (stop > 0 && isBlank(end[stop - 1])) --stop;
  end = end.substr(0, stop);
  if (end.size() < 3 || end.substr(end.size() - 3) != "EOF") return false;
  end.remove_suffix(3);
  while (!end.empty() && (end.back() == ' ' || end.back() == '\t')) end.remove_suffix(1);
  // EOF must stand on a line of its own; text before it on the same line fails here.
  if (end.empty() || end.back() != '\n') return false;
  while (!end.empty() && isBlank(end.back())) end.remove_suffix(1);
  while (!end.empty() && end.back() == '0') end.remove_suffix(1);
  // What precedes the zero shows whether it was the whole group code: "  0" leaves blanks and
  // passes, "10" leaves a 1 and fails.
  return end.empty() || end.back() == '\n' || end.back() == ' ' || end.back() == '\t';
}

// Feeds the source to the parser chunk by chunk; `read` fills a buffer and answers the bytes given.
template <typename Reader>
DxfImportOutcome RunDxfImport(CKVDocument& document, const DxfParserEntryPoints& parser, Reader read) {
  DxfImportOutcome outcome;
  if (!parser.Complete()) {
    outcome.message = kDxfParserMissingMessage;
    return outcome;
  }
  DxfImport import(DxfPaletteOf(parser));
  DxfParseContext context{&import, &parser};
  TCallbackDxfParserHandlers handlers{};
  handlers.context = &context;
  for (int slot = 1; slot < DXF_HANDLER_SLOTS; ++slot) handlers.record[slot] = &ForwardDxfRecord;
  // Set after the loop, which would otherwise overwrite it.
  handlers.record[DXF_SLOT_ENDSHAPE] = &ForwardDxfRecordStart;
  // Returns without end(), which is called only after an init that succeeded.
  if (parser.init(&handlers) == 0) {
    outcome.message = kDxfImportRunningMessage;
    return outcome;
  }
  // The extra byte takes the terminator when the buffer is full.
  std::vector<char> buffer(kDxfMaxLineLength + 1);
  size_t kept = 0;
  bool parsed = true;
  // The last bytes of the file, to tell a whole file (ending in its EOF record) from a cut one.
  std::string fileEnd;
  for (;;) {
    const size_t got = read(buffer.data() + kept, kDxfMaxLineLength - kept);
    // A read of nothing marks the end; the parser is still called once more, to finish what was
    // kept.
    const bool last = got == 0;
    const size_t length = kept + got;
    // Adds only the new bytes, as the kept ones were added on an earlier round.
    fileEnd.append(buffer.data() + kept, got);
    if (fileEnd.size() > kDxfFileEndKept) fileEnd.erase(0, fileEnd.size() - kDxfFileEndKept);
    buffer[length] = '\0';
    const int tail = parser.parse(buffer.data(), int(length), last ? 1 : 0);
    if (tail < 0) {
      parsed = false;
      break;
    }
    // The parser answers how many bytes it left unused, and the loop relies on their lying at the
    // buffer's start: with 7 left, the next read goes in at offset 7.
    kept = size_t(tail);
    if (last || import.Failed()) break;
    // With no room left the next read would give nothing and pass for the end of the file.
    if (kept >= kDxfMaxLineLength) {
      import.Fail(kDxfLineTooLongMessage);
      break;
    }
  }
  parser.end();
  // A failure already noted by a callback keeps its more exact message.
  if (!parsed && !import.Failed()) import.Fail(u"The drawing could not be read.");
  if (import.Failed()) {
    outcome.message = import.Failure();
    return outcome;
  }
  // The document is first handed over here, so no earlier failure has changed it.
  outcome.read = import.Finish(document);
  if (!outcome.read) outcome.message = import.Failure();
  // A file cut short still counts as read; the outcome only carries a warning.
  if (outcome.read && !DxfEndsWithEofRecord(fileEnd)) outcome.warning = kDxfCutShortMessage;
  return outcome;
}

}  // namespace

DxfImportOutcome ImportDxfBytes(CKVDocument& document, std::string_view bytes, const DxfParserEntryPoints& parser) {
  size_t position = 0;
  return RunDxfImport(document, parser, [&](char* out, size_t room) {
    // Once all bytes are copied this is 0, which ends the loop.
    const size_t n = std::min(room, bytes.size() - position);
    std::memcpy(out, bytes.data() + position, n);
    position += n;
    return n;
  });
}

DxfImportOutcome ImportDxfFile(CKVDocument& document, const std::filesystem::path& path,
                               const DxfParserEntryPoints& parser, CKVProgressInterface* progress) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    DxfImportOutcome outcome;
    outcome.message = u"The file cannot be opened.";
    return outcome;
  }
  std::error_code error;
  const auto length = std::filesystem::file_size(path, error);
  // An unknown or zero size becomes 1, which avoids dividing by zero.
  const double total = error || length == 0 ? 1.0 : double(length);
  double done = 0.0;
  return RunDxfImport(document, parser, [&](char* out, size_t room) {
    file.read(out, std::streamsize(room));
    // A short last read sets the stream's fail state, yet gcount still gives the bytes received;
    // the next read gives 0.
    const auto got = size_t(file.gcount());
    done += double(got);
    // 300 of 1200 bytes with an upper limit of 100 gives 25; the cap holds when more is read than
    // the size told.
    if (progress != nullptr) progress->SetPos(int32_t(std::min(1.0, done / total) * progress->GetUpperLimit()));
    return got;
  });
}

DxfImportOutcome ImportDxfFileWithLibrary(CKVDocument& document, const std::filesystem::path& path,
                                          CKVProgressInterface* progress) {
  // Lives until the import returns, so the entry points stay bound throughout.
  DxfParserLibrary library;
  const std::u16string libraryPath = DxfLibraryPath();
  if (libraryPath.empty() || !library.Load(libraryPath)) {
    DxfImportOutcome outcome;
    outcome.message = kDxfParserMissingMessage;
    return outcome;
  }
  return ImportDxfFile(document, path, library.EntryPoints(), progress);
}
