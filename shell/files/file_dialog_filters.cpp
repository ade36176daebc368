/*
 * Turns the registry's rows into the type lists of the open and save dialogs, then relates a
 * chosen row to a file name. Both builders ask the registry for rows by mask and use, then walk
 * them once to find the entry the dialog opens on. The filters keep plain pointers to registry
 * rows, so the registry must outlive them. After the choice, one function finds the row a typed
 * extension asks for and another puts a row's extension on the name. Both look only behind the
 * last "/" and lower-case only ASCII letters of the name.
 */
#include "shell/files/file_dialog_filters.h"

#include <algorithm>

#include "model/base/app_strings.h"

namespace {

bool ServesUse(const CKVExtensionInfo& entry, KVFormatUse use) {
  return use == KVFormatUse::kSave ? entry.CanSave() : entry.CanOpen();
}

// Walks the row's linked list of extensions. Entries that cannot serve the use are passed over, so
// an extension that can only be opened never matches for saving. The comparison is exact, with no
// change of case.
bool RowHasExtension(const CKVFormatInfo& row, std::string_view extension, KVFormatUse use) {
  for (const CKVExtensionInfo* entry = row.GetExtensions(); entry != nullptr; entry = entry->GetNext()) {
    if (ServesUse(*entry, use) && entry->GetExtension() == extension) return true;
  }
  return false;
}

// Gives 0 without a "/", and the length of the path when it ends in one, so "a/b.kv" gives 2 and
// "a/" also gives 2, an empty name.
size_t FileNameStart(std::u16string_view path) {
  const size_t separator = path.find_last_of(u'/');
  return separator == std::u16string_view::npos ? 0 : separator + 1;
}

char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Only the name's side is lower-cased by the callers, so a registry extension must itself be in
// lower case to match. The cast keeps a byte above 127 from becoming a negative number before it
// is compared.
bool EqualsExtension(std::u16string_view lowered, const std::string& extension) {
  if (lowered.size() != extension.size()) return false;
  for (size_t i = 0; i < lowered.size(); ++i) {
    if (lowered[i] != static_cast<unsigned char>(extension[i])) return false;
  }
  return true;
}

// Makes one UTF-16 unit of each byte, which is right for ASCII text only.
std::u16string Widen(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

}  // namespace

KVExportFilter BuildExportFilter(const CKVFormatRegistry& registry, uint32_t mask, std::string_view defaultExtension,
                                 uint32_t preferredFlags) {
  KVExportFilter filter;
  filter.entries = registry.DialogFileTypes(mask, KVFormatUse::kSave);
  for (size_t i = 0; i < filter.entries.size(); ++i) {
    const CKVFormatInfo& row = *filter.entries[i].row;
    const int entryNumber = static_cast<int>(i) + 1;
    // The first match wins because this test stops once a row is selected, while the flag test
    // below has no such guard and overrides it. With flags 1, 2 and 4, the default extension in
    // the second row and preferred flags 5, row 1 is taken, row 2 is skipped and row 3 wins with
    // index 3.
    if (!defaultExtension.empty() && filter.selectedRow == nullptr &&
        RowHasExtension(row, defaultExtension, KVFormatUse::kSave)) {
      filter.selectedRow = &row;
      filter.filterIndex = entryNumber;
    }
    if ((row.GetFormatFlag() & preferredFlags) != 0) {
      filter.selectedRow = &row;
      filter.filterIndex = entryNumber;
    }
  }
  // The caller's extension is kept even when a preferred row was chosen over the row that holds
  // it.
  if (!defaultExtension.empty()) {
    filter.defaultExtension = std::string(defaultExtension);
  } else if (filter.selectedRow != nullptr) {
    filter.defaultExtension = filter.selectedRow->GetDefaultExtension();
  }
  // This comes last on purpose: a row taken merely for being first leaves the index at 0 and lends
  // no default extension.
  if (filter.selectedRow == nullptr && !filter.entries.empty()) filter.selectedRow = filter.entries.front().row;
  return filter;
}

KVImportFilter BuildImportFilter(const CKVFormatRegistry& registry, uint32_t mask, uint32_t preferredFlag,
                                 std::string_view defaultExtension) {
  KVImportFilter filter;
  filter.entries = registry.DialogFileTypes(mask, KVFormatUse::kOpen);
  std::vector<std::u16string> supported;
  for (size_t i = 0; i < filter.entries.size(); ++i) {
    const KVDialogFileType& entry = filter.entries[i];
    if (filter.filterIndex == 0 && !defaultExtension.empty() &&
        RowHasExtension(*entry.row, defaultExtension, KVFormatUse::kOpen)) {
      filter.filterIndex = static_cast<int>(i) + 1;
    }
    // The whole flag must be equal here; sharing one bit is enough only in the export filter.
    if (filter.filterIndex == 0 && entry.row->GetFormatFlag() == preferredFlag) {
      filter.filterIndex = static_cast<int>(i) + 1;
    }
    // Rows that share their patterns (a native row and its "all" row) add them once.
    if (std::find(supported.begin(), supported.end(), entry.pattern) == supported.end()) {
      supported.push_back(entry.pattern);
    }
  }
  if ((mask & kFileDialogAllSupported) != 0 && !supported.empty()) {
    std::u16string list;
    for (const std::u16string& pattern : supported) {
      if (!list.empty()) list += u"; ";
      list += pattern;
    }
    // The new front entry moves the others down by one, so the index must follow: a chosen 2
    // becomes 3, and an undecided 0 becomes 1, which is the new entry itself.
    filter.entries.insert(filter.entries.begin(), {GetAppString(kAppStringAllSupportedFiles), list, nullptr});
    ++filter.filterIndex;
  }
  if ((mask & kFileDialogAllFiles) != 0) {
    filter.entries.push_back({GetAppString(kAppStringAllFiles), u"*.*", nullptr});
    // After a leading entry was added the index is at least 1, so this choice applies only without
    // one. The size is taken after the push, which makes it the 1-based number of the last entry.
    if (filter.filterIndex == 0 && preferredFlag == kFileDialogAllFiles) {
      filter.filterIndex = static_cast<int>(filter.entries.size());
    }
  }
  return filter;
}

bool ApplyRowExtension(std::u16string& name, const CKVFormatInfo* row, KVExtensionManner manner) {
  if (row == nullptr || name.empty()) return false;
  const std::string first = row->GetDefaultExtension();
  if (first.empty()) return false;
  const size_t nameStart = FileNameStart(name);
  const size_t dot = name.find_last_of(u'.');
  // A dot before the name belongs to a folder: in "/a.b/plan" the dot is at 2 and the name starts
  // at 5, so the name counts as having no extension.
  if (dot == std::u16string::npos || dot < nameStart) {
    name += u'.' + Widen(first);
    return true;
  }
  std::u16string lowered = name.substr(dot + 1);
  for (char16_t& c : lowered) c = LowerAscii(c);
  // Any extension of the row leaves the name alone, even one the row can only open.
  for (const CKVExtensionInfo* entry = row->GetExtensions(); entry != nullptr; entry = entry->GetNext()) {
    if (EqualsExtension(lowered, entry->GetExtension())) return false;
  }
  // With "kv" as the row's first extension, "plan.txt" becomes "plan.kv" when replacing and
  // "plan.txt.kv" when appending.
  if (manner == KVExtensionManner::kReplace) name.resize(dot);
  name += u'.' + Widen(first);
  return true;
}

const CKVFormatInfo* RowOfTypedExtension(const KVExportFilter& filter, const CKVFormatInfo* selected,
                                         std::u16string_view name) {
  const size_t dot = name.find_last_of(u'.');
  if (dot == std::u16string_view::npos || dot < FileNameStart(name)) return selected;
  std::u16string lowered(name.substr(dot + 1));
  for (char16_t& c : lowered) c = LowerAscii(c);
  const auto saves = [&lowered](const CKVFormatInfo& row) {
    for (const CKVExtensionInfo* e = row.GetExtensions(); e != nullptr; e = e->GetNext()) {
      if (e->CanSave() && EqualsExtension(lowered, e->GetExtension())) return true;
    }
    return false;
  };
  // The selected row is asked first, so an extension shared by several rows does not move the user
  // to another type.
  if (selected != nullptr && saves(*selected)) return selected;
  for (const KVDialogFileType& entry : filter.entries) {
    // Entries without a row, such as the "All Files" one, cannot be answered and are passed over.
    if (entry.row != nullptr && saves(*entry.row)) return entry.row;
  }
  return selected;
}

std::u16string FolderOfPath(std::u16string_view path) {
  const size_t start = FileNameStart(path);
  // For "/a/b.kv" the name starts at 3 and the folder is "/a"; for "/b.kv" it starts at 1.
  if (start == 0) return {};
  // A name straight under the root keeps the root as its folder.
  return std::u16string(path.substr(0, start == 1 ? 1 : start - 1));
}

std::u16string FileNameOfPath(std::u16string_view path) { return std::u16string(path.substr(FileNameStart(path))); }

std::u16string QtNameFilter(const KVDialogFileType& entry) {
  std::u16string text;
  if (entry.row != nullptr) {
    text = entry.row->GetFilterText();
  } else {
    text = entry.label;
    // A label such as "Plans (*.kv)" is cut to "Plans", because the patterns are added again in
    // Qt's form at the end.
    const size_t open = text.rfind(u" (");
    if (open != std::u16string::npos && text.back() == u')') text.resize(open);
  }
  std::u16string patterns;
  size_t start = 0;
  // The bound includes the size so that the piece after the last ";" is handled too; the next
  // start then lies past the end and stops the loop. "*.kv; *.kvx" comes out as "*.kv *.kvx", with
  // blanks and empty pieces dropped.
  while (start <= entry.pattern.size()) {
    size_t end = entry.pattern.find(u';', start);
    if (end == std::u16string::npos) end = entry.pattern.size();
    std::u16string pattern = entry.pattern.substr(start, end - start);
    while (!pattern.empty() && pattern.front() == u' ') pattern.erase(0, 1);
    // Qt matches "*.*" only against names with a dot.
    if (pattern == u"*.*") pattern = u"*";
    if (!pattern.empty()) {
      if (!patterns.empty()) patterns += u' ';
      patterns += pattern;
    }
    start = end + 1;
  }
  return text + u" (" + patterns + u")";
}
