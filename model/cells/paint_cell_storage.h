// How a drawable stores one of its cells: the formula's references go into id form on the way
// out (cells by property id and indexes, objects by id), so the stored formula never holds a
// pointer. A formula is read back in id form; the owner binds it once all its cells are read.
#pragma once

class CKVBinArch;
class CKVProperty;
class CKVSIOwner;

// A formula whose references cannot all be named is stored as none, keeping the cell's value.
// Without an owner the cell stores itself as it is.
void SerializeOwnedCell(CKVBinArch& archive, CKVProperty& cell, CKVSIOwner* owner);
