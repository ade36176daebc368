/*
 * Turns the SAX core's events into filled value slots and callbacks. A start event looks the tag
 * up, checks it against what its parent declared, clears its slot and runs the start callback,
 * which declares the children in turn; character events gather the text, and the end event moves
 * it to the slot before the end callback runs. A refused element is skipped with everything below
 * it by counting open tags. The depth, the allowed levels and the action stack must move together.
 * Parse resets only its own flags, so ResetXmlReader comes before an engine is used again.
 */
#include "formats/xml/xml_reader_engine.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace {

// More messages than this add nothing a user could act on.
constexpr int32_t kMaxParserMessages = 20;
// An element text the writer marks as deliberately empty.
constexpr std::string_view kEmptyTextMark = "\xC3\xAE\xC2\x80\xC2\x80";
constexpr std::string_view kCrashMessage = "!!! Parser was crashed !!!";

// "10 bytes", or "256 MiB (268435456 bytes)" for a whole number of mebibytes.
std::string XmlByteCountText(size_t bytes) {
  constexpr size_t kMebibyte = size_t{1} << 20;
  std::string exact = std::to_string(bytes) + " bytes";
  if (bytes < kMebibyte || bytes % kMebibyte != 0) return exact;
  return std::to_string(bytes / kMebibyte) + " MiB (" + exact + ")";
}

}  // namespace

void CActTable::AddAction(std::string name, int32_t id, CActItem::StartCallback start,
                          CActItem::EndCallback end) {
  // The item copies the name before the name is moved away as the key; in the other order it would
  // keep an empty one. Adding a name twice replaces the earlier action.
  CActItem item{name, id, std::move(start), std::move(end)};
  m_items.InsertOrAssign(std::move(name), std::move(item));
}

CKVXmlReaderEngine::CKVXmlReaderEngine(KVXmlReaderLimits limits) : m_limits(limits) {
  ResetXmlReader();
}

CKVXmlReaderEngine::~CKVXmlReaderEngine() = default;

// The depth must be 0 before SetAllowedChildren, which writes to the level m_depth points at. The
// skip count and the stop code are left to Parse.
void CKVXmlReaderEngine::ResetXmlReader() {
  m_depth = 0;
  m_allowedLevels.assign(1, {});
  SetAllowedChildren({0});
  m_actionStack.clear();
  m_currentAction = nullptr;
  m_binaryMode = false;
  m_warningsSuppressed = false;
  m_text.clear();
  m_warnings.clear();
  m_parserError.clear();
}

// While a start callback runs, m_depth already stands at the children's level, so the ids land
// there. Repeated calls add to the set, and the first id out of range ends the list: {3, -1, 5}
// allows only 3.
void CKVXmlReaderEngine::SetAllowedChildren(std::initializer_list<int32_t> ids) {
  const size_t level = static_cast<size_t>(m_depth);
  if (m_allowedLevels.size() <= level) m_allowedLevels.resize(level + 1);
  for (int32_t id : ids) {
    if (id < 0 || id >= kTagCount) break;
    m_allowedLevels[level].set(static_cast<size_t>(id));
  }
}

bool CKVXmlReaderEngine::IsAllowedAt(int32_t id, int32_t depth) const {
  if (id < 0 || id >= kTagCount || depth < 0) return false;
  const size_t level = static_cast<size_t>(depth);
  return level < m_allowedLevels.size() && m_allowedLevels[level].test(static_cast<size_t>(id));
}

// Takes back the push and the depth step made just before the start callback. The skip count then
// becomes 1, so the element's own end tag only ends the skipping and leaves the stack alone.
void CKVXmlReaderEngine::AbandonElement() {
  if (!m_actionStack.empty()) m_actionStack.pop_back();
  if (m_depth > 0) --m_depth;
  SkipSubtree();
}

