/*
 * Joins three things over one object: a SAX read driven through a tag table, an XML emitter, and
 * the error state with its log. A read runs from SetTagTable through Read, which feeds the file to
 * the SAX layer, turns handler exceptions into codes and closes the archive. A write gathers its
 * bytes in memory through the output's sink, and Close alone puts them on disk. Both directions
 * share m_error, which decides what Read returns and whether Close saves. Layout rests on
 * m_atLineStart: NewLine sets it and the next indenting write uses it up.
 */
#include "formats/xml/archive/xml_archive.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <system_error>
#include <utility>

#include "formats/xml/sax/xml_tag_table.h"
#include "formats/xml/xml_base64.h"
#include "model/base/progress.h"
#include "model/text/text_conversion.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"

namespace {

// Indexed directly by ErrCode, so the order and number of entries must match the enum, 0 to 13.
constexpr std::u16string_view kArchiveErrorTexts[] = {
    u"",
    u"The parser is terminated.",
    u"Can't create object.",
    u"Can't allocate memory block.",
    u"Can't load parser's library.",
    u"Initialization error.",
    u"Can't open file.",
    u"Can't process command.",
    u"Parsing error occures.",
    u"Type mismatch.",
    u"This file contains a duplicate of an element that can exist only once. Kalvenstrom has "
    u"ignored the duplicate element.",
    u"This file contains an element that exists not on it's place. Kalvenstrom has ignored the "
    u"missplaced element.",
    u"Required attribute is missing",
    u"An unknown error occures.",
};

std::string Utf8Of(std::u16string_view text) { return kvplatform::Utf16ToUtf8String(text); }

// "%f" of the C locale, whatever locale the program runs in; a value that is not finite,
// which no cell should hold, is written as 0 so that the file reads back.
std::string FixedSixDigits(double value) {
  // 400 characters hold any double: the largest has 309 digits before the point, and sign, point
  // and six decimals bring it to 317. So the conversion cannot run out of room and its error code
  // is not looked at. 2.5 comes out as "2.500000".
  if (!std::isfinite(value)) value = 0.0;
  char digits[400];
  const auto result =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
  return std::string(digits, static_cast<size_t>(result.ptr - digits));
}

}  // namespace

std::u16string_view CNewXmlArch::GetErrorText(int32_t code) {
  if (code < kErrNone || code > kErrUnknown) code = kErrUnknown;
  return kArchiveErrorTexts[code];
}

std::filesystem::path CNewXmlArch::LogPathFor(const std::filesystem::path& file) {
  std::filesystem::path log = file;
  // Only the file name's own extension goes; a dot in a folder name stays.
  log.replace_extension(".xlog");
  return log;
}

CNewXmlArch::CNewXmlArch(std::filesystem::path path, int32_t mode, bool keepLog,
                         KVXmlReaderLimits limits)
    : m_limits(limits) {
  Open(std::move(path), mode, keepLog);
}

// With a sink there is no m_fileBytes, so Close only flushes and saves nothing to a path.
CNewXmlArch::CNewXmlArch(CKVXmlOutput::Sink sink) {
  m_mode = kModeStoring;
  StartOutput(std::move(sink));
}

// Closing here also saves a file still being written, but the result is lost; a caller that needs
// to know whether the save worked calls Close itself.
CNewXmlArch::~CNewXmlArch() { Close(); }

void CNewXmlArch::StartOutput(CKVXmlOutput::Sink sink) {
  m_output = std::make_unique<CKVXmlOutput>(std::move(sink));
  // The declaration must start the output without indentation; the NewLine after it makes the
  // first element the first indented write.
  m_atLineStart = false;
  m_output->Append("<?xml version='1.0' encoding='utf-8'?>");
  NewLine();
}

std::FILE* CNewXmlArch::OpenForReading() {
  std::error_code error;
  // A folder or a device is no drawing; only a regular file is read.
  if (!std::filesystem::is_regular_file(m_path, error)) return nullptr;
  return std::fopen(m_path.c_str(), "rb");
}

bool CNewXmlArch::Open(std::filesystem::path path, int32_t mode, bool keepLog) {
  // Has to come before m_path changes, because closing a pending write saves it to the path still
  // held there.
  Close();
  m_path = std::move(path);
  // Any mode other than loading, kModeClosed included, opens for writing.
  m_mode = mode == kModeLoading ? kModeLoading : kModeStoring;
  m_keepLog = keepLog;
  if (m_mode == kModeLoading) {
    m_file = OpenForReading();
  } else {
    m_fileBytes = std::make_unique<std::string>();
    // The sink keeps a bare pointer to the string, so m_fileBytes must outlive m_output; Close
    // resets them in that order.
    StartOutput([bytes = m_fileBytes.get()](std::string_view piece) {
      bytes->append(piece);
      return true;
    });
  }
  if (m_keepLog && IsOpen()) OpenLog({});
  return IsOpen();
}

