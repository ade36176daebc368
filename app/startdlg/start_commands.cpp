/*
 * Runs the two start dialogs modally and carries out their result through the host, which supplies
 * the settings and performs the actions. The gallery reports its choice through the dialog object,
 * while the start screen reports only an end code, which is looked up in the screen's button
 * table.
 */
#include "app/startdlg/start_commands.h"

#include <filesystem>

#include "app/startdlg/start_dialog.h"
#include "app/startdlg/template_gallery_dialog.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/modal_runner.h"

void RunTemplateGallery(CKVStartHost& host, const std::u16string& category) {
  KVGallerySetup setup;
  setup.templatesFolder = host.TemplatesFolder();
  setup.recentFiles = host.RecentFiles();
  setup.startPage = category.empty() ? host.StartTemplatePage() : category;
  setup.showAtStartup = host.UseStartupDialog();
  CDlgTemplGallery dialog(host.DialogParent(), setup);
  // A cancelled gallery stores nothing, so changes made in it to the startup switch are dropped.
  if (ToolkitModalRunner().Run(dialog) != kKVSIdOk) return;
  // The settings are stored before the choice is carried out, and an empty page leaves the stored
  // one as it was.
  host.SetUseStartupDialog(dialog.ShowAtStartup());
  if (!dialog.StartPage().empty()) host.SetStartTemplatePage(dialog.StartPage());
  switch (dialog.Choice()) {
    case KVGalleryChoice::Template: host.OpenDocument(dialog.ChosenPath()); break;
    case KVGalleryChoice::Open: host.RunCommand(kCommandFileOpen); break;
    case KVGalleryChoice::Blank: host.RunCommand(kCommandFileNew); break;
    case KVGalleryChoice::Nothing: break;
  }
}

namespace {

// Passes the dialog's link callback on to the host. The dialog keeps only a pointer to it, so it
// has to live for the whole modal run.
class KVStartMailLink : public CEMailOpen {
 public:
  explicit KVStartMailLink(CKVStartHost& host) : m_host(host) {}
  void OpenLink(const std::u16string& link) override { m_host.OpenLink(link); }

 private:
  CKVStartHost& m_host;
};

}  // namespace

void RunStartDialog(CKVStartHost& host) {
  CCommonStartDialogDUZ dialog(host.DialogParent(), 0);
  KVStartMailLink mail(host);
  dialog.SetLinkCallback(&mail);
  dialog.SetSupportAddress(host.SupportAddress());
  CarryOutStartCode(host, ToolkitModalRunner().Run(dialog));
}

void CarryOutStartCode(CKVStartHost& host, int code) {
  const KVStartScreenButton* button = StartScreenButtonForCode(code);
  if (button == nullptr) return;
  switch (button->kind) {
    case KVStartButtonKind::Template:
      // Code 18, for example, opens "Basic Network.kvt" in the "Computers and Network" folder of
      // the templates folder.
      host.OpenDocument((std::filesystem::path(host.TemplatesFolder()) / button->category / button->file).u16string());
      break;
    case KVStartButtonKind::Gallery:
      // Stored before the command runs, because a gallery started without a category opens at the
      // stored page. Code 33 has an empty category and leaves that page alone.
      if (*button->category != u'\0') host.SetStartTemplatePage(button->category);
      host.RunCommand(kCommandTemplateGallery);
      break;
    case KVStartButtonKind::Close:
    case KVStartButtonKind::Mail:
      break;
  }
}
