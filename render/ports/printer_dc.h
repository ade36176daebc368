// The printer port: the smoothed port on a printer surface (a PDF writer, a print preview). In
// preview the surface maps printer coordinates to the screen; the port measures that mapping to
// map clip and dirty rectangles and draws turned text through a rotated world transform.
#pragma once

#include <optional>

#include "render/ports/gdiplus_dc.h"

// How a print preview shows printer coordinates on the screen: screen = offset + scale x printer.
struct KVPreviewMapping {
  double scaleX = 1.0;
  double scaleY = 1.0;
  double offsetX = 0.0;
  double offsetY = 0.0;
};

class CKVPrinterDC : public CKVGdiPlusDC {
 public:
  CKVPrinterDC(CKVDocument* document, QPainter* painter);

  bool IsKindOf(int kind) const override { return kind == kKindPrinter; }
  bool IsPrinter() const override { return true; }
  double GetPreviewScale() const override;
  // In preview a line is at least one screen pixel wide, as a PDF viewer shows a hairline; a line
  // thinner than that would be faded away by its width.
  double MinimumStrokeWidth() const override;
  void MapRectByDeviceScale(RECT* rect, bool inverse) override;
  bool DrawChar(int x, int y, int index) override;
  bool DrawCharRun(const POINT* cells, int index, int count) override;

  // Scales the world transform after the current one.
  virtual void ScaleWorldTransform(double sx, double sy);

  void SetPreview(bool preview);
  bool IsPreview() const { return m_preview; }
  // The surface is a print preview with this mapping; without one the surface is paper.
  void SetPreviewDevice(const std::optional<KVPreviewMapping>& mapping) { m_mapping = mapping; }
  // Takes the top-left corner of the world transform's image of (0, 0, 100, 100) as the preview
  // origin offset; only while previewing.
  void UpdatePreviewOrigin();
  double PreviewOriginX() const { return m_originX; }
  double PreviewOriginY() const { return m_originY; }

 private:
  bool PreviewOnDevice() const { return m_preview && m_mapping.has_value(); }

  bool m_preview = false;
  std::optional<KVPreviewMapping> m_mapping;
  double m_originX = 0.0;
  double m_originY = 0.0;
};
