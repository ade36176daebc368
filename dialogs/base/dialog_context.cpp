#include "dialogs/base/dialog_context.h"

#include "dialogs/base/dialog_runner.h"

KVDialogContext::KVDialogContext() : m_modalRunner(std::make_unique<KVModalDialogRunner>()) {}
KVDialogContext::~KVDialogContext() = default;
KVDialogContext::KVDialogContext(KVDialogContext&&) noexcept = default;
KVDialogContext& KVDialogContext::operator=(KVDialogContext&&) noexcept = default;

KVDialogRunner& KVDialogContext::Runner() { return runner != nullptr ? *runner : *m_modalRunner; }

namespace {

KVDialogContext& TheDialogContext() {
  static KVDialogContext context;
  return context;
}

}  // namespace

KVDialogContext& DialogContext() { return TheDialogContext(); }

void ResetDialogContext() { TheDialogContext() = KVDialogContext(); }
