/*
 * Checks the document's user list from single encoded blocks up to whole stored sections. Users
 * sit in fixed slots inside encoded blocks, and the module adds, edits, removes and checks them by
 * decoding those blocks. A stored section is a 13-byte header, a signed block count whose negative
 * sign means the document is protected, and then the blocks. The helpers build such sections by
 * hand or through the module, so tests can compare exact bytes, load older entries and feed in
 * damaged counts.
 */
#include "storage/document_security.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "storage/archive_context.h"
#include "storage/bin_arch.h"
#include "storage/native_document.h"
#include "tests/storage/byte_builders.h"
#include "tests/support/memory_archive.h"

namespace {

// The module only keeps its owner as a back link; any address stands for a document here.
CKVArchiveContext* SecurityOwner() {
  // Static storage keeps the address valid for every module that holds it as a back link.
  static class SecurityTestDocument : public CKVArchiveContext {
  } document;
  return &document;
}

// Returns logins in slot order, which lets a test see where a removal moved a user.
std::vector<std::u16string> Logins(const CKVSAModule& module) {
  std::vector<KVSAUserEntry> users;
  EXPECT_EQ(module.ListUsers(&users), kSecurityOk);
  std::vector<std::u16string> logins;
  for (const KVSAUserEntry& user : users) logins.push_back(user.login);
  return logins;
}

// The archive's direction decides whether Serialize saves or loads, so the same call appears in
// LoadSecurity. The section must be opened before it and closed after it.
Bytes StoreSecurity(CKVSAModule& module) {
  return StoreToBytes([&](CKVBinArch& a) {
    a.BeginSection(kSectionSecurity);
    EXPECT_EQ(module.Serialize(a), kSecurityOk);
    a.EndSection();
  });
}

// Loads section 2 from bytes into the module; false on the archive's read error.
bool LoadSecurity(const Bytes& bytes, CKVSAModule& module) {
  return LoadFromBytes(bytes, [&](CKVBinArch& a) {
    // A failed assertion here leaves only the lambda, not the calling test.
    ASSERT_TRUE(a.BeginSection(kSectionSecurity));
    EXPECT_EQ(module.Serialize(a), kSecurityOk);
    a.EndSection();
  });
}

// The stored size counts the header too: one id byte plus three 4-byte numbers make 13. A content
// of Le32(0) therefore gives a size of 17.
Bytes SecuritySection(const Bytes& content) {
  return Concat({{kSectionSecurity}, Le32(static_cast<int32_t>(13 + content.size())), Le32(-1), Le32(-1), content});
}

// A decoded block whose slot 0 holds a user in the older form: the password itself.
KVSecurityBlock OlderFormBlock(std::u16string_view login, std::u16string_view password) {
  // Zeroing the block first supplies the high bytes of the UTF-16 text, its terminators and the
  // free slots. Only the low byte of each character is written, so the texts must be ASCII. The
  // password starts at byte 0 and the login at byte 64.
  KVSecurityBlock block{};
  for (size_t i = 0; i < password.size(); ++i) block[2 * i] = static_cast<uint8_t>(password[i]);
  for (size_t i = 0; i < login.size(); ++i) block[64 + 2 * i] = static_cast<uint8_t>(login[i]);
  return block;
}

// Searches for the text as little-endian UTF-16 at any byte offset, so a match does not depend on
// alignment.
bool HoldsUtf16(const Bytes& bytes, std::u16string_view text) {
  Bytes pattern;
  for (char16_t c : text) {
    pattern.push_back(static_cast<uint8_t>(c));
    pattern.push_back(static_cast<uint8_t>(c >> 8));
  }
  return std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) != bytes.end();
}

