/*
 * Checks the range before casting: 11 converts, while -1 and 12 give std::nullopt.
 */
#include "shell/panelvalues/panel_values.h"

std::optional<KVGeometryKind> GeometryKindFromInt(int32_t kind) {
  if (kind < 0 || kind >= kGeometryKindCount) return std::nullopt;
  return static_cast<KVGeometryKind>(kind);
}
