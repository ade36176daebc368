// The paint target of the shape property handlers over a paint of the document being built:
// cells through the paint's own setters, the text block, and free-form outlines as geometry rows
// in the paint's local frame.
#pragma once

#include <cstdint>
#include <string>

#include "formats/powerpoint/import/shapes/ppt_paint_target.h"

class CKVDocument;
class CKVPaint;
class CKVGeometry;

class CPptModelPaint : public CPptPaintTarget {
 public:
  CPptModelPaint(CKVDocument& document, CKVPaint& paint) : m_document(document), m_paint(paint) {}

  void SetCell(PptPaintCell cell, int32_t value) override;
  int32_t GetCell(PptPaintCell cell) const override;
  void RotateByDegrees(int degrees) override;
  void SetTextVAlign(int valign) override;
  void SetTextAngle(double radians) override;
  void SetText(const std::u16string& text) override;
  void SetTextFont(const std::u16string& face) override;
  bool IsShape() const override;
  void BeginOutline() override;
  void AddMoveTo(double x, double y) override;
  void AddLineTo(double x, double y) override;
  void AddSplineStart(double x, double y, double controlX, double controlY) override;
  void AddSplineKnot(double x, double y, double controlX, double controlY) override;
  bool LastRowIsSplineKnot() const override;
  void SetSectionFilled() override;
  void EndOutline() override;

 private:
  // The section the next row goes into, begun at the last move-to point when none is open.
  CKVGeometry* OpenSection(double x, double y);

  CKVDocument& m_document;
  CKVPaint& m_paint;
  CKVGeometry* m_section = nullptr;
  double m_moveX = 0;
  double m_moveY = 0;
  bool m_outlining = false;
};

// The document's font index of a face name; -1 when the document has no such font.
int32_t PptDocumentFontIndex(CKVDocument& document, const std::u16string& face);
