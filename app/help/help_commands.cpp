/*
 * Answers the Help menu's commands and owns the help viewer that dialogs reach through
 * DialogContext(). OnUpdateCommand() decides from the help files found whether a command is
 * available, and OnCommand() asks it again before acting. Help topics go to the viewer, the manual
 * to the shell, and web pages to the application's OpenLink().
 */
#include "app/help/help_commands.h"

#include "app/about/about_dialog.h"
#include "app/startup/kalvenstrom_app.h"
#include "dialogs/base/dialog_context.h"
#include "model/base/preferences.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/help/web_addresses.h"
#include "shell/links/link_opener.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

constexpr char16_t kManualFile[] = u"Kalvenstrom V Manual.pdf";

// Stands in for a menu item, so that OnCommand() can run OnUpdateCommand() and read the answer
// back; disabled until told otherwise.
class KVHelpCommandUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = false;
};

bool ScriptEditorActive() {
  const CBaseFrame* frame = GetActiveChildFrame();
  return frame != nullptr && frame->GetViewKind() == kViewKindScriptEditor;
}

}  // namespace

// The viewer gets a function, not a copy of the browser setting, so it reads the preference as it
// is at each call. The application must outlive this object.
CKVHelpCommands::CKVHelpCommands(CKalvenstromApp& app, std::u16string helpFolder)
    : m_app(app), m_viewer(std::move(helpFolder), [&app] { return app.GetPreferences().m_browser; }) {
  DialogContext().helpViewer = &m_viewer;
}

CKVHelpCommands::~CKVHelpCommands() {
  // The pointer is cleared only while it still names this viewer; one installed later by another
  // owner is left in place.
  if (DialogContext().helpViewer == &m_viewer) DialogContext().helpViewer = nullptr;
}

bool CKVHelpCommands::HandlesCommand(uint32_t id) {
  switch (id) {
    case kCommandHelp:
    case kCommandManual:
    case kCommandXmlReference:
    case kCommandAbout:
    case kCommandProductWebSite:
    case kCommandGetLatestUpdate: return true;
    default: return false;
  }
}

void CKVHelpCommands::OnUpdateCommand(uint32_t id, CKVSCmdUI& ui) const {
  const KVHelpFiles& found = m_app.GetHelpFiles();
  switch (id) {
    case kCommandHelp: ui.Enable(found.help); break;
    case kCommandManual: ui.Enable(found.manual); break;
    case kCommandXmlReference: ui.Enable(found.xmlHelp); break;
    // Commands that need no help file are enabled, and so is any id that HandlesCommand() would
    // refuse.
    default: ui.Enable(true); break;
  }
}

void CKVHelpCommands::OnCommand(uint32_t id) {
  // A key reaches the command without its update: a help that is missing stays closed.
  KVHelpCommandUpdate update(id);
  OnUpdateCommand(id, update);
  if (!update.enabled) return;
  switch (id) {
    case kCommandHelp: m_viewer.ShowHelpFile(ScriptEditorActive() ? kScriptHelpTopic : u""); break;
    case kCommandXmlReference: m_viewer.ShowHelpFile(u"", kXmlHelpName); break;
    case kCommandManual: {
      // Without a help folder the path would start at the file system's root, so nothing is
      // opened.
      if (m_viewer.HelpFolder().empty()) break;
      std::u16string path = m_viewer.HelpFolder();
      if (path.back() != u'/') path += u'/';
      ShellOpen(path + kManualFile, u"", 1);
      break;
    }
    case kCommandAbout: {
      CAboutDialog about(GetMainWindow());
      about.DoModal();
      break;
    }
    case kCommandProductWebSite: m_app.OpenLink(ProductWebSiteAddress()); break;
    case kCommandGetLatestUpdate: m_app.OpenLink(UpdateCheckAddress()); break;
    default: break;
  }
}
