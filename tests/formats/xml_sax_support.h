// A small Visio-like vocabulary for the SAX dispatch tests: every handler call is recorded with
// the cell its element held, and the report lines are kept as the archive would get them.
#pragma once

#include <string>
#include <vector>

#include "formats/xml/sax/xml_sax_interface.h"
#include "formats/xml/sax/xml_tag_table.h"
#include "platform/text_encoding.h"

struct RecordingSink : CKVXmlReportSink {
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  int32_t error = 0;

  void AddWarning(std::u16string_view text) override {
    warnings.push_back(kvplatform::Utf16ToUtf8String(text));
  }
  int32_t AddError(std::u16string_view text) override {
    errors.push_back(kvplatform::Utf16ToUtf8String(text));
    error = 13;
    return error;
  }
  int32_t GetError() const override { return error; }
};

// Records "<Name" at an element's start and "Name>" with its cell's attributes (and its text, with
// `withText`) at its end.
inline CTagDelegate RecordingDelegate(CTagTable& tags, std::vector<std::string>& calls, bool withText) {
  return {[&calls](std::u16string_view name) {
            calls.push_back("<" + kvplatform::Utf16ToUtf8String(name));
            return true;
          },
          [&tags, &calls, withText](std::u16string_view name) {
            std::string call = kvplatform::Utf16ToUtf8String(name) + ">";
            if (const CNewParamCell* cell = tags.GetCellW(name)) {
              for (const auto& [key, value] : cell->GetAttributes()) {
                call += " " + kvplatform::Utf16ToUtf8String(key) + "=" + kvplatform::Utf16ToUtf8String(value);
              }
              if (withText && !cell->GetText().empty()) {
                call += " [" + kvplatform::Utf16ToUtf8String(cell->GetText()) + "]";
              }
            }
            calls.push_back(call);
            return true;
          }};
}

// VisioDocument > Pages > Page > Shapes > Shape > Text, Shape > XForm > Width.
struct RecordingTags : CTagTable {
  std::vector<std::string> calls;

  bool RegisterTags() override {
    bool ok = true;
    ok &= AddTag("VisioDocument", "NULL", Recorder());
    ok &= AddTag("Pages", "VisioDocument", Recorder());
    ok &= AddTag("Page", "Pages", Recorder());
    ok &= AddTag("Shapes", "Page", Recorder());
    ok &= AddTag("Shape", "Shapes", Recorder());
    ok &= AddTag("Shapes", "Shape");
    ok &= AddTag("Text", "Shape", Recorder());
    ok &= AddTag("XForm", "Shape", Recorder());
    ok &= AddTag("Width", "XForm", Recorder());
    return ok;
  }
  bool IsValid() const override { return true; }

  CTagDelegate Recorder() { return RecordingDelegate(*this, calls, true); }
};
