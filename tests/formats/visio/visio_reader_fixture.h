// Reads a small Visio XML drawing, given as text, into a fresh document through the Visio
// reader and tag set, keeping what the archive reported and the library of the masters.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "formats/visio/visio_element_tree.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

// A drawing of the Visio namespace around the body.
inline std::string VisioDrawing(const std::string& body) {
  return "<?xml version='1.0' encoding='utf-8'?>\n"
         "<VisioDocument xmlns='http://schemas.microsoft.com/visio/2003/core'>" +
         body + "</VisioDocument>";
}

struct VisioRead {
  TempFolder folder;
  std::unique_ptr<CKVDocument> document = std::make_unique<CKVDocument>();
  std::unique_ptr<CKVLibrary> library;
  bool read = false;
  int32_t error = 0;
  std::string warnings;
  std::string errors;

  // The program reads drawings with its formula engine in place.
  VisioRead() { InstallFormulaEngine(); }
  explicit VisioRead(const std::string& text) : VisioRead() { Read(text); }

  // The document may be prepared before the read.
  void Read(const std::string& text) {
    CVisioXmlSerializer reader;
    ReadWith(text, reader);
  }

  // A test's own reader may look at the read state while the file is parsed.
  void ReadWith(const std::string& text, CVisioXmlSerializer& reader) {
    const std::filesystem::path path = folder.path() / "drawing.vdx";
    std::ofstream(path, std::ios::binary) << text;
    CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
    CVisioTags tags;
    ASSERT_TRUE(tags.RegisterVisioTags());
    read = reader.Read(archive, document.get(), &tags, u"", nullptr);
    error = archive.GetError();
    warnings = kvplatform::Utf16ToUtf8String(archive.GetWarnings());
    errors = kvplatform::Utf16ToUtf8String(archive.GetErrors());
    library = reader.TakeLibrary();
  }

  CKVPage* Page(int32_t index) const { return document->GetPageAt(index); }
};