// Ends whichever direction is open and may be called repeatedly: with nothing open it returns
// true. The tag table is forgotten too, so a later read needs it set again. m_error stays, for the
// caller to ask afterwards.
bool CNewXmlArch::Close() {
  bool saved = true;
  m_sax.reset();
  m_table = nullptr;
  if (m_file != nullptr) {
    std::fclose(m_file);
    m_file = nullptr;
  }
  if (m_output != nullptr) {
    saved = m_output->Flush();
    // A write that failed on its way leaves the old file as it was.
    if (m_error != kErrNone) saved = false;
    if (saved && m_fileBytes != nullptr) {
      std::string failure;
      saved = SaveBytesAtomically(kvplatform::Utf8ToUtf16String(m_path.string()),
                                  m_fileBytes->data(), m_fileBytes->size(), &failure);
      if (!saved) {
        // AddError leaves the code at kErrUnknown, so the specific code is set after both lines.
        AddError(GetErrorText(kErrOpenFile));
        AddError(kvplatform::Utf8ToUtf16String(failure));
        m_error = kErrOpenFile;
      }
    }
    m_output.reset();
    m_fileBytes.reset();
  }
  m_atLineStart = false;
  // Comes last so that the lines of a failed save still reach the log.
  CloseLog();
  return saved;
}

bool CNewXmlArch::OpenLog(const std::filesystem::path& name) {
  CloseLog();
  if (!name.empty()) {
    m_logPath = name;
  } else if (!m_path.empty()) {
    m_logPath = LogPathFor(m_path);
  } else {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%2d_%d_%d_h%d_m%d_s%d", local.tm_year % 100,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    m_logPath = LogPathFor(stamp);
  }
  m_log = std::fopen(m_logPath.c_str(), "wb");
  m_logWritten = false;
  return m_log != nullptr;
}

void CNewXmlArch::CloseLog() {
  if (m_log == nullptr) return;
  std::fclose(m_log);
  m_log = nullptr;
  std::error_code ignored;
  if (!m_logWritten) std::filesystem::remove(m_logPath, ignored);
}

void CNewXmlArch::SetTagTable(CTagTable* table) {
  if (!IsLoading()) return;
  m_table = table;
  if (m_table != nullptr) m_table->SetArchive(this);
}

bool CNewXmlArch::IsTagTableValid() const { return m_table != nullptr && m_table->IsValid(); }

// Runs one whole read and returns its final code, 0 for success. A code can also come from a parse
// that ran through: a handler's AddError leaves kErrUnknown in m_error, and that is returned. A
// call from inside a running parse is refused with kErrCommand.
int32_t CNewXmlArch::Read(CKVProgressInterface* progress) {
  SetError(kErrNone);
  if (!IsLoading() || IsParsing()) return SetError(kErrCommand);
  if (m_file == nullptr) {
    // The file is closed after each read, so a second Read reopens it. Open calls Close, which
    // clears m_table; the pointer is kept here and set again.
    CTagTable* table = m_table;
    if (!Open(m_path, m_mode, m_keepLog)) return SetError(kErrOpenFile);
    SetTagTable(table);
  }
  if (m_table == nullptr || m_table->GetSerializer() == nullptr ||
      m_table->GetArchive() == nullptr) {
    return SetError(kErrInitialization);
  }
  m_sax = std::make_unique<CNewSaxInterface>(*this, m_limits);
  m_sax->SetTagTable(m_table);

  std::error_code sizeError;
  const auto fileBytes = std::filesystem::file_size(m_path, sizeError);
  CKVXmlSaxCore::Progress stepper;
  if (progress != nullptr) {
    // The added 1 gives a file shorter than one chunk a step of its own; when the size can't be
    // had, one step stands for the whole read.
    const auto steps = sizeError ? 1 : fileBytes / CKVXmlSaxCore::kChunkBytes + 1;
    progress->BeginSteps(static_cast<int32_t>(std::min<uintmax_t>(steps, INT32_MAX)));
    stepper = [progress](size_t bytes) {
      progress->SetStep(static_cast<int32_t>(
          std::min<size_t>(bytes / CKVXmlSaxCore::kChunkBytes, INT32_MAX)));
    };
  }
  std::FILE* file = m_file;
  const bool parsed = m_sax->Parse(
      [file](char* buffer, size_t size) { return std::fread(buffer, 1, size, file); }, stepper);
  // Exceptions from handlers arrive here stored, once parsing is over. A thrown ErrCode becomes
  // the read's code, anything else becomes kErrUnknown.
  if (std::exception_ptr failure = m_sax->TakeHandlerFailure()) {
    try {
      std::rethrow_exception(failure);
    } catch (ErrCode code) {
      SetError(code);
    } catch (...) {
      SetError(kErrUnknown);
    }
  } else if (!parsed) {
    AddErrorAt(GetErrorText(kErrParsing), m_sax->GetLastLine());
    m_error = kErrParsing;
  }
  if (progress != nullptr) progress->EndSteps();
  const int32_t result = m_error;
  Close();
  return result;
}

