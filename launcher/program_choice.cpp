#include "launcher/program_choice.h"

#include <system_error>

#include "platform/text_encoding.h"
#include "storage/bin_arch.h"
#include "storage/file_header.h"

namespace {

// Files written before this version carry no program id in their header.
constexpr int32_t kFirstVersionWithProgramId = 30;
// Shorter files are taken as written by the main program.
constexpr std::uintmax_t kShortestFileWithProgramId = 13;

}  // namespace

std::optional<int> ProgramNumberOfFile(const std::u16string& path, std::u16string* problem) {
  const std::filesystem::path file(kvplatform::Utf16ToUtf8String(path));
  std::error_code error;
  // A pipe or a device in the document's place would block the read or never end it.
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (error || !std::filesystem::is_regular_file(status)) {
    if (problem != nullptr) *problem = path + (error ? u": " + kvplatform::Utf8ToUtf16String(error.message()) : u": not a file");
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    if (problem != nullptr) *problem = path + u": " + kvplatform::Utf8ToUtf16String(error.message());
    return std::nullopt;
  }
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, nullptr)) {
    if (problem != nullptr) *problem = path + u": cannot be read";
    return std::nullopt;
  }
  if (size < kShortestFileWithProgramId) return kvplatform::kLauncherMainProgramNumber;
  KVFileHeader header;
  header.Init();
  header.Read(archive);  // only its first three numbers count here; a header cut short keeps them
  const int number = header.version >= kFirstVersionWithProgramId ? header.program_id : 0;
  return number == 0 ? kvplatform::kLauncherMainProgramNumber : number;
}

std::u16string ProgramTitleOfPath(std::u16string_view path) {
  const size_t slash = path.find_last_of(u"/:\\");
  std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  return std::u16string(name.substr(0, name.find(u'.')));
}

std::optional<kvplatform::LauncherProgram> ChooseLauncherProgram(const std::filesystem::path& registry, int number,
                                                                 std::u16string* problem) {
  std::optional<kvplatform::LauncherProgram> program = kvplatform::ReadLauncherProgram(registry, number, problem);
  for (int fallback = 1; !program && fallback <= 3; ++fallback) {
    program = kvplatform::ReadLauncherProgram(registry, fallback, problem);
  }
  if (!program) {
    if (problem != nullptr && problem->empty()) *problem = u"no program is recorded in " + kvplatform::Utf8ToUtf16String(registry.string());
    return std::nullopt;
  }
  if (program->title.empty()) program->title = ProgramTitleOfPath(program->path);
  return program;
}
