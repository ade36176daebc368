/*
 * Stores a task tree as text, one line of seven tab-separated fields per task, and builds the tree
 * again from it. Lines are in pre-order, so a task's level and summary flag are enough to find its
 * parent while reading. Reading ends at the first line that does not parse and keeps the tasks
 * before it. Saving goes through QSaveFile, which replaces the old file at commit, so a failed
 * write leaves that file as it was.
 */
#include "wizards/planning/task_file.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/text_encoding.h"
#include "wizards/planning/planning_dates.h"
#include "wizards/planning/planning_task.h"

namespace kvwiz {

namespace {

// Task files larger than this are not task lists; reading takes the first part.
constexpr qint64 kTaskFileReadLimit = qint64{256} << 20;

// Strict check that lets TaskNameFromBytes choose the encoding. Lead bytes C0 and C1 are refused
// because they could begin just overlong forms.
bool IsWellFormedUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      code = lead & 0x07;
    } else {
      return false;
    }
    // The index of the sequence's last byte must lie inside the text; a name ending in E2 82 lacks
    // its third byte and fails here.
    if (i + extra >= bytes.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, surrogates and codes past the Unicode range. E0 80 AF decodes to
    // 0x2F, below 0x800, and fails.
    if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (extra == 3 && (code < 0x10000 || code > 0x10FFFF))) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::u16string TaskNameFromBytes(std::string_view bytes) {
  if (IsWellFormedUtf8(bytes)) return kvplatform::Utf8ToUtf16String(bytes);
  std::u16string latin;
  latin.reserve(bytes.size());
  // Each byte becomes the Latin-1 character of the same value. Without the unsigned cast, E9 could
  // be sign-extended to FFE9 instead of 00E9.
  for (const char byte : bytes) latin.push_back(static_cast<unsigned char>(byte));
  return latin;
}

// A name with a tab or line break would split its line: those are written as blanks.
std::string TaskNameForLine(const std::u16string& name) {
  std::string text = kvplatform::Utf16ToUtf8String(name);
  for (char& c : text) {
    // Bytes of multi-byte UTF-8 characters are 0x80 or above, so this cannot damage one.
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

std::string FormatTaskNumber(const char* format, double value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, format, value);
  // snprintf returns the length it wanted, which can exceed the buffer, so it is capped at the 63
  // characters written.
  return length > 0 ? std::string(text, std::min<size_t>(length, sizeof text - 1)) : std::string();
}

// The whole field must be a number: "12" passes, "12x" and an empty field fail. The copy supplies
// the terminating zero strtol needs, and errno is cleared first because success does not reset it.
bool ReadTaskInteger(std::string_view field, long& out) {
  const std::string text(field);
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && end != text.c_str() && *end == '\0';
}

bool ReadTaskNumber(std::string_view field, double& out) {
  const std::string text(field);
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod accepts "inf" and "nan" and returns infinity on overflow; isfinite refuses them.
  return end != text.c_str() && *end == '\0' && std::isfinite(out);
}

struct TaskLineFields {
  long level = 0;
  long summary = 0;
  // Points into the text being read, so it must not outlive it.
  std::string_view name;
  long duration = 0;
  double start = 0;
  double complete = 0;
};

bool ParseTaskLine(std::string_view line, TaskLineFields& fields) {
  std::vector<std::string_view> parts;
  size_t from = 0;
  // Room for an eighth part lets a line with too many tabs fail the count of seven.
  while (parts.size() < 8) {
    const size_t tab = line.find('\t', from);
    parts.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) break;
    from = tab + 1;
  }
  if (parts.size() != 7) return false;
  // The finish must be a number but is then dropped; the task is rebuilt from its start and
  // duration.
  double finish = 0;
  if (!ReadTaskInteger(parts[0], fields.level) || !ReadTaskInteger(parts[1], fields.summary) ||
      !ReadTaskInteger(parts[3], fields.duration) || !ReadTaskNumber(parts[4], fields.start) ||
      !ReadTaskNumber(parts[5], finish) || !ReadTaskNumber(parts[6], fields.complete)) {
    return false;
  }
  // Dates outside the calendar and spans longer than it are damage, not plans.
  if (fields.start < kPlanningFirstSerial || fields.start > kPlanningLastSerial) return false;
  if (fields.duration > kPlanningLastSerial - kPlanningFirstSerial) return false;
  fields.name = parts[2];
  return true;
}

}  // namespace

