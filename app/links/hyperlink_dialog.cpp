/*
 * Runs the Hyperlink dialog: OnInitDialog() puts the link's members into the controls, and
 * Validate() reads them back when the user presses OK or "Go to Link". The radio buttons choose
 * the link type, and EnableGroups() leaves only that type's controls usable. For a file link, the
 * target drawing is loaded on demand to list its pages and objects, and is dropped as soon as the
 * path comes to mean another file. m_filling marks changes made by the code itself, so that the
 * path box's edit signal does not drop the target.
 */
#include "app/links/hyperlink_dialog.h"

#include <QComboBox>
#include <algorithm>

#include "app/links/hyperlink_file_dialog.h"
#include "app/startup/kalvenstrom_app.h"
#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "model/base/app_strings.h"
#include "model/base/file_failure.h"
#include "model/base/path_helpers.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/paint/paint.h"
#include "platform/ui_host.h"
#include "shell/app_messages.h"
#include "shell/frame/active_window.h"
#include "shell/links/link_opener.h"
#include "shell/settings/dialog_histories.h"
#include "storage/file_header.h"

namespace {

constexpr int32_t kTextWebSearchPage = 14;
constexpr int32_t kTextNone = 363;
constexpr int32_t kTextSaveUnsavedDocument = 373;
constexpr int32_t kTextLinkFileNotValid = 430;

KVDialogTemplate HyperlinkTemplate() {
  // The four choices come first: consecutive radio buttons form one group.
  return {.id = kHyperlinkDialogId,
          .caption = u"Hyperlink",
          .cx = 286,
          .cy = 234,
          .items = {
              {KVItemKind::kRadioButton, kLinkNoneRadio, u"No hyperlink", 7, 7, 150, 10},
              {KVItemKind::kRadioButton, kLinkAddressRadio, u"Internet adress", 7, 22, 150, 10},
              {KVItemKind::kRadioButton, kLinkCurrentRadio, u"Current document", 7, 58, 150, 10},
              {KVItemKind::kRadioButton, kLinkFileRadio, u"File or application", 7, 108, 150, 10},
              {KVItemKind::kDropDown, kLinkAddressBox, u"", 19, 36, 200, 80},
              {KVItemKind::kPushButton, kLinkBrowseAddress, u"Browse...", 225, 35, 54, 14},
              {KVItemKind::kStatic, kLinkCurrentPageLabel, u"Page:", 19, 74, 40, 8},
              {KVItemKind::kDropList, kLinkCurrentPageList, u"", 60, 72, 159, 80},
              {KVItemKind::kStatic, kLinkCurrentObjectLabel, u"Object:", 19, 90, 40, 8},
              {KVItemKind::kDropList, kLinkCurrentObjectList, u"", 60, 88, 159, 80},
              {KVItemKind::kDropDown, kLinkFileBox, u"", 19, 122, 200, 80},
              {KVItemKind::kPushButton, kLinkBrowseFile, u"Browse...", 225, 121, 54, 14},
              {KVItemKind::kCheckBox, kLinkRelativeCheck, u"Path relative to document ", 19, 140, 200, 10},
              {KVItemKind::kCheckBox, kLinkFilePageCheck, u"Page:", 19, 158, 40, 10},
              {KVItemKind::kDropList, kLinkFilePageList, u"", 60, 156, 159, 80},
              {KVItemKind::kStatic, kLinkFileObjectLabel, u"Object:", 19, 174, 40, 8},
              {KVItemKind::kDropList, kLinkFileObjectList, u"", 60, 172, 159, 80},
              {KVItemKind::kPushButton, kLinkGoToLink, u"Go to Link", 7, 212, 60, 14},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 119, 212, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 173, 212, 50, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 262, 212, 17, 14},
          }};
}

// An object without a name of its own is listed under its default name.
std::u16string ObjectDisplayName(CKVPaint& paint) {
  std::u16string name = paint.GetNameCell().GetText();
  return name.empty() ? paint.GetDefaultName() : name;
}

