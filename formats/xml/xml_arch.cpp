/*
 * Saves the attached document as XML, either to a caller's sink or through a temporary file to a
 * path. Write attaches the document and runs WriteTo with a sink over the temporary file's
 * descriptor; WriteTo resets the state of one save, lets WriteDocument fill the output and turns
 * the output's condition into an error code. Errors go through Fail, which ignores later causes
 * until the code is back at kErrorNone.
 */
#include "formats/xml/xml_arch.h"

#include <string>

#include "formats/xml/xml_reader_engine.h"
#include "model/base/number_text.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"
#include "storage/byte_stream.h"

namespace {

constexpr size_t kPaletteSize = 256;

}  // namespace

CKVXmlArch::CKVXmlArch() = default;
CKVXmlArch::~CKVXmlArch() = default;

bool CKVXmlArch::AttachDocument(CKVDocument* document) {
  if (document != nullptr) m_document = document;
  if (m_document == nullptr) return false;
  // Font numbers start again from 0 here, so one save's numbering does not carry over into the
  // next.
  m_fontsMet.clear();
  return true;
}

void CKVXmlArch::Fail(int32_t code, std::u16string cause) {
  if (m_errorCode != kErrorNone) return;  // the first cause is the one that matters
  m_errorCode = code;
  m_errorCause = std::move(cause);
}

std::u16string CKVXmlArch::GetErrorText() const {
  switch (m_errorCode) {
    case kErrorNone: return {};
    case kErrorWriteFile:
    case kErrorNestedTooDeep: {
      std::u16string text = u"Can not write file " + m_path + u"!";
      if (!m_errorCause.empty()) text += u"\n" + m_errorCause;
      return text;
    }
    default: return m_errorCause;
  }
}

bool CKVXmlArch::WriteTo(CKVDocument* document, const CKVXmlOutput::Sink& sink) {
  m_errorCode = kErrorNone;
  m_errorCause.clear();
  if (!AttachDocument(document)) {
    Fail(kErrorNoDocument, u"There is no document to save.");
    return false;
  }
  m_repairs = {};
  m_warnings.clear();
  m_paletteUsed.assign(kPaletteSize, false);
  // What the reader would refuse as too deep is not written either.
  CKVXmlOutput output(sink, KVXmlReaderLimits{}.maxDepth);
  // The output is a local object, so the member must be null again before this method returns.
  m_output = &output;
  WriteDocument();
  // What is still buffered has to reach the sink before Failed is asked, or an error on the last
  // piece would be missed.
  output.Flush();
  m_output = nullptr;
  BuildWarnings();
  // Depth is tested before the sink because Fail keeps the first code; an error set during
  // WriteDocument outranks both.
  if (output.NestedTooDeep()) Fail(kErrorNestedTooDeep, u"The groups nest deeper than the file can hold.");
  if (output.Failed()) Fail(kErrorWriteFile, u"The data could not be written.");
  return m_errorCode == kErrorNone;
}

bool CKVXmlArch::Write(CKVDocument* document, std::u16string_view path) {
  m_errorCode = kErrorNone;
  m_errorCause.clear();
  m_path = std::u16string(path);
  if (!AttachDocument(document)) {
    Fail(kErrorNoDocument, u"There is no document to save.");
    return false;
  }
  if (path.empty()) {
    Fail(kErrorWriteFile, u"No file name was given.");
    return false;
  }
  std::string failure;
  bool written = false;
  // The output's pieces are large already: they go to the file as they are.
  bool saved = WriteFileAtomically(
      path,
      [&](KVSaveTemporary& temporary) {
        // Null keeps the document attached above.
        written = WriteTo(nullptr, [&temporary](std::string_view bytes) {
          return WriteAllToDescriptor(temporary.fd, bytes.data(), bytes.size());
        });
        return written;
      },
      &failure);
  if (saved) return true;
  // A failure of the file itself names the system's reason, not the writer's generic one.
  if (m_errorCode == kErrorNone || m_errorCode == kErrorWriteFile) {
    // Clearing the code lets Fail accept the file's own reason; a document nested too deep keeps
    // its text.
    m_errorCode = kErrorNone;
    Fail(kErrorWriteFile, kvplatform::Utf8ToUtf16String(failure));
  }
  return false;
}

// The index is the position in order of first use: ids 7, 3, 7 give 0, 1, 0.
int32_t CKVXmlArch::GetFontIndex(int32_t fontId) {
  for (size_t i = 0; i < m_fontsMet.size(); ++i) {
    if (m_fontsMet[i] == fontId) return static_cast<int32_t>(i);
  }
  m_fontsMet.push_back(fontId);
  return static_cast<int32_t>(m_fontsMet.size() - 1);
}

void CKVXmlArch::BuildWarnings() {
  m_warnings.clear();
  if (m_repairs.replacedCharacters != 0) {
    m_warnings += FormatDecimalText(m_repairs.replacedCharacters) +
                  u" character(s) that XML cannot hold (unpaired surrogates, U+FFFE, U+FFFF) "
                  u"were saved as U+FFFD.";
  }
  if (m_repairs.droppedControls != 0) {
    if (!m_warnings.empty()) m_warnings += u"\n";
    m_warnings += FormatDecimalText(m_repairs.droppedControls) +
                  u" control character(s) that XML cannot hold were left out.";
  }
}
