// How a document's pages are placed on printer sheets: several small pages side by side on one
// sheet, or one large page spread over several sheets, in which order, at which print zoom and
// where on the sheet. The user's choices live in the document's properties record; the layout
// turns them, with the printer's paper and resolution, into numbers. It names no toolkit: the
// printer is reached through CKVPrinterSettings.
//
// Units: layout lengths are printer pixels divided by the print zoom factor (zoom / 100); the
// page size is kept in printer pixels at 100 %.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "model/base/draw/device_types.h"

class CKVDocProps;
class CKVDocument;
class QPagedPaintDevice;

// What a printer device reports, in device pixels of the given orientation.
struct KVPrinterMetrics {
  int32_t physicalWidth = 0;
  int32_t physicalHeight = 0;
  int32_t printableWidth = 0;
  int32_t printableHeight = 0;
  int32_t offsetX = 0;  // unprintable margin on the left
  int32_t offsetY = 0;  // and at the top
  double dpiX = 0.0;
  double dpiY = 0.0;
};

// The settings of one printer (or of a PDF file written like one).
class CKVPrinterSettings {
 public:
  virtual ~CKVPrinterSettings() = default;
  // False when no device can be made for the printer.
  virtual bool GetMetrics(KVPrinterMetrics& metrics) const = 0;
  // The paper as it stands upright, in 0.1 mm; (0, 0) when unknown.
  virtual std::pair<int32_t, int32_t> GetPaperSize() const = 0;
  // Takes a paper of exactly this size; false when the printer has none.
  virtual bool SetPaperSize(int32_t width, int32_t height) = 0;
  virtual bool IsPortrait() const = 0;
  virtual void SetPortrait(bool portrait) = 0;
  // The device to print on, or null when this printer only describes paper.
  virtual QPagedPaintDevice* GetDevice() const { return nullptr; }
  // The name the user knows the printer by; empty when it has none.
  virtual std::u16string GetName() const { return {}; }
  // Where the printer's output goes (its port or its place); empty when unknown.
  virtual std::u16string GetPort() const { return {}; }
  // Names the next job in the printer's queue.
  virtual void SetJobName(const std::u16string& name) { (void)name; }
};

// The printer new layouts take: the application's current one (null: no printer). Not owned.
CKVPrinterSettings* GetCurrentPrinterSettings();
void SetCurrentPrinterSettings(CKVPrinterSettings* settings);

// A rectangle on a sheet or a page, in layout units; right and bottom are exclusive.
using KVTileRect = RECT;

class CKVPrintLayout {
 public:
  explicit CKVPrintLayout(CKVDocument* document);

  void SetPrinter(CKVPrinterSettings* settings, bool recalculate);
  CKVPrinterSettings* GetPrinter() const { return m_settings; }
  // Uses exactly this printer (null: none), without recalculating; printing to a file puts the
  // earlier printer back this way.
  void UsePrinter(CKVPrinterSettings* settings) { m_settings = settings; }
  // Uses another properties record (not owned); the document's own when null.
  void SetPageSetup(CKVDocProps* setup, bool recalculate);
  void SetOrientation(int32_t orientation, bool recalculate);
  bool HasPrinter() const { return m_settings != nullptr; }
  bool IsPortrait() const;
  std::pair<double, double> GetPrinterResolution() const;
  std::pair<int32_t, int32_t> GetPaperSize() const;
  bool SetPaperSize(int32_t width, int32_t height);

