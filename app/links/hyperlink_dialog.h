// The Hyperlink dialog: the link of the selected objects (or of the edited text) as no link, an
// internet address, a page and object of this drawing, or a file (optionally a page and object of
// another drawing). It only edits values; the view fills them in before the run and turns them
// into a link of the drawing afterwards.
#pragma once

#include <QAbstractButton>  // the base dialog's help-button pointer needs the complete class
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/base/dialog.h"

class CKVDocument;
class CKVFileHistory;
class CKVUrlHistory;

inline constexpr int32_t kHyperlinkDialogId = 461;
inline constexpr int32_t kLinkRelativeCheck = 1000;
inline constexpr int32_t kLinkNoneRadio = 1001;
inline constexpr int32_t kLinkAddressRadio = 1002;
inline constexpr int32_t kLinkFileRadio = 1003;
inline constexpr int32_t kLinkCurrentRadio = 1004;
inline constexpr int32_t kLinkCurrentPageLabel = 1130;
inline constexpr int32_t kLinkFilePageList = 1131;
inline constexpr int32_t kLinkFileObjectList = 1132;
inline constexpr int32_t kLinkFileObjectLabel = 1133;
inline constexpr int32_t kLinkAddressBox = 1160;
inline constexpr int32_t kLinkFileBox = 1161;
inline constexpr int32_t kLinkCurrentPageList = 1163;
inline constexpr int32_t kLinkCurrentObjectList = 1164;
inline constexpr int32_t kLinkFilePageCheck = 1165;
inline constexpr int32_t kLinkCurrentObjectLabel = 1166;
inline constexpr int32_t kLinkBrowseAddress = 1167;
inline constexpr int32_t kLinkBrowseFile = 1168;
inline constexpr int32_t kLinkGoToLink = 1172;

// The dialog's link types; note that 1 and 2 are the stored link kinds 2 and 1.
inline constexpr int32_t kLinkTypeNone = 0;
inline constexpr int32_t kLinkTypeAddress = 1;
inline constexpr int32_t kLinkTypeFile = 2;
inline constexpr int32_t kLinkTypeCurrent = 3;

// What the dialog needs of the document layer, filled in by the view. Either may be left empty.
struct KVHyperlinkDocumentServices {
  // Saves the drawing that was never saved, asking for its path; true when it was saved.
  std::function<bool()> saveDocument;
  // The document of a drawing file, to list its pages and objects; null when it cannot be read.
  // Left empty, native drawings are read directly.
  std::function<std::unique_ptr<CKVDocument>(const std::u16string& path)> loadDocument;
  // The title the save question names; left empty, the file title of the document's path.
  std::u16string documentTitle;
};

class CKVBaseHyperlinkDlg {
 public:
  CKVBaseHyperlinkDlg();
  virtual ~CKVBaseHyperlinkDlg();
  CKVBaseHyperlinkDlg(const CKVBaseHyperlinkDlg&) = delete;
  CKVBaseHyperlinkDlg& operator=(const CKVBaseHyperlinkDlg&) = delete;

  // Reads the controls into the members and the histories; tells the user when a file link's
  // file cannot be found, and keeps the link all the same.
  bool Validate();

  int32_t m_linkType = kLinkTypeNone;
  std::u16string m_address;
  std::u16string m_path;
  int32_t m_pageId = -1;
  int32_t m_objectId = -1;
  bool m_goToLink = false;
  bool m_relative = false;
  CKVDocument* m_document = nullptr;        // not owned
  CKVUrlHistory* m_urlHistory = nullptr;    // not owned
  CKVFileHistory* m_fileHistory = nullptr;  // not owned
  KVHyperlinkDocumentServices m_services;

 protected:
  // The window whose items the base reads.
  virtual QWidget* LinkWindow() = 0;

  // The file path made absolute (against the document's folder when relative), or the file name
  // alone in that folder; true when a file is there. An empty path counts as found.
  bool ResolveLinkPath(const std::u16string& path, bool relative, std::u16string& resolved) const;
  // Loads the target document from the path when none is loaded; true when one is loaded or the
  // path is empty.
  bool LoadTargetDocument(const std::u16string& path, bool relative);
  void DropTargetDocument() { m_target.reset(); }
  CKVDocument* TargetDocument() const { return m_target.get(); }

 private:
  std::unique_ptr<CKVDocument> m_target;
};

class CKVHyperlinkDlg : public CKVDialog, public CKVBaseHyperlinkDlg {
 public:
  explicit CKVHyperlinkDlg(QWidget* parent = nullptr);
  ~CKVHyperlinkDlg() override;

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

 protected:
  QWidget* LinkWindow() override { return this; }

 private:
  void EnableGroups(int32_t type);
  void EnableFilePageLists(bool enable);
  // Fills a page list with the document's pages, selecting the page with the id (else the first),
  // and the object list with that page's objects.
  void FillPages(CKVDocument* document, int32_t pageList, int32_t objectList, int32_t pageId, int32_t objectId);
  void FillObjects(CKVDocument* document, int32_t pageList, int32_t objectList, int32_t objectId);
  // The path box changed: the target document is dropped and "Page:" cleared.
  void ForgetTarget();
  void OnRelativeChanged();
  void OnFilePageChanged();
  void OnBrowseFile();
  void OnFileHistoryChosen(int index);
  std::u16string FileBoxText();
  void SetFileBoxText(const std::u16string& text);

  bool m_filling = false;  // the lists are being filled: their signals change nothing
};
