/*
 * Decides whether the script reference can be shown and opens it through the help viewer;
 * ShowBasicReference repeats the availability check, so its viewer pointer is not null when used.
 */
#include "scripteditor/basic_reference.h"

#include <filesystem>
#include <system_error>

#include "dialogs/base/dialog_context.h"
#include "shell/frame/active_window.h"
#include "shell/frame/frame_host.h"
#include "shell/help/help_files.h"

namespace {

KVAppHelpViewer* BasicReferenceViewer() { return dynamic_cast<KVAppHelpViewer*>(DialogContext().helpViewer); }

}  // namespace

bool BasicReferenceAvailable() {
  const KVAppHelpViewer* viewer = BasicReferenceViewer();
  if (viewer == nullptr) return false;
  if (const CKVFrameHost* app = GetFrameHost()) return app->GetHelpFiles().basicReference;
  std::error_code error;
  // The error_code form answers false for a path that can't be examined instead of throwing.
  return std::filesystem::is_regular_file(
      std::filesystem::path(HelpFilePath(viewer->HelpFolder(), kBasicReferenceName, kBasicReferenceTopicFolder, u"")),
      error);
}

void ShowBasicReference() {
  if (!BasicReferenceAvailable()) return;
  BasicReferenceViewer()->ShowHelpFile(u"", kBasicReferenceName, kBasicReferenceTopicFolder);
}