TEST(SecurityBlocks, EncodingRoundTripsAndDiffersEveryTime) {
  CKVSAKey key;
  KVSecurityBlock block;
  for (int i = 0; i < kSecurityBlockBytes; ++i) block[i] = static_cast<uint8_t>(i * 31 + 7);
  uint32_t state = 5;
  // A deterministic generator keeps the test repeatable. The state is captured by reference, so
  // the second encoding continues the sequence and receives different filler.
  KVSecurityRandom random = [&state] { return state = state * 1664525u + 1013904223u; };
  KVSecurityStoredBlock first, second;
  EncodeSecurityBlock(key, block, first, random);
  EncodeSecurityBlock(key, block, second, random);
  EXPECT_NE(first, second);
  for (const KVSecurityStoredBlock* stored : {&first, &second}) {
    KVSecurityBlock decoded;
    DecodeSecurityBlock(key, *stored, decoded);
    EXPECT_EQ(decoded, block);
  }
}

// A source that returns the same number each time cannot complete an encoding, and the encoder
// reports this with an exception.
TEST(SecurityBlocks, RandomSourceThatCannotPlaceFillerIsRefused) {
  CKVSAKey key;
  KVSecurityBlock block{};
  KVSecurityStoredBlock stored;
  EXPECT_THROW(EncodeSecurityBlock(key, block, stored, [] { return 0u; }), CSAException);
}

TEST(DocumentSecurity, ModuleNeedsItsDocument) {
  try {
    CKVSAModule module(nullptr);
    // Reached only if the constructor did not throw. The try block is used because the message is
    // checked as well as the type.
    FAIL() << "a module without a document was made";
  } catch (const CSAException& e) {
    EXPECT_STREQ(e.what(), "Invalid document");
  }
}

// Both login and password are compared with case, and an empty password is a real value: it admits
// bert, while any other text for him fails. An unknown login and a wrong password give different
// codes.
TEST(DocumentSecurity, LoginsAreCheckedAgainstTheList) {
  CKVSAModule module(SecurityOwner());
  ASSERT_EQ(module.AddUser(u"anna", u"s3cret"), kSecurityOk);
  ASSERT_EQ(module.AddUser(u"bert", u""), kSecurityOk);
  EXPECT_EQ(module.CheckLogin(u"anna", u"s3cret"), kSecurityOk);
  EXPECT_EQ(module.CheckLogin(u"anna", u"S3cret"), kSecurityLoginIncorrect);
  EXPECT_EQ(module.CheckLogin(u"Anna", u"s3cret"), kSecurityUserNotFound);
  EXPECT_EQ(module.CheckLogin(u"bert", u""), kSecurityOk);
  EXPECT_EQ(module.CheckLogin(u"bert", u"x"), kSecurityLoginIncorrect);
  EXPECT_EQ(std::u16string(GetSecurityCodeText(kSecurityLoginIncorrect)), u"Login or password is incorrect!");
}

TEST(DocumentSecurity, FiveUsersFillTwoBlocksAndRemovalKeepsSlotsFilledFromTheFront) {
  CKVSAModule module(SecurityOwner());
  for (const char16_t* login : {u"u1", u"u2", u"u3", u"u4", u"u5"}) ASSERT_EQ(module.AddUser(login, u"pw"), kSecurityOk);
  // A block holds four users, so the fifth opens a second one. The refused duplicate below must
  // not add another.
  EXPECT_EQ(module.GetBlockCount(), 2u);
  EXPECT_EQ(module.AddUser(u"u3", u"other"), kSecurityUserExists);
  EXPECT_EQ(module.GetBlockCount(), 2u);

  // Removal succeeds with an empty password although u5 has "pw", so only the login selects the
  // user. Emptying the last block also drops it.
  EXPECT_EQ(module.RemoveUser(u"u5", u""), kSecurityOk);  // the only user of the last block
  EXPECT_EQ(module.GetBlockCount(), 1u);
  EXPECT_EQ(module.RemoveUser(u"u2", u""), kSecurityOk);  // the last user takes its slot
  // The slots held u1, u2, u3, u4. Removing u2 moves u4 into the second slot, giving u1, u4, u3
  // without a gap.
  EXPECT_EQ(Logins(module), (std::vector<std::u16string>{u"u1", u"u4", u"u3"}));
  EXPECT_EQ(module.RemoveUser(u"u9", u""), kSecurityUserNotFound);
  // The moved user keeps a working password.
  EXPECT_EQ(module.CheckLogin(u"u4", u"pw"), kSecurityOk);
}

