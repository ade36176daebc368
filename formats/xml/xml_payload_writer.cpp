// The XML file's elements that carry scripts and binary payloads.
#include <algorithm>
#include <string>

#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_base64.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "script/script_level.h"

namespace {

// Source bytes per base64 line of a payload.
constexpr size_t kXmlPayloadPiece = 80;

}  // namespace

void CKVXmlArch::WriteScriptElement(const CKVScriptLevel& level) {
  CBProgram* program = level.GetProgram();
  if (program == nullptr) return;
  const auto& source = program->MainModule().Text();
  if (!source || source->empty()) return;
  m_output->StartElement("KVBasicScript");
  m_output->Indent();
  m_output->Append(Escape(kvplatform::Utf8ToUtf16String(*source), false));
  m_output->NewLine();
  m_output->EndElement("KVBasicScript");
}

void CKVXmlArch::WriteBase64Payload(const uint8_t* bytes, size_t length) {
  if (bytes == nullptr) return;
  for (size_t at = 0; at < length && !m_output->Failed(); at += kXmlPayloadPiece) {
    m_output->NewLine();
    m_output->Indent();
    m_output->Append(EncodeXmlBase64(bytes + at, std::min(kXmlPayloadPiece, length - at)));
  }
  m_output->NewLine();
}

void CKVXmlArch::EndPayloadElement(std::string_view name, const uint8_t* bytes, size_t length,
                                   bool lineAfterTag) {
  if (lineAfterTag) {
    m_output->CloseStartTagForChildren();
  } else {
    m_output->CloseStartTag();
    m_output->IncreaseDepth();
  }
  WriteBase64Payload(bytes, length);
  m_output->EndElement(name);
}