std::string WriteTaskText(const CPPTaskTree& tree) {
  std::string text;
  for (const CPPTask* task : tree.PreOrder()) {
    text += std::to_string(task->GetLevel());
    text += task->IsSummary() ? "\t1\t" : "\t0\t";
    text += TaskNameForLine(task->GetName());
    text += '\t';
    text += FormatTaskNumber("%.0f", task->GetDuration());
    text += '\t';
    text += FormatTaskNumber("%.0f", task->GetStart());
    text += '\t';
    text += FormatTaskNumber("%.0f", task->GetFinish());
    text += '\t';
    text += FormatTaskNumber("%.2f", task->GetComplete());
    text += '\n';
  }
  return text;
}

size_t ReadTaskText(std::string_view text, CPPTaskTree& tree) {
  tree.DeleteAll();
  // The path of open summary tasks from the root. Its size equals expected, the deepest level the
  // next line may have, and its last entry is the next parent.
  std::vector<CPPTask*> parents{tree.GetRoot()};
  long expected = 1;
  size_t read = 0;
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find('\n', from);
    std::string_view line = text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
    from = end == std::string_view::npos ? text.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    TaskLineFields fields;
    if (!ParseTaskLine(line, fields)) break;
    // A level that skips ahead is pulled back: 5 becomes 2 when expected is 2, and 0 becomes 1.
    long level = std::clamp<long>(fields.level, 1, expected);
    if (level < expected) {
      // Going from expected 4 back to level 2 keeps the root and the level 1 task, which becomes
      // the parent.
      parents.resize(static_cast<size_t>(level));
      expected = level;
    }
    CPPTask* task = parents.back()->CreateChild(static_cast<int>(parents.back()->GetChildren().size()));
    task->SetName(TaskNameFromBytes(fields.name));
    task->SetStart(fields.start);
    task->SetDuration(static_cast<double>(fields.duration));
    // At the deepest allowed level a summary is not opened, so lines below it become its siblings.
    // An opened summary skips its stored completion, which comes from its children.
    if (fields.summary != 0 && level < kPlanningMaxTaskLevel) {
      parents.push_back(task);
      expected = level + 1;
    } else {
      task->SetComplete(fields.complete);
    }
    ++read;
  }
  return read;
}

CPPTaskStoreFile::CPPTaskStoreFile(std::u16string path, CPPTaskTree* tree)
    : m_tree(tree), m_path(std::move(path)) {}

bool CPPTaskStoreFile::Load() {
  m_tree->DeleteAll();
  QFile file(QString::fromStdU16String(m_path));
  // A file that cannot be opened leaves an empty tree and still returns true, so the result does
  // not tell whether tasks were read.
  if (!file.open(QIODevice::ReadOnly)) return true;
  const QByteArray bytes = file.read(kTaskFileReadLimit);
  ReadTaskText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), *m_tree);
  return true;
}

bool CPPTaskStoreFile::Save() {
  m_error.clear();
  const std::string text = WriteTaskText(*m_tree);
  QSaveFile file(QString::fromStdU16String(m_path));
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit()) {
    // The error text is taken before cancelWriting, with a general message if there is none.
    m_error = file.errorString().toStdU16String();
    if (m_error.empty()) m_error = u"The file could not be written.";
    file.cancelWriting();
    return false;
  }
  return true;
}

}  // namespace kvwiz
