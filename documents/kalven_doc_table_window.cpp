// The object table's window on one cell owner.
#include "documents/kalven_doc.h"

CBaseView* CKalvenDoc::OpenObjectTableView(CKVSIOwner* owner) {
  (void)owner;
  return nullptr;
}
