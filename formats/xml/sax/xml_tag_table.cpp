/*
 * Registers the vocabulary and looks its tags up by UTF-8 or UTF-16 name. Parents have to be
 * registered before their children: a parent name that is not found adds no link, and a tag
 * without links is accepted only as the document element. During a parse, BeginCell replaces a
 * tag's cell at each accepted occurrence.
 */
#include "formats/xml/sax/xml_tag_table.h"

#include <algorithm>

#include "platform/text_encoding.h"

void CTagItem::AddParent(const CTagItem* parent) {
  if (parent == nullptr) return;
  if (std::find(m_parents.begin(), m_parents.end(), parent) == m_parents.end()) {
    m_parents.push_back(parent);
  }
}

bool CTagItem::AllowsParent(const CTagItem* parent) const {
  if (parent == nullptr) return m_parents.empty();
  // Parents are compared by address, so the links refer to the table's own items.
  return std::find(m_parents.begin(), m_parents.end(), parent) != m_parents.end();
}

void CTagItem::BeginCell(const CNewParamCell& occurrence, uint64_t scope) {
  m_cellScope = scope;
  if (m_template == nullptr) {
    m_cell = std::make_unique<CNewParamCell>(occurrence);
    return;
  }
  // Copied for each occurrence, so that attributes merged from one element do not reach the next
  // through the template.
  m_cell = std::make_unique<CNewParamCell>(*m_template);
  m_cell->Merge(occurrence);
}

bool CTagTable::AddTag(
    std::string_view name, std::string_view parentName, CTagDelegate delegate, int32_t flags,
    std::u16string_view defaultText,
    std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> defaults) {
  return AddTagWithCell(name, parentName, std::move(delegate),
                        CNewParamCell(defaultText, defaults, flags));
}

bool CTagTable::AddTagWithCell(std::string_view name, std::string_view parentName,
                               CTagDelegate delegate, const CNewParamCell& defaults) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  const CTagItem* parent = Find(parentName);
  if (CTagItem* existing = Find(name)) {
    // A tag first registered without a parent stops being allowed as the document element once it
    // gains one here.
    existing->AddParent(parent);
    return true;
  }
  auto [item, inserted] =
      m_items.TryInsert(std::string(name), CTagItem(std::string(name), std::move(delegate)));
  if (!inserted) return false;
  if (!defaults.IsEmpty()) item->SetTemplate(defaults);
  item->AddParent(parent);
  return true;
}

CTagItem* CTagTable::FindW(std::u16string_view name) {
  // Element names are ASCII in practice: those are narrowed in place, without a string.
  if (name.size() <= kMaxNameBytes &&
      std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; })) {
    // Holds no terminating null; the view passes the length along.
    char narrow[kMaxNameBytes];
    std::copy(name.begin(), name.end(), narrow);
    return Find(std::string_view(narrow, name.size()));
  }
  return Find(kvplatform::Utf16ToUtf8String(name));
}

CNewParamCell* CTagTable::GetCell(std::string_view name) {
  CTagItem* item = Find(name);
  return item != nullptr ? item->GetCell() : nullptr;
}

CNewParamCell* CTagTable::GetCellW(std::u16string_view name) {
  CTagItem* item = FindW(name);
  return item != nullptr ? item->GetCell() : nullptr;
}
