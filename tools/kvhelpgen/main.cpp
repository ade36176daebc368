// kvhelpgen FOLDER: writes the program's help (its first page, the dialogs' pages and the script
// reference pages below "HelpHtml") into FOLDER, from the script engine's own tables.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/base/help_table.h"
#include "scriptmodel/object_model.h"
#include "shell/script/application_script.h"
#include "shell/script/window_menu_script_classes.h"
#include "tools/kvhelpgen/dialog_pages.h"
#include "tools/kvhelpgen/reference_pages.h"

namespace {

bool WritePage(const std::filesystem::path& file, const std::string& html) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << html;
  out.close();
  if (out) return true;
  std::fprintf(stderr, "kvhelpgen: cannot write %s\n", file.string().c_str());
  return false;
}

// Every page a dialog's help opens must be written: a row without its topic stops the build.
bool EveryDialogHasItsTopic() {
  bool complete = true;
  for (const KVHelpEntry& entry : GetDialogHelpTable()) {
    if (entry.page.empty()) continue;
    const std::string page(entry.page.begin(), entry.page.end());
    bool found = false;
    for (const KVDialogTopic& topic : DialogTopics()) found = found || topic.page == page;
    if (!found) {
      std::fprintf(stderr, "kvhelpgen: no topic for the page %s of dialog %d\n", page.c_str(), entry.id);
      complete = false;
    }
  }
  return complete;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvhelpgen FOLDER\n");
    return 2;
  }
  // The same registration as the program's start-up, so the reference lists what scripts meet.
  RegisterApplicationScriptClass();
  RegisterObjectModel();
  RegisterWindowMenuScriptClasses();
  const std::filesystem::path folder(argv[1]);
  std::error_code error;
  std::filesystem::create_directories(folder / "HelpHtml", error);
  if (error) {
    std::fprintf(stderr, "kvhelpgen: cannot make %s: %s\n", folder.string().c_str(), error.message().c_str());
    return 1;
  }
  const KVHelpPage index = BuildHelpIndexPage();
  if (!WritePage(folder / index.fileName, index.html)) return 1;
  if (!EveryDialogHasItsTopic()) return 1;
  for (const KVHelpPage& page : BuildDialogHelpPages()) {
    if (!WritePage(folder / "HelpHtml" / page.fileName, page.html)) return 1;
  }
  for (const KVHelpPage& page : BuildScriptReferencePages()) {
    if (!WritePage(folder / "HelpHtml" / page.fileName, page.html)) return 1;
  }
  return 0;
}
