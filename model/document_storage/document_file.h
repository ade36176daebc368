// Loading and saving whole native documents: the file header, the body, the view states after
// it, and the messages a failure shows. What the application adds (status text, progress, the
// login to a protected document, the views, the preview picture) comes through a host it
// installs; without one a load opens no views, shows no progress and refuses every login.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base/file_failure.h"
#include "model/document/document_file_host.h"
#include "model/document/view_state.h"

class CKVBinArch;
class CKVDocument;

// The running program's version number (major * 100000 + minor * 1000 + build) and long name,
// which a save writes into the creator record.
inline constexpr int32_t kProgramVersionNumber = 500000;
inline constexpr char16_t kProgramLongName[] = u"Kalvenstrom V";

// Texts of the loading and saving messages.
inline constexpr int32_t kAppStringOpening = 386;
inline constexpr int32_t kAppStringSaving = 387;
inline constexpr int32_t kAppStringErrorReading = 435;
inline constexpr int32_t kAppStringErrorWriting = 436;
inline constexpr int32_t kAppStringCannotOpen = 437;
inline constexpr int32_t kAppStringUnsupportedFormat = 439;
inline constexpr int32_t kAppStringCreatedBy = 440;
inline constexpr int32_t kAppStringOpeningFile = 458;

// The main document's write: the creator record takes this program's version, then the header,
// the body and section 36 with the view states. False when anything failed; then `failure`, when
// given, holds the cause when one is known (empty when the archive's stream failed).
bool WriteNativeDocument(CKVBinArch& archive, CKVDocument& document, std::u16string* failure = nullptr);
// The main document's read into a document that holds nothing yet: header, body, the after-load
// step and the view states. Reports "Unsupported format of %s" (with the creator line for a
// newer native file) and "Error reading file: %s" with the cause itself, the latter also for a
// file that ends before its header or body does; a version-1 document header fails without a
// message. Parts left out of an opened file (a damaged preview or user list) are shown and kept in
// the file state's load warnings.
bool ReadNativeDocument(CKVBinArch& archive, CKVDocument& document);

// Saves the document at the path through a temporary file that replaces the old one only when
// everything was written; reports "Can't open file: %s" or "Error writing file: %s" and leaves
// the old file as it was on failure. The document takes the path on success.
bool SaveNativeDocumentFile(CKVDocument& document, const std::u16string& path);
// A new document read from the file, or null after the failure was reported; a version-1
// document goes to the version-1 reader. Any document open before is left untouched.
std::unique_ptr<CKVDocument> LoadNativeDocumentFile(const std::u16string& path);
// The document of a native document, native template or version-1 file, when its kind is among
// the allowed file kinds, without views or messages; null when it cannot be read.
std::unique_ptr<CKVDocument> OpenDocumentDetached(const std::u16string& path, int32_t allowedKinds);
