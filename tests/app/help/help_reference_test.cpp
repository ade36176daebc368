// The help's script reference the build wrote: it names every keyword, built-in function and
// error of the engine and every registered class with every member, so it cannot fall behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "script/builtins/builtins.h"
#include "script/class_registry.h"
#include "script/compiler/script_scanner.h"
#include "script/script_error.h"
#include "scriptmodel/object_model.h"
#include "shell/script/application_script.h"
#include "shell/script/window_menu_script_classes.h"
#include "tools/kvhelpgen/reference_pages.h"

namespace {

// Compares the HTML pages written by the build with the tables the engine itself works from, so a
// keyword, function, class member or error missing from its page fails under its own name. Each
// page is read whole as text and searched for exact, HTML-escaped markup. A page that cannot be
// opened reads as empty text, so every test rules that out before it searches.
std::string ReadPage(const std::string& name) {
  const std::filesystem::path file =
      std::filesystem::path(KV_BUILT_HELP_DIR) / "Kalvenstrom Wirelattice Help" / "HelpHtml" / name;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The code tags on both sides belong to the search, so a word that is only part of a longer one,
// or stands in running text, does not count.
bool Names(const std::string& page, std::string_view word) {
  return page.find("<code>" + HtmlEscape(word) + "</code>") != std::string::npos;
}

TEST(HelpReferenceTest, TheDialectPageNamesEveryKeywordAndFunction) {
  const std::string page = ReadPage("KVBasic.htm");
  ASSERT_FALSE(page.empty()) << "the build wrote no dialect page";
  for (const ScriptKeywordFacts& keyword : ScriptKeywordTable()) {
    EXPECT_TRUE(Names(page, keyword.pattern)) << keyword.pattern;
  }
  for (const BuiltinFacts& builtin : BuiltinTable()) EXPECT_TRUE(Names(page, builtin.name)) << builtin.name;
  // What it lacks beside other BASICs is never a word the scanner knows.
  const std::string lackMark = "<li><code>";
  int lacks = 0;
  for (size_t at = page.find(lackMark); at != std::string::npos; at = page.find(lackMark, at + 1)) {
    const size_t start = at + lackMark.size();
    // The word runs from behind the mark to the next tag.
    const std::string word = page.substr(start, page.find('<', start) - start);
    ++lacks;
    for (const ScriptKeywordFacts& keyword : ScriptKeywordTable()) EXPECT_NE(keyword.pattern, word);
  }
  EXPECT_GT(lacks, 0) << "the page says nothing of what the dialect lacks";
}

TEST(HelpReferenceTest, TheObjectModelNamesEveryClassWithItsMembers) {
  // These calls fill the class table walked below, so they must come before the walk.
  RegisterApplicationScriptClass();
  RegisterObjectModel();
  RegisterWindowMenuScriptClasses();
  const std::string page = ReadPage("KVObjectModel.htm");
  ASSERT_FALSE(page.empty()) << "the build wrote no object model page";
  GetClassTable().ForEach([&](const CHashItem& entry) {
    const auto& item = static_cast<const CClassItem&>(entry);
    const size_t section = page.find("<h2 id=\"" + item.GetKey() + "\">");
    // A failure here leaves only this call of the lambda, and the remaining classes are still
    // checked.
    ASSERT_NE(section, std::string::npos) << item.GetKey();
    // A class's section ends at the next class heading, or at the end of the page for the last
    // one. Cutting it out keeps a member listed under another class from counting for this one.
    const size_t end = page.find("<h2 id=", section + 1);
    const std::string own = page.substr(section, end == std::string::npos ? std::string::npos : end - section);
    const auto named = [&](const CHashItem& member) { EXPECT_TRUE(Names(own, member.GetKey())) << item.GetKey() << "." << member.GetKey(); };
    item.Methods().ForEach(named);
    item.Properties().ForEach(named);
  });
}

TEST(HelpReferenceTest, TheErrorsPageListsEveryMessage) {
  const std::string page = ReadPage("KVErrors.htm");
  ASSERT_FALSE(page.empty());
  for (int32_t code = 1; code <= 99; ++code) {
    const std::string_view text = GetScriptErrorText(code);
    // Codes without a text are gaps in the numbering and need no row.
    if (text.empty()) continue;
    // Number and text are sought as neighbouring cells, so the right text beside the wrong number
    // fails.
    EXPECT_NE(page.find("<td>" + std::to_string(code) + "</td><td>" + HtmlEscape(text) + "</td>"), std::string::npos)
        << code;
  }
}

}  // namespace
