/*
 * Finds the help viewer through the dialog context and shows the reference with it, but only after
 * the availability test, which also proves the viewer is not null.
 */
#include "app/scripteditor/basic_reference.h"

#include <filesystem>
#include <system_error>

#include "app/help/help_files.h"
#include "app/startup/kalvenstrom_app.h"
#include "dialogs/base/dialog_context.h"

namespace {

KVAppHelpViewer* BasicReferenceViewer() { return dynamic_cast<KVAppHelpViewer*>(DialogContext().helpViewer); }

}  // namespace

bool BasicReferenceAvailable() {
  const KVAppHelpViewer* viewer = BasicReferenceViewer();
  if (viewer == nullptr) return false;
  // The application's own flag decides when there is one; otherwise the disk is asked, and an
  // error there counts as absent.
  if (auto* app = dynamic_cast<CKalvenstromApp*>(GetKVApplication())) return app->GetHelpFiles().basicReference;
  std::error_code error;
  return std::filesystem::is_regular_file(
      std::filesystem::path(HelpFilePath(viewer->HelpFolder(), kBasicReferenceName, kBasicReferenceTopicFolder, u"")),
      error);
}

void ShowBasicReference() {
  if (!BasicReferenceAvailable()) return;
  BasicReferenceViewer()->ShowHelpFile(u"", kBasicReferenceName, kBasicReferenceTopicFolder);
}
