/*
 * Builds the help's script pages and index in memory from the tables of the script engine.
 * BuildScriptReferencePages calls one builder for each of its three pages: the dialect from the
 * keyword and builtin tables, the object model from the class registry, the errors from the
 * message lookup. Each builder gathers ready markup and ends in Page, which adds the frame. Text
 * from the tables goes through HtmlEscape once on its way in. The class registry is shared state
 * filled elsewhere, so the script classes must be registered before the object model page is
 * built.
 */
#include "tools/kvhelpgen/reference_pages.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "script/builtins/builtins.h"
#include "script/class_registry.h"
#include "script/compiler/script_scanner.h"
#include "script/script_error.h"
#include "script/values/variant.h"

namespace {

constexpr int32_t kFirstErrorCode = 1;
constexpr int32_t kLastErrorCode = 99;
// Type code of a call that gives no value. TypeName turns it into an empty string, and DialectPage
// tests for it to print "none (a statement)" instead.
constexpr uint8_t kNoResult = 50;

// Words other BASICs know for constructs this dialect has no statement for. A word the scanner
// learns later drops out of the list by itself.
constexpr std::string_view kWordsOfOtherBasics[][2] = {
    {"WITH", "blocks that name an object once for several member uses"},
    {"CLASS", "classes written in the script itself"},
    {"PROPERTY", "property procedures (Property Get, Let and Set)"},
    {"TYPE", "user-defined record types"},
    {"OPTION", "Option Explicit, Option Base and Option Compare"},
    {"IMPLEMENTS", "interfaces"},
    {"PRIVATE", "Private scope word"},
    {"PUBLIC", "Public scope word"},
    {"GLOBAL", "Global scope word"},
    {"DEFINT", "Def-type statements that type variables by their first letter"},
    {"RAISEEVENT", "raising events of script-written classes"},
};

// Both object codes read "Object", and a code without a case reads "Any", so a new variant type
// still gets a word until it has its own line.
std::string TypeName(uint8_t type) {
  switch (type) {
    case kVtEmpty: return "Variant";
    case kVtByte: return "Byte";
    case kVtBoolean: return "Boolean";
    case kVtInteger: return "Integer";
    case kVtLong: return "Long";
    case kVtSingle: return "Single";
    case kVtDouble: return "Double";
    case kVtDate: return "Date";
    case kVtString: return "String";
    case kVtText: return "Variant (text)";
    case kVtObject: return "Object";
    case kVtTypedObject: return "Object";
    case kVtArray: return "Array";
    case kNoResult: return "";
    default: return "Any";
  }
}

// The title is plain text and is escaped here, in both places; the body must already be markup, as
// it goes in unchanged.
std::string Page(std::string_view title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + HtmlEscape(title) +
         "</title></head>\n<body>\n<h1>" + HtmlEscape(title) + "</h1>\n" + body + "</body></html>\n";
}

// A class name wins over the type code: a Long followed by an argument of class SHAPE reads "arg1
// As Long, arg2 As SHAPE". An empty type name leaves out the "As" part.
std::string ArgumentList(const CMethodItem& item) {
  std::string text;
  for (int32_t i = 0; i < item.GetParameterCount(); ++i) {
    if (i > 0) text += ", ";
    text += "<var>arg" + std::to_string(i + 1) + "</var>";
    const std::string_view argClass = item.GetArgClass(i);
    const std::string type = argClass.empty() ? TypeName(item.GetArgType(i)) : std::string(argClass);
    if (!type.empty()) text += " As " + HtmlEscape(type);
  }
  return text;
}

std::string ResultOf(const CMethodItem& item) {
  if (!item.GetResultClassName().empty()) return HtmlEscape(item.GetResultClassName());
  return HtmlEscape(TypeName(item.GetResultType()));
}

// The cast is unchecked, so Item must be the type the table really holds. The pointers refer to
// the table's own items and are good only while it keeps them. Sorting by key makes the page's
// order independent of the order ForEach visits in.
template <typename Item>
std::vector<const Item*> SortedItems(const CHashTable& table) {
  std::vector<const Item*> items;
  table.ForEach([&](const CHashItem& item) { items.push_back(static_cast<const Item*>(&item)); });
  std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) { return a->GetKey() < b->GetKey(); });
  return items;
}

