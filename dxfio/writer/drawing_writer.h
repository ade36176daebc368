// The writer behind the library's output context: one ASCII DXF drawing (R14 layout) built in
// memory section by section, then written to a temporary file beside the target and renamed over
// it, so a failed export never leaves a broken file where the user's was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace dxfio {

struct WriterPoint {
  double x = 0.0;
  double y = 0.0;
};

// Page content bounds and sizes in the caller's model units (0.1 mm, y growing downwards).
struct WriterExtents {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  double drawingScale = 1.0;
  double pageWidth = 0.0;
  double pageHeight = 0.0;
};

class DrawingWriter {
 public:
  // Model units to millimetres: the single-precision 0.1 of the format's first writers, kept so
  // drawings read back to the same digits.
  static constexpr double kUnitScale = static_cast<double>(0.1f);
  static constexpr int32_t kFirstHandle = 0x101;

  explicit DrawingWriter(std::string targetPath);
  ~DrawingWriter();
  DrawingWriter(const DrawingWriter&) = delete;
  DrawingWriter& operator=(const DrawingWriter&) = delete;

  // True while the temporary file is open and nothing failed.
  bool IsValid() const { return m_file != nullptr && !m_failed; }

  void AddStyle(std::string_view name, std::string_view fontFile);
  void WriteHeader(const WriterExtents& extents);
  void WriteClasses();
  void SetViewSize(double width, double height);
  void WriteTables();
  void WriteBlocks();
  void BeginEntities();
  // colour: a colour index 0-256 is written, anything else leaves the entity's colour to its layer.
  void DrawLine(WriterPoint from, WriterPoint to, int32_t colour, int32_t lineType);
  void DrawPolyline(const WriterPoint* points, int32_t count, int32_t thickness);
  // text: UTF-8; height in model units; rotation in degrees.
  void DrawText(std::string_view styleName, std::string_view text, WriterPoint at, double rotation,
                int32_t colour, double height);
  void DrawHatch(std::string_view patternName, int32_t colour, const WriterPoint* points, int32_t count);
  void EndEntities();
  void WriteObjects();
  // Writes the end of file and, when the objects section made the drawing whole, puts the file in
  // the target's place; otherwise the temporary file is removed. True when the target was written.
  bool Finish();

  // The text written so far (tests compare sections with it).
  const std::string& Text() const { return m_out; }
  // The handle the next new handle follows.
  uint32_t LastHandle() const { return m_handle; }

  // The line-type name of an index: 1-16 name the program's line types, anything else CONTINUOUS.
  static const char* LineTypeName(int32_t index);

 private:
  uint32_t NewHandle() { return ++m_handle; }
  WriterPoint Map(WriterPoint p) const { return {p.x * kUnitScale, m_flipBase - p.y * kUnitScale}; }
  void WriteColour(int32_t colour);
  void WriteTableHead(const char* name, uint32_t handle, int32_t count);
  void WriteLineTypes(uint32_t table);

  struct Style {
    std::string name;
    std::string fontFile;
  };

  std::string m_target;
  std::string m_temporary;
  std::FILE* m_file = nullptr;
  bool m_failed = false;
  bool m_whole = false;
  std::string m_out;
  std::vector<Style> m_styles;
  double m_lineTypeScale = 1.0;
  double m_flipBase = 0.0;
  double m_viewWidth = 0.0;
  double m_viewHeight = 0.0;
  uint32_t m_handle = kFirstHandle - 1;
  uint32_t m_modelSpaceRecord = 0;
  uint32_t m_paperSpaceRecord = 0;
  size_t m_handseedAt = std::string::npos;
};

}  // namespace dxfio
