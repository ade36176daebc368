// Base64 for the binary payloads of the XML file (standard alphabet, "=" padding).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Encodes the bytes; an empty text for no bytes.
std::string EncodeXmlBase64(const uint8_t* bytes, size_t length);
