// The image export's options: how big the picture is (original size, the view's zoom, or fitted
// to a pixel size), its colour format or quality, which objects it shows, and a live preview of
// the result. The caller presets the values from the export format's row and the last options
// used, and reads them back after OK.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>

#include "dialogs/base/dialog.h"
#include "formats/export/image_export_options.h"

class CKVDocument;
class CKVView;

inline constexpr int32_t kImagePromptDialogId = 147;
inline constexpr int32_t kImageOriginalSizeRadio = 1067;
inline constexpr int32_t kImageUseZoomRadio = 1107;
inline constexpr int32_t kImageFitToSizeRadio = 1068;
inline constexpr int32_t kImageWidthEdit = 1177;
inline constexpr int32_t kImageHeightEdit = 1178;
inline constexpr int32_t kImageFormatGroup = 1109;
inline constexpr int32_t kImageBlackWhiteRadio = 1069;
inline constexpr int32_t kImageGrayscaleRadio = 1084;
inline constexpr int32_t kImageIndexedRadio = 1085;
inline constexpr int32_t kImageTrueColorRadio = 1086;
inline constexpr int32_t kImageQualitySlider = 1110;
inline constexpr int32_t kImageQualityText = 1112;
inline constexpr int32_t kImageQualityLabel = 1115;
inline constexpr int32_t kImageSelectedRadio = 1104;
inline constexpr int32_t kImageAllOnPageRadio = 1105;
inline constexpr int32_t kImageWholePageRadio = 1106;
inline constexpr int32_t kImageShowPreviewCheck = 1114;
inline constexpr int32_t kImagePreviewArea = 1113;

// Colour formats, as the colour-depth codes of the raster export.
inline constexpr int32_t kImageColourNotChosen = 0;
inline constexpr int32_t kImageColourBlackWhite = 1;
inline constexpr int32_t kImageColourGrayscale = 2;
inline constexpr int32_t kImageColourIndexed = 3;
inline constexpr int32_t kImageColourTrueColor = 4;

// The format row's flag that makes the shown size screen-physical pixels.
inline constexpr int32_t kImageSizeInPhysicalPixels = 0x800;

// What the dialog asks of the view it exports from.
struct KVImagePromptView {
  CKVView* view = nullptr;  // not owned; may be null
  CKVPage* page = nullptr;  // the view's page, not owned
  bool hasSelection = false;
  double zoom = 1.0;  // the view's magnification
};

class CImagePrompt : public CKVDialog {
 public:
  explicit CImagePrompt(const KVImagePromptView& view, QWidget* parent = nullptr);

  // Range, size mode, quality, width and height from the record.
  void SetImageRecord(const KVImageSizeRecord& record);
  // The record of the chosen options: the view's page, and the view's zoom for "Use zoom".
  KVImageSizeRecord GetImageRecord() const;
  void SetColourDepth(int16_t depth) { m_colourFormat = depth; }
  int16_t GetColourDepth() const { return static_cast<int16_t>(m_colourFormat); }
  void SetShowPreview(bool show) { m_showPreview = show ? 1 : 0; }
  bool GetShowPreview() const { return m_showPreview != 0; }
  // From the export format's row: the colour depths it takes (bit 0 black and white, bit 1
  // grayscale, bit 2 indexed palette, bit 3 true colour), whether it takes a quality instead, and
  // its flag word.
  void SetFormatRow(uint8_t allowedFormats, uint8_t qualityMode, int32_t formatFlags);
  // The document the preview is drawn from; none shows no preview.
  void SetDocument(CKVDocument* document) { m_document = document; }

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

 private:
  // Reads the items; true when any value changed.
  bool ReadControls();
  void RefreshPreview();
  void EnableSizeEdits(bool enable);
  void ShowQuality();
  void OnQualityScroll(int position);
  // The size shown for a logical size and back, through the screen's physical resolution when
  // the format row asks for it.
  int32_t ShownSize(int32_t logical) const;
  int32_t LogicalSize(int32_t shown) const;

  KVImagePromptView m_view;
  CKVDocument* m_document = nullptr;  // not owned
  int32_t m_width = 200;
  int32_t m_height = 200;
  int32_t m_sizeMode = 0;
  int32_t m_objects = 2;
  int32_t m_colourFormat = kImageColourNotChosen;
  uint8_t m_allowedFormats = 0;
  uint8_t m_qualityMode = 0;
  int32_t m_quality = 75;
  uint8_t m_showPreview = 1;
  int32_t m_formatFlags = 0;
};
