// What the formats library keeps once per process: the file-format registry and the image-export
// options last confirmed.
#pragma once

#include <cstdint>
#include <string_view>

#include <memory>

#include "formats/export/flash_export_params.h"
#include "formats/export/image_export_options.h"
#include "formats/registry/format_registry.h"
#include "formats/registry/raster_library_rows.h"

struct KVFormatsContext {
  CKVFormatRegistry registry;
  KVKeptImageExportOptions imageExportOptions;
  // The Flash export's settings, made on the run's first Flash export.
  std::unique_ptr<FlashExportParams> flashExportParams;
};

KVFormatsContext& FormatsContext();
// Drops the registry and the kept options.
void ResetFormatsContext();

// The process's registry, built once (later calls do nothing while it exists). Its raster rows
// are our raster library's unless other calls are given, whoever builds it first.
void BuildFormatRegistry();
void BuildFormatRegistry(const KVRasterLibraryCalls& raster);
// Null before the registry was built.
const CKVFormatInfo* GetFormatRegistryHead();
// The flag of the process registry's first row among the mask with an entry of the path's
// extension (letter case aside) that may be opened; 0 for none. Builds the registry first when
// there is none.
int32_t FindFormatFlagByPath(int32_t mask, std::u16string_view path);

void KeepImageExportOptions(const KVImageSizeRecord* record);
const KVImageSizeRecord* GetKeptImageExportOptions();

// The one record of the Flash export's settings for the whole run, read when first asked for.
FlashExportParams& FlashExportParamsOfRun();