void CKVXmlReaderEngine::SkipSubtree() {
  // Counts one per open skipped element: a refused tag with one child goes 1, 2, then 1, 0 at the
  // end tags, and at 0 the warnings come back.
  ++m_skipDepth;
  m_warningsSuppressed = true;
}

void CKVXmlReaderEngine::StopXmlParser(int32_t code) {
  m_stopCode = code;
  if (m_core != nullptr) m_core->Stop();
}

int32_t CKVXmlReaderEngine::GetXmlParserLine() const {
  return m_core != nullptr ? m_core->GetLine() : 0;
}

void CKVXmlReaderEngine::AddXmlReaderWarning(std::string text, int32_t line) {
  if (m_warningsSuppressed) return;
  m_warnings.push_back({std::move(text), line == -1 ? GetXmlParserLine() : line});
}

void CKVXmlReaderEngine::OnXmlError(std::string_view message, int32_t line, int32_t column) {
  m_parseError = true;
  int32_t lines = 0;
  for (char c : m_parserError) lines += c == '\n' ? 1 : 0;
  // Twenty one-line messages contain 19 breaks, and 19 + 1 reaches the limit, so the next one is
  // dropped. The error flag is set before this, so the parse still counts as failed.
  if (lines + 1 >= kMaxParserMessages) return;
  if (!m_parserError.empty()) m_parserError += '\n';
  m_parserError += "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                   std::string(message);
}

void CKVXmlReaderEngine::FailAtParserPosition(std::string_view message) {
  m_stopCode = kStopRefused;
  if (m_core != nullptr) m_core->Fail(message);
}

void CKVXmlReaderEngine::OnXmlHandlerFailed(std::exception_ptr /*failure*/) {
  // Goes straight into the list, past AddXmlReaderWarning, so that it is recorded even while
  // warnings are suppressed.
  m_warnings.push_back({std::string(kCrashMessage), GetXmlParserLine()});
  m_parseError = true;
  m_stopCode = kStopOutOfMemory;
}

void CKVXmlReaderEngine::OnXmlStartElement(const char* name, const char** attributes) {
  // Text that stands in a parent before a child element is dropped here.
  m_text.clear();
  const CActItem* action = m_tagTable.FindAction(name);
  m_currentAction = action;
  if (m_skipDepth > 0) {
    SkipSubtree();
    return;
  }
  if (action == nullptr) {
    AddXmlReaderWarning(std::string("Unrecognized tag ") + name);
    SkipSubtree();
    return;
  }
  if (!IsAllowedAt(action->id, m_depth)) {
    AddXmlReaderWarning(std::string("Misplaced tag ") + name + " was found. It will be skipped.");
    SkipSubtree();
    return;
  }
  KVXmlValueSlot* slot = m_slots.MarkSlot(action->id);
  // The same tag may have filled this slot earlier; without the clearing, its old formula or unit
  // would show up in this element.
  slot->Clear();
  for (const char** attribute = attributes; attribute != nullptr && attribute[0] != nullptr;
       attribute += 2) {
    std::string_view attributeName = attribute[0];
    const char* value = attribute[1] != nullptr ? attribute[1] : "";
    if (attributeName == "F") {
      slot->SetFormula(XmlFormulaSeparators(value));
    } else if (attributeName == "Unit") {
      slot->SetUnit(value);
    }
  }
  // Nothing may start below the new element until its start callback declares its children.
  ++m_depth;
  const size_t level = static_cast<size_t>(m_depth);
  if (m_allowedLevels.size() <= level) m_allowedLevels.resize(level + 1);
  // The level may still hold what an earlier sibling allowed for its own children.
  m_allowedLevels[level].reset();
  // The push must come before the callback, because AbandonElement pops this entry.
  m_actionStack.push_back(action);
  if (action->start) action->start(*this, attributes);
}

