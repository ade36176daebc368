/*
 * Turns the core's parser events into cells and handler calls. A start event pushes an entry with
 * a new scope number, fills the tag's cell and runs onStart; text is appended to the cell of the
 * topmost entry; an end event pops the entry and then runs onEnd. Scope numbers decide which cells
 * a handler can still see. During a skip the stack keeps following the file, while handlers and
 * text are held back. The tag table must be set before Parse, since without one start events are
 * dropped.
 */
#include "formats/xml/sax/xml_sax_interface.h"

#include <algorithm>
#include <string>
#include <utility>

#include "formats/xml/sax/xml_tag_table.h"
#include "platform/text_encoding.h"

namespace {

// Visio stores the control characters XML cannot hold as U+E000 to U+E01F; U+E00E marks a line
// break. U+E000 stands for NUL, which no text keeps.
void RestoreVisioControls(std::u16string& text) {
  // Compacts in place: kept never runs ahead of the character being read, so nothing unread is
  // overwritten. "a", U+E000, U+E00E becomes "a", line feed, with kept at 2.
  size_t kept = 0;
  for (char16_t c : text) {
    if (c >= 0xE000 && c <= 0xE01F) {
      c = static_cast<char16_t>(c - 0xE000);
      if (c == 0) continue;
      if (c == 0x0E) c = u'\n';
    }
    text[kept++] = c;
  }
  text.resize(kept);
}

}  // namespace

CNewSaxInterface::CNewSaxInterface(CKVXmlReportSink& sink, KVXmlReaderLimits limits)
    : m_sink(sink), m_limits(limits) {}

CNewSaxInterface::~CNewSaxInterface() = default;

bool CNewSaxInterface::Parse(const CKVXmlSaxCore::Reader& read,
                             const CKVXmlSaxCore::Progress& progress) {
  // The core lives only for this call, so m_core is reset at the end. m_lastScope is not reset: a
  // cell left in the table by an earlier parse then cannot match a scope of this one.
  CKVXmlSaxCore core(*this, m_limits);
  m_core = &core;
  m_stack.clear();
  m_endingScope = 0;
  EndSkip();
  // The core frees its parser context before it returns, so the line has to be noted after each
  // chunk.
  CKVXmlSaxCore::Progress lineKeeper = [this, &progress](size_t bytes) {
    m_lastLine = m_core->GetLine();
    if (progress) progress(bytes);
  };
  m_lastLine = -1;
  const bool parsed = core.Parse(read, lineKeeper);
  EndSkip();
  m_stack.clear();
  m_core = nullptr;
  return parsed;
}

bool CNewSaxInterface::ParseBytes(std::string_view bytes) {
  size_t offset = 0;
  return Parse([&bytes, &offset](char* buffer, size_t size) {
    size_t count = std::min(size, bytes.size() - offset);
    bytes.copy(buffer, count, offset);
    offset += count;
    return count;
  });
}

void CNewSaxInterface::StopParser() {
  if (m_core != nullptr) m_core->Stop();
}

int32_t CNewSaxInterface::GetLineNumber() const {
  return IsParsing() ? m_core->GetLine() : -1;
}

int32_t CNewSaxInterface::GetColumnNumber() const {
  return IsParsing() ? m_core->GetColumn() : -1;
}

std::u16string CNewSaxInterface::GetPublicId() const {
  return IsParsing() ? kvplatform::Utf8ToUtf16String(m_core->GetPublicId()) : std::u16string();
}

std::u16string CNewSaxInterface::GetSystemId() const {
  return IsParsing() ? kvplatform::Utf8ToUtf16String(m_core->GetSystemId()) : std::u16string();
}

bool CNewSaxInterface::IsSkipping(std::string_view name) {
  // The name alone is not enough: with the skip root at index 2 and an element of the same name at
  // index 4, FindDepth gives 4, so the inner end does not end the skip.
  return IsSkipping() && name == m_skipName && FindDepth(name) == m_skipDepth;
}

bool CNewSaxInterface::BeginSkip(std::string_view name) {
  const int32_t depth = FindDepth(name);
  if (depth < 0) return false;
  // With a skip at index 2, a request for index 2 or 4 is refused, while one for index 1 takes
  // over and widens the skip.
  if (IsSkipping() && depth >= m_skipDepth) return false;
  m_skipName = name;
  m_skipDepth = depth;
  return true;
}

void CNewSaxInterface::EndSkip() {
  m_skipName.clear();
  m_skipDepth = -1;
}

int32_t CNewSaxInterface::FindDepth(std::string_view name) {
  if (m_table == nullptr || m_stack.empty()) return -1;
  const CTagItem* item = m_table->Find(name);
  if (item == nullptr) return -1;
  for (size_t i = m_stack.size(); i-- > 0;) {
    if (m_stack[i].item == item) return static_cast<int32_t>(i);
  }
  return -1;
}

