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
#include "model/document/view_state.h"

class CKVBinArch;
class CKVDocument;
class CKVProgressInterface;
class CKVSAModule;
struct KVPreviewBitmap;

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

// What a load tells of damaged parts it left out; %s is the file's path.
inline constexpr char16_t kDamagedPreviewWarning[] =
    u"The preview picture of %s is damaged; the document opens without it.";
inline constexpr char16_t kDamagedUsersWarning[] =
    u"The list of users of %s is damaged; the document opens without its users.";

// Its ShowMessage shows every text of the model to the user while it is installed.
class KVDocumentFileHost : public KVMessageHost {
 public:
  ~KVDocumentFileHost() override = default;
  // The status bar's text; empty clears it.
  virtual void ShowStatusText(const std::u16string&) {}
  // A progress window for a load, null for none; closed when the answer is destroyed.
  virtual std::unique_ptr<CKVProgressInterface> OpenProgress(const std::u16string& text);
  // Asks for a login to the protected document; false when it is refused or cannot be asked.
  virtual bool LoginToProtectedDocument(const CKVSAModule&) { return false; }
  // The application's settings: store the open views with a document; ignore stored views.
  virtual bool GetSaveViewsSetting() { return false; }
  virtual bool GetIgnoreStoredViews() { return false; }
  // The records of the document's open views, in the frame's order, and reopening them.
  virtual std::vector<KVViewState> CollectViewStates(CKVDocument&) { return {}; }
  virtual void ApplyViewStates(CKVDocument&, const std::vector<KVViewState>&) {}
  // A new picture of the document's first page of the size, or null when none can be drawn.
  virtual std::unique_ptr<KVPreviewBitmap> MakePagePreview(CKVDocument& document, int32_t side);
};

// The installed host (a default one until the application installs its own); null puts the
// default back.
KVDocumentFileHost& DocumentFileHost();
void SetDocumentFileHost(KVDocumentFileHost* host);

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
// The document of a native or version-1 file, when its kind is among the allowed file kinds,
// without views or messages; null when it cannot be read.
std::unique_ptr<CKVDocument> OpenDocumentDetached(const std::u16string& path, int32_t allowedKinds);
