// The form in which a document's user entry keeps its password: 64 bytes holding a salted slow
// hash (Argon2id through libsodium), so the file never reveals the password. Entries written by
// older versions kept the password itself (UTF-16, NUL-terminated); they are still recognised and
// checked, and are replaced by the hashed form when the document is saved.
//
// Hashed form: UTF-16 unit 0 is NUL (an old entry with an empty password is all zero), unit 1 the
// form number, then 16 bytes of salt and 32 bytes of hash; the rest is zero.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

inline constexpr int32_t kPasswordFieldBytes = 64;
using KVPasswordField = std::array<uint8_t, kPasswordFieldBytes>;

// Fills n bytes with salt; the default draws from the system's secure source.
using KVSaltSource = std::function<void(uint8_t* bytes, size_t n)>;

bool IsHashedPasswordField(const KVPasswordField& field);

// The hashed form of a password with new salt. False when the hash could not be computed (out of
// memory).
bool HashPasswordField(std::u16string_view password, KVPasswordField& field, const KVSaltSource& salt);

// Whether the password is the one the field holds, in either form.
bool PasswordMatchesField(std::u16string_view password, const KVPasswordField& field);
