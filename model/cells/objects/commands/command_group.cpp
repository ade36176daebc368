/*
 * Keeps the commands of one step in recording order and destroys them in the reverse order.
 */
#include "model/cells/objects/commands/command_group.h"

#include "model/cells/objects/commands/command.h"

CKVCommandGroup::CKVCommandGroup() = default;

CKVCommandGroup::~CKVCommandGroup() { Clear(); }

// Popping from the back fixes the order; the vector's own clear() does not promise one.
void CKVCommandGroup::Clear() {
  while (!m_commands.empty()) m_commands.pop_back();
}

void CKVCommandGroup::SetDescription(std::u16string undoText, std::u16string redoText) {
  m_undoText = std::move(undoText);
  m_redoText = std::move(redoText);
  m_described = true;
}

void CKVCommandGroup::push_back(std::unique_ptr<CKVCommand> command) {
  m_commands.push_back(std::move(command));
}
