// File statements: Open, Close, Flush, Reset, Seek, Width, the delimited and line reads, Print,
// Write and the binary records of Get and Put. Files hold 8-bit text in the ANSI code page; the
// console (file number 0) reads and writes UTF-8.
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/code_pages.h"
#include "platform/text_encoding.h"
#include "script/values/date_record.h"
#include "script/values/number_format.h"
#include "script/vm/run_time.h"
#include "script/vm/run_time_state.h"
#include "script/builtins/script_files.h"
#include "script/builtins/script_file_io.h"
#include "script/vm/vm_handlers.h"
#include "script/vm/vm_support.h"

using namespace vm;

// An empty result means the text has no form in the ANSI code page; Printer::Text passes that on
// as false and its callers raise error 7.
std::optional<std::string> ScriptTextToBytes(std::u16string_view text, bool console) {
  if (console) return kvplatform::Utf16ToUtf8String(text);
  return kvplatform::Utf16ToCodePage(text, kvplatform::AnsiCodePage());
}

// Decoding has a fallback rather than an error: bytes the ANSI code page cannot convert are read
// as UTF-8, so callers get text in either case.
std::u16string ScriptBytesToText(std::string_view bytes, bool console) {
  if (console) return kvplatform::Utf8ToUtf16String(bytes);
  auto text = kvplatform::CodePageToUtf16(bytes, kvplatform::AnsiCodePage());
  return text ? *text : kvplatform::Utf8ToUtf16String(bytes);
}

// Number 0 selects the console; other numbers need an open file. Callers test for null and raise
// error 52.
std::FILE* ScriptReadStream(int32_t number) {
  ScriptFileTable& table = GetScriptFileTable();
  return number == 0 ? table.ConsoleInput() : table.OpenStream(number);
}