// The path helpers write the stored form's backslashes; the box shows this system's separators.
std::u16string WithSystemSeparators(std::u16string path) {
  // For example, parts\a.kvd becomes parts/a.kvd.
  std::replace(path.begin(), path.end(), u'\\', u'/');
  return path;
}

// Returns the data of the selected row, which the page lists use for the page id, or `none` when
// no row is selected.
int32_t SelectedData(QWidget* dialog, int32_t listId, int32_t none) {
  CKVComboBoxControl list(dialog, listId);
  const int32_t row = list.GetCurSel();
  return row < 0 ? none : static_cast<int32_t>(list.GetItemData(row));
}

}  // namespace

// ---- the state and its checks ----

CKVBaseHyperlinkDlg::CKVBaseHyperlinkDlg() = default;
// Defined here because destroying m_target needs the complete CKVDocument, which the header only
// declares.
CKVBaseHyperlinkDlg::~CKVBaseHyperlinkDlg() = default;

// An empty path returns true with `resolved` empty, so callers that need a file must test
// `resolved` as well. A document without a folder, or no document at all, passes no base to the
// lookup.
bool CKVBaseHyperlinkDlg::ResolveLinkPath(const std::u16string& path, bool relative, std::u16string& resolved) const {
  resolved.clear();
  if (path.empty()) return true;
  const std::u16string folder = m_document != nullptr ? m_document->GetFolder() : std::u16string();
  // The base's last separator ends the folder the file name alone is looked for in.
  const std::u16string base = folder + u"/";
  return ResolveStoredFilePath(path, folder.empty() ? nullptr : &base, relative, resolved);
}

// A target that is already loaded is kept without looking at the path, so whoever changes the path
// to another file must drop the target first. True does not promise a document: with an empty path
// TargetDocument() stays null.
bool CKVBaseHyperlinkDlg::LoadTargetDocument(const std::u16string& path, bool relative) {
  if (m_target) return true;
  std::u16string resolved;
  if (!ResolveLinkPath(path, relative, resolved)) return false;
  if (resolved.empty()) return true;
  m_target = m_services.loadDocument
                 ? m_services.loadDocument(resolved)
                 : OpenDocumentDetached(resolved, kFileKindDocument | kFileKindVersion1Document);
  return m_target != nullptr;
}

