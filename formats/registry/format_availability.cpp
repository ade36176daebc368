#include "formats/registry/format_availability.h"

namespace {

struct BuiltFormat {
  int32_t typeId;
  bool canOpen;
  bool canSave;
};

// The native formats, their version-1 forms, native XML and script sources have their readers
// and writers. Metafiles open as drawings and EMF is exported; PICT files open as drawings but
// are never written; PDF and EPS are exported only; Visio XML drawings open and save; DXF drawings open and are exported; PowerPoint presentations open and are exported.
constexpr BuiltFormat kBuiltFormats[] = {
    {1, true, true},  {2, true, true},  {3, true, true},   {4, true, true},   {5, true, true},  {6, true, true},
    {7, true, true},  {8, true, true},  {9, true, true},   {39, true, true}, {43, true, true}, {44, true, false},
    {34, true, false}, {47, false, true}, {49, true, true}, {35, true, true}, {38, false, true}, {42, true, true},
};

std::u16string WidenExtension(const std::string& extension) {
  std::u16string wide;
  for (char c : extension) wide += char16_t(uint8_t(c));
  return wide;
}

}  // namespace

bool IsFormatBuilt(int32_t typeId, KVFormatUse use) {
  for (const BuiltFormat& format : kBuiltFormats) {
    if (format.typeId == typeId) return use == KVFormatUse::kOpen ? format.canOpen : format.canSave;
  }
  return false;
}

std::u16string FormatNotAvailableMessage(const CKVFormatInfo& row, const CKVExtensionInfo& entry) {
  return row.GetFilterText() + u" (*." + WidenExtension(entry.GetExtension()) + u"): not available";
}

KVFormatAvailability CheckFormatAvailable(const CKVFormatRegistry& registry, std::string_view extension,
                                          KVFormatUse use, std::u16string* message) {
  const CKVExtensionInfo* entry = nullptr;
  const CKVFormatInfo* row = registry.FindFormatByExtension(extension, &entry);
  if (row == nullptr) {
    if (message) *message = u"*." + WidenExtension(std::string(extension)) + u": not available";
    return KVFormatAvailability::kUnknownFormat;
  }
  // The first entry of an extension may serve only one direction ("vdx" opens in one row and saves
  // in the next), so the direction is looked for among every entry of that extension.
  for (const CKVFormatInfo* r = row; r != nullptr; r = r->GetNext()) {
    for (const CKVExtensionInfo* e = r->GetExtensions(); e != nullptr; e = e->GetNext()) {
      if (e->GetExtension() != extension) continue;
      bool serves = use == KVFormatUse::kOpen ? e->CanOpen() : e->CanSave();
      if (serves && IsFormatBuilt(e->GetTypeId(), use)) return KVFormatAvailability::kAvailable;
    }
  }
  if (message) *message = FormatNotAvailableMessage(*row, *entry);
  return KVFormatAvailability::kNotAvailable;
}
