// Saves a document built in the test as a Visio XML drawing and gives the file's text, with
// helpers that cut out one element's text or the names of an element's children.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "tests/support/temp_folder.h"

struct VisioWritten {
  VisioWritten() {
    document.InitNewDocument();
    page = document.GetPageAt(0);
  }

  CKVShape* AddShape(CKVMasterGroup* owner, KV_DPOINT pin, double width, double height) {
    auto made = CKVShape::CreateShapeWithGeometry(owner, document.NewObjectId(), pin, width, height);
    CKVShape* added = made.get();
    owner->AppendPaint(std::move(made));
    return added;
  }

  // The written file's text; the write's answer in `written`.
  std::string Write() {
    path = folder.path() / "drawing.vdx";
    CNewXmlArch archive(path, CNewXmlArch::kModeStoring);
    CVisioXmlSerializer writer;
    written = writer.Write(archive, &document);
    std::ifstream in(path, std::ios::binary);
    text = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Every file written passes the peer's parser.
    if (written) EXPECT_TRUE(WellFormed()) << "xmllint refused " << path;
    return text;
  }
  // The written pages only, past the connector master's own shape.
  std::string WritePages() {
    Write();
    const size_t pages = text.find("<Pages>");
    return pages == std::string::npos ? std::string() : text.substr(pages);
  }

  // Whether xmllint takes the written file; true when xmllint is not installed.
  bool WellFormed() const {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return true;
    const std::string command = "xmllint --noout '" + path.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }

  TempFolder folder;
  CKVDocument document;
  CKVPage* page = nullptr;
  std::filesystem::path path;
  std::string text;
  bool written = false;
};

inline bool XmllintInstalled() { return std::system("command -v xmllint >/dev/null 2>&1") == 0; }

// The text from the start tag that begins with `start` (found after `from`) to its end tag.
inline std::string ElementText(const std::string& text, const std::string& start, size_t from = 0) {
  const size_t begin = text.find("<" + start, from);
  if (begin == std::string::npos) return {};
  std::string name = start.substr(0, start.find_first_of(" >"));
  const size_t end = text.find("</" + name + ">", begin);
  if (end == std::string::npos) return {};
  // From the start of its line, so that its children's indentation counts from its own.
  const size_t line = text.rfind('\n', begin);
  const size_t first = line == std::string::npos ? 0 : line + 1;
  const size_t indent = text.find_first_not_of('\t', first) == begin ? first : begin;
  return text.substr(indent, end + name.size() + 3 - indent);
}

// The names of the element's direct children, separated by blanks: the writer puts each child
// on a line of its own, one tab deeper.
inline std::string ChildNames(const std::string& element) {
  std::string names;
  size_t depth = std::string::npos;
  size_t at = 0;
  while (at < element.size()) {
    size_t end = element.find('\n', at);
    if (end == std::string::npos) end = element.size();
    const std::string line = element.substr(at, end - at);
    at = end + 1;
    const size_t tabs = line.find_first_not_of('\t');
    if (tabs == std::string::npos || line[tabs] != '<' || line[tabs + 1] == '/') continue;
    if (depth == std::string::npos) {
      depth = tabs;
      continue;
    }
    if (tabs != depth + 1) continue;
    const size_t nameEnd = line.find_first_of(" >", tabs);
    if (!names.empty()) names += ' ';
    names += line.substr(tabs + 1, nameEnd - tabs - 1);
  }
  return names;
}

// The value of a one-line cell element inside the text, e.g. CellValue(xform, "Width").
inline std::string CellValue(const std::string& text, const std::string& name) {
  const size_t begin = text.find("<" + name + ">");
  const size_t withAttributes = text.find("<" + name + " ");
  size_t start = begin;
  if (start == std::string::npos || (withAttributes != std::string::npos && withAttributes < start)) {
    start = withAttributes;
  }
  if (start == std::string::npos) return "(none)";
  const size_t valueStart = text.find('>', start) + 1;
  const size_t valueEnd = text.find("</" + name + ">", valueStart);
  return text.substr(valueStart, valueEnd - valueStart);
}
