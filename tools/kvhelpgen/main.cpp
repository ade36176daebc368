// kvhelpgen FOLDER: writes the program's help (its first page and the script reference pages
// below "HelpHtml") into FOLDER, from the script engine's own tables.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/script/application_script.h"
#include "app/script/window_menu_script_classes.h"
#include "script/objects/object_model.h"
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
  for (const KVHelpPage& page : BuildScriptReferencePages()) {
    if (!WritePage(folder / "HelpHtml" / page.fileName, page.html)) return 1;
  }
  return 0;
}
