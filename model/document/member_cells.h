// How the drawables and service objects of a container leave the change tracker when they leave
// the document, and what they hold at any depth.
#pragma once

#include <vector>

class CKVCommandHistory;
class CKVCommonObj;
class CKVMasterGroup;

namespace kvdoc {

// Every paint and service object the container holds, groups' members included.
std::vector<CKVCommonObj*> CollectMembersDeep(CKVMasterGroup& container);
// The object (with a group's members) leaves the change tracker: formulas that read its cells or
// its text's are removed into the history (null: for good), and its own formulas stop reading.
void ReleaseMemberCells(CKVCommonObj& object, CKVCommandHistory* history);
// Back in the document: the object's formulas (with a group's members') read again.
void RebindMemberFormulas(CKVCommonObj& object);

}  // namespace kvdoc
