// The artist through which the DXF import draws its entities into a picture's vector list: it
// forwards to the list's recorder and keeps the box of every point drawn, which becomes the
// list's size and bounds when the recording ends.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "model/base/color/color.h"

class CKVResDataVF;
class CKVResourceData;
class CKVVectorFormat;
struct VF_BRUSH;
struct VF_PEN;

class CKVVFResArtist {
 public:
  // Draws into the data only when it is vector data; any other kind leaves the artist idle.
  explicit CKVVFResArtist(CKVResourceData* data);

  // Gives the data a list of scale 1.0 when it has none, then starts recording into it.
  void BeginRecording();
  void EndRecording();
  void BeginShape();
  void EndShape();
  // Only announces a geometry; a geometry that draws no point writes nothing.
  void BeginGeometry() { m_geometryPending = true; }
  void EndGeometry(uint8_t fill, uint8_t stroke);
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void Line(double x1, double y1, double x2, double y2);
  // The third byte is kept for the import's sake; nothing reads it.
  void SetTextAttributes(uint8_t style, uint8_t extra, double angle, uint8_t charSet);
  void DrawText(double x, double y, const std::u16string& text);
  void SetPen(const VF_PEN& pen);
  void SetBrush(const VF_BRUSH& brush);

  CKVResDataVF* GetTarget() const { return m_target; }
  bool IsGeometryPending() const { return m_geometryPending; }
  uint8_t GetTextExtra() const { return m_textExtra; }

  // Font of the texts; the DXF import sets these directly.
  std::u16string m_faceName = u"Arial";
  double m_textSize = 10.0;
  KV_COLOR m_textColor{0};

 private:
  CKVVectorFormat* List() const;
  void GrowBox(double x, double y);

  CKVResDataVF* m_target = nullptr;
  bool m_geometryPending = false;
  uint8_t m_textStyle = 0;
  uint8_t m_textCharSet = 0;
  uint8_t m_textExtra = 0;
  double m_textAngle = 0.0;
  double m_minX = std::numeric_limits<double>::max();
  double m_minY = std::numeric_limits<double>::max();
  double m_maxX = -std::numeric_limits<double>::max();
  double m_maxY = -std::numeric_limits<double>::max();
};