void CNewXmlArch::StopParser() {
  if (m_sax != nullptr) m_sax->StopParser();
}

// The reason goes to the warnings, not the errors, and adding a warning leaves m_error at
// kErrTerminated.
void CNewXmlArch::Abort() {
  m_error = kErrTerminated;
  AddWarningCode(kErrTerminated);
  StopParser();
}

int32_t CNewXmlArch::GetDepth() const {
  if (IsLoading()) return m_sax != nullptr ? m_sax->GetDepth() : 0;
  return m_output != nullptr ? m_output->GetDepth() : 0;
}

// The table finds the item by name, then the SAX layer decides whether its cell may be seen now.
// An unknown name gives null.
CNewParamCell* CNewXmlArch::GetCell(std::u16string_view name) {
  if (!IsLoading() || !IsParsing() || m_table == nullptr) return nullptr;
  CTagItem* item = m_table->FindW(name);
  return item != nullptr ? m_sax->GetCell(*item) : nullptr;
}

bool CNewXmlArch::SkipElement(std::u16string_view name) {
  if (!IsLoading() || !IsParsing() || m_table == nullptr) return false;
  CTagItem* item = m_table->FindW(name);
  if (item == nullptr) return false;
  item->ClearCell();
  return m_sax->BeginSkip(item->GetName());
}

void CNewXmlArch::AddLine(std::u16string& lines, std::u16string_view kind,
                          std::u16string_view text, int32_t line) {
  std::u16string entry(kind);
  if (line > 0) {
    entry += (kind == u"Error" ? u" [Line " : u" [line ") +
             kvplatform::Utf8ToUtf16String(std::to_string(line)) + u"]";
  }
  entry += u": ";
  entry += text;
  lines += entry + u"\r\n";
  if (m_log != nullptr) {
    const std::string logged = Utf8Of(entry) + "\n";
    // The write stands left of the || on purpose: the other way round, short-circuiting would skip
    // each line after the first.
    m_logWritten = std::fwrite(logged.data(), 1, logged.size(), m_log) > 0 || m_logWritten;
    std::fflush(m_log);
  }
}

// Leaves kErrUnknown whatever the text says; callers with a better code assign m_error afterwards.
int32_t CNewXmlArch::AddErrorAt(std::u16string_view text, int32_t line) {
  AddLine(m_errors, u"Error", text, line);
  m_error = kErrUnknown;
  return m_error;
}

int32_t CNewXmlArch::AddError(std::u16string_view text) {
  return AddErrorAt(text, GetLineNumber());
}

int32_t CNewXmlArch::SetError(int32_t code) {
  if (code < kErrNone || code > kErrUnknown) code = kErrUnknown;
  if (code != kErrNone) AddError(GetErrorText(code));
  // Must follow AddError, which has just set kErrUnknown.
  m_error = code;
  return code;
}

void CNewXmlArch::AddWarning(std::u16string_view text) {
  AddLine(m_warnings, u"Warning", text, GetLineNumber());
}

// Unlike SetError, a code outside 1 to 13 adds nothing.
void CNewXmlArch::AddWarningCode(int32_t code) {
  if (code > kErrNone && code <= kErrUnknown) AddWarning(GetErrorText(code));
}

void CNewXmlArch::IndentIfAtLineStart() {
  if (!m_atLineStart) return;
  m_atLineStart = false;
  m_output->Indent();
}

// Leaves the start tag open, without ">", so that attributes can follow; CloseStartTag or one of
// the empty-element ends must finish it. Indentation is written before the depth grows, so the tag
// stands at its parent's content level.
int32_t CNewXmlArch::BeginElement(std::u16string_view name) {
  if (m_output == nullptr) return 0;
  IndentIfAtLineStart();
  m_output->Append("<");
  m_output->Append(Utf8Of(name));
  m_output->IncreaseDepth();
  return m_output->GetDepth();
}

