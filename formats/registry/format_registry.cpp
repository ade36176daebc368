/*
 * Assembles the format chain and answers lookups and dialog lists from it. Build takes the
 * built-in rows first, then deep-copies the raster library's rows behind them and hands the
 * library's list back, so nothing in the registry points into library memory. Lookups and
 * DialogFileTypes walk the chain from the head, which makes row order decide which match wins and
 * how the dialogs are sorted.
 */
#include "formats/registry/format_registry.h"

#include <cstring>

#include "model/base/app_strings.h"

namespace {

// Needs a non-null text; both callers test for null first. The scan stops at kMaxRasterTextLength,
// so text without a terminator within that bound is cut to 256 characters.
template <typename Char>
size_t BoundedLength(const Char* text) {
  size_t length = 0;
  while (length < kMaxRasterTextLength && text[length] != Char{}) ++length;
  return length;
}

// Each node takes ownership of the one behind it, so the entries are collected forward and then
// built from the last to the first, which keeps the library's order. Entries past the bound are
// dropped, which also ends a chain that loops back on itself.
std::unique_ptr<CKVExtensionInfo> CopyRasterExtensions(const KVRasterExtensionEntry* first) {
  std::vector<const KVRasterExtensionEntry*> entries;
  for (auto* entry = first; entry != nullptr && entries.size() < kMaxRasterExtensionsPerRow; entry = entry->next) {
    entries.push_back(entry);
  }
  std::unique_ptr<CKVExtensionInfo> chain;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const KVRasterExtensionEntry& entry = **it;
    std::string extension = entry.extension ? std::string(entry.extension, BoundedLength(entry.extension)) : std::string();
    chain = std::make_unique<CKVExtensionInfo>(entry.typeId, std::move(extension), entry.macType, entry.canOpen != 0,
                                               entry.canSave != 0, std::move(chain));
  }
  return chain;
}

void AppendPattern(std::u16string& text, const std::string& extension) {
  text += u"*.";
  for (char c : extension) text += char16_t(uint8_t(c));
}

bool EntryServes(const CKVExtensionInfo& entry, KVFormatUse use) {
  return use == KVFormatUse::kOpen ? entry.CanOpen() : entry.CanSave();
}

// Stops at the first match in row order, then entry order. entryOut is written on both outcomes,
// so a caller never keeps a stale pointer after a miss.
template <typename Match>
const CKVFormatInfo* FindFirstEntry(const CKVFormatInfo* head, const CKVExtensionInfo** entryOut, Match match) {
  for (const CKVFormatInfo* row = head; row != nullptr; row = row->GetNext()) {
    for (const CKVExtensionInfo* entry = row->GetExtensions(); entry != nullptr; entry = entry->GetNext()) {
      if (match(*entry)) {
        if (entryOut) *entryOut = entry;
        return row;
      }
    }
  }
  if (entryOut) *entryOut = nullptr;
  return nullptr;
}

}  // namespace

void CKVFormatRegistry::Build(const KVRasterLibraryCalls& raster) {
  if (m_head) return;
  m_head = BuildBuiltInFormatRows();
  // Without a dispose call the list could not be given back, so it is not even requested.
  if (raster.createFormatList == nullptr || raster.disposeFormatList == nullptr) return;
  const KVRasterFormatRow* list = raster.createFormatList();
  MergeRasterFormats(list);
  // Comes after the merge, which reads the list's strings and links while copying them.
  if (list != nullptr) raster.disposeFormatList(list);
}

void CKVFormatRegistry::MergeRasterFormats(const KVRasterFormatRow* list) {
  if (list == nullptr) return;
  std::vector<const KVRasterFormatRow*> rows;
  for (auto* row = list; row != nullptr && rows.size() < kMaxRasterRows; row = row->next) rows.push_back(row);
  std::unique_ptr<CKVFormatInfo> copies;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    const KVRasterFormatRow& row = **it;
    std::u16string text = row.filterText ? std::u16string(row.filterText, BoundedLength(row.filterText)) : std::u16string();
    copies = std::make_unique<CKVFormatInfo>(row.formatFlag, row.qualityOption, row.colourDepths, std::move(text),
                                             CopyRasterExtensions(row.extensions), std::move(copies));
  }
  // An empty registry takes the copies as its whole chain, since there is no tail to link to.
  if (!m_head) {
    m_head = std::move(copies);
    return;
  }
  CKVFormatInfo* tail = m_head.get();
  while (tail->GetNext() != nullptr) tail = tail->GetNext();
  tail->LinkTail(std::move(copies));
}

const CKVFormatInfo* CKVFormatRegistry::FindFormatByExtension(std::string_view extension,
                                                              const CKVExtensionInfo** entry) const {
  // With the built-in rows, "kvd" finds type id 1 and not the version-1 entry 5, which stands in a
  // later row.
  return FindFirstEntry(m_head.get(), entry,
                        [extension](const CKVExtensionInfo& e) { return e.GetExtension() == extension; });
}

const CKVFormatInfo* CKVFormatRegistry::FindFormatByTypeId(int32_t typeId, const CKVExtensionInfo** entry) const {
  return FindFirstEntry(m_head.get(), entry, [typeId](const CKVExtensionInfo& e) { return e.GetTypeId() == typeId; });
}

std::vector<KVDialogFileType> CKVFormatRegistry::DialogFileTypes(uint32_t mask, KVFormatUse use,
                                                                 bool addAllEntries) const {
  std::vector<KVDialogFileType> types;
  std::u16string allPatterns;
  for (const CKVFormatInfo* row = m_head.get(); row != nullptr; row = row->GetNext()) {
    if ((row->GetFormatFlag() & mask) == 0) continue;
    std::u16string list;
    std::u16string pattern;
    for (const CKVExtensionInfo* entry = row->GetExtensions(); entry != nullptr; entry = entry->GetNext()) {
      // Entries that cannot be used in this direction are left out of the label as well. The
      // metafile row gives "*.emf, *.wmf" for opening but just "*.emf" for saving.
      if (!EntryServes(*entry, use) || entry->GetExtension().empty()) continue;
      if (!list.empty()) {
        list += u", ";
        pattern += u"; ";
      }
      AppendPattern(list, entry->GetExtension());
      AppendPattern(pattern, entry->GetExtension());
    }
    // A row left without a usable entry gets no line, and so adds nothing to the all-supported
    // pattern either.
    if (list.empty()) continue;
    types.push_back({row->GetFilterText() + u" (" + list + u")", pattern, row});
    if (!allPatterns.empty()) allPatterns += u"; ";
    allPatterns += pattern;
  }
  if (addAllEntries && use == KVFormatUse::kOpen) {
    types.push_back({GetAppString(kAppStringAllSupportedFiles), allPatterns, nullptr});
    types.push_back({GetAppString(kAppStringAllFiles), u"*", nullptr});
  }
  return types;
}
