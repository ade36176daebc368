// The script-visible application: its level holds the root program (the one without parent),
// which defines the language constants and `thisApp`. The program installs it as the script
// engine's application level (SetApplicationLevel) when it starts.
#pragma once

#include "script/script_level.h"

class CKVApplication : public CKVScriptLevel, public CEventSender {
 public:
  CKVApplication() : CKVScriptLevel(kApplication) {}
  // The language constants, then the object variable `thisApp`.
  bool RegisterSymbols() override;
};
