// The print preview with a toolkit tool bar: the sheets of a print job drawn as paper on a grey
// ground, one or two at a time, with buttons to step through them, zoom, print and close. What
// is on a sheet comes from a sheet source; the preview only places and scales it.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "render/ports/printer_dc.h"
#include "toolkit/command_window.h"

class CKVSToolBar;

// The preview's commands.
inline constexpr uint32_t kIdPreviewClose = 0xE300;
inline constexpr uint32_t kIdPreviewNumPage = 0xE301;
inline constexpr uint32_t kIdPreviewNext = 0xE302;
inline constexpr uint32_t kIdPreviewPrev = 0xE303;
inline constexpr uint32_t kIdPreviewPrint = 0xE304;
inline constexpr uint32_t kIdPreviewZoomIn = 0xE305;
inline constexpr uint32_t kIdPreviewZoomOut = 0xE306;

inline constexpr char16_t kPreviewOnePage[] = u"One Page";
inline constexpr char16_t kPreviewTwoPages[] = u"Two Pages";

// The sheets a preview shows.
class KVPreviewSheetSource {
 public:
  virtual ~KVPreviewSheetSource() = default;
  virtual int32_t GetSheetCount() const = 0;
  // The whole sheet in printer pixels, relative to its printable corner.
  virtual QRectF GetSheetRect() const = 0;
  // Draws sheet `sheet` (from 1); the painter maps printer pixels from the printable corner
  // onto the screen as `mapping` says.
  virtual void DrawSheet(QPainter& painter, int32_t sheet, const KVPreviewMapping& mapping) = 0;
};

class CKVSPrintPreviewView : public QWidget, public CKVSCommandTarget {
 public:
  // The source is not owned and must outlive the view.
  CKVSPrintPreviewView(KVPreviewSheetSource* source, QWidget* parent = nullptr);
  ~CKVSPrintPreviewView() override;

  bool OnCommand(uint32_t id, uint32_t code) override;
  bool OnUpdateCommand(CKVSCmdUI& ui) override;

  // The source may be set after construction (not owned).
  void SetSource(KVPreviewSheetSource* source);

  // The first sheet shown, from 1.
  int32_t GetCurrentPage() const { return m_currentPage; }
  void SetCurrentPage(int32_t page);
  // 1 or 2 sheets side by side; 2 only when there are two sheets to show.
  int32_t GetPagesShown() const;
  void SetPagesShown(int32_t pages);
  bool IsZoomedIn() const { return m_zoomLevel > 0; }
  // "Page 3" or "Pages 3-4", as the status line shows it.
  std::u16string GetPageNumberText() const;
  // Where sheet `index` (0 for the left one) is drawn in the view; empty when not shown.
  QRect GetSheetScreenRect(int index) const;
  CKVSToolBar* GetToolBar() const { return m_toolBar; }

  // What Print and Close do; the page-number text goes to the status line through the other.
  std::function<void()> onPrint;
  std::function<void()> onClose;
  std::function<void(const std::u16string&)> onPageNumber;

 protected:
  bool event(QEvent* event) override;
  // Escape closes the preview as its Close button does.
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayoutToolBar();
  // The area below the tool bar where the sheets are drawn.
  QRect SheetArea() const;
  void PageNumberChanged();

  KVPreviewSheetSource* m_source = nullptr;
  CKVSToolBar* m_toolBar = nullptr;
  int32_t m_currentPage = 1;
  int32_t m_pagesShown = 1;
  int32_t m_zoomLevel = 0;  // 0 whole sheets, 1 and 2 closer
};
