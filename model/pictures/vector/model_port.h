// The drawing port with its outlines in model units and its metafile playing: the bodies that read
// rows, transformers and vector lists, which the abstract port in the base library cannot name.
// Concrete ports derive from it.
#pragma once

#include "model/base/draw/meta_dc.h"

class CKVModelPort : public CKVMetaDC {
 public:
  using CKVMetaDC::CKVMetaDC;

  bool PlayMetafile(CKVVFDraw& player, CKVTool& view, const CKVVectorFormat* list,
                    const KV_DRECT& box, double angle, bool flipHorizontal,
                    bool flipVertical) override;
  void MoveToModel(double x, double y, CKVTool* tool, CKVTransformer* transformer,
                   const double* scale) override;
  void LineToModel(double x, double y, CKVTool* tool, CKVTransformer* transformer,
                   const double* scale) override;
  void PathAddRow(const CKVSegment& row, CKVTool& tool, CKVTransformer& transformer,
                  double cornersRounding) override;
  void ArcTo(double cx, double cy, double rx, double ry, double start, double sweep,
             double rotation, CKVTool* tool, CKVTransformer* transformer,
             const double* scale) override;
  void BezierTo(KV_DPOINT p0, KV_DPOINT p1, KV_DPOINT p2, KV_DPOINT p3, CKVTool* tool,
                CKVTransformer* transformer, const double* scale) override;
  void EllipticalArcTo(CKVLineSegment* row, CKVTool* tool, CKVTransformer* transformer,
                       double step) override;
};
