// One DXF export run: the current page of a document drawn through the DXF library's writer as
// lines, polylines, hatches and texts, each object of the page in list order, its fills before its
// outlines and its text last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dxfio/dxfio.h"
#include "formats/dxf/export/dxf_color_match.h"
#include "formats/dxf/export/dxf_writer_calls.h"
#include "model/base/geometry/plane_geometry.h"

class CKVDocument;
class CKVGeometry;
class CKVPage;
class CKVPaint;
class CKVShape;
class CKVText;
struct KVTextRun;

class CKVExportDxf {
 public:
  // The calls must all be bound.
  explicit CKVExportDxf(const KVDxfWriterCalls& calls);
  ~CKVExportDxf();
  CKVExportDxf(const CKVExportDxf&) = delete;
  CKVExportDxf& operator=(const CKVExportDxf&) = delete;

  // True when the file was created, every object of the page was walked and the drawing was
  // written whole in the path's place. Without a page nothing replaces the path.
  bool Export(CKVDocument& document, const std::u16string& path);

  // The page exported: the document's current page, else its first; null without pages.
  static CKVPage* ExportedPage(CKVDocument& document);
  // Height of a text of that many points in model units at the drawing scale.
  static double TextHeight(double points, double drawingScale);
  // The drawing's rotation of a baseline running from `from` to `to` on the page (y down): the
  // page's angle mirrored, in degrees 0-360.
  static double TextRotation(const KV_DPOINT& from, const KV_DPOINT& to);

 private:
  void WriteTextStyles();
  DxfExtentsDesc ComputeExtents(CKVPage* page);
  bool ExportPageObjects(CKVPage* page);
  void ExportObject(CKVPaint& object);
  void ExportShape(CKVShape& shape);
  bool ExportShapeHatch(CKVShape& shape, const CKVGeometry& section);
  bool ExportShapeOutline(CKVShape& shape, const CKVGeometry& section, const DxfLineDesc& line);
  bool ExportTextBlock(CKVText& text);
  void ExportTextRun(CKVText& text, const KVTextRun& run);
  int32_t MapColor(const KV_COLOR* color);

  const KVDxfWriterCalls& m_calls;
  DxfOutputContext* m_context = nullptr;
  CKVDocument* m_document = nullptr;
  KVDxfColorMatch m_colors;
  std::vector<double> m_points;  // the boundary or path being drawn, pairs of page coordinates
};
