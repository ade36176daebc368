// The compiler's output for a corpus of small programs that together use every statement form,
// checked against the listings in data/listings.txt. Run with KV_UPDATE_LISTINGS=1 to rewrite
// that file from the current compiler (then review the difference).
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/script/script_test_support.h"

namespace {

// Both texts hold complete lines, each ending in a newline: `source` is what stands between a
// case's "=== " header and its "---", `listing` what follows up to the next header.
struct ListingCase {
  std::string name;
  std::string source;
  std::string listing;
};

const char* kListingFile = KV_SCRIPT_TEST_DATA "/listings.txt";

// A file that cannot be opened gives no lines and so an empty vector, which the test has to check
// for.
std::vector<ListingCase> ReadCases() {
  std::ifstream file(kListingFile);
  std::vector<ListingCase> cases;
  std::string line;
  bool inListing = false;
  while (std::getline(file, line)) {
    // `rfind` with position 0 matches only at the start of the line, so "=== loops" begins a case
    // named "loops". The header also ends the previous case's listing.
    if (line.rfind("=== ", 0) == 0) {
      cases.push_back({line.substr(4), "", ""});
      inListing = false;
    } else if (line == "---") {
      // The marker is recognised before the text is collected, so a line that is exactly "---"
      // never becomes part of a program or listing.
      inListing = true;
    } else if (!cases.empty()) {
      (inListing ? cases.back().listing : cases.back().source) += line + "\n";
    }
  }
  return cases;
}

// The object is a plain int; `FreeObject` must cast back to the same type for the delete to match
// the new.
void* MakeObject() { return new int(0); }
void FreeObject(void* object) { delete static_cast<int*>(object); }

// DOC: REFRESH (Sub), ITEM(i) returning a SHAPE, NAME read-write, TAG write-only.
// SHAPE: NAME read-only.
void RegisterTestClasses() {
  auto doc = std::make_unique<CClassItem>("DOC", &MakeObject, &FreeObject);
  doc->Methods().AddItem(std::make_unique<CMethodItem>("REFRESH", kVtNoResult, 0));
  auto item = std::make_unique<CMethodItem>("ITEM", kVtTypedObject, 1);
  // The result class is given by name, which lets DOC be built before SHAPE exists.
  item->SetResultClassName("SHAPE");
  doc->Methods().AddItem(std::move(item));
  // The reader takes no argument and returns the text; the writer takes the new value as its one
  // argument and returns nothing. A null in either place leaves that access out.
  doc->Properties().AddItem(std::make_unique<CPropertyItem>(
      "NAME", std::make_unique<CMethodItem>("NAME", kVtText, 0), std::make_unique<CMethodItem>("NAME", kVtNoResult, 1)));
  doc->Properties().AddItem(
      std::make_unique<CPropertyItem>("TAG", nullptr, std::make_unique<CMethodItem>("TAG", kVtNoResult, 1)));
  auto shape = std::make_unique<CClassItem>("SHAPE", nullptr, nullptr);
  shape->Properties().AddItem(
      std::make_unique<CPropertyItem>("NAME", std::make_unique<CMethodItem>("NAME", kVtText, 0), nullptr));
  GetClassTable().AddItem(std::move(doc));
  GetClassTable().AddItem(std::move(shape));
}

class CompilerListing : public ScriptTest {};

TEST_F(CompilerListing, CorpusCompilesToItsListings) {
  std::vector<ListingCase> cases = ReadCases();
  // Stopping here also protects the listing file: in update mode an empty vector would truncate it
  // and write nothing back.
  ASSERT_FALSE(cases.empty()) << kListingFile;
  const bool update = std::getenv("KV_UPDATE_LISTINGS") != nullptr;
  for (ListingCase& c : cases) {
    ResetScriptEngine();
    RegisterTestClasses();
    const CompileOutcome outcome = CompileText(c.source);
    std::string messages;
    for (const std::string& message : outcome.messages) messages += message + "\n";
    EXPECT_EQ(outcome.result, CBProgram::kCompiled) << c.name << "\n" << messages;
    if (update) {
      c.listing = outcome.listing;
    } else {
      EXPECT_EQ(outcome.listing, c.listing) << c.name;
    }
  }
  if (update) {
    std::ofstream out(kListingFile, std::ios::trunc);
    // This must stay the form `ReadCases` parses; the newline ending each source puts "---" on a
    // line of its own.
    for (const ListingCase& c : cases) out << "=== " << c.name << "\n" << c.source << "---\n" << c.listing;
  }
}

}  // namespace