namespace {

std::FILE* WriteStream(int32_t number) {
  ScriptFileTable& table = GetScriptFileTable();
  return number == 0 ? table.ConsoleOutput() : table.OpenStream(number);
}

int32_t PopFileNumber() {
  Variant value = PopValue();
  return ToInteger(value);
}

// ---------------------------------------------------------------- open, close, position

void OpOpen(CBInstruction& instruction) {
  // Operands come off in the reverse of the order they were pushed, and all six are popped before
  // the first check, so an error leaves none of them on the stack.
  Variant lockValue = PopValue();
  Variant accessValue = PopValue();
  Variant modeValue = PopValue();
  Variant lengthValue = PopValue();
  const int32_t number = PopFileNumber();
  Variant pathValue = PopValue();
  const int32_t lock = ToLong(lockValue);
  const int32_t access = ToLong(accessValue);
  const int32_t mode = ToLong(modeValue);
  int32_t length = ToLong(lengthValue);
  pathValue.ChangeType(kVtText);
  const std::u16string path(pathValue.TextView());
  ScriptFileTable& table = GetScriptFileTable();
  // Slot 0 belongs to the console, so a script may open 1 to kSlots - 1. This test must come
  // before table.Slot(number) is used.
  if (number < 1 || number >= ScriptFileTable::kSlots) return Raise(instruction, 52);
  if (table.Slot(number).stream != nullptr) return Raise(instruction, 55);
  if (IsEmptyScriptPath(path)) return Raise(instruction, 64);
  // The same path may not be open under a second number; this gives the same error as a number
  // already in use.
  if (table.IsPathOpen(path)) return Raise(instruction, 55);
  if (mode < kFileAppend || mode > kFileRandom) return Raise(instruction, 53);
  // A length outside 1 to 32768 becomes 128 for random files and 512 for other modes. The result
  // is then made even and at least 2: 129 becomes 128, and 1 becomes 0 and then 2.
  if (length <= 0 || length > 32768) length = mode == kFileRandom ? 128 : 512;
  length &= ~1;
  if (length < 2) length = 2;
  (void)lock;  // sharing is not enforced between processes here

  std::u16string resolved;
  std::filesystem::path file = ScriptPathToNative(path);
  // The running program may map the path to another place; if it does not, the path is used as the
  // script gave it.
  if (RunningProgram()->ResolvePath(path, resolved, false)) file = ScriptPathToNative(resolved);
  // Passing an error code makes the filesystem queries answer false on failure instead of
  // throwing.
  std::error_code error;
  // A folder opens as no file (the system refuses it as it refuses a file it may not open).
  if (std::filesystem::is_directory(file, error)) return Raise(instruction, 70);
  // Needed for opening binary and random files for both reading and writing: "r+" keeps the
  // contents but fails on a missing file, while "w+" creates the file but would empty an existing
  // one.
  const bool exists = std::filesystem::is_regular_file(file, error);
  const char* how = "r";
  switch (mode) {
    case kFileAppend: how = access == 2 ? "a" : "a+"; break;
    // Input never truncates: writing access opens the existing file for update.
    case kFileInput: how = access == 1 ? "r" : "r+"; break;
    case kFileOutput: how = access == 1 ? "r" : (access == 2 ? "w" : "w+"); break;
    default: how = access == 1 ? "r" : (access == 2 ? "w" : (exists ? "r+" : "w+")); break;
  }
  std::string openMode(how);
  openMode += (mode == kFileBinary || mode == kFileRandom) ? "b" : "";
  std::FILE* stream = std::fopen(file.c_str(), openMode.c_str());
  // errno still holds the reason from fopen here, so no other call may come between. Denied access
  // is error 70, any other failure 53.
  if (stream == nullptr) return Raise(instruction, errno == EACCES ? 70 : 53);
  // The slot is filled only once the stream is open, so a failed Open leaves the number free.
  // Counters left by an earlier file in this slot are cleared.
  ScriptFileSlot& slot = table.Slot(number);
  slot.stream = stream;
  slot.name = path;
  slot.mode = mode;
  slot.length = length;
  slot.lineCount = 0;
  slot.column = 0;
}

// Close and Flush: a constant operand counts the file numbers below it.
template <bool close>
void ForListedFiles(CBInstruction& instruction) {
  // With no operand n stays 0, which means all files. Otherwise n file numbers are waiting on the
  // stack, and each must be popped.
  ScriptFileTable& table = GetScriptFileTable();
  int32_t n = 0;
  if (instruction.operand != nullptr) {
    Variant* count = ResolveOperandVariant(instruction.operand.get());
    // An operand that cannot be resolved leaves the number of stacked values unknown, so nothing
    // is popped; Flush as well as Close then closes every file and raises error 51.
    if (count == nullptr) {
      table.CloseAll();
      return Raise(instruction, 51);
    }
    n = count->Deref().payload.longValue;
  }
  if (n <= 0) {
    if (close) {
      table.CloseAll();
    } else {
      // Starts at 1, so a Flush without a list leaves the console alone.
      for (int32_t number = 1; number < ScriptFileTable::kSlots; ++number) {
        if (std::FILE* stream = table.OpenStream(number)) std::fflush(stream);
      }
    }
    return;
  }
  // A bad number is remembered rather than raised at once, so the rest of the list is still popped
  // and handled. For the numbers 3, 0, 2, files 3 and 2 are closed and then error 52 is raised.
  bool bad = false;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t number = PopFileNumber();
    if (number < 1 || number >= ScriptFileTable::kSlots) {
      bad = true;
      continue;
    }
    if (close) {
      table.Close(number);
    } else if (std::FILE* stream = table.OpenStream(number)) {
      std::fflush(stream);
    }
  }
  if (bad) Raise(instruction, 52);
}

void OpReset(CBInstruction&) { GetScriptFileTable().CloseAll(); }

// Script positions count from 1. In a random file they are records: position 3 with length 128
// seeks to byte 256. In other modes they are bytes: position 3 seeks to byte 2. Zero and negative
// positions mean the start.
void OpSeek(CBInstruction& instruction) {
  Variant positionValue = PopValue();
  const int32_t number = PopFileNumber();
  int64_t position = ToLong(positionValue);
  ScriptFileTable& table = GetScriptFileTable();
  std::FILE* stream = table.OpenStream(number);
  if (stream == nullptr) return Raise(instruction, 52);
  if (position <= 0) position = 1;
  // Held in 64 bits so that record number times record length cannot overflow.
  int64_t offset = position - 1;
  if (table.Slot(number).mode == kFileRandom) offset *= table.Slot(number).length;
  if (fseeko(stream, static_cast<off_t>(offset), SEEK_SET) != 0) Raise(instruction, 63);
}

