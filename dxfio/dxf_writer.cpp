// The DXF writer's entry points: one output context per written file. Every call takes the context
// DxfCreateDC returned; a null one does nothing.
#include <vector>

#include "dxfio/dxfio.h"
#include "dxfio/writer/drawing_writer.h"

struct DxfOutputContext {
  explicit DxfOutputContext(const char* path) : writer(path != nullptr ? path : "") {}
  dxfio::DrawingWriter writer;
};

namespace {

// The caller's pairs of doubles as points; a negative count or no array gives none.
std::vector<dxfio::WriterPoint> WriterPointsOf(const double* pairs, int count) {
  std::vector<dxfio::WriterPoint> points;
  if (pairs == nullptr || count <= 0) return points;
  points.resize(static_cast<size_t>(count));
  for (size_t i = 0; i < points.size(); ++i) points[i] = {pairs[2 * i], pairs[2 * i + 1]};
  return points;
}

}  // namespace

extern "C" {

DxfOutputContext* DxfCreateDC(const char* path, int) { return new DxfOutputContext(path); }

int DxfIsValid(DxfOutputContext* context) { return context != nullptr && context->writer.IsValid() ? 1 : 0; }

int DxfWriteHeader(DxfOutputContext* context, const DxfExtentsDesc* extents) {
  if (context == nullptr || extents == nullptr) return 0;
  context->writer.WriteHeader({extents->left, extents->top, extents->right, extents->bottom, extents->scale,
                               extents->paper_width, extents->paper_height});
  return 1;
}

int DxfWriteClassesDump(DxfOutputContext* context) {
  if (context == nullptr) return 0;
  context->writer.WriteClasses();
  return 1;
}

void DxfSetWH(DxfOutputContext* context, double width, double height) {
  if (context != nullptr) context->writer.SetViewSize(width, height);
}

int DxfWriteTablesDump(DxfOutputContext* context) {
  if (context == nullptr) return 0;
  context->writer.WriteTables();
  return 1;
}

int DxfWriteBlocksDump(DxfOutputContext* context) {
  if (context == nullptr) return 0;
  context->writer.WriteBlocks();
  return 1;
}

int DxfBeginEntitiesSection(DxfOutputContext* context) {
  if (context == nullptr) return 0;
  context->writer.BeginEntities();
  return 1;
}

int DxfDrawLine(DxfOutputContext* context, const DxfLineDesc* line) {
  if (context == nullptr || line == nullptr) return 0;
  context->writer.DrawLine({line->x1, line->y1}, {line->x2, line->y2}, line->color, line->line_type);
  return 1;
}

int DxfDrawPolyline(DxfOutputContext* context, const DxfLineDesc* style, const double* points, int count) {
  if (context == nullptr) return 0;
  const std::vector<dxfio::WriterPoint> pairs = WriterPointsOf(points, count);
  context->writer.DrawPolyline(pairs.data(), static_cast<int32_t>(pairs.size()), style != nullptr ? style->weight : 0);
  return 1;
}

int DxfDrawText(DxfOutputContext* context, const DxfTextDesc* text) {
  if (context == nullptr || text == nullptr) return 0;
  const std::string_view characters =
      text->text != nullptr && text->text_length > 0 ? std::string_view(text->text, static_cast<size_t>(text->text_length))
                                                     : std::string_view();
  context->writer.DrawText(text->style_name != nullptr ? text->style_name : "", characters, {text->x, text->y},
                           text->rotation, text->color, text->height);
  return 1;
}

int DxfDrawHatch(DxfOutputContext* context, const DxfHatchDesc* hatch) {
  if (context == nullptr || hatch == nullptr) return 0;
  const std::vector<dxfio::WriterPoint> pairs = WriterPointsOf(hatch->points, hatch->point_count);
  context->writer.DrawHatch(hatch->pattern_name != nullptr ? hatch->pattern_name : "", hatch->color, pairs.data(),
                            static_cast<int32_t>(pairs.size()));
  return 1;
}

int DxfEndEntitiesSection(DxfOutputContext* context) {
  if (context == nullptr) return 0;
  context->writer.EndEntities();
  return 1;
}

int DxfWriteObjectsDump(DxfOutputContext* context) {
  if (context == nullptr) return 0;
  context->writer.WriteObjects();
  return 1;
}

void DxfAddStyleDesc(DxfOutputContext* context, int, const char* name, const char* font_file) {
  if (context != nullptr && name != nullptr) context->writer.AddStyle(name, font_file != nullptr ? font_file : "");
}

int DxfReleaseDC(DxfOutputContext* context) {
  if (context == nullptr) return 0;
  const bool whole = context->writer.Finish();
  delete context;
  return whole ? 1 : 0;
}

}  // extern "C"
