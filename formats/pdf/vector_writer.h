// The output interface the page conversion draws every exported page through, in points with the
// origin at the page's lower-left corner. The PDF and EPS writers implement it; each also has its
// own document-level entry points, which the export device calls in a fixed order.
#pragma once

#include <vector>

struct GradientEntry;
struct ImageEntry;

// Colour mode of SetColor and SetPatternFill: 1 is CMYK (c0..c3), anything else RGB (c0..c2).
inline constexpr int kColorModeCmyk = 1;

class VectorWriter {
 public:
  virtual ~VectorWriter() = default;

  virtual void BeginPage(int page) = 0;
  virtual void EndPage(int page) = 0;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
  virtual void NewPath() = 0;
  virtual void ClosePath() = 0;
  virtual void Stroke() = 0;
  virtual void EoFill() = 0;
  virtual void SetLineWidth(float width) = 0;
  virtual void SetDash(const std::vector<float>& lengths) = 0;
  virtual void SetLineCap(int cap) = 0;
  virtual void SetLineJoin(int join) = 0;
  virtual void SetPatternFill(float c0, float c1, float c2, float c3, int mode, int hatch) = 0;
  virtual void SetColor(float c0, float c1, float c2, float c3, int mode, bool fill) = 0;
  virtual void SetShading(const GradientEntry& gradient) = 0;
  virtual bool IsOpen() const = 0;
  virtual void DrawImage(const ImageEntry& image, float x, float y, float width, float height,
                         float angle) = 0;
  virtual void BeginText() = 0;
  virtual void EndText() = 0;
  virtual void SetFont(int key, float size) = 0;
  virtual void ShowChar(float x, float y, int character, float angle) = 0;
  virtual void ShowString(float x, float y, const char16_t* text, float angle) = 0;
};
