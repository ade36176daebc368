#include "app/startdlg/start_commands.h"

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
  if (ToolkitModalRunner().Run(dialog) != kKVSIdOk) return;
  host.SetUseStartupDialog(dialog.ShowAtStartup());
  if (!dialog.StartPage().empty()) host.SetStartTemplatePage(dialog.StartPage());
  switch (dialog.Choice()) {
    case KVGalleryChoice::Template: host.OpenDocument(dialog.ChosenPath()); break;
    case KVGalleryChoice::Open: host.RunCommand(kCommandFileOpen); break;
    case KVGalleryChoice::Blank: host.RunCommand(kCommandFileNew); break;
    case KVGalleryChoice::Nothing: break;
  }
}

void RunStartDialog(CKVStartHost& host) {
  CKVStartDialog dialog(host.DialogParent(), host.RecentFiles());
  if (ToolkitModalRunner().Run(dialog) != kKVSIdOk) return;
  const KVStartChoice& choice = dialog.Choice();
  switch (choice.action) {
    case KVStartAction::Blank: host.RunCommand(kCommandFileNew); break;
    case KVStartAction::Open: host.RunCommand(kCommandFileOpen); break;
    case KVStartAction::Gallery: RunTemplateGallery(host, choice.path); break;
    case KVStartAction::Recent: host.OpenDocument(choice.path); break;
    case KVStartAction::Template: {
      std::u16string folder = host.TemplatesFolder();
      if (!folder.empty() && folder.back() != u'/') folder += u'/';
      host.OpenDocument(folder + choice.path);
      break;
    }
    case KVStartAction::Nothing: break;
  }
}
