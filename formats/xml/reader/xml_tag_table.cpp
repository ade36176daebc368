/*
 * Helps the XML reader's element callbacks turn attribute arrays and slot texts into values, and
 * builds the engine's tag table. Number parsers accept leading digits and ignore what follows
 * them, so failure is reported only for text without a number or out of range. Building clears the
 * table, enters each known name without callbacks, then lets the document and shape registrations
 * run.
 */
#include <cerrno>
#include <cstdlib>
#include <string>

#include "formats/xml/reader/xml_callback_support.h"
#include "formats/xml/xml_arch.h"

namespace kvxmlread {

namespace {

bool IsXmlAttributeBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

// Walks name, value pairs up to the null name; the first match wins. Null means the attribute is
// absent, while a present one with a null value gives "". The result points into the caller's
// array.
const char* Attribute(const char** attributes, std::string_view name) {
  for (const char** at = attributes; at != nullptr && at[0] != nullptr; at += 2) {
    if (name == at[0]) return at[1] != nullptr ? at[1] : "";
  }
  return nullptr;
}

int32_t IntAttribute(const char** attributes, std::string_view name) {
  const char* text = Attribute(attributes, name);
  if (text == nullptr) return 0;
  while (IsXmlAttributeBlank(*text)) ++text;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  // Both range tests are needed because the width of long varies by platform. "42px" gives 42;
  // "-3", "abc" and "99999999999" give 0, the same answer as a missing attribute.
  if (end == text || errno == ERANGE || value < 0 || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

std::optional<int64_t> WholeNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const char* start = text->c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  long long value = std::strtoll(start, &end, 10);
  if (end == start || errno == ERANGE) return std::nullopt;
  return value;
}

std::optional<int32_t> Int32Number(const std::optional<std::string>& text) {
  std::optional<int64_t> value = WholeNumber(text);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*value);
}

void ExtrasOf(CKVXmlReaderEngine& engine, KVXmlTag tag, const char** attributes,
              std::initializer_list<std::string_view> names) {
  KVXmlValueSlot* slot = engine.GetSlots().MarkSlot(tag);
  for (std::string_view name : names) {
    const char* value = Attribute(attributes, name);
    // A missing attribute still adds an empty extra, so positions follow the names: for names A
    // and B with only B="5", the extras are "" and "5".
    slot->AddExtra(value != nullptr ? value : "");
  }
}

void IndexToScratch(CKVXmlReaderEngine& engine, const char** attributes) {
  const char* index = Attribute(attributes, "IX");
  engine.GetSlots().MarkSlot(CKVXmlSlotTable::kIndexSlot)->SetValueAsIs(index != nullptr ? index : "");
}

bool ParentCouldBe(const CKVXmlReaderEngine& engine, KVXmlTag tag) {
  int32_t depth = engine.GetDepth();
  // Asks about the level above the current one; at depth 0 there is none.
  return depth > 0 && engine.IsAllowedAt(tag, depth - 1);
}

void Add(CKVXmlReaderEngine& engine, KVXmlTag tag, Start start, End end) {
  for (const KVXmlTagName& entry : kXmlTagNames) {
    if (entry.id == tag) {
      engine.GetTagTable().AddAction(entry.name, tag, std::move(start), std::move(end));
      // The callbacks have been moved from, so the search must end here. A tag without a listed
      // name registers nothing.
      return;
    }
  }
}

Start Declares(std::initializer_list<int32_t> children) {
  // The callback outlives this call but the initializer list's array does not, so the ids are
  // copied.
  std::vector<int32_t> list(children);
  return [list](CKVXmlReaderEngine& engine, const char**) {
    for (int32_t id : list) engine.SetAllowedChildren({id});
  };
}

void SetSection(CKVXmlArch& archive, KVXmlSection section) {
  if (KVXmlReadState* state = archive.GetReadState()) state->section = section;
}

KVXmlReadState& State(CKVXmlArch& archive) { return *archive.GetReadState(); }

Start BinaryStart() {
  return [](CKVXmlReaderEngine& engine, const char**) { engine.BeginBinaryText(); };
}

// The result is a view into the caller's characters and must not outlive them.
std::string_view TrimmedText(std::string_view text) {
  while (!text.empty() && IsXmlAttributeBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlAttributeBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace kvxmlread

void BuildNativeTagTable(CKVXmlReaderEngine& engine, CKVXmlArch& archive) {
  CActTable& table = engine.GetTagTable();
  table.Clear();
  // Value elements have no callbacks: their parent's end reads their slots.
  for (const KVXmlTagName& tag : kXmlTagNames) table.AddAction(tag.name, tag.id, nullptr, nullptr);
  kvxmlread::RegisterDocumentCallbacks(engine, archive);
  kvxmlread::RegisterShapeCallbacks(engine, archive);
}
