#include "formats/formats_context.h"

namespace {

std::unique_ptr<KVFormatsContext>& TheFormatsContext() {
  static std::unique_ptr<KVFormatsContext> context = std::make_unique<KVFormatsContext>();
  return context;
}

}  // namespace

KVFormatsContext& FormatsContext() { return *TheFormatsContext(); }

void ResetFormatsContext() { TheFormatsContext() = std::make_unique<KVFormatsContext>(); }

void BuildFormatRegistry() { BuildFormatRegistry(RasterLibraryFormatCalls()); }

void BuildFormatRegistry(const KVRasterLibraryCalls& raster) { FormatsContext().registry.Build(raster); }

const CKVFormatInfo* GetFormatRegistryHead() { return FormatsContext().registry.GetHead(); }

void KeepImageExportOptions(const KVImageSizeRecord* record) { FormatsContext().imageExportOptions.Keep(record); }

const KVImageSizeRecord* GetKeptImageExportOptions() { return FormatsContext().imageExportOptions.Get(); }