void OpWidth(CBInstruction& instruction) {
  Variant widthValue = PopValue();
  const int32_t number = PopFileNumber();
  int32_t width = ToLong(widthValue);
  ScriptFileTable& table = GetScriptFileTable();
  if (table.OpenStream(number) == nullptr) return Raise(instruction, 52);
  // The line width shares the slot's length field with the record length given to Open. It is
  // limited to 0 to 255, and 0 turns line wrapping off in Printer.
  table.Slot(number).length = std::max(0, std::min(width, 255));
}

// ---------------------------------------------------------------- Print and Write

class Printer {
 public:
  // The constructor looks up the slot at once, so callers must check the range of the number first
  // and call Valid() before writing. The slot is held by reference, which lets the column carry
  // over from one Print item to the next.
  Printer(CBInstruction& instruction, int32_t number)
      : m_instruction(instruction), m_number(number),
        m_slot(GetScriptFileTable().Slot(number)), m_stream(WriteStream(number)) {}

  bool Valid() const { return m_stream != nullptr; }

  void LineEnd() {
    Put('\n');
    ++m_slot.lineCount;
    m_slot.column = 0;
  }

  // The width is tested once, after the whole run: at width 10 and column 7, three blanks reach
  // column 10 and end the line. A negative n writes nothing.
  void Blanks(int32_t n) {
    const int32_t w = Width();
    for (int32_t i = 0; i < n; ++i) {
      Put(' ');
      ++m_slot.column;
    }
    if (w > 0 && m_slot.column > 0 && m_slot.column % w == 0) LineEnd();
  }

  // Moves to column n, counted from 0 and taken modulo the width. If the column is already past n,
  // a new line is started first: from column 20, n = 5 gives a line end and 5 blanks.
  void Column(int32_t n) {
    const int32_t w = Width();
    if (w > 0) n %= w;
    int32_t blanks;
    if (n == 0) {
      // Zero means the next 14-column print zone: column 5 gets 9 blanks, and column 14 gets 14,
      // to reach 28. An n that is a multiple of the width also arrives here as 0.
      blanks = 14 - m_slot.column % 14;
    } else if (n < m_slot.column) {
      LineEnd();
      blanks = n;
    } else {
      blanks = n - m_slot.column;  // moves to column n
    }
    Blanks(blanks);
  }

  // The count is taken modulo the width, so 25 at width 20 gives 5 blanks from column 0. Negative
  // counts give none.
  void Spaces(int32_t n) {
    const int32_t w = Width();
    if (w > 0) {
      n %= w;
      if (w - m_slot.column < n) n = n + m_slot.column - w;
    }
    Blanks(std::max(0, n));
  }

  // The whole text is converted before the first byte goes out, so on failure none of it is
  // written. Columns count encoded bytes, not characters.
  bool Text(std::u16string_view text) {
    const std::optional<std::string> bytes = ScriptTextToBytes(text, m_number == 0);
    if (!bytes) return false;
    const int32_t w = Width();
    for (char c : *bytes) {
      Put(c);
      // A line feed inside the text restarts the column and is not itself counted, which keeps
      // later zones and wrapping in step with the real line.
      if (c == '\n') {
        ++m_slot.lineCount;
        m_slot.column = 0;
        continue;
      }
      ++m_slot.column;
      // Wrapping is checked after every byte: at width 10 the line ends right after the tenth
      // byte.
      if (w > 0 && m_slot.column % w == 0) LineEnd();
    }
    return true;
  }

  // Write failures are only noted by Put and raised here once, so this must be the last call of a
  // successful statement.
  void Finish() {
    std::fflush(m_stream);
    if (m_failed) Raise(m_instruction, 54);
  }

 private:
  // The console never wraps, whatever its slot's length holds.
  int32_t Width() const { return m_number == 0 ? 0 : m_slot.length; }
  void Put(char c) {
    if (std::fputc(c, m_stream) == EOF) m_failed = true;
  }

  CBInstruction& m_instruction;
  int32_t m_number;
  ScriptFileSlot& m_slot;
  std::FILE* m_stream;
  bool m_failed = false;
};

// Converts the caller's item in place, then returns a copy so that the text does not depend on the
// variant's storage.
std::u16string ItemText(Variant& item) {
  if (item.GetEffectiveType() != kVtString) item.ChangeType(kVtString);
  return std::u16string(item.TextView());
}

