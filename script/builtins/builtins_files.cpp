// Built-in file functions: end of file, lengths and positions, attributes and times, free numbers,
// reading bytes, the directory search and the current folder.
#include <ctime>
#include <filesystem>
#include <memory>

#include "platform/file_system.h"
#include "script/builtins/builtin_support.h"
#include "script/values/date_record.h"
#include "script/vm/run_time_state.h"
#include "script/script_context.h"
#include "script/builtins/script_file_io.h"
#include "script/builtins/script_files.h"
#include "script/vm/vm_handlers.h"

using namespace builtin;
namespace fs = std::filesystem;

namespace {

// The slot of an open file 1..511; null (error 52 raised) otherwise.
ScriptFileSlot* OpenSlot(Variant& numberValue) {
  // OpenStream tests the number and the open state at once, so Slot is reached only with a number
  // that has a stream. The pointer leads into the shared file table. Callers still clear their
  // result and give it a value when they get null.
  const int32_t number = IntegerOf(numberValue);
  ScriptFileTable& table = GetScriptFileTable();
  if (table.OpenStream(number) == nullptr) {
    RaiseRunTimeError(52);
    return nullptr;
  }
  return &table.Slot(number);
}

// Looks ahead by up to three characters and then goes back. With only "\r\n" left, the '\r' is
// followed by its partner '\n' and then by EOF, so the answer is true; with "\r\nA" left, the
// third read finds 'A' and the answer is false. A bad file number raises error 52 and answers
// false.
void Eof() {
  Variant& r = Result(1);
  ScriptFileSlot* slot = OpenSlot(r);
  bool end = false;
  if (slot != nullptr) {
    std::FILE* stream = slot->stream;
    const off_t position = ftello(stream);
    const int c = std::fgetc(stream);
    if (c == EOF) {
      end = true;
    } else if (c == '\r' || c == '\n') {
      // A carriage return and line feed, in either order, end one line as Line Input reads them.
      int next = std::fgetc(stream);
      if (next == (c == '\r' ? '\n' : '\r')) next = std::fgetc(stream);
      end = next == EOF;
    }
    // Reading up to the end has set the stream's end-of-file mark, which is cleared so that later
    // reads try again. The old position is restored only when there is more to read.
    std::clearerr(stream);
    if (!end) fseeko(stream, position, SEEK_SET);
  }
  r.Clear();
  r.SetBoolean(end ? 1 : 0);
}

// A length that cannot be determined counts as 0.
int64_t StreamLength(std::FILE* stream) {
  const auto status = kvplatform::StatusOfOpenFile(stream);
  return status ? status->size : 0;
}

void Lof() {
  // The slot holds the file number until it is cleared, so OpenSlot has to come before Clear. Seek
  // and Loc keep the same order.
  Variant& r = Result(1);
  ScriptFileSlot* slot = OpenSlot(r);
  const int64_t length = slot == nullptr ? 0 : StreamLength(slot->stream);
  r.Clear();
  r.SetLong(static_cast<int32_t>(length));
}

void Seek() {
  Variant& r = Result(1);
  ScriptFileSlot* slot = OpenSlot(r);
  int64_t value = 0;
  if (slot != nullptr) {
    const int64_t position = ftello(slot->stream);
    // Positions are counted from 1, in records for a random file and in bytes otherwise: byte
    // offset 256 is record 3 with records of 128 bytes, and 257 in other modes. A record length of
    // 0 falls back to bytes, which avoids a division by zero.
    value = slot->mode == kFileRandom && slot->length > 0 ? position / slot->length + 1 : position + 1;
  }
  r.Clear();
  r.SetLong(static_cast<int32_t>(value));
}

// Counts from 0, unlike Seek. At byte offset 256 a random file with records of 128 bytes gives 2,
// a binary file 256, and the other modes 2, as they count in blocks of 128 bytes. A random file
// without a record length gives 0.
void Loc() {
  Variant& r = Result(1);
  ScriptFileSlot* slot = OpenSlot(r);
  int64_t value = 0;
  if (slot != nullptr) {
    const int64_t position = ftello(slot->stream);
    // Binary files report their byte position.
    value = slot->mode == kFileRandom ? (slot->length > 0 ? position / slot->length : 0)
                                      : (slot->mode == kFileBinary ? position : position / 128);
  }
  r.Clear();
  r.SetLong(static_cast<int32_t>(value));
}

void FileAttr() {
  // An omitted selector means 1, the open mode; 2 asks for the system's file descriptor, and any
  // other value raises error 5 and returns 0.
  const int32_t what = Given(Arg(1, 2)) ? IntegerOf(Arg(1, 2)) : 1;
  Variant& r = Result(2);
  ScriptFileSlot* slot = OpenSlot(r);
  int32_t value = 0;
  if (slot != nullptr) {
    if (what == 1) {
      // Indexed by the slot's mode, so mode 1 gives 8 and mode 3 gives 1. Entry 0 only fills the
      // gap; modes outside 1 to 5 give 0.
      static constexpr int32_t kModes[6] = {0, 8, 32, 1, 2, 4};
      value = slot->mode >= 1 && slot->mode <= 5 ? kModes[slot->mode] : 0;
    } else if (what == 2) {
      value = fileno(slot->stream);
    } else {
      RaiseRunTimeError(5);
    }
  }
  r.Clear();
  r.SetLong(value);
}

// A null text raises error 5 and a path without a status error 53; in both cases the result is
// still a Date, with the value 0. The path is copied out of the slot before the slot is cleared.
void FileDateTime() {
  Variant& r = Result(1);
  bool present = false;
  const std::u16string path = TextOf(r, &present);
  r.Clear();
  const auto status = present ? kvplatform::StatusOfPath(ScriptPathToNative(path).string()) : std::nullopt;
  if (!present) {
    RaiseRunTimeError(5);
  } else if (!status) {
    RaiseRunTimeError(53);
  } else {
    const time_t modified = static_cast<time_t>(status->modifiedTime);
    struct tm local {};
    localtime_r(&modified, &local);
    DateRecord record;
    record.FromCTime(local);
    r.SetDateFromRecord(record);
    return;
  }
  r.SetDate(0.0);
}

void FileLen() {
  Variant& r = Result(1);
  bool present = false;
  const std::u16string path = TextOf(r, &present);
  r.Clear();
  // A null text also ends up as nullopt, so it raises the same error 53 as a file that is not
  // found.
  const auto status = present ? kvplatform::StatusOfPath(ScriptPathToNative(path).string()) : std::nullopt;
  if (!status) {
    RaiseRunTimeError(53);
    r.SetLong(0);
    return;
  }
  r.SetLong(static_cast<int32_t>(status->size));
}

// There are no drives: the current folder is the one answer.
template <bool string_form>
void CurDir() {
  Variant& r = Result(1);
  std::error_code error;
  // The error_code overload does not throw; on failure it yields an empty path.
  const std::u16string folder = NativePathToScript(fs::current_path(error));
  r.Clear();
  SetResultText(r, folder, string_form);
}

// Builds the attribute bits: 1 not writable, 2 a name with a leading dot, 16 a folder, 32 a
// regular file. A read-only "notes.txt" gives 33, a writable folder ".config" 18. The names "."
// and ".." do not count as hidden. When nothing is found the result is 0, which a plain entry
// could have too, so callers must look at found.
int32_t AttributesOf(const fs::path& path, bool& found) {
  const auto status = kvplatform::StatusOfPath(path.string());
  found = status.has_value();
  if (!found) return 0;
  int32_t attributes = 0;
  if (status->isFolder) attributes |= 16;
  if (!status->writable) attributes |= 1;
  const std::string name = path.filename().string();
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= 2;
  if (status->isRegular) attributes |= 32;
  return attributes;
}

// A file pattern of scripts as the shell pattern match reads it: only '*' and '?' are wild, "*.*" is every name.
std::string NamePattern(const std::string& pattern) {
  if (pattern == "*.*") return "*";
  std::string out;
  for (const char c : pattern) {
    // These characters have a meaning in a shell pattern and are escaped to stand for themselves:
    // "a[1]*" becomes "a\[1\]*".
    if (c == '[' || c == ']' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

bool HasWildcard(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The first entry of the folder whose name matches the pattern; empty when none does.
fs::path FirstMatching(const fs::path& folder, const std::string& pattern) {
  // A folder that cannot be opened sets the error, the loop does not run, and the result is the
  // empty path. The order of entries is whatever the file system delivers, so "first" does not
  // mean first by name.
  std::error_code error;
  for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
    if (kvplatform::MatchesFilePattern(pattern, it->path().filename().string(), false)) return it->path();
  }
  return fs::path();
}

void GetAttr() {
  Variant& r = Result(1);
  bool present = false;
  const std::u16string path = TextOf(r, &present);
  r.Clear();
  if (!present) {
    RaiseRunTimeError(5);
    r.SetLong(0);
    return;
  }
  bool found = false;
  const fs::path native = ScriptPathToNative(path);
  int32_t attributes = AttributesOf(native, found);
  // The path is tried literally first, so a file whose own name contains '*' is found as itself.
  // Wildcards count only in the last part of the path.
  if (!found && HasWildcard(native.filename().string())) {
    const fs::path first = FirstMatching(native.has_parent_path() ? native.parent_path() : fs::path("."),
                                         NamePattern(native.filename().string()));
    if (!first.empty()) attributes = AttributesOf(first, found);
  }
  if (!found) RaiseRunTimeError(53);
  r.SetLong(attributes);
}

// Searches 1 to 255 for an omitted range or one below 1, otherwise 256 to 511, and returns 0 when
// all of them are taken. Nothing is reserved: a second call before the file is opened gives the
// same number.
void FreeFile() {
  Variant& r = Result(1);
  const int32_t range = Given(r) ? IntegerOf(r) : 0;
  const int32_t first = range < 1 ? 1 : 256;
  const int32_t last = range < 1 ? 255 : 511;
  int32_t found = 0;
  for (int32_t number = first; number <= last && found == 0; ++number) {
    if (GetScriptFileTable().OpenStream(number) == nullptr) found = number;
  }
  r.Clear();
  r.SetLong(found);
}

template <bool string_form>
void Input() {
  // The file number is the second argument and must be read before Result pops it; the slot that
  // remains holds the count.
  const int32_t number = IntegerOf(Arg(1, 2));
  Variant& r = Result(2);
  const int32_t count = LongOf(r);
  r.Clear();
  std::string bytes;
  // The range is checked before the stream is asked for, and 0 is let through here, unlike in
  // OpenSlot.
  std::FILE* stream = number >= 0 && number < ScriptFileTable::kSlots ? ScriptReadStream(number) : nullptr;
  if (stream == nullptr) {
    RaiseRunTimeError(52);
  } else {
    for (int32_t i = 0; i < count; ++i) {
      const int c = std::fgetc(stream);
      // The end of the file cuts the result short without an error; a count of 0 or less gives an
      // empty text.
      if (c == EOF) break;
      bytes += static_cast<char>(c);
    }
  }
  const std::u16string text = ScriptBytesToText(bytes, number == 0);
  SetResultText(r, text, string_form);
}

// The search lives in the script context, which is what lets a later DIR without arguments carry
// on where the previous one stopped.
ScriptDirectorySearch& Search() { return ScriptContext().directorySearch; }

// The read-only and regular-file bits never exclude an entry; all other bits must have been
// requested. A hidden folder (18) is refused for a request of 16 and accepted for 18, while a
// read-only file (33) matches every request.
bool Matches(int32_t entryBits, int32_t requested) {
  const int32_t bits = entryBits & ~(1 | 32);
  if (bits == 0) return true;
  return (requested & bits) == bits;
}

// Offers "." and ".." first, if StartSearch asked for them, and then the folder's entries from
// where the iterator stands. An empty text means there are no more matches.
std::u16string NextMatch() {
  ScriptDirectorySearch& search = Search();
  while (search.dots > 0) {
    // The directory iterator leaves these two names out, so they are made here: the counter 2
    // stands for ".", 1 for "..".
    const std::string name = search.dots == 2 ? "." : "..";
    --search.dots;
    if (kvplatform::MatchesFilePattern(search.pattern, name, false)) return std::u16string(name.begin(), name.end());
  }
  if (!search.iterator) return std::u16string();
  std::error_code error;
  for (fs::directory_iterator& it = *search.iterator; it != fs::directory_iterator(); it.increment(error)) {
    if (error) break;
    const std::string name = it->path().filename().string();
    // Names starting with a dot are hidden files: the attribute test decides on them.
    if (!kvplatform::MatchesFilePattern(search.pattern, name, false)) continue;
    // An entry can vanish between the listing and the status query; it is then passed over.
    bool found = false;
    const int32_t bits = AttributesOf(it->path(), found);
    if (!found || !Matches(bits, search.attributes)) continue;
    // The iterator moves on before returning, as the next call starts with the entry it points to;
    // otherwise the same name would come back for ever. The name was copied out above.
    it.increment(error);
    return NativePathToScript(fs::path(name));
  }
  // Without an iterator all further calls return an empty text until a new search begins.
  search.iterator.reset();
  return std::u16string();
}

// Starts a new search for the pattern; the first match.
std::u16string StartSearch(std::u16string pattern, int32_t attributes) {
  ScriptDirectorySearch& search = Search();
  if (pattern.empty()) pattern = u"*";
  if (pattern.back() == u'\\' || pattern.back() == u'/' || pattern.back() == u':') pattern += u"*";
  const fs::path path = ScriptPathToNative(pattern);
  search.folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  search.pattern = NamePattern(path.filename().string());
  search.attributes = attributes;
  // There are no volume labels to answer.
  if ((attributes & 8) != 0) return std::u16string();
  std::error_code error;
  search.iterator = std::make_unique<fs::directory_iterator>(search.folder, error);
  if (error) search.iterator.reset();
  // Set after the folder has been opened, so a folder that cannot be read does not report "." and
  // ".." either.
  search.dots = (attributes & 16) != 0 && search.iterator ? 2 : 0;
  return NextMatch();
}

template <bool string_form>
void Dir() {
  const std::u16string pattern = Given(Arg(0, 2)) ? TextOf(Arg(0, 2)) : std::u16string();
  const int32_t attributes = Given(Arg(1, 2)) ? LongOf(Arg(1, 2)) : 0;
  Variant& r = Result(2);
  r.Clear();
  std::u16string result;
  // Only a call with neither pattern nor attributes continues the search. An empty pattern with
  // attributes such as 16 starts a new one, for "*".
  if (pattern.empty() && attributes == 0) {
    result = NextMatch();
  } else {
    // A new pattern or attribute value closes the previous search, also when it is refused.
    Search() = ScriptDirectorySearch();
    // 63 is the sum of the six lowest bits; a value beyond them raises error 5 and returns an
    // empty text.
    if (attributes < 0 || attributes > 63) {
      RaiseRunTimeError(5);
    } else {
      result = StartSearch(pattern, attributes);
    }
  }
  SetResultText(r, result, string_form);
}

// Raises no error of its own: a null or empty path, or one whose check fails, is simply false.
void PathExist() {
  Variant& r = Result(1);
  bool present = false;
  const std::u16string path = TextOf(r, &present);
  std::error_code error;
  const bool exists = present && !path.empty() && fs::exists(ScriptPathToNative(path), error);
  r.Clear();
  r.SetBoolean(exists ? 1 : 0);
}

}  // namespace

// The plain and the "$" names share one template, whose flag decides between a Text and a String
// result.
void BindFileBuiltins() {
  SetBuiltinHandler("EOF", Eof);
  SetBuiltinHandler("LOF", Lof);
  SetBuiltinHandler("SEEK", Seek);
  SetBuiltinHandler("LOC", Loc);
  SetBuiltinHandler("FILEATTR", FileAttr);
  SetBuiltinHandler("FILEDATETIME", FileDateTime);
  SetBuiltinHandler("FILELEN", FileLen);
  SetBuiltinHandler("CURDIR", CurDir<false>);
  SetBuiltinHandler("CURDIR$", CurDir<true>);
  SetBuiltinHandler("GETATTR", GetAttr);
  SetBuiltinHandler("FREEFILE", FreeFile);
  SetBuiltinHandler("INPUT", Input<false>);
  SetBuiltinHandler("INPUT$", Input<true>);
  SetBuiltinHandler("DIR", Dir<false>);
  SetBuiltinHandler("DIR$", Dir<true>);
  SetBuiltinHandler("PATHEXIST", PathExist);
}