// Writes only the members that belong to the chosen type; the others keep their earlier values, so
// m_linkType must be read first. It returns true on every path, even after the message about a
// file that was not found.
bool CKVBaseHyperlinkDlg::Validate() {
  QWidget* window = LinkWindow();
  auto checked = [window](int32_t id) { return CKVControl(window, id).GetCheck() != 0; };
  if (checked(kLinkAddressRadio)) {
    m_linkType = kLinkTypeAddress;
    CKVComboBoxControl(window, kLinkAddressBox).GetText(m_address);
    if (m_urlHistory != nullptr && !m_address.empty()) {
      const std::vector<std::u16string>& urls = m_urlHistory->urls();
      // An address already in the history is not added a second time.
      if (std::find(urls.begin(), urls.end(), m_address) == urls.end()) m_urlHistory->Add(m_address);
    }
  } else if (checked(kLinkFileRadio)) {
    m_linkType = kLinkTypeFile;
    m_relative = checked(kLinkRelativeCheck);
    CKVComboBoxControl(window, kLinkFileBox).GetText(m_path);
    // Both ids are reset first, so a link without a ticked "Page:" names the file alone and keeps
    // no page from an earlier run.
    m_pageId = -1;
    m_objectId = -1;
    if (checked(kLinkFilePageCheck)) {
      m_pageId = SelectedData(window, kLinkFilePageList, -1);
      CKVComboBoxControl objects(window, kLinkFileObjectList);
      const int32_t row = objects.GetCurSel();
      // Row 0 is the "none" entry that FillObjects() puts first, so only rows from 1 on name an
      // object. Row 2 with data 57 gives object 57; row 0, or no selection, leaves -1.
      if (row > 0) m_objectId = static_cast<int32_t>(objects.GetItemData(row));
    }
    std::u16string resolved;
    if (!ResolveLinkPath(m_path, m_relative, resolved)) {
      ShowAppMessage(GetAppString(kTextLinkFileNotValid), kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
    }
    if (m_fileHistory != nullptr && !m_path.empty()) {
      const std::vector<KVFileHistoryItem>& items = m_fileHistory->items();
      // Path and relative flag count together: the same text stored once as relative and once as
      // absolute makes two entries.
      const bool known = std::any_of(items.begin(), items.end(), [this](const KVFileHistoryItem& item) {
        return item.path == m_path && item.local == m_relative;
      });
      if (!known) m_fileHistory->Add({m_path, m_relative});
    }
  } else if (checked(kLinkCurrentRadio)) {
    m_linkType = kLinkTypeCurrent;
    m_pageId = SelectedData(window, kLinkCurrentPageList, -1);
    CKVComboBoxControl objects(window, kLinkCurrentObjectList);
    const int32_t row = objects.GetCurSel();
    m_objectId = row > 0 ? static_cast<int32_t>(objects.GetItemData(row)) : -1;
  } else {
    m_linkType = kLinkTypeNone;
  }
  return true;
}

// ---- the dialog ----

CKVHyperlinkDlg::CKVHyperlinkDlg(QWidget* parent) : CKVDialog(HyperlinkTemplate(), parent) {}

CKVHyperlinkDlg::~CKVHyperlinkDlg() = default;

// Fills the histories and lists, connects the signals, then shows the link held in the members.
// The steps depend on each other: the check boxes must be set before EnableGroups() reads them,
// and m_filling stays on until the controls hold their starting values.
bool CKVHyperlinkDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  // A run starts from the link as given, not from a drawing an earlier run loaded.
  DropTargetDocument();
  m_goToLink = false;
  m_filling = true;
  CKVComboBoxControl addresses(this, kLinkAddressBox);
  if (m_urlHistory != nullptr) {
    // The history is listed from its last entry to its first: A, B, C appear as C, B, A.
    const std::vector<std::u16string>& urls = m_urlHistory->urls();
    for (auto url = urls.rbegin(); url != urls.rend(); ++url) addresses.AddString(*url);
  }
  CKVComboBoxControl files(this, kLinkFileBox);
  if (m_fileHistory != nullptr) {
    const std::vector<KVFileHistoryItem>& items = m_fileHistory->items();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
      // The row's data keeps whether the path was relative, for OnFileHistoryChosen() to restore
      // along with the text.
      files.SetItemData(files.AddString(item->path), item->local ? 1 : 0);
    }
  }
  // The boxes list their histories but start empty, as a new link would.
  addresses.SetCurSel(-1);
  files.SetCurSel(-1);
  if (auto* fileBox = qobject_cast<QComboBox*>(GetDlgItem(kLinkFileBox))) {
    QObject::connect(fileBox, &QComboBox::activated, this, [this](int index) { OnFileHistoryChosen(index); });
    // This signal also comes when the code sets the text, hence the test of m_filling; the
    // `activated` signals come only from the user's choice.
    QObject::connect(fileBox, &QComboBox::editTextChanged, this, [this] {
      if (!m_filling) ForgetTarget();
    });
  }
  if (auto* pages = qobject_cast<QComboBox*>(GetDlgItem(kLinkCurrentPageList))) {
    QObject::connect(pages, &QComboBox::activated, this,
                     [this] { FillObjects(m_document, kLinkCurrentPageList, kLinkCurrentObjectList, -1); });
  }
  if (auto* pages = qobject_cast<QComboBox*>(GetDlgItem(kLinkFilePageList))) {
    QObject::connect(pages, &QComboBox::activated, this,
                     [this] { FillObjects(TargetDocument(), kLinkFilePageList, kLinkFileObjectList, -1); });
  }

  int32_t radio = kLinkNoneRadio;
  switch (m_linkType) {
    case kLinkTypeAddress:
      addresses.SetText(m_address);
      radio = kLinkAddressRadio;
      break;
    case kLinkTypeFile:
      SetFileBoxText(m_path);
      CKVControl(this, kLinkRelativeCheck).SetCheck(m_relative ? 1 : 0);
      // The page part is shown only if the link names a page and its file can be loaded. The last
      // test is needed because an empty path counts as success without giving a document.
      if (m_pageId != -1 && LoadTargetDocument(m_path, m_relative) && TargetDocument() != nullptr) {
        CKVControl(this, kLinkFilePageCheck).SetCheck(1);
        FillPages(TargetDocument(), kLinkFilePageList, kLinkFileObjectList, m_pageId, m_objectId);
      }
      radio = kLinkFileRadio;
      break;
    case kLinkTypeCurrent: radio = kLinkCurrentRadio; break;
    default: break;
  }
  // This document's pages are listed for every link type, so the lists are ready when the user
  // switches to "Current document". The stored ids are passed on only for that type, since in a
  // file link they belong to the other drawing.
  if (m_linkType == kLinkTypeCurrent) {
    FillPages(m_document, kLinkCurrentPageList, kLinkCurrentObjectList, m_pageId, m_objectId);
  } else {
    FillPages(m_document, kLinkCurrentPageList, kLinkCurrentObjectList, -1, -1);
  }
  CKVControl(this, radio).SetCheck(1);
  m_filling = false;
  EnableGroups(m_linkType);
  return true;
}

