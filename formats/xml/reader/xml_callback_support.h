// Small helpers the element callbacks share: attribute look-ups, the extras and index slots, and
// the test of what an element's parent could be.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "formats/xml/reader/xml_tags.h"
#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/xml_reader_engine.h"

class CKVXmlArch;

namespace kvxmlread {

// The value of the attribute with exactly that name; null when missing.
const char* Attribute(const char** attributes, std::string_view name);
// Leading blanks skipped, read as a decimal integer; missing, unreadable or negative gives 0.
int32_t IntAttribute(const char** attributes, std::string_view name);
// A kept attribute or text read as a whole number; nullopt when absent, unreadable or out of
// range.
std::optional<int64_t> WholeNumber(const std::optional<std::string>& text);
std::optional<int32_t> Int32Number(const std::optional<std::string>& text);
// Appends the named attributes to the extras of the tag's slot, a missing one as an empty entry
// so that positions stay fixed.
void ExtrasOf(CKVXmlReaderEngine& engine, KVXmlTag tag, const char** attributes,
              std::initializer_list<std::string_view> names);
// The `IX` attribute as it stands into the value of the scratch index slot.
void IndexToScratch(CKVXmlReaderEngine& engine, const char** attributes);
// From an end callback: whether the element's parent could be a `tag` (the element two levels
// up declared it among its children).
bool ParentCouldBe(const CKVXmlReaderEngine& engine, KVXmlTag tag);
// The element text with leading and trailing blanks, tabs and line ends removed.
std::string_view TrimmedText(std::string_view text);

using Start = CActItem::StartCallback;
using End = CActItem::EndCallback;

// Registers the tag's callbacks in the engine's table.
void Add(CKVXmlReaderEngine& engine, KVXmlTag tag, Start start, End end);
// A start callback that declares the children.
Start Declares(std::initializer_list<int32_t> children);
void SetSection(CKVXmlArch& archive, KVXmlSection section);
KVXmlReadState& State(CKVXmlArch& archive);
// A start callback that gathers the element text as base64 bytes.
Start BinaryStart();

// An end callback that hands the slots to one operation and, with clear, empties them after.
template <class Operation>
End SlotsEnd(CKVXmlArch& archive, Operation operation, bool clear) {
  return [&archive, operation, clear](CKVXmlReaderEngine& engine) {
    (archive.*operation)(engine.GetSlots());
    if (clear) engine.GetSlots().ClearFilledSlots();
  };
}

// A binary payload's end: the decoded bytes (nullopt when not base64) go to the operation.
template <class Operation>
End PayloadEnd(CKVXmlArch& archive, Operation operation) {
  return [&archive, operation](CKVXmlReaderEngine& engine) {
    std::optional<std::vector<uint8_t>> data = engine.DecodeBinaryText();
    (archive.*operation)(data, engine.GetSlots());
    engine.EndBinaryText();
  };
}

// Registration of the two halves of the tag table.
void RegisterDocumentCallbacks(CKVXmlReaderEngine& engine, CKVXmlArch& archive);
void RegisterShapeCallbacks(CKVXmlReaderEngine& engine, CKVXmlArch& archive);

}  // namespace kvxmlread
