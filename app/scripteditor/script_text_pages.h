// The editor's text laid out on printed pages: the paper of a device less the editor's margins
// (in twips), the text broken into pages of that height, each drawn in the device's pixels. The
// preview shows the same pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QMargins>
#include <QSizeF>

#include "toolkit/preview/print_preview_view.h"

class CKVRichEditView;
class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// The margins an editor prints with, in twips: left, top, right, bottom.
inline constexpr QMargins kScriptPrintMarginsTwips{1250, 1000, 1250, 1000};

class KVScriptTextPages : public KVPreviewSheetSource {
 public:
  // `paper` in device pixels at `dpi` pixels per inch; the text is copied.
  KVScriptTextPages(const QTextDocument& text, QSizeF paper, double dpi,
                    QMargins marginsTwips = kScriptPrintMarginsTwips);
  ~KVScriptTextPages() override;

  int32_t GetSheetCount() const override;
  QRectF GetSheetRect() const override;
  // Page `sheet` (from 1) in device pixels from the paper's corner.
  void DrawSheet(QPainter& painter, int32_t sheet, const KVPreviewMapping& mapping) override;
  void DrawPage(QPainter& painter, int32_t page) const;
  // Every page on the device, a new sheet between them; false when painting could not start.
  bool PrintOn(QPagedPaintDevice& device) const;

 private:
  std::unique_ptr<QTextDocument> m_text;
  QSizeF m_paper;
  QRectF m_body;
};

// What the editor's Print and Print Preview do; the printing layer installs it (printer or PDF
// file, the preview window). Without one the commands do nothing.
using KVScriptPrintHandler = std::function<void(CKVRichEditView& view, bool preview)>;
void SetScriptPrintHandler(KVScriptPrintHandler handler);
const KVScriptPrintHandler& GetScriptPrintHandler();
