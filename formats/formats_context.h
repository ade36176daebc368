// What the formats library keeps once per process: the file-format registry and the image-export
// options last confirmed.
#pragma once

#include "formats/export/image_export_options.h"
#include "formats/registry/format_registry.h"
#include "formats/registry/raster_library_rows.h"

struct KVFormatsContext {
  CKVFormatRegistry registry;
  KVKeptImageExportOptions imageExportOptions;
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

void KeepImageExportOptions(const KVImageSizeRecord* record);
const KVImageSizeRecord* GetKeptImageExportOptions();
