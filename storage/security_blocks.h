// The stored form of a document's user list: 512-byte blocks of four user entries, each written
// into 1024 bytes as 683 symbols of a 64-letter alphabet (six bits each, in Base64's bit layout)
// scattered among random filler bytes, every byte combined with a 256-byte key.
//
// This only hides the entries from a plain look at the file; it protects nothing. What keeps a
// password secret is that an entry holds a salted slow hash of it (security_users.h), never the
// password.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

inline constexpr int32_t kSecurityBlockBytes = 512;    // four entries of 128 bytes
inline constexpr int32_t kSecurityStoredBytes = 1024;  // one block as stored
inline constexpr int32_t kSecuritySymbolCount = 683;   // 512 bytes in 6-bit symbols

using KVSecurityBlock = std::array<uint8_t, kSecurityBlockBytes>;
using KVSecurityStoredBlock = std::array<uint8_t, kSecurityStoredBytes>;

// Raised by the list operations; the module turns it into a result code.
class CSAException : public std::exception {
 public:
  explicit CSAException(const char* text) : m_text(text) {}
  const char* what() const noexcept override { return m_text; }

 private:
  const char* m_text;
};

class CKey {
 public:
  virtual ~CKey() = default;
  virtual const uint8_t* GetKey() const = 0;
  virtual int32_t GetKeyLength() const = 0;
  virtual const uint8_t* GetKeyByte(int32_t position) const = 0;
};

class C256btKey : public CKey {
 public:
  const uint8_t* GetKey() const override { return m_bytes.data(); }
  int32_t GetKeyLength() const override { return 256; }
  const uint8_t* GetKeyByte(int32_t position) const override { return &m_bytes[position & 0xFF]; }

 protected:
  std::array<uint8_t, 256> m_bytes{};
};

// The key of the document security: a fixed text combined with a fixed number sequence. A file
// can be read only with the key it was written with, so neither may ever change.
class CKVSAKey : public C256btKey {
 public:
  CKVSAKey();
};

// Random numbers for the filler bytes (any 32-bit values); the default draws from the system's
// secure source.
using KVSecurityRandom = std::function<uint32_t()>;

// Encodes a block with new random filler. Throws CSAException "Can not initialize randomizer!"
// when the filler cannot be placed.
void EncodeSecurityBlock(const CKey& key, const KVSecurityBlock& block, KVSecurityStoredBlock& stored,
                         const KVSecurityRandom& random);
// Decodes a stored block; positions no symbol reaches stay 0 (a damaged block yields no users).
void DecodeSecurityBlock(const CKey& key, const KVSecurityStoredBlock& stored, KVSecurityBlock& block);
