// Stands in for the recording of drawables into vector lists until that conversion lands:
// nothing is recorded, so binding a vector link from a text makes no data.
#include "model/resource/resource_kinds.h"

bool CKVResDataVF::BuildFromObject(CKVPaint*, CKVText*) { return false; }