// Enables the controls of one link type and disables those of the others. Values are left alone,
// so switching the radio buttons back and forth loses nothing that was entered.
void CKVHyperlinkDlg::EnableGroups(int32_t type) {
  for (int32_t id : {kLinkAddressBox, kLinkBrowseAddress}) CKVControl(this, id).SetEnabled(type == kLinkTypeAddress);
  for (int32_t id : {kLinkFileBox, kLinkBrowseFile, kLinkRelativeCheck, kLinkFilePageCheck}) {
    CKVControl(this, id).SetEnabled(type == kLinkTypeFile);
  }
  // The file's page lists need two conditions: the file type chosen and "Page:" ticked.
  EnableFilePageLists(type == kLinkTypeFile && CKVControl(this, kLinkFilePageCheck).GetCheck() != 0);
  for (int32_t id : {kLinkCurrentPageList, kLinkCurrentObjectList, kLinkCurrentPageLabel, kLinkCurrentObjectLabel}) {
    CKVControl(this, id).SetEnabled(type == kLinkTypeCurrent);
  }
}

void CKVHyperlinkDlg::EnableFilePageLists(bool enable) {
  for (int32_t id : {kLinkFilePageList, kLinkFileObjectList, kLinkFileObjectLabel}) {
    CKVControl(this, id).SetEnabled(enable);
  }
}

void CKVHyperlinkDlg::FillPages(CKVDocument* document, int32_t pageList, int32_t objectList, int32_t pageId,
                                int32_t objectId) {
  // The flag is saved and put back, not simply cleared, because OnInitDialog() calls this while it
  // is already filling.
  const bool filling = m_filling;
  m_filling = true;
  CKVComboBoxControl pages(this, pageList);
  pages.ResetContent();
  if (document != nullptr) {
    for (int32_t i = 0; i < document->GetPageCount(); ++i) {
      const CKVPage* page = document->GetPageAt(i);
      const int32_t row = pages.AddString(page->GetName());
      pages.SetItemData(row, page->GetId());
      if (page->GetId() == pageId) pages.SetCurSel(row);
    }
  }
  // An id that is not in the document, such as -1 or that of a deleted page, falls back to the
  // first page.
  if (pages.GetCurSel() < 0 && pages.GetCount() > 0) pages.SetCurSel(0);
  // This comes last because FillObjects() takes the page from the page list's selection.
  FillObjects(document, pageList, objectList, objectId);
  m_filling = filling;
}