// Picks the written form by the variant's held type; the last branch is the base64 bytes. Text
// forms are escaped and their repairs counted in m_repairs, while numbers, colours and truth
// values need no escaping. The caller checks m_output.
void CNewXmlArch::AppendTyped(const KVXmlTypedValue& typed, bool attribute) {
  CKVXmlOutput& out = *m_output;
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::u16string_view>) {
          out.AppendEscaped(value, attribute, m_repairs);
        } else if constexpr (std::is_same_v<T, const char*>) {
          if (value == nullptr) return;
          const std::unique_ptr<char16_t[]> wide = AnsiToUtf16Alloc(value, -1);
          if (wide != nullptr) out.AppendEscaped(wide.get(), attribute, m_repairs);
        } else if constexpr (std::is_same_v<T, KVXmlTypedValue::Color>) {
          out.Append("RGB(" + std::to_string(value.red) + "," + std::to_string(value.green) +
                     "," + std::to_string(value.blue) + ")");
        } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
          out.Append(FixedSixDigits(value));
        } else if constexpr (std::is_same_v<T, int64_t>) {
          out.Append(std::to_string(value));
        } else if constexpr (std::is_same_v<T, char>) {
          // Going through unsigned char keeps a high byte from being sign-extended: 0xE9 becomes
          // U+00E9, not U+FFE9.
          const char16_t one = static_cast<unsigned char>(value);
          out.AppendEscaped(std::u16string_view(&one, 1), attribute, m_repairs);
        } else if constexpr (std::is_same_v<T, bool>) {
          out.Append(value ? "TRUE" : "FALSE");
        } else {
          if (value.data != nullptr) out.Append(EncodeXmlBase64(value.data, value.size));
        }
      },
      typed.value);
}

void CNewXmlArch::WriteAttribute(std::u16string_view name, const KVXmlTypedValue& value) {
  if (m_output == nullptr || name.empty()) return;
  // Tested before the name is written, so a null text drops the whole attribute instead of leaving
  // it empty. In WriteElement a null text gives an element without content.
  if (const auto* ansi = std::get_if<const char*>(&value.value); ansi != nullptr && *ansi == nullptr) {
    return;
  }
  m_output->Append(" ");
  m_output->Append(Utf8Of(name));
  m_output->Append("='");
  AppendTyped(value, true);
  m_output->Append("'");
}

void CNewXmlArch::CloseStartTag() {
  if (m_output != nullptr) m_output->CloseStartTag();
}

void CNewXmlArch::WriteValue(const KVXmlTypedValue& value) {
  if (m_output == nullptr) return;
  IndentIfAtLineStart();
  AppendTyped(value, false);
}

void CNewXmlArch::WriteElement(std::u16string_view name, const KVXmlTypedValue& value) {
  if (m_output == nullptr || name.empty()) return;
  // BeginElement clears m_atLineStart and nothing sets it again before the end tag's own NewLine,
  // which keeps all three parts on one line.
  BeginElement(name);
  CloseStartTag();
  WriteValue(value);
  EndElement(name);
}

// Follows BeginElement and its attributes directly, without CloseStartTag, since it writes the
// closing "/>" itself. No line break follows, so the next write continues the line.
void CNewXmlArch::EndEmptyElementInline() {
  if (m_output == nullptr) return;
  m_output->DecreaseDepth();
  m_output->Append("/>");
}

void CNewXmlArch::EndEmptyElement() {
  EndEmptyElementInline();
  NewLine();
}

void CNewXmlArch::EndElement(std::u16string_view name) {
  if (m_output == nullptr) return;
  // Lowered before indenting, so an end tag on its own line stands under its start tag; after
  // inline content no indentation is due.
  m_output->DecreaseDepth();
  IndentIfAtLineStart();
  m_output->Append("</");
  m_output->Append(Utf8Of(name));
  m_output->Append(">");
  NewLine();
}

void CNewXmlArch::WriteTextContent(std::u16string_view text) {
  if (m_output == nullptr) return;
  IndentIfAtLineStart();
  m_output->AppendEscaped(text, false, m_repairs);
}

// Converted to UTF-8 but not escaped: the caller must pass text that is already valid markup.
void CNewXmlArch::WriteUnencoded(std::u16string_view text) {
  if (m_output == nullptr) return;
  IndentIfAtLineStart();
  m_output->Append(Utf8Of(text));
}

// Bytes go out as they are, in the file's UTF-8. Indentation due at a line start is neither
// written nor cancelled here; it comes with the next indenting write.
void CNewXmlArch::WriteRaw(std::string_view bytes) {
  if (m_output != nullptr) m_output->Append(bytes);
}

void CNewXmlArch::NewLine() {
  if (m_output == nullptr) return;
  m_output->NewLine();
  m_atLineStart = true;
}
