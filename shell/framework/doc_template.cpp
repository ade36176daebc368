/*
 * Makes and owns the documents of one kind and pairs each opened document with a frame.
 * OpenDocumentFile runs the sequence: document, frame, contents, path or title, first update of
 * the views, then OnFirstFrameReady. If the frame or the contents fail, what was built is taken
 * down and the caller gets null. MatchDocType rates a path so that templates can be compared, and
 * RemoveDocument ends the life of a document.
 */
#include "shell/framework/doc_template.h"

#include <algorithm>

#include <QString>
#include <QWidget>

#include "platform/text_encoding.h"
#include "shell/base_view.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"

namespace {

// Empty fields are kept because the position gives a field its meaning: "A\n\nB" gives "A", "" and
// "B", and an empty text gives one empty field.
std::vector<std::u16string> SplitDocStrings(const std::u16string& text) {
  std::vector<std::u16string> fields;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(u'\n', start);
    fields.push_back(text.substr(start, end == std::u16string::npos ? end : end - start));
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  return fields;
}

bool SamePathIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b) {
  // lexically_normal works on the text alone: "a/./b" matches "A/b", but links are not followed
  // and a relative path does not match its absolute form.
  const QString left = QString::fromStdU16String(a.lexically_normal().u16string());
  const QString right = QString::fromStdU16String(b.lexically_normal().u16string());
  return left.compare(right, Qt::CaseInsensitive) == 0;
}

}  // namespace

CKVDocTemplate::CKVDocTemplate(uint32_t resourceId, std::u16string docStrings,
                               std::string documentClassName, DocumentFactory makeDocument,
                               FrameFactory makeFrame)
    : m_resourceId(resourceId),
      m_docStrings(SplitDocStrings(docStrings)),
      m_documentClassName(std::move(documentClassName)),
      m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)) {}

CKVDocTemplate::~CKVDocTemplate() = default;

std::u16string CKVDocTemplate::GetDocString(DocStringIndex index) const {
  const size_t at = static_cast<size_t>(index);
  // An index past the last field reads as empty, so a short string needs no padding.
  return at < m_docStrings.size() ? m_docStrings[at] : std::u16string();
}

CKVDocTemplate::Confidence CKVDocTemplate::MatchDocType(const std::filesystem::path& path,
                                                        CBaseDocument*& match) {
  match = nullptr;
  for (const auto& document : m_documents) {
    // Documents without a path, such as untitled ones, cannot match a file.
    if (!document->GetPathName().empty() && SamePathIgnoringCase(document->GetPathName(), path)) {
      match = document.get();
      return kYesAlreadyOpen;
    }
  }
  // path.extension() includes the point, so the field has to carry it too: ".abc" matches "X.ABC",
  // "abc" does not.
  const std::u16string extension = GetDocString(kFilterExt);
  if (!extension.empty() &&
      QString::fromStdU16String(path.extension().u16string())
              .compare(QString::fromStdU16String(extension), Qt::CaseInsensitive) == 0) {
    return kYesAttemptNative;
  }
  // Other files still count as an attempt, so this function does not turn a path down; a bad file
  // shows up when it is read.
  return kYesAttemptForeign;
}

CBaseDocument* CKVDocTemplate::CreateNewDocument() {
  if (!m_makeDocument) return nullptr;
  std::unique_ptr<CBaseDocument> document = m_makeDocument();
  if (document == nullptr) return nullptr;
  // The back pointer is what lets OnCloseDocument reach RemoveDocument later.
  document->m_template = this;
  m_documents.push_back(std::move(document));
  // The pointer stays valid when the vector grows, since only the owning unique_ptr moves.
  return m_documents.back().get();
}

QWidget* CKVDocTemplate::CreateNewFrame(CBaseDocument& document) {
  return m_makeFrame ? m_makeFrame(document, *this) : nullptr;
}

void CKVDocTemplate::InitialUpdateFrame(QWidget* frame, CBaseDocument& document, bool makeVisible) {
  for (CBaseView* view : std::vector<CBaseView*>(document.GetViews())) {
    // A document may have views in other frames; only those in this frame get their first update,
    // and they get it before the frame is shown.
    if (view->GetParentFrame() == frame) view->OnInitialUpdate();
  }
  if (makeVisible) CKVDocManager::ActivateFrame(frame);
}

CBaseDocument* CKVDocTemplate::OpenDocumentFile(const std::filesystem::path* path,
                                                bool makeVisible) {
  CBaseDocument* document = CreateNewDocument();
  if (document == nullptr) return nullptr;
  QWidget* frame = CreateNewFrame(*document);
  if (frame == nullptr) {
    // The document is already in the list, so it has to be removed or it would count as open.
    RemoveDocument(document);
    return nullptr;
  }
  // The frame exists before the contents are set up or read, so a failure here has to undo both.
  const bool ready = path == nullptr ? document->OnNewDocument() : document->OnOpenDocument(*path);
  if (!ready) {
    // The frame's views leave the document before either goes.
    for (CBaseView* view : std::vector<CBaseView*>(document->GetViews())) {
      view->DetachFromDocument();
    }
    delete frame;
    RemoveDocument(document);
    return nullptr;
  }
  if (path == nullptr) {
    SetDefaultTitle(*document);
    // The number is used up only once the new document has succeeded; a failed attempt leaves it
    // for the next.
    ++m_untitledCount;
  } else {
    document->SetPathName(*path, false);  // the manager keeps the recent files
    // Reading the contents may have set the flag, and a document just opened has nothing to save.
    document->SetModifiedFlag(false);
  }
  InitialUpdateFrame(frame, *document, makeVisible);
  document->OnFirstFrameReady();
  return document;
}

void CKVDocTemplate::SetDefaultTitle(CBaseDocument& document) {
  std::u16string title = GetDocString(kDocName);
  if (title.empty()) title = u"Untitled";
  // The count starts from the titles already given: with 2 used and no name in the strings, the
  // title is "Untitled3".
  title += kvplatform::Utf8ToUtf16String(std::to_string(m_untitledCount + 1));
  document.SetTitle(std::move(title));
}

void CKVDocTemplate::AssignUntitledTitle(CBaseDocument& document) {
  SetDefaultTitle(document);
  ++m_untitledCount;
}

std::vector<CBaseDocument*> CKVDocTemplate::GetDocuments() const {
  std::vector<CBaseDocument*> documents;
  for (const auto& document : m_documents) documents.push_back(document.get());
  return documents;
}

void CKVDocTemplate::RemoveDocument(CBaseDocument* document) {
  const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                  [document](const auto& owned) { return owned.get() == document; });
  // A document this template does not own is ignored.
  if (found == m_documents.end()) return;
  // The document is moved out and its entry erased before it is destroyed at the end of the
  // function, so its destructor runs when the list no longer holds it.
  std::unique_ptr<CBaseDocument> going = std::move(*found);
  m_documents.erase(found);
}