// The heading's id is the escaped key, the same string ObjectModelPage puts after the # in its
// list, so the links work only while both are made alike.
std::string ClassSection(const CClassItem& item) {
  const std::string name = HtmlEscape(item.GetKey());
  std::string html = "<h2 id=\"" + name + "\">" + name + "</h2>\n";
  const auto properties = SortedItems<CPropertyItem>(item.Properties());
  const auto methods = SortedItems<CMethodItem>(item.Methods());
  if (properties.empty() && methods.empty()) return html + "<p>No members.</p>\n";
  if (!properties.empty()) {
    html += "<h3>Properties</h3>\n<table>\n<tr><th>Property</th><th>Type</th><th>Access</th><th>Arguments</th></tr>\n";
    for (const CPropertyItem* property : properties) {
      const CMethodItem* getter = property->GetGetter();
      const CMethodItem* setter = property->GetSetter();
      const std::string access = getter != nullptr && setter != nullptr ? "read and write"
                                 : getter != nullptr                     ? "read only"
                                                                         : "write only";
      // Type and arguments come from the getter, so a property with only a setter shows both cells
      // empty beside "write only".
      html += "<tr><td><code>" + HtmlEscape(property->GetKey()) + "</code></td><td>" +
              (getter != nullptr ? ResultOf(*getter) : std::string()) + "</td><td>" + access + "</td><td>" +
              (getter != nullptr ? ArgumentList(*getter) : std::string()) + "</td></tr>\n";
    }
    html += "</table>\n";
  }
  if (!methods.empty()) {
    html += "<h3>Methods</h3>\n<table>\n<tr><th>Method</th><th>Arguments</th><th>Result</th></tr>\n";
    for (const CMethodItem* method : methods) {
      html += "<tr><td><code>" + HtmlEscape(method->GetKey()) + "</code></td><td>" + ArgumentList(*method) +
              "</td><td>" + ResultOf(*method) + "</td></tr>\n";
    }
    html += "</table>\n";
  }
  return html;
}

std::string ObjectModelPage() {
  const auto classes = SortedItems<CClassItem>(GetClassTable());
  std::string body = "<p>The classes a script reaches through the APPLICATION object and its members.</p>\n<ul>\n";
  for (const CClassItem* item : classes) {
    const std::string name = HtmlEscape(item->GetKey());
    body += "<li><a href=\"#" + name + "\">" + name + "</a></li>\n";
  }
  body += "</ul>\n";
  for (const CClassItem* item : classes) body += ClassSection(*item);
  body += "<p>The errors members raise are listed on the <a href=\"KVErrors.htm\">errors page</a>.</p>\n";
  return Page("Kalvenstrom Basic object model", body);
}

std::string ErrorsPage() {
  std::string body = "<table>\n<tr><th>Number</th><th>Message</th></tr>\n";
  for (int32_t code = kFirstErrorCode; code <= kLastErrorCode; ++code) {
    const std::string_view text = GetScriptErrorText(code);
    // Numbers without a message are passed over, so gaps in the range leave no empty rows.
    if (text.empty()) continue;
    body += "<tr><td>" + std::to_string(code) + "</td><td>" + HtmlEscape(text) + "</td></tr>\n";
  }
  body += "</table>\n<p>A %s in a message stands for the name or value the error is about.</p>\n";
  body += "<p>A syntax error names the token where the compiler stopped, quoted as the script writes it "
          "(or the end of the line or text), and what it expected there or why, as in "
          "<code>Syntax error at '2': expected the end of the statement , line 1</code>.</p>\n";
  return Page("Kalvenstrom Basic errors", body);
}

