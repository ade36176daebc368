// The message-box factory of the running program: real modal boxes over the main window. Tests
// install their own factory instead.
#pragma once

#include <QString>

#include "shell/message_box.h"

// The width a box needs for its title bar to show the whole caption.
int MessageBoxCaptionWidth(const QString& caption);

class CKVQtMessageBoxFactory : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override;
};