void CKVXmlReaderEngine::OnXmlEndElement(const char* /*name*/) {
  if (m_skipDepth > 0) {
    if (--m_skipDepth == 0) m_warningsSuppressed = false;
    return;
  }
  m_warningsSuppressed = false;
  if (!m_actionStack.empty()) {
    // The end callback thus sees the depth at which its own element stands.
    if (m_depth > 0) --m_depth;
    const CActItem* action = m_actionStack.back();
    // Each child's end sets the current action to null, so it is restored from the stack for the
    // end callback.
    m_currentAction = action;
    KVXmlValueSlot* slot = m_slots.MarkSlot(action->id);
    // In binary mode the slot's value is left alone and the base64 stays in m_text, where the end
    // callback can decode it.
    if (!m_binaryMode) {
      if (action->id == kTagText || action->id == kTagTheText) {
        // These hold the long texts; their callbacks read the slot, so the slot takes the
        // gathered text over instead of a copy.
        slot->TakeValueAsIs(std::move(m_text));
        // A moved-from string has unspecified contents, so it is emptied explicitly.
        m_text.clear();
      } else {
        slot->SetValueTrimmed(m_text);
        if (m_text == kEmptyTextMark) m_text.clear();
      }
    }
    if (action->end) action->end(*this);
    m_actionStack.pop_back();
  }
  m_currentAction = nullptr;
}

// A parser may deliver one text in several pieces, so they are appended. A text of exactly
// maxTextBytes is still accepted.
void CKVXmlReaderEngine::OnXmlCharacters(const char* bytes, int length) {
  if (m_skipDepth > 0 || length <= 0) return;
  const size_t needed = m_text.size() + static_cast<size_t>(length);
  if (needed > m_limits.maxTextBytes) {
    FailAtParserPosition("an element text is longer than " + XmlByteCountText(m_limits.maxTextBytes) +
                         ", the limit of one element's text");
    return;
  }
  // The string's own growth would double past the limit; the limit caps every step instead.
  if (needed > m_text.capacity()) {
    // With a capacity of 1000 and 1200 bytes needed, this reserves 2000, or 1500 if that is the
    // limit. The check above ensures that the limit is never below what is needed.
    m_text.reserve(std::min(std::max(needed, m_text.capacity() * 2), m_limits.maxTextBytes));
  }
  m_text.append(bytes, static_cast<size_t>(length));
}

bool CKVXmlReaderEngine::Parse(const std::function<void(CKVXmlSaxCore&)>& feed) {
  m_parseError = false;
  m_rootClosed = false;
  m_stopCode = kStopRunning;
  m_skipDepth = 0;
  CKVXmlSaxCore core(*this, m_limits);
  // The core is a local object, so the pointer is valid only while feed runs and is set back to
  // null afterwards.
  m_core = &core;
  feed(core);
  if (core.WasEmpty()) OnXmlError("Document is empty", 1, 1);
  m_core = nullptr;
  m_slots.ForgetFilledSlots();
  // A read that stops on purpose once it has what it wants counts as read to its end.
  const bool rootClosed = m_rootClosed || core.RootClosed();
  // After this deliberate stop, parser errors do not count; only the closed root decides.
  if (m_stopCode == kStopAfterProperties) return rootClosed;
  return !m_parseError && rootClosed;
}

bool CKVXmlReaderEngine::ParseNativeXmlFile(const std::filesystem::path& path) {
  // Binary mode passes the bytes on unchanged, and the smart pointer closes the file on every way
  // out.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                        &std::fclose);
  if (file == nullptr) {
    m_parserError = "The file could not be opened.";
    return false;
  }
  return Parse([&file](CKVXmlSaxCore& core) {
    core.Parse([&file](char* buffer, size_t size) {
      return std::fread(buffer, 1, size, file.get());
    });
  });
}

bool CKVXmlReaderEngine::ParseNativeXmlBytes(std::string_view bytes) {
  // The lambda holds a view, so the caller's bytes must stay valid until Parse returns.
  return Parse([bytes](CKVXmlSaxCore& core) { core.ParseBytes(bytes); });
}
