// The pages of the help's script reference, written from the tables the script engine itself
// uses: the scanner's keywords, the built-in functions, the error messages and the registry of
// script classes. Regenerated at every build, the reference cannot fall behind the engine.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct KVHelpPage {
  std::string fileName;  // inside the help's topic folder
  std::string html;
};

// The dialect reference ("KVBasic.htm"), the object model ("KVObjectModel.htm") and the errors
// ("KVErrors.htm"). The class registry must be filled first.
std::vector<KVHelpPage> BuildScriptReferencePages();
// The help's first page, leading to the reference pages.
KVHelpPage BuildHelpIndexPage();
// A whole page of the help: its title as heading, then the body.
std::string HtmlPage(std::string_view title, const std::string& body);
// A script name or text made safe inside HTML.
std::string HtmlEscape(std::string_view text);
