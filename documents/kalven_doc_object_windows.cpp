// The windows a drawing opens on one of its objects: the object table and the group editor.
#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"

namespace {

// The kinds the drawing view asks for.
constexpr int kObjectWindowTable = 1;
constexpr int kObjectWindowGroup = 2;

}  // namespace

CBaseView* CKalvenDoc::OpenWindowFor(int kind, CKVPaint& object) {
  if (kind == kObjectWindowTable) return OpenObjectTableView(&object);
  if (kind == kObjectWindowGroup) return OpenEditGroupView(object.AsGroup());
  return nullptr;
}
