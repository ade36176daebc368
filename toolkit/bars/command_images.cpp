/*
 * Maps command ids to image indexes in two tables, standard and user; a lookup reads one table and
 * answers -1 without an entry.
 */
#include "toolkit/bars/command_images.h"

#include "toolkit/toolkit_context.h"

int CKVSCommandImages::GetCommandImage(uint32_t command, bool user) const {
  const auto& map = user ? m_user : m_standard;
  const auto found = map.find(command);
  return found == map.end() ? -1 : found->second;
}

void CKVSCommandImages::SetCommandImage(uint32_t command, int image, bool user) {
  if (command == 0 || command == 0xFFFFFFFFu) return;
  const auto& other = user ? m_standard : m_user;
  // A command sits in one table at most: while it has a user image, setting a standard one does
  // nothing.
  if (other.count(command) != 0) return;
  (user ? m_user : m_standard)[command] = image;
}

void CKVSCommandImages::ClearUserCommandImage(uint32_t command) { m_user.erase(command); }

void CKVSCommandImages::ClearAll() {
  m_standard.clear();
  m_user.clear();
}

int GetCommandImage(uint32_t command, bool user) {
  return ToolkitContext().commandImages.GetCommandImage(command, user);
}