// Stack, top first: file number, then by the flags separator (8), item (4) and count (1, 2).
void OpPrintItem(CBInstruction& instruction) {
  // The flags must match what was pushed, since they decide how many values are popped. Without an
  // operand they are 7: a count and an item, but no separator.
  const int32_t flags = instruction.operand != nullptr ? instruction.operand->count : 7;
  const int32_t number = PopFileNumber();
  Variant separator;
  Variant item;
  Variant count;
  if ((flags & 8) != 0) separator = PopValue();
  if ((flags & 4) != 0) item = PopValue();
  if ((flags & 3) != 0) count = PopValue();
  if (number < 0 || number >= ScriptFileTable::kSlots) return Raise(instruction, 52);
  Printer printer(instruction, number);
  if (!printer.Valid()) return Raise(instruction, 52);
  if ((flags & 1) != 0) printer.Column(ToLong(count));
  if ((flags & 2) != 0) printer.Spaces(ToLong(count));
  if ((flags & 4) != 0 && !printer.Text(ItemText(item))) return Raise(instruction, 7);
  // Flags 4 print the item and end the line. Flags 12 print the item and then the separator's
  // text, leaving the line open for the next item.
  if ((flags & 8) != 0) {
    if (!printer.Text(ItemText(separator))) return Raise(instruction, 7);
  } else {
    printer.LineEnd();
  }
  printer.Finish();
}

// Stack, top first: file number, separator, item.
void OpWriteItem(CBInstruction& instruction) {
  const int32_t number = PopFileNumber();
  Variant separator = PopValue();
  Variant item = PopValue();
  if (number < 0 || number >= ScriptFileTable::kSlots) return Raise(instruction, 52);
  Printer printer(instruction, number);
  if (!printer.Valid()) return Raise(instruction, 52);
  // The type is taken before ToWriteForm, so the quotes depend on what the item was and not on its
  // written form.
  const uint8_t type = item.GetEffectiveType();
  const bool quoted = type == kVtString || type == kVtText;
  item.ToWriteForm();
  std::u16string text = ItemText(item);
  if (quoted) text = u"\"" + text + u"\"";
  // No line end is added here; a line break has to come as the separator's own text.
  if (!printer.Text(text) || !printer.Text(ItemText(separator))) return Raise(instruction, 7);
  printer.Finish();
}

void OpPrintNewLine(CBInstruction& instruction) {
  const int32_t number = PopFileNumber();
  if (number < 0 || number >= ScriptFileTable::kSlots) return Raise(instruction, 52);
  Printer printer(instruction, number);
  if (!printer.Valid()) return Raise(instruction, 52);
  printer.LineEnd();
  printer.Finish();
}

// ---------------------------------------------------------------- Input and Line Input

int ReadChar(std::FILE* stream) { return std::fgetc(stream); }

// The first character that is not a blank is pushed back for the caller. End of file must not be
// pushed back, as it is not a character.
void SkipBlanks(std::FILE* stream) {
  int c;
  while ((c = ReadChar(stream)) == ' ' || c == '\t') {
  }
  if (c != EOF) std::ungetc(c, stream);
}

// Reads up to the closing character; false at the end of the file.
bool ReadUntil(std::FILE* stream, char close, std::string& out) {
  // c stays an int so that byte 0xFF is not mistaken for EOF. The closing character is consumed
  // but not stored, and at the end of the file out keeps what was read.
  for (int c = ReadChar(stream); c != EOF; c = ReadChar(stream)) {
    if (c == close) return true;
    out += static_cast<char>(c);
  }
  return false;
}

// A variable with a declared type keeps it, the text being converted to fit; an untyped one
// receives a string.
void AssignText(Variant& target, std::u16string_view text) {
  Variant value = Variant::FromText(text);
  if (target.Deref().staticType != kVtEmpty) {
    value.ChangeType(target.GetEffectiveType());
  } else {
    value.ChangeType(kVtString);
  }
  target.Assign(value);
}