bool CNewSaxInterface::IsOpenScope(uint64_t scope) const {
  // Scope 0 marks a cell that began under no known element and counts throughout. The ending scope
  // is tested apart because its entry has already left the stack when onEnd runs.
  if (scope == 0 || scope == m_endingScope) return true;
  // Scopes grow from the bottom of the stack to its top.
  auto open = std::lower_bound(
      m_stack.begin(), m_stack.end(), scope,
      [](const OpenElement& entry, uint64_t wanted) { return entry.scope < wanted; });
  // With open scopes 1, 4 and 7, a search for 5 lands on 7, which is not equal, so the scope is
  // closed.
  return open != m_stack.end() && open->scope == scope;
}

CNewParamCell* CNewSaxInterface::GetCell(CTagItem& item) const {
  // A cell carries the scope of its parent, not its own, so it stays readable after its element
  // ends, until the parent's onEnd has returned.
  CNewParamCell* cell = item.GetCell();
  return cell != nullptr && IsOpenScope(item.GetCellScope()) ? cell : nullptr;
}

void CNewSaxInterface::StopOnError() {
  if (m_sink.GetError() != 0) StopParser();
}

void CNewSaxInterface::OnXmlStartElement(const char* name, const char** attributes) {
  if (m_table == nullptr) return;
  CTagItem* item = m_table->Find(name);
  if (item == nullptr) return;
  const CTagItem* parent = m_stack.empty() ? nullptr : m_stack.back().item;
  const uint64_t parentScope = m_stack.empty() ? 0 : m_stack.back().scope;
  // Must be asked before the push, or the element would find itself.
  const bool nested = FindDepth(name) >= 0;
  // Pushed even during a skip, so that the matching end event finds its entry.
  m_stack.push_back({item, ++m_lastScope, {}});
  if (IsSkipping()) return;
  if (!item->AllowsParent(parent)) {
    m_sink.AddWarning(u"Misplaced tag " + kvplatform::Utf8ToUtf16String(name) + u" is ignored.");
    BeginSkip(name);
    return;
  }
  // BeginCell would destroy the cell of the outer element of this name, so it is moved aside
  // first.
  if (nested) m_stack.back().hidden = item->TakeCell();
  item->BeginCell(CNewParamCell::FromUtf8Attributes(attributes), parentScope);
  if (item->GetDelegate().onStart) {
    item->GetDelegate().onStart(kvplatform::Utf8ToUtf16String(name));
    StopOnError();
  }
}

void CNewSaxInterface::OnXmlEndElement(const char* name) {
  if (m_table == nullptr || m_stack.empty()) return;
  CTagItem* item = m_table->Find(name);
  // Unknown elements were never pushed, so their end must not pop a known one.
  if (item == nullptr || item != m_stack.back().item) return;
  // Remembered before EndSkip, so that the skip root's own onEnd is not called. The root test also
  // needs the entry still on the stack.
  const bool skipping = IsSkipping();
  if (skipping && IsSkipping(name)) EndSkip();
  OpenElement ended = std::move(m_stack.back());
  m_stack.pop_back();
  if (!skipping && item->GetDelegate().onEnd) {
    // The cells of its children count in the element's own end.
    m_endingScope = ended.scope;
    item->GetDelegate().onEnd(kvplatform::Utf8ToUtf16String(name));
    m_endingScope = 0;
    StopOnError();
  }
  // Put back only after onEnd, which still reads the inner element's cell.
  if (ended.hidden.first != nullptr) item->RestoreCell(std::move(ended.hidden));
}

void CNewSaxInterface::OnXmlCharacters(const char* bytes, int length) {
  if (IsSkipping() || length <= 0 || m_stack.empty()) return;
  // Text inside an unknown element lands in the cell of the nearest known one.
  CNewParamCell* cell = m_stack.back().item->GetCell();
  if (cell == nullptr) return;
  if (cell->GetText().size() + static_cast<size_t>(length) > m_limits.maxTextBytes) {
    m_core->Fail("an element text is longer than " + std::to_string(m_limits.maxTextBytes) +
                 " bytes");
    return;
  }
  std::u16string piece =
      kvplatform::Utf8ToUtf16String(std::string_view(bytes, static_cast<size_t>(length)));
  RestoreVisioControls(piece);
  cell->AppendText(piece);
}

void CNewSaxInterface::OnXmlError(std::string_view message, int32_t line, int32_t /*column*/) {
  // The core reports no progress once it has stopped, so the line is taken from the error itself.
  m_lastLine = line;
  m_sink.AddError(kvplatform::Utf8ToUtf16String(message));
}

void CNewSaxInterface::OnXmlWarning(std::string_view message, int32_t /*line*/) {
  if (!IsSkipping()) m_sink.AddWarning(kvplatform::Utf8ToUtf16String(message));
}

void CNewSaxInterface::OnXmlHandlerFailed(std::exception_ptr failure) {
  // The first failure is kept until TakeHandlerFailure collects it.
  if (m_handlerFailure == nullptr) m_handlerFailure = std::move(failure);
}
