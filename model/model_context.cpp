/*
 * Gives the whole process one model context, built on first call.
 */
#include "model/model_context.h"

KVModelContext& ModelContext() {
  static KVModelContext context;
  return context;
}
