// The message-box factory of the running program: real modal boxes over the main window. Tests
// install their own factory instead.
#pragma once

#include "app/message_box.h"

class CKVQtMessageBoxFactory : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override;
};
