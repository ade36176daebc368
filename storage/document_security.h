// A document's list of users and its protected flag. A protected document opens in this program
// only after a user of its list has logged in. The login guards opening in this program, not the
// bytes of the file: anyone can read the drawing with other tools. What the file does keep safe is
// the passwords: each is stored as a salted slow hash (password_hash.h).
//
// Section 2 of the document body:
//   int32 count       stored blocks; negative when the document is protected (the absolute value
//                     counts); -2^31 is damaged data
//   count × 1024      the stored blocks (security_blocks.h), four user entries each
//
// A user entry is 128 bytes: the password field (64 bytes), then the login as 32 UTF-16 units (at
// most 31 characters, NUL-terminated, zero-filled). A slot whose login starts with NUL is empty;
// slot 0 of every stored block is in use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/password_hash.h"
#include "storage/security_blocks.h"

class CKVBinArch;
class CKVArchiveContext;

// Result codes of the list operations; the document-properties page shows their texts.
inline constexpr int32_t kSecurityOk = 0;
inline constexpr int32_t kSecurityInvalidInput = 1;   // "Invalid data is in input!"
inline constexpr int32_t kSecurityUserExists = 2;     // "User with same name already exist!"
inline constexpr int32_t kSecurityMemoryError = 3;    // "Memory error!"
inline constexpr int32_t kSecurityUserNotFound = 4;   // "User not found!"
inline constexpr int32_t kSecurityCannotEdit = 5;     // "Can not edit user data!"
inline constexpr int32_t kSecurityCannotList = 6;     // "Can not load user list!"
inline constexpr int32_t kSecurityLoginIncorrect = 7;  // "Login or password is incorrect!"
inline constexpr int32_t kSecurityCorrupt = 8;        // "Document security is corrupt!"
inline constexpr int32_t kSecurityNoUsers = 9;        // "No users found!"

// The text shown for a result code; empty for an unknown code.
const char16_t* GetSecurityCodeText(int32_t code);

inline constexpr int32_t kSecurityMaxTextLength = 31;  // characters of a login or a password
// What a listing shows for a password kept as a hash, whose length is not known.
inline constexpr int32_t kSecurityMaskedLength = 8;

struct KVSAUserEntry {
  std::u16string login;
  std::u16string password;
};

class CKVSAModule {
 public:
  // Throws CSAException "Invalid document" without an owner.
  explicit CKVSAModule(CKVArchiveContext* owner);

  // Section 2's content (the caller begins and ends the section). Storing first puts every
  // password still kept in the older form into the hashed form, and gives 8 when that or the
  // writing fails. Loading keeps the blocks read in full and gives 0; a count of -2^31 is
  // damage: no user is read, the rest of the section is left, and WasDamaged answers true.
  int32_t Serialize(CKVBinArch& archive);
  // The last load met a damaged user list and dropped it.
  bool WasDamaged() const { return m_damaged; }

  bool IsProtected() const { return m_protected && !m_blocks.empty(); }
  void SetProtected(bool isProtected) { m_protected = isProtected; }
  size_t GetBlockCount() const { return m_blocks.size(); }
  const std::vector<KVSecurityStoredBlock>& GetBlocks() const { return m_blocks; }

  int32_t CheckLogin(std::u16string_view login, std::u16string_view password) const;
  int32_t AddUser(std::u16string_view login, std::u16string_view password);
  int32_t RemoveUser(std::u16string_view login, std::u16string_view password);
  int32_t EditUser(const KVSAUserEntry& entry, const KVSAUserEntry& newEntry);
  // Appends every user with the password masked by "*": as many as its characters for a password
  // of the older form, kSecurityMaskedLength for a hashed one.
  int32_t ListUsers(std::vector<KVSAUserEntry>* users) const;

  void EncodeBlock(const KVSecurityBlock& block, KVSecurityStoredBlock& stored) const;
  void DecodeBlock(const KVSecurityStoredBlock& stored, KVSecurityBlock& block) const;

  // Tests pin the random filler and salt; by default both come from the system's secure source.
  void SetRandomSources(KVSecurityRandom filler, KVSaltSource salt);

 private:
  struct UserSlot {
    size_t block = 0;
    int slot = 0;
  };
  bool FindUser(std::u16string_view login, UserSlot& found) const;
  void RemoveUserAt(const UserSlot& found);
  bool ConvertOlderPasswords();
  void WriteBlocks(CKVBinArch& archive) const;
  void ReadBlocks(CKVBinArch& archive);

  std::unique_ptr<CKVSAKey> m_key;
  std::vector<KVSecurityStoredBlock> m_blocks;
  CKVArchiveContext* m_owner;
  bool m_protected = false;
  bool m_damaged = false;
  KVSecurityRandom m_filler;
  KVSaltSource m_salt;
};