void OpInput(CBInstruction& instruction) {
  const int32_t number = PopFileNumber();
  Variant* variable = OperandVariable(instruction);
  if (variable == nullptr) return;
  std::FILE* stream = ScriptReadStream(number);
  if (stream == nullptr) return Raise(instruction, 52);
  const bool console = number == 0;
  Variant& target = variable->Deref();
  SkipBlanks(stream);
  int c = ReadChar(stream);
  // Consumes the separator the previous field left behind. After a quoted field in "a",5 the comma
  // is still in the stream, and it is skipped here before the 5 is read.
  if (c == '\n' || c == ',') {
    SkipBlanks(stream);
  } else if (c != EOF) {
    std::ungetc(c, stream);
  }
  c = ReadChar(stream);
  // CR followed by LF is folded into one line end; a CR that is the last byte counts as the end of
  // the file.
  if (c == '\r') {
    const int next = ReadChar(stream);
    if (next == '\n' || next == EOF) {
      c = next;
    } else {
      std::ungetc(next, stream);
    }
  }
  // An empty field still assigns empty text, converted to the target's type. At the end of the
  // file error 62 is raised as well, after the assignment.
  if (c == '\n' || c == ',' || c == EOF) {
    AssignText(target, u"");
    target.flags |= kVariantValueSet;
    if (c == EOF) Raise(instruction, 62);
    return;
  }
  std::string field;
  if (c == '"') {
    // Commas and line breaks inside the quotes belong to the field. If the closing quote is
    // missing, error 62 is raised and the text read so far is still assigned.
    if (!ReadUntil(stream, '"', field)) Raise(instruction, 62);
    AssignText(target, ScriptBytesToText(field, console));
  } else if (c == '#') {
    if (!ReadUntil(stream, '#', field)) Raise(instruction, 62);
    // The uppercase copy serves only to recognise #TRUE#, #FALSE# and #NULL# in any case; other
    // text between the marks is assigned as it was written.
    std::string upper = field;
    for (char& ch : upper) {
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    }
    if (field.size() <= 5 && (upper == "TRUE" || upper == "FALSE")) {
      Variant value = Variant::FromBoolean(upper == "TRUE");
      Variant::CoerceForAssign(target, value);
      target.Assign(value);
    } else if (field.size() <= 5 && upper == "NULL") {
      target.Clear();
      target.flags |= kVariantValueSet;
    } else {
      AssignText(target, ScriptBytesToText(field, console));
    }
  } else {
    // The character examined above goes back so that the loop collects the field from its first
    // byte.
    std::ungetc(c, stream);
    // The size test comes last, after a character has been read. A field stopped at 1024 bytes
    // therefore has one character in hand, which is pushed back below and begins the next read.
    while ((c = ReadChar(stream)) != EOF && c != '\n' && c != '\r' && c != ',' && field.size() < 1024) {
      field += static_cast<char>(c);
    }
    // A comma is used up with its field, while a line break stays in the stream for the next
    // statement.
    if (c != EOF && c != ',') std::ungetc(c, stream);
    const std::u16string text = ScriptBytesToText(field, console);
    // These types are set straight from the parsed field; strings, dates and the rest go through
    // AssignText and its conversion.
    switch (target.GetEffectiveType()) {
      case kVtByte: target.SetByte(field.empty() ? 0 : static_cast<uint8_t>(field[0])); break;
      case kVtBoolean: target.SetBoolean(std::strtol(field.c_str(), nullptr, 0) != 0 ? 1 : 0); break;
      case kVtInteger: target.SetInteger(static_cast<int16_t>(ParseScriptLong(text))); break;
      case kVtLong: target.SetLong(static_cast<int32_t>(std::strtol(field.c_str(), nullptr, 0))); break;
      case kVtSingle: target.SetSingle(static_cast<float>(ParseScriptDouble(text, nullptr))); break;
      case kVtDouble: target.SetDouble(ParseScriptDouble(text, nullptr)); break;
      default: AssignText(target, text); break;
    }
  }
  target.flags |= kVariantValueSet;
}