// Lists the objects of the page now selected in `pageList`. The "none" entry comes first and is
// selected, so the list is usable even without a document or page.
void CKVHyperlinkDlg::FillObjects(CKVDocument* document, int32_t pageList, int32_t objectList, int32_t objectId) {
  CKVComboBoxControl objects(this, objectList);
  objects.ResetContent();
  objects.SetItemData(objects.AddString(GetAppString(kTextNone)), -1);
  objects.SetCurSel(0);
  const int32_t pageId = SelectedData(this, pageList, -1);
  CKVPage* page = document != nullptr && pageId != -1 ? document->FindPageById(pageId) : nullptr;
  if (page == nullptr) return;
  for (int32_t i = 0; i < page->GetPaintCount(); ++i) {
    CKVPaint* paint = page->GetPaintAt(i);
    // Skipped entries make row numbers differ from paint indexes, which is why each row carries
    // the object's id as data.
    if (paint == nullptr) continue;
    const int32_t row = objects.AddString(ObjectDisplayName(*paint));
    objects.SetItemData(row, paint->GetId());
    // -1 stands for no object, so it must not select one and the "none" entry stays selected.
    if (paint->GetId() == objectId && objectId != -1) objects.SetCurSel(row);
  }
}

std::u16string CKVHyperlinkDlg::FileBoxText() {
  std::u16string text;
  CKVComboBoxControl(this, kLinkFileBox).GetText(text);
  return text;
}

// Sets the path without the edit signal dropping the target. Callers that put in a different file
// must call ForgetTarget() themselves.
void CKVHyperlinkDlg::SetFileBoxText(const std::u16string& text) {
  const bool filling = m_filling;
  m_filling = true;
  CKVComboBoxControl(this, kLinkFileBox).SetText(text);
  m_filling = filling;
}

// With "Page:" cleared, the user has to tick it again to use pages, and that tick loads the new
// file through OnFilePageChanged().
void CKVHyperlinkDlg::ForgetTarget() {
  DropTargetDocument();
  CKVControl(this, kLinkFilePageCheck).SetCheck(0);
  EnableFilePageLists(false);
}

void CKVHyperlinkDlg::OnFileHistoryChosen(int index) {
  if (m_filling || index < 0) return;
  CKVComboBoxControl files(this, kLinkFileBox);
  // The flag belongs to the chosen entry and decides how its path is resolved, so it is taken over
  // with the text.
  CKVControl(this, kLinkRelativeCheck).SetCheck(files.GetItemData(index) != 0 ? 1 : 0);
  // Called here as well because choosing an entry whose text is already in the box gives no edit
  // signal, though the relative flag may have changed.
  ForgetTarget();
}

// Rewrites the path in the box to match the check box. Both directions need the document's folder,
// so for a drawing without one the user is first asked to save it.
void CKVHyperlinkDlg::OnRelativeChanged() {
  CKVControl relative(this, kLinkRelativeCheck);
  std::u16string folder = m_document != nullptr ? m_document->GetFolder() : std::u16string();
  if (folder.empty() && m_document != nullptr) {
    std::u16string title = m_services.documentTitle;
    if (title.empty()) title = GetPathFileTitle(m_document->GetPathName(), true);
    const int answer = ShowAppMessage(FormatWithArgument(GetAppString(kTextSaveUnsavedDocument), title),
                                      kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion);
    if (answer == kvplatform::kAnswerYes && m_services.saveDocument) m_services.saveDocument();
    // Whether saving worked is judged by the folder, which is read again here; the function's own
    // result is not used.
    folder = m_document->GetFolder();
  }
  if (folder.empty()) {
    // With no folder to be relative to, the tick cannot stand.
    relative.SetCheck(0);
    return;
  }
  const std::u16string text = FileBoxText();
  if (text.empty()) return;
  std::u16string converted;
  if (relative.GetCheck() != 0) {
    // A path already in the wanted form is left as typed, here and in the other direction.
    if (!IsAbsolutePath(text)) return;
    MakeRelativePath(text, folder, converted);
  } else {
    if (IsAbsolutePath(text)) return;
    MakeAbsolutePath(text, folder, converted);
  }
  // The same file: a page list of it stays valid.
  SetFileBoxText(WithSystemSeparators(converted));
}

