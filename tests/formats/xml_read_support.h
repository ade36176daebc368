// Reading XML texts into documents for the reader's tests: one call gives the result, the error
// text and the warnings of a load.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "model/document/document.h"
#include "platform/text_encoding.h"

struct XmlReadOutcome {
  bool read = false;
  std::string error;
  std::vector<KVXmlLoadWarning> warnings;

  // Every warning text, one a line.
  std::string WarningTexts() const {
    std::string all;
    for (const KVXmlLoadWarning& warning : warnings) all += warning.text + "\n";
    return all;
  }
  bool Warned(std::string_view part) const { return WarningTexts().find(part) != std::string::npos; }
};

inline XmlReadOutcome ReadXmlText(CKVXmlArch& arch, CKVDocument& document, std::string_view xml) {
  XmlReadOutcome outcome;
  outcome.read = arch.ReadBytes(&document, xml, u"/tmp/read.kvx");
  outcome.error = kvplatform::Utf16ToUtf8String(arch.GetErrorText());
  outcome.warnings = arch.GetLoadWarnings();
  return outcome;
}

inline XmlReadOutcome ReadXmlText(CKVDocument& document, std::string_view xml) {
  CKVXmlArch arch;
  return ReadXmlText(arch, document, xml);
}

// A document body around the given elements, in the current format version.
inline std::string XmlDocumentWith(std::string_view body) {
  return "<?xml version='1.0' encoding='utf-8' ?>\n<KalvenstromDocument Version=\"201\">\n" +
         std::string(body) + "\n</KalvenstromDocument>\n";
}

inline std::string WriteXmlText(CKVDocument& document) {
  CKVXmlArch arch;
  std::string text;
  arch.WriteTo(&document, [&text](std::string_view bytes) {
    text += bytes;
    return true;
  });
  return text;
}
