/*
 * Holds the one context that ModelContext() hands out, built on the first call and shared by later
 * ones.
 */
#include "model/base/model_context.h"

KVModelContext::KVModelContext() = default;
KVModelContext::~KVModelContext() = default;
KVModelContext::KVModelContext(KVModelContext&&) noexcept = default;
KVModelContext& KVModelContext::operator=(KVModelContext&&) noexcept = default;

KVModelContext& ModelContext() {
  static KVModelContext context;
  return context;
}
