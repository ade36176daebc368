/*
 * Holds one lazily made context for the process and forwards the free functions to its registry,
 * kept export options and Flash settings. Lookup by path builds the registry on demand, then walks
 * its rows and their extension entries. Resetting swaps in a fresh context, so the next lookup
 * builds the registry again.
 */
#include "formats/formats_context.h"

namespace {

std::unique_ptr<KVFormatsContext>& TheFormatsContext() {
  static std::unique_ptr<KVFormatsContext> context = std::make_unique<KVFormatsContext>();
  return context;
}

}  // namespace

KVFormatsContext& FormatsContext() { return *TheFormatsContext(); }

// References and row pointers taken from the old context dangle after this, the Flash settings
// included; fetch them again.
void ResetFormatsContext() { TheFormatsContext() = std::make_unique<KVFormatsContext>(); }

void BuildFormatRegistry() { BuildFormatRegistry(RasterLibraryFormatCalls()); }

void BuildFormatRegistry(const KVRasterLibraryCalls& raster) { FormatsContext().registry.Build(raster); }

const CKVFormatInfo* GetFormatRegistryHead() { return FormatsContext().registry.GetHead(); }

namespace {

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameExtension(std::u16string_view extension, const std::string& entry) {
  if (extension.size() != entry.size()) return false;
  for (size_t i = 0; i < entry.size(); ++i) {
    // Going through unsigned char keeps a byte such as 0xE9 at 0x00E9; a signed char would widen
    // to 0xFFE9 and never match.
    const auto stored = static_cast<char16_t>(static_cast<unsigned char>(entry[i]));
    if (AsciiLower(extension[i]) != AsciiLower(stored)) return false;
  }
  return true;
}

}  // namespace

int32_t FindFormatFlagByPath(int32_t mask, std::u16string_view path) {
  const size_t dot = path.rfind(u'.');
  const size_t separator = path.find_last_of(u"/\\");
  // A dot before the last separator belongs to a folder: "a.b/file" has its dot at 1 and separator
  // at 3, so it gives 0.
  if (dot == std::u16string_view::npos || (separator != std::u16string_view::npos && dot < separator)) return 0;
  const std::u16string_view extension = path.substr(dot + 1);
  BuildFormatRegistry();  // does nothing while the registry exists
  for (const CKVFormatInfo* row = GetFormatRegistryHead(); row != nullptr; row = row->GetNext()) {
    if ((row->GetFormatFlag() & static_cast<uint32_t>(mask)) == 0) continue;
    for (const CKVExtensionInfo* entry = row->GetExtensions(); entry != nullptr; entry = entry->GetNext()) {
      if (entry->CanOpen() && SameExtension(extension, entry->GetExtension())) return static_cast<int32_t>(row->GetFormatFlag());
    }
  }
  return 0;
}

void KeepImageExportOptions(const KVImageSizeRecord* record) { FormatsContext().imageExportOptions.Keep(record); }

const KVImageSizeRecord* GetKeptImageExportOptions() { return FormatsContext().imageExportOptions.Get(); }

FlashExportParams& FlashExportParamsOfRun() {
  std::unique_ptr<FlashExportParams>& params = FormatsContext().flashExportParams;
  if (!params) params = std::make_unique<FlashExportParams>();
  return *params;
}
