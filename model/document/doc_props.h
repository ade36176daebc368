// The page-setup and drawing-scale record every document owns: how the page size is chosen, the
// orientation, the drawing scale (a predefined ratio or two texts), the measurement unit, the
// print layout, the stored paper size and the preview. It has no undo of its own: the
// document's setters record the commands.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CKVBinArch;

class CKVDocProps {
 public:
  enum PageSizeKind : int32_t { kStandardPaper = 0, kStoredPaper = 1, kFitToDrawing = 2, kCustom = 3 };
  enum ScaleKind : int32_t { kNoScale = 0, kPredefinedScale = 1, kCustomScale = 2 };
  static constexpr int32_t kPaperCount = 10;
  static constexpr int32_t kScaleTableCount = 4;

  // `unit` is the measurement unit (0 to 11) the application gives new documents.
  explicit CKVDocProps(int32_t unit = 8);
  ~CKVDocProps();

  int32_t GetPageSizeKind() const { return m_pageSizeKind; }
  void SetPageSizeKind(int32_t kind) { m_pageSizeKind = kind; }
  int32_t GetPaperIndex() const { return m_paperIndex; }
  void SetPaperIndex(int32_t index) { m_paperIndex = index; }
  const std::u16string& GetCustomWidthText() const { return m_customWidth; }
  const std::u16string& GetCustomHeightText() const { return m_customHeight; }
  void SetCustomTexts(std::u16string width, std::u16string height);
  int32_t GetOrientation() const { return m_orientation; }
  void SetOrientation(int32_t orientation) { m_orientation = orientation; }
  int32_t GetScaleKind() const { return m_scaleKind; }
  void SetScaleKind(int32_t kind) { m_scaleKind = kind; }
  int32_t GetScaleTable() const { return m_scaleTable; }
  int32_t GetScaleIndex() const { return m_scaleIndex; }
  void SetScaleRatio(int32_t table, int32_t index);
  // The stored scale texts: the page side and the drawing side.
  const std::u16string& GetScalePageText() const { return m_scalePage; }
  const std::u16string& GetScaleDrawingText() const { return m_scaleDrawing; }
  void SetScaleTexts(std::u16string page, std::u16string drawing);
  int32_t GetUnit() const { return m_unit; }
  void SetUnit(int32_t unit) { m_unit = unit; }
  int32_t GetUnitSetting() const { return m_unitSetting; }
  void SetUnitSetting(int32_t value) { m_unitSetting = value; }
  int32_t GetStoredPaperWidth() const { return m_storedWidth; }
  int32_t GetStoredPaperHeight() const { return m_storedHeight; }
  void SetStoredPaperSize(int32_t width, int32_t height);
  int32_t GetStoredPaperOrientation() const { return m_storedOrientation; }
  void SetStoredPaperOrientation(int32_t value) { m_storedOrientation = value; }
  int32_t GetPreviewKind() const { return m_previewKind; }
  void SetPreviewKind(int32_t kind) { m_previewKind = kind; }

  // The print layout as the print setup reads and writes it.
  struct PrintLayout {
    uint8_t usePlacing = 1;
    int32_t placementMethod = 0;
    int32_t sizeType = 0;  // 0 "Actual", 1 "Zoom"
    double zoom = 100.0;
    int32_t layoutInteger = 1;
    int32_t justification = 0;
    uint8_t layoutFlag = 0;
    // Background pages print as sheets of their own too (they always print behind their pages).
    uint8_t backgroundsSeparately = 0;
  };
  PrintLayout& GetPrintLayout() { return m_print; }
  const PrintLayout& GetPrintLayout() const { return m_print; }

  // Width and height in model units; (0, 0) for an unknown kind and for fit-to-drawing without
  // a box. `swap` exchanges them for landscape. `objects` are the world bounds fit-to-drawing
  // spans.
  KV_DPOINT GetPageSize(bool swap, const std::vector<KV_DRECT>& objects = {}) const;
  // The size as two length texts; false when there are none to give.
  bool GetPageSizeTexts(bool swap, std::u16string& width, std::u16string& height,
                        const std::vector<KV_DRECT>& objects = {}) const;

  // The paper table; texts are empty for a row outside it.
  static std::u16string FormatPaperName(int32_t index);
  static std::u16string GetPaperWidthText(int32_t index);
  static std::u16string GetPaperHeightText(int32_t index);

  // The page-to-drawing ratio: 1.0 for kind 0, the predefined row's or the two texts' ratio,
  // -1.0 for any other kind.
  double GetDrawingScale() const;
  // 17 for table 0, 10 for tables 1 to 3, -1 otherwise.
  static int32_t GetScaleRowCount(int32_t table);
  // Empty outside the tables.
  static std::u16string GetScalePageText(int32_t table, int32_t row);
  static std::u16string GetScaleDrawingText(int32_t table, int32_t row);
  static std::u16string FormatScaleRow(int32_t table, int32_t row);
  // The unit a table's texts are read in: the document's for tables 0 and 2, feet and
  // fractional inches for 1 and 3, -1 otherwise.
  int32_t GetScaleTableUnit(int32_t table) const;
  // The two scale texts the scale kind gives.
  void BuildScaleTexts(std::u16string& page, std::u16string& drawing) const;
  // After loading: the scale kind that the stored texts stand for; false when they match no
  // predefined row and the kind becomes custom.
  bool ClassifyScaleTexts();
  // "1 " and the unit's short name: one unit of length.
  std::u16string OneUnitText() const;

  // Sections 130 (page settings), 132 (drawing scale) and 131 (print setup), by the archive's
  // direction. Values that name no table row or kind read as the defaults. Files before version
  // 205 store no scale kind: the caller classifies the texts once the unit is known.
  void Serialize(CKVBinArch& archive);

 private:
  // The ratio of two length texts read in their units (or in `unit` when they name none); 0
  // when the drawing side is no length.
  static double TextRatio(const std::u16string& page, const std::u16string& drawing, int32_t unit);

  int32_t m_pageSizeKind = kStandardPaper;
  int32_t m_paperIndex = 0;
  std::u16string m_customWidth;
  std::u16string m_customHeight;
  int32_t m_orientation = 1;
  int32_t m_scaleKind = kPredefinedScale;
  int32_t m_scaleTable = 0;
  int32_t m_scaleIndex = 11;
  std::u16string m_scalePage;
  std::u16string m_scaleDrawing;
  PrintLayout m_print;
  int32_t m_storedWidth = 2100;
  int32_t m_storedHeight = 2970;
  int32_t m_storedOrientation = 1;
  int32_t m_previewKind = 1;
  int32_t m_unit;
  int32_t m_unitSetting = 0;
};
