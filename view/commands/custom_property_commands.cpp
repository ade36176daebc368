// The view's custom-property commands: the values asked for after an object is placed, and the
// Custom Properties command.
#include "view/commands/editing_context.h"
#include "view/commands/view_commands.h"

void kvcmd::EditCustomProperties(KVEditingContext& /*context*/, CKVPlaceObject* /*object*/) {}
