/*
 * Keeps one process-wide context in a function-local static, built on first use.
 */
#include "shell/app_context.h"

#include "model/document/containers/containers.h"

KVAppContext::KVAppContext() = default;
KVAppContext::~KVAppContext() = default;
KVAppContext::KVAppContext(KVAppContext&&) noexcept = default;
KVAppContext& KVAppContext::operator=(KVAppContext&&) noexcept = default;

namespace {

KVAppContext& TheAppContext() {
  static KVAppContext context;  // the one instance; ResetAppContext replaces its contents
  return context;
}

}  // namespace

KVAppContext& AppContext() { return TheAppContext(); }

// Move assignment destroys the old scratch page but keeps the context's address, so references
// from AppContext stay valid.
void ResetAppContext() { TheAppContext() = KVAppContext(); }
