// Base64 for the binary payloads of XML files (standard alphabet, "=" padding).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Encodes the bytes; an empty text for no bytes.
std::string EncodeXmlBase64(const uint8_t* bytes, size_t length);

enum class KVXmlBase64Mode {
  // The native files: white space anywhere; "=" ends its group only, since older files pad every
  // line on its own; any other character, or a text of exactly one character, is no base64.
  kNative,
  // Visio drawings: every character outside the alphabet is skipped and the first "=" ends the
  // whole text; never fails.
  kLenient,
};

// Decodes a base64 text; a group cut short gives the whole bytes of its digits (none for one).
// Nullopt only in the native mode, when the text is no base64.
std::optional<std::vector<uint8_t>> DecodeXmlBase64Text(std::string_view text,
                                                        KVXmlBase64Mode mode = KVXmlBase64Mode::kNative);
