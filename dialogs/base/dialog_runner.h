// The program's dialogs run through the toolkit's one modal runner (toolkit/modal_runner.h), so a
// test answers them and the toolkit's own dialogs alike. Answers written for the program's dialogs
// take them as what they are.
#pragma once

#include <functional>

#include "toolkit/modal_runner.h"

class CKVDialogWindow;

class KVAnsweringDialogRunner : public CKVSAnsweringModalRunner {
 public:
  using Answer = std::function<void(CKVDialogWindow&)>;

  // The answer is for one of the program's dialogs; any other dialog it meets is left open, and so
  // ends with Cancel.
  void Queue(Answer answer);
};