TEST(DocumentSecurity, EditingReplacesLoginAndPasswordButNeverMakesTwins) {
  CKVSAModule module(SecurityOwner());
  module.AddUser(u"anna", u"one");
  module.AddUser(u"bert", u"two");
  // The first entry selects the user by login, and its empty password is not compared. Renaming
  // anna to bert would create two equal logins, so it is refused.
  EXPECT_EQ(module.EditUser({u"anna", u""}, {u"bert", u"x"}), kSecurityUserExists);
  EXPECT_EQ(module.EditUser({u"zoe", u""}, {u"zoe", u"x"}), kSecurityUserNotFound);
  EXPECT_EQ(module.EditUser({u"anna", u""}, {u"anne", u"three"}), kSecurityOk);
  EXPECT_EQ(module.CheckLogin(u"anne", u"three"), kSecurityOk);
  EXPECT_EQ(module.CheckLogin(u"anna", u"one"), kSecurityUserNotFound);
}

TEST(DocumentSecurity, InputThatCannotBeStoredIsRefused) {
  CKVSAModule module(SecurityOwner());
  // One character over the limit is enough to be refused, for the login as well as the password.
  std::u16string tooLong(kSecurityMaxTextLength + 1, u'a');
  EXPECT_EQ(module.AddUser(u"", u"pw"), kSecurityInvalidInput);  // an empty login marks a free slot
  EXPECT_EQ(module.AddUser(tooLong, u"pw"), kSecurityInvalidInput);
  EXPECT_EQ(module.AddUser(u"anna", tooLong), kSecurityInvalidInput);
  EXPECT_EQ(module.ListUsers(nullptr), kSecurityInvalidInput);
  // None of the refused calls may leave an allocated block behind.
  EXPECT_EQ(module.GetBlockCount(), 0u);
}

TEST(DocumentSecurity, StoredListHoldsNoPasswordAndReadsBackProtected) {
  CKVSAModule module(SecurityOwner());
  module.AddUser(u"anna", u"s3cret");
  // Protection is switched on after a user exists, because without users it does not take effect.
  module.SetProtected(true);
  Bytes bytes = StoreSecurity(module);
  // The count follows the 13-byte header: one block, negative because the document is protected.
  EXPECT_EQ(Bytes(bytes.begin() + 13, bytes.begin() + 17), Le32(-1));

  CKVSAModule loaded(SecurityOwner());
  ASSERT_TRUE(LoadSecurity(bytes, loaded));
  EXPECT_TRUE(loaded.IsProtected());
  EXPECT_EQ(loaded.CheckLogin(u"anna", u"s3cret"), kSecurityOk);
  KVSecurityBlock block;
  loaded.DecodeBlock(loaded.GetBlocks()[0], block);
  // The check runs on the decoded block, so it shows that the password is absent even after the
  // block encoding is undone, not merely hidden by it.
  EXPECT_FALSE(HoldsUtf16(Bytes(block.begin(), block.end()), u"s3cret"));
  std::vector<KVSAUserEntry> users;
  loaded.ListUsers(&users);
  // The mask has a fixed length for hashed entries, so it does not tell how long the password is.
  EXPECT_EQ(users[0].password, std::u16string(kSecurityMaskedLength, u'*'));

  // Every save encodes with new filler and salt.
  CKVSAModule again(SecurityOwner());
  again.AddUser(u"anna", u"s3cret");
  again.SetProtected(true);
  EXPECT_NE(StoreSecurity(again), bytes);
}

