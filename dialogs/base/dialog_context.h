// What the dialogs keep once per process: who runs modal dialogs and who opens help pages.
#pragma once

#include <memory>

class KVDialogRunner;
class KVHelpViewer;

struct KVDialogContext {
  KVDialogContext();
  ~KVDialogContext();
  KVDialogContext(KVDialogContext&&) noexcept;
  KVDialogContext& operator=(KVDialogContext&&) noexcept;

  // Runs every modal dialog and sheet; the real modal loop until a test installs its own. Not owned.
  KVDialogRunner* runner = nullptr;
  // Null until the application installs one: help then opens nothing. Not owned.
  KVHelpViewer* helpViewer = nullptr;

  // The runner in use: the installed one, else the real modal one.
  KVDialogRunner& Runner();

 private:
  std::unique_ptr<KVDialogRunner> m_modalRunner;
};

KVDialogContext& DialogContext();
// Puts the real runner back and forgets the help viewer.
void ResetDialogContext();
