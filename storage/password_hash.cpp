/*
 * Turns a password into a 64-byte field and checks a password against one. HashPasswordField takes
 * salt from the given source or from libsodium, hashes with it and stores both.
 * PasswordMatchesField first asks which form the field has, then either repeats the hash with the
 * stored salt or builds the plain field, and compares bytes.
 */
#include "storage/password_hash.h"

#include <sodium.h>

#include <string>

#include "platform/text_encoding.h"

namespace {

constexpr uint16_t kPasswordFormArgon2id = 1;
constexpr size_t kSaltOffset = 4;
// Salt takes bytes 4 to 19 and the hash bytes 20 to 51, which leaves 12 of the 64 zero.
constexpr size_t kHashOffset = kSaltOffset + crypto_pwhash_argon2id_SALTBYTES;
constexpr size_t kHashBytes = 32;
static_assert(kHashOffset + kHashBytes <= kPasswordFieldBytes);

// Fixed with the form number: a stored hash is only comparable with the same costs.
constexpr unsigned long long kHashOpsLimit = 2;
constexpr size_t kHashMemLimit = 64u << 20;

bool SodiumReady() {
  // sodium_init gives 1 when the library was already set up, so only a negative result is a
  // failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool HashInto(std::u16string_view password, const uint8_t* salt, uint8_t* hash) {
  if (!SodiumReady()) return false;
  std::string utf8 = kvplatform::Utf16ToUtf8String(password);
  return crypto_pwhash(hash, kHashBytes, utf8.data(), utf8.size(), salt, kHashOpsLimit, kHashMemLimit,
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

// The field an entry of the older form holds for the password.
KVPasswordField PlainField(std::u16string_view password) {
  KVPasswordField field{};
  // At most 31 units are copied, low byte first, so the last unit stays NUL.
  for (size_t i = 0; i < password.size() && i < kPasswordFieldBytes / 2 - 1; ++i) {
    field[2 * i] = static_cast<uint8_t>(password[i]);
    field[2 * i + 1] = static_cast<uint8_t>(password[i] >> 8);
  }
  return field;
}

}  // namespace

bool IsHashedPasswordField(const KVPasswordField& field) {
  return field[0] == 0 && field[1] == 0 && field[2] == kPasswordFormArgon2id && field[3] == 0;
}

bool HashPasswordField(std::u16string_view password, KVPasswordField& field, const KVSaltSource& salt) {
  KVPasswordField hashed{};
  hashed[2] = kPasswordFormArgon2id;
  if (salt)
    salt(hashed.data() + kSaltOffset, crypto_pwhash_argon2id_SALTBYTES);
  else if (SodiumReady())
    randombytes_buf(hashed.data() + kSaltOffset, crypto_pwhash_argon2id_SALTBYTES);
  else
    return false;
  if (!HashInto(password, hashed.data() + kSaltOffset, hashed.data() + kHashOffset)) return false;
  // Assigned last, so a failure leaves the caller's field as it was.
  field = hashed;
  return true;
}

bool PasswordMatchesField(std::u16string_view password, const KVPasswordField& field) {
  if (!IsHashedPasswordField(field)) {
    // PlainField would cut a longer password to 31 units, which could then match a stored one.
    if (password.size() >= kPasswordFieldBytes / 2) return false;
    KVPasswordField plain = PlainField(password);
    return sodium_memcmp(plain.data(), field.data(), kPasswordFieldBytes) == 0;
  }
  uint8_t hash[kHashBytes];
  if (!HashInto(password, field.data() + kSaltOffset, hash)) return false;
  return sodium_memcmp(hash, field.data() + kHashOffset, kHashBytes) == 0;
}
