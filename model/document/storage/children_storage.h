// The members of a page or group as stored: section 26 holding the drawables (section 12, each
// behind its kind code in a section 102), the service objects (section 11, each in a section
// 101) and the container's sub-id counter.
#pragma once

class CKVBinArch;
class CKVMasterGroup;

// Writes the container's members, or reads them into it (members it held are destroyed first).
// A member whose kind code the factory does not make is skipped with its section; damaged data
// raises the archive's read error, leaving the members read so far in the container.
void SerializeChildren(CKVBinArch& archive, CKVMasterGroup& container);
