/*
 * Hands the list to the player and returns its answer; a missing list fails even for an empty box.
 */
#include "model/base/draw/meta_dc.h"

#include "model/pictures/vector/vf_draw.h"

bool CKVMetaDC::PlayMetafile(CKVVFDraw& player, CKVTool& view, const CKVVectorFormat* list,
                             const KV_DRECT& box, double, bool, bool) {
  if (list == nullptr) return false;
  if (box.IsEmpty()) return true;
  return player.DrawList(view, list);
}