  void Recalculate();
  int32_t GetSheetCount() const { return m_sheetCount; }
  // Sheets for n pages (-1: the document's), kept as the sheet count.
  int32_t ComputeSheetCount(int32_t pageCount = -1);
  // (first, last) page index on the sheet; (0, -1) when nothing is known.
  std::pair<int32_t, int32_t> GetSheetPages(int32_t sheet) const;
  // Where on sheet `sheet` page `page` (or its piece) goes and which part of the page that is.
  // Both are empty when the tiling is unknown.
  void GetTileRects(int32_t sheet, int32_t page, KVTileRect& destination, KVTileRect& source,
                    bool downFirst) const;
  std::pair<int32_t, int32_t> GetGrid() const;
  std::pair<int32_t, int32_t> GetSpan() const;
  std::pair<int32_t, int32_t> GetSheetSize(bool physical) const;
  std::pair<int32_t, int32_t> GetExtent() const { return {m_extentWidth, m_extentHeight}; }
  std::pair<int32_t, int32_t> GetUsedSize() const { return {m_usedWidth, m_usedHeight}; }
  std::pair<int32_t, int32_t> GetPageSizePixels() const { return {m_pageWidth, m_pageHeight}; }
  std::pair<int32_t, int32_t> GetOffset() const { return {m_offsetX, m_offsetY}; }
  std::pair<int32_t, int32_t> GetMargins() const { return {m_marginLeft, m_marginTop}; }
  std::pair<int32_t, int32_t> GetTiling() const { return {m_across, m_down}; }
  // (-marginLeft, -marginTop, sheetWidth - marginLeft, sheetHeight - marginTop).
  std::array<double, 4> GetSheetRect() const { return m_sheetRect; }
  std::array<double, 4> GetPrintableRect() const { return m_printableRect; }
  std::pair<double, double> GetResolution() const { return {m_resolutionX, m_resolutionY}; }
  double GetPrintZoom() const { return m_printZoom; }
  void SetPrintZoom(double percent);
  int32_t GetPageCount() const { return m_pageCount; }

  bool NeedsTilingAcross() const;
  bool NeedsTilingDown() const;
  bool IsPageLargerThanSheet() const;

  void SetAllPages();
  void SetSinglePage(int32_t page);
  int32_t GetFirstPage() const { return m_firstPage; }
  bool IsSinglePage() const { return m_firstPage == m_lastPage && m_firstPage != -1; }

  // Steps through the sheets page `page` occupies, for the view's page-break display: the
  // sheet's outer rectangle and its printable rectangle relative to the page, in model units.
  // False when there is no further sheet (or the tiling is unknown).
  bool NextSheetBreak(int32_t page, bool restart, std::array<double, 8>& rects);
  void ClearTiles();

 private:
  CKVDocProps& Setup() const;
  void SyncPaperAndOrientation();
  void ReadMetrics();
  void ComputePageSize();
  void ApplyPrintSize();
  void ComputeMargins();
  void ChooseArrangement();
  void ComputeTiling();
  void ComputeJustification();
  int32_t Order() const;

  CKVDocument* m_document = nullptr;
  CKVDocProps* m_setup = nullptr;
  CKVPrinterSettings* m_settings = nullptr;
  int32_t m_pageCount = 0;
  int32_t m_sheetCount = 0;
  int32_t m_across = -1;
  int32_t m_down = -1;
  int32_t m_pageWidth = 0;
  int32_t m_pageHeight = 0;
  int32_t m_extentWidth = 0;
  int32_t m_extentHeight = 0;
  int32_t m_usedWidth = 0;
  int32_t m_usedHeight = 0;
  int32_t m_freeWidth = 0;
  int32_t m_freeHeight = 0;
  int32_t m_firstPage = -1;
  int32_t m_lastPage = -1;
  int32_t m_offsetX = 0;
  int32_t m_offsetY = 0;
  double m_resolutionX = 0.0;
  double m_resolutionY = 0.0;
  std::array<double, 4> m_sheetRect{};
  std::array<double, 4> m_printableRect{};
  int32_t m_sheetWidth = 0;
  int32_t m_sheetHeight = 0;
  int32_t m_printableWidth = 0;
  int32_t m_printableHeight = 0;
  int32_t m_marginLeft = 0;
  int32_t m_marginTop = 0;
  int32_t m_marginRight = 0;
  int32_t m_marginBottom = 0;
  int32_t m_physicalWidth = 0;
  int32_t m_physicalHeight = 0;
  double m_printZoom = 100.0;
  int32_t m_orientation = 1;
  int32_t m_breakColumn = 0;
  int32_t m_breakRow = 0;
};
