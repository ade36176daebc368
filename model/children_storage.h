// How a page or group stores its members: section 26 holding the drawables in z-order (section 12,
// each behind its kind code in a section 102), the service objects (section 11, each in a section
// 101) and the container's sub-id counter.
#pragma once

class CKVBinArch;
class CKVMasterGroup;

// Stores the members, or reads them into the container (which keeps the members it holds). A
// stored kind the factory does not make, or one of the wrong family for its list, is skipped with
// its section. A member whose id is missing or already taken in the document gets a fresh one.
// Counts are checked against what the data can hold; damaged data raises the archive's read error.
void SerializeChildren(CKVBinArch& archive, CKVMasterGroup& container);