// The sign of the count carries the protection, and zero has no sign. A list without users is
// therefore stored as a plain 0 with no blocks after it.
TEST(DocumentSecurity, ProtectedDocumentWithoutUsersIsStoredUnprotected) {
  CKVSAModule module(SecurityOwner());
  module.SetProtected(true);
  EXPECT_FALSE(module.IsProtected());
  EXPECT_EQ(StoreSecurity(module), SecuritySection(Le32(0)));
}

TEST(DocumentSecurity, OlderEntriesStillReadAndAreHashedAtTheNextSave) {
  CKVSAModule writer(SecurityOwner());
  KVSecurityStoredBlock stored;
  // This module serves only to encode a hand-made block, bypassing AddUser, which would store a
  // hash.
  writer.EncodeBlock(OlderFormBlock(u"carl", u"plain"), stored);
  Bytes older = SecuritySection(Concat({Le32(-1), Bytes(stored.begin(), stored.end())}));

  CKVSAModule module(SecurityOwner());
  ASSERT_TRUE(LoadSecurity(older, module));
  EXPECT_EQ(module.CheckLogin(u"carl", u"plain"), kSecurityOk);
  // A correct beginning of the password is not enough.
  EXPECT_EQ(module.CheckLogin(u"carl", u"plai"), kSecurityLoginIncorrect);
  std::vector<KVSAUserEntry> users;
  module.ListUsers(&users);
  // An older entry is masked with one star per character, here five for "plain".
  EXPECT_EQ(users[0].password, u"*****");

  // Loading leaves the older form in place; this save converts it.
  Bytes saved = StoreSecurity(module);
  CKVSAModule reloaded(SecurityOwner());
  ASSERT_TRUE(LoadSecurity(saved, reloaded));
  KVSecurityBlock block;
  reloaded.DecodeBlock(reloaded.GetBlocks()[0], block);
  KVPasswordField field;
  // The password field of slot 0 starts at the first byte of the block, so copying from there is
  // enough to test its form.
  std::memcpy(field.data(), block.data(), field.size());
  EXPECT_TRUE(IsHashedPasswordField(field));
  EXPECT_EQ(reloaded.CheckLogin(u"carl", u"plain"), kSecurityOk);
  EXPECT_TRUE(reloaded.IsProtected());
}

TEST(DocumentSecurity, CountsFromDamagedSectionsNeverSizeAnything) {
  CKVSAModule writer(SecurityOwner());
  writer.AddUser(u"anna", u"pw");
  Bytes block(writer.GetBlocks()[0].begin(), writer.GetBlocks()[0].end());

  CKVSAModule module(SecurityOwner());
  // A count with no absolute value: the users behind it are dropped and the damage is told.
  ASSERT_TRUE(LoadSecurity(SecuritySection(Concat({Le32(std::numeric_limits<int32_t>::min()), block})), module));
  // Negating the smallest 32-bit integer overflows, so this count is turned down before it can be
  // used as a size.
  EXPECT_TRUE(module.WasDamaged());
  EXPECT_EQ(module.GetBlockCount(), 0u);
  EXPECT_FALSE(module.IsProtected());

  // A section cut short keeps its complete blocks; the document still opens.
  ASSERT_TRUE(LoadSecurity(SecuritySection(Concat({Le32(-3), block, Bytes(500, 1)})), module));
  // The count claims three blocks but only one is complete; the 500 bytes after it do not form
  // another. The same module is loaded again, so the damage flag from the previous load must also
  // be cleared.
  EXPECT_FALSE(module.WasDamaged());
  EXPECT_EQ(module.GetBlockCount(), 1u);
  EXPECT_EQ(module.CheckLogin(u"anna", u"pw"), kSecurityOk);
  EXPECT_TRUE(module.IsProtected());

  ASSERT_TRUE(LoadSecurity(SecuritySection(Le32(std::numeric_limits<int32_t>::max())), module));
  // The largest positive count has no blocks behind it, so nothing is kept, and the user from the
  // previous load is gone too.
  EXPECT_EQ(module.GetBlockCount(), 0u);
  EXPECT_FALSE(module.IsProtected());
}

}  // namespace
