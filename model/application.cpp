#include "model/application.h"

bool CKVApplication::RegisterSymbols() {
  CKVScriptLevel::RegisterSymbols();
  return DefineObjectVariable("thisApp", this, "APPLICATION", true);
}
