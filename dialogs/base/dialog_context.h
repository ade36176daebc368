// What the dialogs keep once per process: who opens help pages.
#pragma once

class KVHelpViewer;

struct KVDialogContext {
  // Null until the application installs one: help then opens nothing. Not owned.
  KVHelpViewer* helpViewer = nullptr;
};

KVDialogContext& DialogContext();
// Forgets the help viewer.
void ResetDialogContext();