// Takes everything up to the line break, commas and quotes included.
void OpLineInput(CBInstruction& instruction) {
  const int32_t number = PopFileNumber();
  Variant* variable = OperandVariable(instruction);
  if (variable == nullptr) return;
  std::FILE* stream = ScriptReadStream(number);
  if (stream == nullptr) return Raise(instruction, 52);
  std::string line;
  int c = ReadChar(stream);
  // Only a read that finds nothing at all is an error. A last line without a line break is
  // returned normally, and an empty line gives empty text.
  if (c == EOF) return Raise(instruction, 62);
  while (c != EOF && c != '\r' && c != '\n') {
    line += static_cast<char>(c);
    c = ReadChar(stream);
  }
  if (c == '\r' || c == '\n') {
    const int next = ReadChar(stream);
    // CR LF and LF CR each count as one break. In LF LF the second belongs to an empty line that
    // follows, so it is pushed back.
    if (!((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) && next != EOF) std::ungetc(next, stream);
  }
  Variant& target = variable->Deref();
  AssignText(target, ScriptBytesToText(line, number == 0));
  target.flags |= kVariantValueSet;
}

// ---------------------------------------------------------------- Get and Put

int DataSize(uint8_t type) {
  // Bytes a value takes in a record. 0 means no fixed size: OpPut and OpGet handle strings
  // separately and transfer no value bytes for other types.
  switch (type) {
    case kVtByte: return 1;
    case kVtBoolean:
    case kVtInteger: return 2;
    case kVtLong:
    case kVtSingle: return 4;
    case kVtDouble:
    case kVtDate: return 8;
    default: return 0;
  }
}

// Positions the stream for a record; false (error raised) when the seek fails.
bool PositionRecord(CBInstruction& instruction, std::FILE* stream, const ScriptFileSlot& slot, int32_t record,
                    bool writing) {
  const int64_t length = slot.length;
  if (record <= 0) {
    // A stream that was read may only be written after a seek (and the other way round).
    const int64_t position = ftello(stream);
    if (position < 0 || fseeko(stream, static_cast<off_t>(position), SEEK_SET) != 0) {
      Raise(instruction, 63);
      return false;
    }
    if (slot.mode != kFileRandom || length <= 0) return true;
    // Moves on to the next record boundary: with length 128, position 130 skips 126 bytes, while
    // position 256 skips none because of the outer remainder.
    const int64_t skip = (length - position % length) % length;
    for (int64_t i = 0; i < skip; ++i) {
      // Writing fills the gap with zero bytes; reading discards them and stops quietly at the end
      // of the file.
      if (writing) {
        std::fputc(0, stream);
      } else if (std::fgetc(stream) == EOF) {
        break;
      }
    }
    return true;
  }
  // Records and byte positions count from 1. Record 3 of length 128 starts at byte 256; length is
  // 64-bit, so the product does not overflow.
  const int64_t offset = slot.mode == kFileRandom ? (record - 1) * length : record - 1;
  if (fseeko(stream, static_cast<off_t>(offset), SEEK_SET) != 0) {
    Raise(instruction, 63);
    return false;
  }
  return true;
}

// Low byte first, whatever the machine's own order: 0x1234 in two bytes is written as 34 12.
void PutBytes(std::string& out, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The little-endian number of the bytes (as many as were read).
uint64_t GetBytes(std::string_view in) {
  uint64_t value = 0;
  // The cast through unsigned char stops bytes from 0x80 up being sign-extended over the higher
  // ones. The input may hold at most 8 bytes, the width of the result.
  for (size_t i = 0; i < in.size(); ++i) value |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  return value;
}

void OpPut(CBInstruction& instruction) {
  Variant* variable = OperandVariable(instruction);
  // Both values are popped before the variable is checked, so a missing variable does not leave
  // them on the stack.
  Variant recordValue = PopValue();
  const int32_t number = PopFileNumber();
  if (variable == nullptr) return;
  const int32_t record = ToLong(recordValue);
  std::FILE* stream = WriteStream(number);
  if (stream == nullptr) return Raise(instruction, 52);
  const ScriptFileSlot& slot = GetScriptFileTable().Slot(number);
  if (number != 0 && !PositionRecord(instruction, stream, slot, record, true)) return;
  const Variant& value = variable->Deref();
  const uint8_t type = value.GetEffectiveType();
  std::string data;
  // An untyped variable is preceded by a two-byte type code, from which OpGet learns what follows.
  // A typed variable writes no code, so it must be read back into the same type.
  if (value.staticType == kVtEmpty) PutBytes(data, static_cast<uint16_t>(ToVarTypeCode(type)), 2);
  if (type == kVtString || type == kVtText) {
    // The length prefix has 16 bits, hence the cut at 65535 characters. "AB" is stored as 02 00 41
    // 00 42 00.
    const std::u16string_view text = value.TextView().substr(0, 65535);
    PutBytes(data, text.size(), 2);
    for (char16_t c : text) PutBytes(data, c, 2);
  } else if (const int size = DataSize(type)) {
    uint64_t bits = 0;
    // The payload is copied bit for bit, so floating-point values and dates are stored without
    // conversion.
    std::memcpy(&bits, &value.payload, static_cast<size_t>(size));
    PutBytes(data, bits, size);
  }
  if (std::fwrite(data.data(), 1, data.size(), stream) != data.size()) return Raise(instruction, 54);
  if (number != 0) {
    // Fills the record up to its length: a Long in a 128-byte record is followed by 124 zero
    // bytes. Data that already reaches the length gets none.
    for (int64_t i = static_cast<int64_t>(data.size()); i < slot.length; ++i) {
      if (std::fputc(0, stream) == EOF) return Raise(instruction, 54);
    }
  }
  std::fflush(stream);
}

// Mirrors OpPut: optional type code, then the value, then the rest of the record. The two layouts
// must be changed together.
void OpGet(CBInstruction& instruction) {
  Variant* variable = OperandVariable(instruction);
  Variant recordValue = PopValue();
  const int32_t number = PopFileNumber();
  if (variable == nullptr) return;
  const int32_t record = ToLong(recordValue);
  ScriptFileTable& table = GetScriptFileTable();
  std::FILE* stream = ScriptReadStream(number);
  if (stream == nullptr) return Raise(instruction, 52);
  const ScriptFileSlot& slot = table.Slot(number);
  if (number != 0 && !PositionRecord(instruction, stream, slot, record, false)) return;
  Variant& target = variable->Deref();
  // Counts the bytes really read, so that the skip at the end stops at the record's end.
  int64_t consumed = 0;
  auto read = [&](int size) {
    std::string bytes(static_cast<size_t>(size), '\0');
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
    consumed += static_cast<int64_t>(got);
    // A short read is not an error: the missing high bytes count as 0.
    bytes.resize(got);
    return GetBytes(bytes);
  };
  // The stored code gives the untyped variable its type first, and the branches below then read
  // according to that type.
  if (target.staticType == kVtEmpty) {
    const uint8_t type = FromVarTypeCode(static_cast<int32_t>(read(2)));
    target.ChangeType(type);
  }
  const uint8_t type = target.GetEffectiveType();
  if (type == kVtString || type == kVtText) {
    const auto count = static_cast<size_t>(read(2));
    // The characters in one read; those past the end of the file are 0.
    std::string bytes(count * 2, '\0');
    consumed += static_cast<int64_t>(std::fread(bytes.data(), 1, bytes.size(), stream));
    std::u16string text(count, u'\0');
    for (size_t i = 0; i < count; ++i) {
      text[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    Variant value = type == kVtString ? Variant::FromString(text) : Variant::FromText(text);
    target.Assign(value);
  } else if (const int size = DataSize(type)) {
    const uint64_t bits = read(size);
    // Small types fill only part of the payload, so it is zeroed first to leave no bytes of the
    // old value behind.
    target.payload.raw = 0;
    std::memcpy(&target.payload, &bits, static_cast<size_t>(size));
    target.flags |= kVariantValueSet;
  }
  if (number != 0) {
    // Passes over the padding OpPut wrote, so that a following Get without a record number starts
    // at the next record.
    for (int64_t i = consumed; i < slot.length; ++i) {
      if (std::fgetc(stream) == EOF) break;
    }
  }
}

}  // namespace

// The table is indexed by opcode and must have room for every kOp value used here. Close and Flush
// are two instances of one template, so a change to ForListedFiles affects both.
void InstallFileHandlers(InstructionHandler* table) {
  table[kOpOpen] = PlacingErrors<OpOpen>;
  table[kOpClose] = PlacingErrors<ForListedFiles<true>>;
  table[kOpFlush] = PlacingErrors<ForListedFiles<false>>;
  table[kOpReset] = PlacingErrors<OpReset>;
  table[kOpSeek] = PlacingErrors<OpSeek>;
  table[kOpWidth] = PlacingErrors<OpWidth>;
  table[kOpPrintItem] = PlacingErrors<OpPrintItem>;
  table[kOpWriteItem] = PlacingErrors<OpWriteItem>;
  table[kOpPrintNewLine] = PlacingErrors<OpPrintNewLine>;
  table[kOpInput] = PlacingErrors<OpInput>;
  table[kOpLineInput] = PlacingErrors<OpLineInput>;
  table[kOpGet] = PlacingErrors<OpGet>;
  table[kOpPut] = PlacingErrors<OpPut>;
}
