/*
 * Holds the one shared context in a function-local static, built on first use; a reset assigns
 * over it, so references stay valid.
 */
#include "dialogs/base/dialog_context.h"

namespace {

KVDialogContext& TheDialogContext() {
  static KVDialogContext context;
  return context;
}

}  // namespace

KVDialogContext& DialogContext() { return TheDialogContext(); }

void ResetDialogContext() { TheDialogContext() = KVDialogContext(); }