// Ticking "Page:" loads the target drawing; if that fails, the tick is taken back and the lists
// stay disabled.
void CKVHyperlinkDlg::OnFilePageChanged() {
  CKVControl page(this, kLinkFilePageCheck);
  if (page.GetCheck() == 0) {
    EnableFilePageLists(false);
    return;
  }
  // Noted before loading, so the lists are filled only for a newly loaded drawing. Clearing and
  // ticking "Page:" again then keeps the page and object already selected.
  const bool loaded = TargetDocument() != nullptr;
  if (!LoadTargetDocument(FileBoxText(), CKVControl(this, kLinkRelativeCheck).GetCheck() != 0)) {
    page.SetCheck(0);
    return;
  }
  EnableFilePageLists(true);
  if (!loaded && TargetDocument() != nullptr) {
    FillPages(TargetDocument(), kLinkFilePageList, kLinkFileObjectList, -1, -1);
  }
}

void CKVHyperlinkDlg::OnBrowseFile() {
  CKVHyperlinkFileDialog open(FileBoxText(), this);
  if (open.DoModal() != kIdOk || open.GetPathName().empty()) return;
  std::u16string path = open.GetPathName();
  const std::u16string folder = m_document != nullptr ? m_document->GetFolder() : std::u16string();
  // The dialog's path is made relative only if the box asks for it and the document has a folder;
  // otherwise it goes in as chosen.
  if (CKVControl(this, kLinkRelativeCheck).GetCheck() != 0 && !folder.empty()) {
    std::u16string relative;
    MakeRelativePath(path, folder, relative);
    path = WithSystemSeparators(relative);
  }
  SetFileBoxText(path);
  // Needed because SetFileBoxText() holds back the signal that would otherwise drop the old
  // target.
  ForgetTarget();
}

void CKVHyperlinkDlg::OnCommand(int32_t id) {
  switch (id) {
    case kLinkNoneRadio: EnableGroups(kLinkTypeNone); break;
    case kLinkAddressRadio: EnableGroups(kLinkTypeAddress); break;
    case kLinkFileRadio: EnableGroups(kLinkTypeFile); break;
    case kLinkCurrentRadio: EnableGroups(kLinkTypeCurrent); break;
    case kLinkBrowseAddress:
      // The link goes through the application when there is one, which adds its browser preference
      // and messages; otherwise straight to the shell.
      if (CKalvenstromApp* app = GetKalvenstromApp()) {
        app->OpenLink(GetAppString(kTextWebSearchPage));
      } else {
        OpenUrlWithShell(GetAppString(kTextWebSearchPage));
      }
      break;
    case kLinkBrowseFile: OnBrowseFile(); break;
    case kLinkRelativeCheck: OnRelativeChanged(); break;
    case kLinkFilePageCheck: OnFilePageChanged(); break;
    case kLinkGoToLink:
      // Closes with kIdOk like the OK button, so the caller takes over the values in both cases
      // and tells them apart by m_goToLink.
      Validate();
      m_goToLink = true;
      EndDialog(kIdOk);
      break;
    default: CKVDialog::OnCommand(id); break;
  }
}

void CKVHyperlinkDlg::OnOK() {
  // The controls are read while the dialog is still open, before the base class handles OK.
  Validate();
  CKVDialog::OnOK();
}
