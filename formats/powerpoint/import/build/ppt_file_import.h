// The one call by which a presentation file becomes a document: read once, imported into the
// (new, empty) model, or refused with the text the user sees.
#pragma once

#include <filesystem>
#include <string>

class CKVDocument;
class CKVProgressInterface;

// "Error reading file: %s", the message of a presentation that cannot be read.
inline constexpr int32_t kPptTextErrorReadingFile = 435;
// Larger files are refused before anything is read.
inline constexpr std::uintmax_t kPptMaxFileBytes = 512u << 20;

struct PptImportOutcome {
  bool read = false;
  std::u16string message;  // why not, for the user; empty when read
};

// The bytes of a presentation imported into the model; a failure leaves the model to be thrown
// away, whatever it holds.
PptImportOutcome ImportPowerPointBytes(CKVDocument& document, const uint8_t* data, size_t size,
                                       const std::u16string& name, CKVProgressInterface* progress);
PptImportOutcome ImportPowerPointFile(CKVDocument& document, const std::filesystem::path& path,
                                      CKVProgressInterface* progress);
