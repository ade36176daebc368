// Which registered formats this build can actually read or write. The registry names every format
// the dialogs offer; a format whose reader or writer is still to come answers "not available"
// instead of failing somewhere later.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/registry/format_registry.h"

enum class KVFormatAvailability { kAvailable, kNotAvailable, kUnknownFormat };

// Whether the file type (a type id of the registry) can be used in that direction.
bool IsFormatBuilt(int32_t typeId, KVFormatUse use);

// Looks the extension up in the registry; an unknown extension is kUnknownFormat. When the answer
// is not kAvailable and `message` is given, it receives the text to show the user.
KVFormatAvailability CheckFormatAvailable(const CKVFormatRegistry& registry, std::string_view extension,
                                          KVFormatUse use, std::u16string* message = nullptr);

// "<filter text> (*.ext): not available"
std::u16string FormatNotAvailableMessage(const CKVFormatInfo& row, const CKVExtensionInfo& entry);
