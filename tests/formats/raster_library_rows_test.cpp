// The raster rows the registry gets from our raster library must promise only what the library
// does: an extension is offered for saving exactly when the library encodes it.
#include <gtest/gtest.h>

#include "formats/registry/format_info.h"
#include "formats/registry/format_registry.h"
#include "formats/registry/raster_library_rows.h"
#include "render/raster_lib_qt.h"

namespace {

TEST(RasterLibraryRowsTest, EveryRowPromisesOnlyWhatTheLibraryDoes) {
  CKVFormatRegistry registry;
  registry.Build(RasterLibraryFormatCalls());
  KVQtRasterLib library;
  int rasterExtensions = 0;
  for (const CKVFormatInfo* row = registry.GetHead(); row != nullptr; row = row->GetNext()) {
    if (row->GetFormatFlag() != kFormatRaster) continue;
    for (const CKVExtensionInfo* entry = row->GetExtensions(); entry != nullptr; entry = entry->GetNext()) {
      ++rasterExtensions;
      const std::string& extension = entry->GetExtension();
      EXPECT_EQ(entry->CanSave(), library.CanEncodeExtension(extension.c_str())) << extension;
    }
  }
  EXPECT_GT(rasterExtensions, 0);
}

TEST(RasterLibraryRowsTest, PictureExtensionsFindTheirTypeIds) {
  CKVFormatRegistry registry;
  registry.Build(RasterLibraryFormatCalls());
  const struct {
    const char* extension;
    int32_t typeId;
  } kRasterTypeCases[] = {{"png", 18}, {"jpg", 17}, {"jpeg", 16}, {"bmp", 10}, {"gif", 13}};
  for (const auto& c : kRasterTypeCases) {
    const CKVExtensionInfo* entry = nullptr;
    ASSERT_NE(registry.FindFormatByExtension(c.extension, &entry), nullptr) << c.extension;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetTypeId(), c.typeId) << c.extension;
  }
}

}  // namespace
