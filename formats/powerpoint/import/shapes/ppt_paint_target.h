// What the shape property handlers change on the paint being made: cell values, the text block
// and a free-form outline. The importer implements it over its document's paint; the handlers
// decide only which values to write.
#pragma once

#include <cstdint>
#include <string>

enum class PptPaintCell {
  kLinePattern,
  kLineWeight,  // 0.1 mm
  kLineColor,   // RGB, red in the low byte
  kLineBegin,
  kLineEnd,
  kLineEndsSize,
  kFillPattern,
  kFillColor,
  kFillPatColor,
  kShadowPattern,
  kShadowColor,
};

class CPptPaintTarget {
 public:
  virtual ~CPptPaintTarget() = default;

  virtual void SetCell(PptPaintCell cell, int32_t value) = 0;
  // The cell's current value (colours resolved to RGB).
  virtual int32_t GetCell(PptPaintCell cell) const = 0;

  // Recalculates the pin and turns the paint about it by whole degrees (refused when locked).
  virtual void RotateByDegrees(int degrees) = 0;
  // The text block, created when missing: vertical alignment (0 top, 1 middle, 2 bottom), angle
  // in radians, the whole text, and the font of all its characters by face name (unchanged when
  // the document has no such face).
  virtual void SetTextVAlign(int valign) = 0;
  virtual void SetTextAngle(double radians) = 0;
  virtual void SetText(const std::u16string& text) = 0;
  virtual void SetTextFont(const std::u16string& face) = 0;

  // Free-form outlines, in model units; only a shape has one.
  virtual bool IsShape() const = 0;
  // Starts the edit, with a geometry section when the shape has none.
  virtual void BeginOutline() = 0;
  virtual void AddMoveTo(double x, double y) = 0;
  virtual void AddLineTo(double x, double y) = 0;
  virtual void AddSplineStart(double x, double y, double controlX, double controlY) = 0;
  virtual void AddSplineKnot(double x, double y, double controlX, double controlY) = 0;
  // True when the current section's last row is a spline knot.
  virtual bool LastRowIsSplineKnot() const = 0;
  virtual void SetSectionFilled() = 0;
  virtual void EndOutline() = 0;
};
