// The program's own rows of the registry, in the order lookups and dialog lists follow.
#include <array>
#include <initializer_list>

#include "formats/registry/format_registry.h"
#include "model/base/app_strings.h"

namespace {

constexpr uint32_t MacType(const char (&code)[5]) {
  return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
         (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}

struct BuiltInExtension {
  const char* extension;
  int32_t typeId;
  uint32_t macType;
  bool canOpen;
  bool canSave;
};

struct BuiltInFormatRow {
  uint32_t flag;
  int32_t textId;
  std::initializer_list<BuiltInExtension> extensions;
};

// The first entry of a row is its default extension: "emf" for the metafiles (the one that can be
// saved) and "htm" for HTML.
const BuiltInFormatRow kBuiltInFormatRows[] = {
    {kFormatNativeDocument, 306, {{"kvd", 1, MacType("kvda"), true, true}}},
    {kFormatNativeXml, 428, {{"kvx", 39, 0, true, true}}},
    {kFormatNativeTemplate, 308, {{"kvt", 2, MacType("kvdb"), true, true}}},
    {kFormatNativeLibrary, 312, {{"kvl", 3, MacType("kvdc"), true, true}}},
    {kFormatNativeWorkspace, 310, {{"kvw", 4, MacType("kvdd"), true, true}}},
    {kFormatVersion1Document, 307, {{"kvd", 5, MacType("kvda"), true, true}}},
    {kFormatVersion1Template, 309, {{"kvt", 6, MacType("kvdb"), true, true}}},
    {kFormatVersion1Library, 313, {{"kvl", 7, MacType("kvdc"), true, true}}},
    {kFormatVersion1Workspace, 311, {{"kvw", 8, MacType("kvdd"), true, true}}},
    {kFormatAllNative,
     314,
     {{"kvd", 1, MacType("kvda"), true, true},
      {"kvx", 39, MacType("kvda"), true, true},
      {"kvt", 2, MacType("kvdb"), true, true},
      {"kvl", 3, MacType("kvdc"), true, true},
      {"kvw", 4, MacType("kvdd"), true, true}}},
    {kFormatMetafile, 322, {{"emf", 43, MacType("EMF "), true, true}, {"wmf", 44, MacType("WMF "), true, false}}},
    {kFormatPict, 321, {{"pct", 34, MacType("PICT"), true, false}}},
    {kFormatHtml, 320, {{"htm", 36, 0, false, true}, {"html", 37, 0, false, true}}},
    {kFormatDxf, 319, {{"dxf", 35, MacType("DXFf"), true, true}}},
    {kFormatEps, 317, {{"eps", 38, 0, false, true}}},
    {kFormatScriptSource, 318, {{"kvb", 9, 0, true, true}}},
    {kFormatPalette, 316, {{"pal", 45, 0, true, true}}},
    {kFormatOutlineText, 457, {{"txt", 40, 0, true, true}}},
    {kFormatPowerPoint, 323, {{"ppt", 42, 0, true, true}}},
    {kFormatFlash, 466, {{"swf", 46, 0, false, true}}},
    {kFormatPdf, 467, {{"pdf", 47, 0, false, true}}},
    // Opening and saving share flag and text but are separate rows.
    {kFormatVisioXml, 494, {{"vdx", 49, 0, true, false}}},
    {kFormatVisioXml, 494, {{"vdx", 49, 0, false, true}}},
};

}  // namespace

std::unique_ptr<CKVFormatInfo> BuildBuiltInFormatRows() {
  std::unique_ptr<CKVFormatInfo> head;
  // Built tail first: each node links itself in front of the one it is given.
  for (auto row = std::rbegin(kBuiltInFormatRows); row != std::rend(kBuiltInFormatRows); ++row) {
    std::unique_ptr<CKVExtensionInfo> extensions;
    for (auto entry = std::rbegin(row->extensions); entry != std::rend(row->extensions); ++entry) {
      extensions = std::make_unique<CKVExtensionInfo>(entry->typeId, entry->extension, entry->macType,
                                                      entry->canOpen, entry->canSave, std::move(extensions));
    }
    head = std::make_unique<CKVFormatInfo>(row->flag, uint8_t{0}, uint8_t{0}, GetAppString(row->textId),
                                           std::move(extensions), std::move(head));
  }
  return head;
}
