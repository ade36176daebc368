/*
 * Lets the user edit the texts of a library or of one master through two dialogs built alike. The
 * constructor copies the texts from the model into members, OnInitDialog puts them into the edits,
 * and OnOK reads the edits back, writes differences to the model and closes with kIdOk. The model
 * is not touched before OnOK, so leaving the dialog another way changes nothing in it. The model
 * pointers are not owned and must stay valid until OnOK has run.
 */
#include "dialogs/library/library_properties_dialog.h"

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "model/document/containers/library.h"

namespace {

// Position i here belongs to m_texts[i]; the loops in OnInitDialog and OnOK rely on both having
// the same order and length.
constexpr int32_t kLibraryEdits[] = {kLibraryTitleEdit, kLibrarySubjectEdit, kLibraryAuthorEdit,
                                     kLibraryCompanyEdit, kLibraryDescriptionEdit};

// Edits and the Cancel button end at the same right edge, 60 + 173 = 183 + 50 = 233, which leaves
// a margin of 7 in the width of 240. Labels carry -1 because no code here looks them up.
KVDialogTemplate LibraryPropertiesTemplate() {
  return {.id = kLibraryPropertiesDialogId,
          .caption = u"Library Properties",
          .cx = 240,
          .cy = 164,
          .items = {
              {KVItemKind::kStatic, -1, u"Title:", 7, 9, 50, 8},
              {KVItemKind::kEdit, kLibraryTitleEdit, u"", 60, 7, 173, 12},
              {KVItemKind::kStatic, -1, u"Subject:", 7, 27, 50, 8},
              {KVItemKind::kEdit, kLibrarySubjectEdit, u"", 60, 25, 173, 12},
              {KVItemKind::kStatic, -1, u"Author:", 7, 45, 50, 8},
              {KVItemKind::kEdit, kLibraryAuthorEdit, u"", 60, 43, 173, 12},
              {KVItemKind::kStatic, -1, u"Company:", 7, 63, 50, 8},
              {KVItemKind::kEdit, kLibraryCompanyEdit, u"", 60, 61, 173, 12},
              {KVItemKind::kStatic, -1, u"Description:", 7, 81, 50, 8},
              {KVItemKind::kMultiLineEdit, kLibraryDescriptionEdit, u"", 60, 79, 173, 56},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 129, 143, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 183, 143, 50, 14},
          }};
}

// Same scheme as the library template, 20 narrower: the right edge is 60 + 153 = 213, again 7
// short of the width.
KVDialogTemplate LibraryItemTemplate() {
  return {.id = kLibraryItemDialogId,
          .caption = u"Library Item Properties",
          .cx = 220,
          .cy = 110,
          .items = {
              {KVItemKind::kStatic, -1, u"Item name:", 7, 9, 50, 8},
              {KVItemKind::kEdit, kLibraryItemNameEdit, u"", 60, 7, 153, 12},
              {KVItemKind::kStatic, -1, u"Item prompt:", 7, 27, 50, 8},
              {KVItemKind::kMultiLineEdit, kLibraryItemPromptEdit, u"", 60, 25, 153, 56},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 109, 89, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 163, 89, 50, 14},
          }};
}

// Wraps the control's output parameter so that a text can be used directly in an assignment.
std::u16string EditText(QWidget* dialog, int32_t id) {
  std::u16string text;
  CKVEditControl(dialog, id).GetText(text);
  return text;
}

}  // namespace

CKVLibPropDlg::CKVLibPropDlg(CKVLibrary* library, QWidget* parent)
    : CKVDialog(LibraryPropertiesTemplate(), parent), m_library(library) {
  // With a null library the array keeps its default empty strings, which OnInitDialog then shows.
  if (library == nullptr) return;
  m_texts = {library->GetTitleCell().GetText(), library->GetSubjectCell().GetText(),
             library->GetAuthorCell().GetText(), library->GetCompanyCell().GetText(),
             library->GetDescriptionCell().GetText()};
}

bool CKVLibPropDlg::OnInitDialog() {
  // The base runs first, before the edits are looked up by their ids.
  CKVDialog::OnInitDialog();
  for (size_t i = 0; i < m_texts.size(); ++i) CKVEditControl(this, kLibraryEdits[i]).SetText(m_texts[i]);
  return true;
}

void CKVLibPropDlg::OnOK() {
  // The members are refreshed even without a library; only the write to the model depends on the
  // pointer.
  for (size_t i = 0; i < m_texts.size(); ++i) m_texts[i] = EditText(this, kLibraryEdits[i]);
  if (m_library != nullptr) {
    // Only what changed is written: each setter marks the library modified.
    if (m_texts[0] != m_library->GetTitleCell().GetText()) m_library->SetTitle(m_texts[0]);
    if (m_texts[1] != m_library->GetSubjectCell().GetText()) m_library->SetSubject(m_texts[1]);
    if (m_texts[2] != m_library->GetAuthorCell().GetText()) m_library->SetAuthor(m_texts[2]);
    if (m_texts[3] != m_library->GetCompanyCell().GetText()) m_library->SetCompany(m_texts[3]);
    if (m_texts[4] != m_library->GetDescriptionCell().GetText()) m_library->SetDescription(m_texts[4]);
  }
  EndDialog(kIdOk);
}

CKVLibItemDlg::CKVLibItemDlg(CKVMasterObject* master, QWidget* parent)
    : CKVDialog(LibraryItemTemplate(), parent), m_master(master) {
  if (master == nullptr) return;
  m_name = master->GetName();
  // What the dialog calls the prompt is the master's description in the model, both here and in
  // OnOK.
  m_prompt = master->GetDescription();
}

bool CKVLibItemDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  CKVEditControl(this, kLibraryItemNameEdit).SetText(m_name);
  CKVEditControl(this, kLibraryItemPromptEdit).SetText(m_prompt);
  CKVEditControl(this, kLibraryItemNameEdit).SetFocus();
  // By Windows dialog convention, false says that the focus has already been placed, here on the
  // name edit.
  return false;
}

void CKVLibItemDlg::OnOK() {
  m_name = EditText(this, kLibraryItemNameEdit);
  m_prompt = EditText(this, kLibraryItemPromptEdit);
  if (m_master != nullptr) {
    // Compared with the master's current value, not with the text first shown, so an unchanged
    // name causes no setter call.
    if (m_name != m_master->GetName()) m_master->SetName(m_name);
    if (m_prompt != m_master->GetDescription()) m_master->SetDescription(m_prompt);
  }
  EndDialog(kIdOk);
}
