// Which image each command's buttons show: one map of standard images and one of user images,
// so every button of a command shows the same picture.
#pragma once

#include <cstdint>
#include <unordered_map>

class CKVSCommandImages {
 public:
  // The image index of the kind asked for, -1 when the command has none.
  int GetCommandImage(uint32_t command, bool user) const;
  // Commands 0 and -1 are ignored; a command keeps images of one kind only, so an entry of the
  // other kind makes this a no-op.
  void SetCommandImage(uint32_t command, int image, bool user);
  void ClearUserCommandImage(uint32_t command);
  void ClearAll();

 private:
  std::unordered_map<uint32_t, int> m_standard;
  std::unordered_map<uint32_t, int> m_user;
};

// The application's access to the same answer.
int GetCommandImage(uint32_t command, bool user);
