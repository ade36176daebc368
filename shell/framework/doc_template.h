// A document template: one kind of document window, made of a document class, a frame with its
// views and the seven texts that name the kind (window title, document name, new-file name,
// filter name, filter extension, type id, type name). It owns the documents it opened.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBaseDocument;
class CKVDocManager;
class QWidget;

class CKVDocTemplate {
 public:
  enum DocStringIndex {
    kWindowTitle = 0,
    kDocName,
    kFileNewName,
    kFilterName,
    kFilterExt,
    kRegFileTypeId,
    kRegFileTypeName,
  };
  // How sure a template is that it opens a file; the manager takes the first best answer.
  enum Confidence {
    kNoAttempt = 0,
    kMaybeAttemptForeign,
    kMaybeAttemptNative,
    kYesAttemptForeign,
    kYesAttemptNative,
    kYesAlreadyOpen,
  };

  using DocumentFactory = std::function<std::unique_ptr<CBaseDocument>()>;
  // Makes the frame of a document with its views attached to it; null when it could not.
  using FrameFactory = std::function<QWidget*(CBaseDocument& document, CKVDocTemplate& owner)>;

  // docStrings: the seven texts, separated by line feeds (missing ones are empty).
  CKVDocTemplate(uint32_t resourceId, std::u16string docStrings, std::string documentClassName,
                 DocumentFactory makeDocument, FrameFactory makeFrame);
  virtual ~CKVDocTemplate();
  CKVDocTemplate(const CKVDocTemplate&) = delete;
  CKVDocTemplate& operator=(const CKVDocTemplate&) = delete;

  uint32_t GetResourceId() const { return m_resourceId; }
  const std::string& GetDocumentClassName() const { return m_documentClassName; }
  std::u16string GetDocString(DocStringIndex index) const;
  CKVDocManager* GetDocManager() const { return m_manager; }

  // Already open (same path, any letter case): that document; the filter extension: this
  // template's own kind; otherwise a foreign file it may still try.
  virtual Confidence MatchDocType(const std::filesystem::path& path, CBaseDocument*& match);
  // With a path, opens that file; without one, makes a new untitled document. The document gets
  // its frame, shown when makeVisible is set. Null when the document or frame could not be made
  // or the file not be read (the document and frame are gone again then).
  virtual CBaseDocument* OpenDocumentFile(const std::filesystem::path* path, bool makeVisible);
  // The untitled name: the document name followed by a running number.
  virtual void SetDefaultTitle(CBaseDocument& document);
  // The default title, and the next untitled document gets the next number.
  void AssignUntitledTitle(CBaseDocument& document);

  CBaseDocument* CreateNewDocument();
  QWidget* CreateNewFrame(CBaseDocument& document);
  // Shows the frame and tells its views their document is ready.
  void InitialUpdateFrame(QWidget* frame, CBaseDocument& document, bool makeVisible);

  std::vector<CBaseDocument*> GetDocuments() const;
  // Destroys one of this template's documents.
  void RemoveDocument(CBaseDocument* document);

 private:
  friend class CKVDocManager;

  uint32_t m_resourceId;
  std::vector<std::u16string> m_docStrings;
  std::string m_documentClassName;
  DocumentFactory m_makeDocument;
  FrameFactory m_makeFrame;
  std::vector<std::unique_ptr<CBaseDocument>> m_documents;
  CKVDocManager* m_manager = nullptr;
  int m_untitledCount = 0;
};
