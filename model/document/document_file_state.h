// What a document keeps for its native file beside the model: the save flags, the creator record,
// the preview picture, the users of a protected document, the ruler, grid and view settings, the
// export settings, and values the file carries for the document model that nothing reads yet.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/base/color/color.h"
#include "model/base/view_options.h"
#include "model/cells/link_cells.h"
#include "storage/document_security.h"
#include "storage/file_header.h"
#include "storage/preview_block.h"

class CKVMasterDoc;

// The raster and web-page export settings, section 6 of the document settings.
struct KVExportSettings {
  int32_t sizeType = 0;
  int32_t imageMode = 3;
  int32_t imageFormat = 0;
  int32_t saveType = 0;
  // Pixels: an A4 page at 96 dots an inch. Whole numbers once read back.
  double width = 794.0;
  double height = 1123.0;
  int16_t quality = 75;
  uint8_t hyperlinks = 1;
  uint8_t navButtons = 1;
  uint8_t linkedDocs = 1;
  uint8_t createFolder = 1;
  KV_COLOR backgroundColor{KV_COLOR::kRgb | 0xFFFFFF};
};

// The web-page export's picture formats, as KVExportSettings::imageFormat numbers them.
inline constexpr int32_t kHtmlImageGif = 0;
inline constexpr int32_t kHtmlImagePng = 1;
inline constexpr int32_t kHtmlImageJpeg = 2;

// The extension of a picture format: "gif", "png" or "jpg" (GIF for a number out of range).
inline const char16_t* HtmlImageExtension(int32_t imageFormat) {
  switch (imageFormat) {
    case kHtmlImagePng: return u"png";
    case kHtmlImageJpeg: return u"jpg";
    default: return u"gif";
  }
}

// Grid density value of a fixed spacing.
inline constexpr int32_t kGridFixedSpacing = 3;
inline constexpr double kDefaultGridSpacing = 100.0;

struct KVDocumentFileState {
  explicit KVDocumentFileState(CKVArchiveContext* owner) : security(owner) {
    creator.SetDefaults();
    gatedCells[0].SetValue(100.0);
  }

  // The length of the last native save: the next one reserves its memory from it.
  int64_t lastStoredBytes = 0;
  // Which tables keep only what the saved objects use (kSaveUsed*, 0x20: keep the preview).
  int32_t saveFlags = 0;
  // Saved with the template kind byte in its header.
  bool isTemplate = false;
  KVCreatorInfo creator;
  // The picture of section 1; its kind is the document properties' preview kind.
  KVPreviewBlock preview;
  CKVSAModule security;

  // The document cell written first after the default formats (the default face index).
  CKVLongProp defaultFaceCell;
  // Bounds the scaling of objects brought in from another drawing scale.
  double scaleRatioLimit = 5.0;
  int32_t viewFlags = kDefaultViewFlags;
  // Four numbers the views keep of their window; changed with undo, not written.
  std::array<int32_t, 4> viewRecord{};
  double rulerOriginX = 0.0;
  double rulerOriginY = 0.0;
  double gridOriginX = 0.0;
  double gridOriginY = 0.0;
  int32_t gridDensityX = 2;
  int32_t gridDensityY = 2;
  double gridSpacingX = kDefaultGridSpacing;
  double gridSpacingY = kDefaultGridSpacing;
  KVExportSettings exportSettings;
  // The factor text layout measures characters with (1 in a new document); written from
  // version 1001 on, so an older file leaves it at 1. The two cells come from version 1002 on.
  double textFactor = 1.0;
  CKVDoubleProp gatedCells[2];
  // Five texts of which the file keeps the first, fourth and fifth; absent until one is set.
  std::optional<std::array<std::u16string, 5>> extraTexts;
  // What the last load left out of a damaged file that still opened, for the user to read.
  std::vector<std::u16string> loadWarnings;
  // The last load's body did not read whole: the document holds what could be read, and saving
  // it over its file unasked would lose the rest.
  bool damaged = false;
};