std::string DialectPage() {
  const std::vector<ScriptKeywordFacts> keywords = ScriptKeywordTable();
  std::set<std::string_view> words;
  std::string body = "<h2>Keywords and signs</h2>\n<p>";
  std::string constants;
  for (const ScriptKeywordFacts& keyword : keywords) {
    words.insert(keyword.pattern);
    // Literals are collected apart because the keyword paragraph in body is still open; they are
    // added under their own heading after the loop.
    std::string& list = keyword.literal ? constants : body;
    list += "<code>" + HtmlEscape(keyword.pattern) + "</code> ";
  }
  body += "</p>\n<h2>Named constants</h2>\n<p>" + constants + "</p>\n";
  body += "<h2>Functions</h2>\n<table>\n<tr><th>Function</th><th>Arguments</th><th>Result</th></tr>\n";
  std::vector<BuiltinFacts> builtins = BuiltinTable();
  std::sort(builtins.begin(), builtins.end(), [](const BuiltinFacts& a, const BuiltinFacts& b) { return a.name < b.name; });
  for (const BuiltinFacts& builtin : builtins) {
    std::string arguments;
    for (size_t i = 0; i < builtin.parameters.size(); ++i) {
      if (i > 0) arguments += ", ";
      arguments += HtmlEscape(TypeName(builtin.parameters[i]));
    }
    if (builtin.optionalCount > 0) arguments += " (" + std::to_string(builtin.optionalCount) + " optional)";
    const std::string result = builtin.result == kNoResult ? "none (a statement)" : TypeName(builtin.result);
    body += "<tr><td><code>" + HtmlEscape(builtin.name) + "</code></td><td>" + arguments + "</td><td>" +
            HtmlEscape(result) + "</td></tr>\n";
  }
  body += "</table>\n<h2>What it lacks beside other BASICs</h2>\n<ul>\n";
  for (const auto& [word, meaning] : kWordsOfOtherBasics) {
    // The match is exact, letter case included, against the patterns gathered in the first loop.
    if (words.contains(word)) continue;
    body += "<li><code>" + HtmlEscape(word) + "</code>: no " + HtmlEscape(meaning) + ".</li>\n";
  }
  body += "</ul>\n<p>The objects of the program are described in the <a href=\"KVObjectModel.htm\">object model</a>, "
          "the run-time and compile messages on the <a href=\"KVErrors.htm\">errors page</a>.</p>\n";
  return Page("Kalvenstrom Basic reference", body);
}

}  // namespace

// Each replacement goes straight to the result and is not read again, so its own ampersand stays
// as it is. Escaping the same text twice would show the entities' letters on the page. Double
// quotes are replaced so that text can stand inside a quoted attribute, such as the id in
// ClassSection.
std::string HtmlEscape(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// These file names are repeated as links in the pages themselves and in BuildHelpIndexPage, so
// renaming one means changing those links too.
std::vector<KVHelpPage> BuildScriptReferencePages() {
  return {{"KVBasic.htm", DialectPage()}, {"KVObjectModel.htm", ObjectModelPage()}, {"KVErrors.htm", ErrorsPage()}};
}

// Gives the dialogs' pages the same frame, as Page itself is visible only in this file.
std::string HtmlPage(std::string_view title, const std::string& body) { return Page(title, body); }

// This page is written one folder above the others, hence the HelpHtml/ prefix in its links.
KVHelpPage BuildHelpIndexPage() {
  const std::string body =
      "<ul>\n<li><a href=\"HelpHtml/KVBasic.htm\">Kalvenstrom Basic reference</a></li>\n"
      "<li><a href=\"HelpHtml/KVObjectModel.htm\">Object model</a></li>\n"
      "<li><a href=\"HelpHtml/KVErrors.htm\">Script errors</a></li>\n</ul>\n";
  return {"index.html", Page("Kalvenstrom Wirelattice Help", body)};
}
