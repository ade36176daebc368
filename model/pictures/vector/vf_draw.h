// The vector display list player: draws a list through the view's port for a placed picture,
// mapping the list's range 0..size onto the picture's width and height and playing each vector
// shape as a clip, a text, a raster or geometries.
#pragma once

#include <cstddef>

#include "model/base/color/pen_brush.h"
#include "model/pictures/resource/resource_data.h"

class CKVMetaDC;
class CKVPlaceObject;
class CKVResIfcVF;
class CKVResourceTable;
class CKVTool;
class CKVVectorFormat;
struct FontSpec;

class CKVVFDraw : public virtual CKVResource {
 public:
  // Makes an unbound vector link in the table (no link without a table).
  explicit CKVVFDraw(CKVResourceTable* table);
  ~CKVVFDraw() override;

  // Plays the bound list; false without a link, a list or a vector shape. A target whose
  // device size is empty draws nothing and answers true.
  bool Draw(CKVTool& view);
  // Plays a given list the same way.
  bool DrawList(CKVTool& view, const CKVVectorFormat* list);

  void SetTarget(CKVPlaceObject* target) { m_target = target; }
  CKVPlaceObject* GetTarget() const { return m_target; }
  CKVResIfcVF* GetVectorLink() const;

 private:
  using Position = size_t;
  void PlayShape(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list, Position first,
                 Position last);
  // Applies the state records after the shape's VF_SBEGIN; the first record after them.
  Position ApplyStateRecords(CKVMetaDC& port, const CKVVectorFormat& list, Position first,
                             Position last);
  void PlayGeometries(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list, Position first,
                      Position last);
  void PlayPass(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list, Position from,
                Position last, bool fillPass);
  void PlayText(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list, Position first,
                Position last);
  void PlayRaster(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list, Position first,
                  Position last);
  void PlayClip(CKVMetaDC& port, CKVTool& view, const CKVVectorFormat& list, Position first,
                Position last);
  const KVColorTable* TargetColors() const;
  KV_DPOINT ToWorld(KV_DPOINT local) const;

  CKVPlaceObject* m_target = nullptr;  // not owned
  CKVPen m_pen;
  CKVBrush m_brush;
  double m_scale[2] = {1.0, 1.0};
};

// The font description every player shares; a text without its own font draws with it.
FontSpec& VectorPlayerFont();
