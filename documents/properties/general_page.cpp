/*
 * Moves five texts between the edits of a dialog page and the properties sheet's working copies,
 * and from there into the document. The table kFields ties each edit to its sheet member and
 * document text, and the three steps loop over it. OnInitDialog fills the edits from the sheet,
 * ValidateValues reads them back, and ApplyToDocument writes the sheet's copies, not the edits.
 * What the user typed therefore reaches the document only if ValidateValues has run first.
 */
#include "documents/properties/general_page.h"

#include <string>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "documents/kalven_doc.h"
#include "documents/properties/doc_prop_sheet.h"
#include "model/document/document.h"

namespace {

KVDialogTemplate GeneralPageTemplate() {
  return {.id = kGeneralPageTemplateId,
          .caption = u"General",
          .cx = 280,
          .cy = 200,
          .items = {
              {KVItemKind::kStatic, -1, u"Title:", 7, 10, 50, 8},
              {KVItemKind::kEdit, kGeneralTitleEdit, u"", 60, 8, 212, 12},
              {KVItemKind::kStatic, -1, u"Subject:", 7, 28, 50, 8},
              {KVItemKind::kEdit, kGeneralSubjectEdit, u"", 60, 26, 212, 12},
              {KVItemKind::kStatic, -1, u"Author:", 7, 46, 50, 8},
              {KVItemKind::kEdit, kGeneralAuthorEdit, u"", 60, 44, 212, 12},
              {KVItemKind::kStatic, -1, u"Company:", 7, 64, 50, 8},
              {KVItemKind::kEdit, kGeneralCompanyEdit, u"", 60, 62, 212, 12},
              {KVItemKind::kStatic, -1, u"Description:", 7, 82, 50, 8},
              {KVItemKind::kMultiLineEdit, kGeneralDescriptionEdit, u"", 60, 80, 212, 110},
          }};
}

// One row of the table: the edit's id, a pointer to the sheet member holding its text, and the
// document text it becomes. A new text needs a row here and an edit with the same id in the
// template.
struct TextField {
  int32_t id;
  std::u16string CDocPropDlg::* text;
  CKVDocument::DocText which;
};

// In the order the sheet writes them.
constexpr TextField kFields[] = {
    {kGeneralTitleEdit, &CDocPropDlg::m_title, CKVDocument::DocText::kTitle},
    {kGeneralSubjectEdit, &CDocPropDlg::m_subject, CKVDocument::DocText::kSubject},
    {kGeneralAuthorEdit, &CDocPropDlg::m_author, CKVDocument::DocText::kAuthor},
    {kGeneralCompanyEdit, &CDocPropDlg::m_company, CKVDocument::DocText::kCompany},
    {kGeneralDescriptionEdit, &CDocPropDlg::m_description, CKVDocument::DocText::kDescription},
};

}  // namespace

CGeneralPage::CGeneralPage() : CDocPropPage(GeneralPageTemplate()) {}

CGeneralPage::~CGeneralPage() = default;

bool CGeneralPage::OnInitDialog() {
  CDocPropDlg* sheet = GetDocSheet();
  if (sheet == nullptr) return false;
  for (const TextField& field : kFields) CKVControl(this, field.id).SetText(sheet->*field.text);
  SetModified(true);
  return true;
}

bool CGeneralPage::ValidateValues() {
  CDocPropDlg* sheet = GetDocSheet();
  if (sheet == nullptr) return true;
  for (const TextField& field : kFields) CKVControl(this, field.id).GetText(sheet->*field.text);
  return true;
}

void CGeneralPage::ApplyToDocument(CKalvenDoc& document) {
  CDocPropDlg* sheet = GetDocSheet();
  // Without initialised edits or a sheet there is nothing to write, so the document keeps its
  // texts.
  if (!IsInitialised() || sheet == nullptr) return;
  CKVDocument& model = document.Model();
  for (const TextField& field : kFields) model.SetDocText(field.which, sheet->*field.text, true);
}
