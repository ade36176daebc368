// The window that edits a group's members.
#include "documents/kalven_doc.h"

CBaseView* CKalvenDoc::OpenEditGroupView(CKVGroup* group) {
  (void)group;
  return nullptr;
}
