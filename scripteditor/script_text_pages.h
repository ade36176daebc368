// The editor's text laid out on printed pages: the paper of a device less the editor's margins
// (in twips), the text broken into pages of that height, each drawn in the device's pixels. The
// preview shows the same pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QMargins>
#include <QSizeF>

#include "scripteditor/rich_edit_view.h"
#include "toolkit/preview/print_preview_view.h"

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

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

// What the editor's Print, Print Preview and Print Setup do (the command's id); the printing
// layer installs it (printer or PDF file, the preview window, the page setup with the editor's
// margins). Without one the commands do nothing.
using KVScriptPrintHandler = std::function<void(CKVRichEditView& view, uint32_t command)>;
void SetScriptPrintHandler(KVScriptPrintHandler handler);
const KVScriptPrintHandler& GetScriptPrintHandler();
