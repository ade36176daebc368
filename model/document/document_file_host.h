// The host through which a document's load and save reach the application: messages, status
// text, progress, the login to a protected document, the open views and the preview picture.
// Without an installed host a load opens no views, shows no progress and refuses every login.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base/file_failure.h"
#include "model/document/view_state.h"

class CKVDocument;
class CKVProgressInterface;
class CKVSAModule;
struct KVPreviewBitmap;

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

