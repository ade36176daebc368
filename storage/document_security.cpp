/*
 * Keeps a document's user list as encoded blocks and carries out logins, edits, listing, loading
 * and saving on it. The blocks stay encoded in m_blocks; an operation decodes one into a local
 * copy, works on its slots and, if it changed something, encodes the copy back. FindUser turns a
 * login into a block and slot, which the other operations then use before the list changes. Slots
 * are filled from the front of a block, and the loops rely on this by stopping at the first empty
 * one.
 */
#include "storage/document_security.h"

#include <sodium.h>

#include <cstring>
#include <limits>
#include <new>

#include "storage/bin_arch.h"

namespace {

constexpr int kSlotsPerBlock = 4;
constexpr size_t kEntryBytes = 128;
// The login follows the password field directly within an entry.
constexpr size_t kLoginOffset = kPasswordFieldBytes;

// Slots run from 0 to 3; slot 2 begins at byte 256 of the block.
uint8_t* SlotAt(KVSecurityBlock& block, int slot) { return block.data() + slot * kEntryBytes; }
const uint8_t* SlotAt(const KVSecurityBlock& block, int slot) { return block.data() + slot * kEntryBytes; }

// Units are little-endian, so the bytes 41 00 give "A". Reading ends at a NUL or after maxUnits,
// so a field without a terminator is not read past its end.
std::u16string ReadUnits(const uint8_t* bytes, size_t maxUnits) {
  std::u16string text;
  for (size_t i = 0; i < maxUnits; ++i) {
    auto unit = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

// Only the first unit of the login is tested, so both of its bytes must be zero for the slot to
// count as empty.
bool SlotInUse(const KVSecurityBlock& block, int slot) {
  const uint8_t* login = SlotAt(block, slot) + kLoginOffset;
  return login[0] != 0 || login[1] != 0;
}

std::u16string LoginOf(const KVSecurityBlock& block, int slot) {
  return ReadUnits(SlotAt(block, slot) + kLoginOffset, kPasswordFieldBytes / 2);
}

// Returns a copy, so the field stays usable after its slot has been overwritten.
KVPasswordField PasswordFieldOf(const KVSecurityBlock& block, int slot) {
  KVPasswordField field;
  std::memcpy(field.data(), SlotAt(block, slot), kPasswordFieldBytes);
  return field;
}

// Writes an entry into a slot, zero-filled; false when the password could not be hashed.
bool FillSlot(KVSecurityBlock& block, int slot, const KVSAUserEntry& entry, const KVSaltSource& salt) {
  KVPasswordField field;
  // Hashing comes before the slot is touched, so a failure leaves the old entry in place.
  if (!HashPasswordField(entry.password, field, salt)) return false;
  uint8_t* bytes = SlotAt(block, slot);
  // Clearing the whole entry removes the rest of a longer earlier login and supplies the new one's
  // terminator.
  std::memset(bytes, 0, kEntryBytes);
  std::memcpy(bytes, field.data(), kPasswordFieldBytes);
  for (size_t i = 0; i < entry.login.size(); ++i) {
    bytes[kLoginOffset + 2 * i] = static_cast<uint8_t>(entry.login[i]);
    bytes[kLoginOffset + 2 * i + 1] = static_cast<uint8_t>(entry.login[i] >> 8);
  }
  return true;
}

// Gives -1 for a block that holds nobody. The scan stops at the first gap, so with slots 0 and 1
// in use the answer is 1.
int LastUsedSlot(const KVSecurityBlock& block) {
  int last = -1;
  for (int slot = 0; slot < kSlotsPerBlock && SlotInUse(block, slot); ++slot) last = slot;
  return last;
}

// A NUL inside the text would cut it short when read back, and 31 characters leave room for the
// terminator in a 32-unit field.
bool ValidText(std::u16string_view text) {
  return text.size() <= kSecurityMaxTextLength && text.find(u'\0') == std::u16string_view::npos;
}

// An empty login would mark the slot as free, so it is refused; an empty password is accepted.
bool ValidEntry(const KVSAUserEntry& entry) {
  return !entry.login.empty() && ValidText(entry.login) && ValidText(entry.password);
}

}  // namespace

// The texts are literals with static lifetime, so the caller does not free them. kSecurityOk has
// no case and gives the empty text.
const char16_t* GetSecurityCodeText(int32_t code) {
  switch (code) {
    case kSecurityInvalidInput: return u"Invalid data is in input!";
    case kSecurityUserExists: return u"User with same name already exist!";
    case kSecurityMemoryError: return u"Memory error!";
    case kSecurityUserNotFound: return u"User not found!";
    case kSecurityCannotEdit: return u"Can not edit user data!";
    case kSecurityCannotList: return u"Can not load user list!";
    case kSecurityLoginIncorrect: return u"Login or password is incorrect!";
    case kSecurityCorrupt: return u"Document security is corrupt!";
    case kSecurityNoUsers: return u"No users found!";
    default: return u"";
  }
}

CKVSAModule::CKVSAModule(CKVArchiveContext* owner) : m_owner(owner) {
  if (owner == nullptr) throw CSAException("Invalid document");
  // Every encode and decode goes through this key, so it exists before any block can be handled.
  m_key = std::make_unique<CKVSAKey>();
}

void CKVSAModule::SetRandomSources(KVSecurityRandom filler, KVSaltSource salt) {
  m_filler = std::move(filler);
  m_salt = std::move(salt);
}

void CKVSAModule::EncodeBlock(const KVSecurityBlock& block, KVSecurityStoredBlock& stored) const {
  // Calling an empty std::function throws, so the filler is tested first and libsodium's generator
  // takes its place when none was set.
  if (m_filler) {
    EncodeSecurityBlock(*m_key, block, stored, m_filler);
    return;
  }
  EncodeSecurityBlock(*m_key, block, stored, [] { return randombytes_random(); });
}

void CKVSAModule::DecodeBlock(const KVSecurityStoredBlock& stored, KVSecurityBlock& block) const {
  DecodeSecurityBlock(*m_key, stored, block);
}

// ---- section 2 ----

int32_t CKVSAModule::Serialize(CKVBinArch& archive) {
  // Loading runs outside the try block, so an exception thrown while reading reaches the caller;
  // storing turns the two kinds caught below into a result code.
  if (archive.IsLoading()) {
    ReadBlocks(archive);
    return kSecurityOk;
  }
  try {
    // Conversion comes before any writing, so when it fails nothing has gone into the archive.
    if (!ConvertOlderPasswords()) return kSecurityCorrupt;
    WriteBlocks(archive);
  } catch (const KVArchiveException&) {
    return kSecurityCorrupt;
  } catch (const std::bad_alloc&) {
    return kSecurityCorrupt;
  }
  return kSecurityOk;
}

void CKVSAModule::WriteBlocks(CKVBinArch& archive) const {
  auto count = static_cast<int32_t>(m_blocks.size());
  // The sign carries the protected flag: three blocks of a protected document are written as -3.
  // Zero has no sign, but IsProtected is false for an empty list anyway.
  archive.WriteInt32(IsProtected() ? -count : count);
  for (const KVSecurityStoredBlock& stored : m_blocks) archive.WriteBytes(stored.data(), kSecurityStoredBytes);
}

void CKVSAModule::ReadBlocks(CKVBinArch& archive) {
  int32_t count = 0;
  archive.ReadInt32(count);
  // The old list goes before the count is judged, so a damaged section leaves no users from an
  // earlier load.
  m_blocks.clear();
  // Its absolute value is no count: only damage writes it. No user list is taken from it.
  m_damaged = count == std::numeric_limits<int32_t>::min();
  if (m_damaged) {
    m_protected = false;
    return;
  }
  m_protected = count < 0;
  // The negation cannot overflow, because the one value without a positive counterpart has already
  // returned above.
  int32_t wanted = count < 0 ? -count : count;
  // A section cut short keeps the blocks that are complete; the count never sizes anything.
  for (int32_t i = 0; i < wanted && archive.RemainingToRead() >= kSecurityStoredBytes; ++i) {
    // If the count says 5 but 2300 bytes remain, two blocks of 1024 are read and the loop stops.
    KVSecurityStoredBlock& stored = m_blocks.emplace_back();
    archive.ReadBytes(stored.data(), kSecurityStoredBytes);
  }
}

bool CKVSAModule::ConvertOlderPasswords() {
  // Blocks are converted one at a time in place. If a later one fails, those already encoded back
  // stay converted, and the next store skips their hashed fields.
  for (KVSecurityStoredBlock& stored : m_blocks) {
    KVSecurityBlock block;
    DecodeBlock(stored, block);
    bool changed = false;
    for (int slot = 0; slot < kSlotsPerBlock && SlotInUse(block, slot); ++slot) {
      KVPasswordField field = PasswordFieldOf(block, slot);
      if (IsHashedPasswordField(field)) continue;
      // Login and password are copied out first, because FillSlot clears the slot they come from.
      KVSAUserEntry entry{LoginOf(block, slot), ReadUnits(field.data(), kPasswordFieldBytes / 2)};
      if (!FillSlot(block, slot, entry, m_salt)) return false;
      changed = true;
    }
    // A block with nothing to convert keeps its stored bytes as they are.
    if (changed) EncodeBlock(block, stored);
  }
  return true;
}

// ---- the list ----

bool CKVSAModule::FindUser(std::u16string_view login, UserSlot& found) const {
  // Logins are compared exactly, including case, and the first match wins. When there is none,
  // found is left as it was.
  for (size_t b = 0; b < m_blocks.size(); ++b) {
    KVSecurityBlock block;
    DecodeBlock(m_blocks[b], block);
    for (int slot = 0; slot < kSlotsPerBlock && SlotInUse(block, slot); ++slot) {
      if (LoginOf(block, slot) == login) {
        found = {b, slot};
        return true;
      }
    }
  }
  return false;
}

int32_t CKVSAModule::CheckLogin(std::u16string_view login, std::u16string_view password) const {
  try {
    UserSlot found;
    if (!FindUser(login, found)) return kSecurityUserNotFound;
    KVSecurityBlock block;
    // FindUser hands back only a position, so the block is decoded again to get at the password
    // field.
    DecodeBlock(m_blocks[found.block], block);
    return PasswordMatchesField(password, PasswordFieldOf(block, found.slot)) ? kSecurityOk : kSecurityLoginIncorrect;
  } catch (const std::bad_alloc&) {
    return kSecurityMemoryError;
  }
}

int32_t CKVSAModule::AddUser(std::u16string_view login, std::u16string_view password) {
  KVSAUserEntry entry{std::u16string(login), std::u16string(password)};
  if (!ValidEntry(entry)) return kSecurityInvalidInput;
  try {
    UserSlot found;
    if (FindUser(login, found)) return kSecurityUserExists;
    if (!m_blocks.empty()) {
      KVSecurityBlock block;
      DecodeBlock(m_blocks.back(), block);
      int free = LastUsedSlot(block) + 1;
      // Only the last block can have room, because removal fills gaps from the end. A full block
      // gives 4 and a block holding nobody gives 0; in both cases a new block is appended.
      if (free > 0 && free < kSlotsPerBlock) {
        if (!FillSlot(block, free, entry, m_salt)) return kSecurityMemoryError;
        EncodeBlock(block, m_blocks.back());
        return kSecurityOk;
      }
    }
    // Zeroed, so that slots 1 to 3 of the new block read as empty.
    KVSecurityBlock block{};
    if (!FillSlot(block, 0, entry, m_salt)) return kSecurityMemoryError;
    KVSecurityStoredBlock stored;
    EncodeBlock(block, stored);
    // The block joins the list only once it is complete, so a failure above leaves the list
    // unchanged.
    m_blocks.push_back(stored);
    return kSecurityOk;
  } catch (const std::bad_alloc&) {
    return kSecurityMemoryError;
  }
}

// The position must come from FindUser on the unchanged list. That guarantees a block with a user
// in it, so the loop below stops before the list runs empty.
void CKVSAModule::RemoveUserAt(const UserSlot& found) {
  // The last user of the list leaves its place and, unless it is the one removed, fills the
  // removed one's, so that the slots stay filled from the front.
  KVSecurityBlock last;
  DecodeBlock(m_blocks.back(), last);
  while (LastUsedSlot(last) < 0) {  // a damaged block that holds nobody goes first
    m_blocks.pop_back();
    DecodeBlock(m_blocks.back(), last);
  }
  size_t lastBlock = m_blocks.size() - 1;
  int lastSlot = LastUsedSlot(last);
  std::array<uint8_t, kEntryBytes> moved;
  // Saved before the last block is dropped or rewritten. With six users, removing block 0 slot 1
  // moves the entry from block 1 slot 1 there.
  std::memcpy(moved.data(), SlotAt(last, lastSlot), kEntryBytes);
  // Slot 0 was this block's only user, so the whole block goes; a stored block keeps its slot 0 in
  // use.
  if (lastSlot == 0) {
    m_blocks.pop_back();
  } else {
    std::memset(SlotAt(last, lastSlot), 0, kEntryBytes);
    EncodeBlock(last, m_blocks.back());
  }
  // The removed user was the last one, and its block may just have been dropped, so it must not be
  // indexed below.
  if (found.block == lastBlock && found.slot == lastSlot) return;
  KVSecurityBlock block;
  // Decoded only now, because the removed slot may lie in the last block, which was just encoded
  // again without its final entry.
  DecodeBlock(m_blocks[found.block], block);
  std::memcpy(SlotAt(block, found.slot), moved.data(), kEntryBytes);
  EncodeBlock(block, m_blocks[found.block]);
}

int32_t CKVSAModule::RemoveUser(std::u16string_view login, std::u16string_view) {
  try {
    UserSlot found;
    if (!FindUser(login, found)) return kSecurityUserNotFound;
    RemoveUserAt(found);
    return kSecurityOk;
  } catch (const std::bad_alloc&) {
    return kSecurityCannotEdit;
  }
}

int32_t CKVSAModule::EditUser(const KVSAUserEntry& entry, const KVSAUserEntry& newEntry) {
  if (!ValidEntry(newEntry)) return kSecurityInvalidInput;
  try {
    UserSlot found;
    if (!FindUser(entry.login, found)) return kSecurityUserNotFound;
    UserSlot other;
    // An unchanged login is not looked up, since it would find the very user being edited.
    if (newEntry.login != entry.login && FindUser(newEntry.login, other)) return kSecurityUserExists;
    KVSecurityBlock block;
    DecodeBlock(m_blocks[found.block], block);
    // The entry is rewritten as a whole, so the password is hashed anew even when only the login
    // changes. A failure here leaves the stored block as it was.
    if (!FillSlot(block, found.slot, newEntry, m_salt)) return kSecurityMemoryError;
    EncodeBlock(block, m_blocks[found.block]);
    return kSecurityOk;
  } catch (const std::bad_alloc&) {
    return kSecurityCannotEdit;
  }
}

// Entries are added to what the vector already holds, and those added before memory ran out stay
// in it. An empty list gives kSecurityOk.
int32_t CKVSAModule::ListUsers(std::vector<KVSAUserEntry>* users) const {
  if (users == nullptr) return kSecurityInvalidInput;
  try {
    for (const KVSecurityStoredBlock& stored : m_blocks) {
      KVSecurityBlock block;
      DecodeBlock(stored, block);
      for (int slot = 0; slot < kSlotsPerBlock && SlotInUse(block, slot); ++slot) {
        KVPasswordField field = PasswordFieldOf(block, slot);
        size_t shown = IsHashedPasswordField(field) ? kSecurityMaskedLength
                                                    : ReadUnits(field.data(), kPasswordFieldBytes / 2).size();
        users->push_back({LoginOf(block, slot), std::u16string(shown, u'*')});
      }
    }
  } catch (const std::bad_alloc&) {
    return kSecurityCannotList;
  }
  return kSecurityOk;
}
