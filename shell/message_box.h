// Every modal question the application asks goes through one message-box factory, so that a test
// can install its own and answer without a modal loop. Until the window layer installs a factory
// that opens real boxes, the questions go to the platform's user-interface host (which, without
// windows, answers with the default button).
#pragma once

#include <string>

#include "platform/ui_host.h"

struct KVMessageBoxRequest {
  std::u16string text;
  std::u16string title;
  int flags = kvplatform::kMessageOkOnly;  // buttons, icon and default button, as MsgBox takes them
};

class KVMessageBoxFactory {
 public:
  virtual ~KVMessageBoxFactory() = default;
  // Shows the box and answers the pressed button (kvplatform::kAnswerYes ...).
  virtual int ShowMessageBox(const KVMessageBoxRequest& request) = 0;
};

// The installed factory; the host-backed one until something else is installed.
KVMessageBoxFactory& MessageBoxFactory();
// Installs a factory (not owned); null puts the host-backed one back.
void SetMessageBoxFactory(KVMessageBoxFactory* factory);

// Asks through the installed factory.
int KVMessageBox(const std::u16string& text, int flags, const std::u16string& title = {});
