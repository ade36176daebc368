/*
 * Lets the user choose where the page size comes from (a standard paper, the printer's paper, the
 * drawing's extent or typed lengths) and how the page is turned. OnInitDialog fills the controls
 * from the sheet's working record, and the handlers put each choice back into it and ask for a
 * redraw of the miniature. RefillSizeTexts keeps the record's custom texts and the two edits
 * alike. The document itself is written only in ApplyToDocument, after ValidateValues has checked
 * a typed size.
 */
#include "documents/properties/draw_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <vector>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/length_fields.h"
#include "documents/kalven_doc.h"
#include "documents/printing/print_layout.h"
#include "documents/properties/doc_prop_sheet.h"
#include "documents/properties/layout_miniature.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/containers/containers.h"
#include "model/drawables/paint/paint.h"

namespace {

// The miniature's item is an empty static that only holds the place; OnInitDialog attaches a
// CLayoutMiniature to it by its id.
KVDialogTemplate DrawPageTemplate() {
  return {.id = kDrawPageTemplateId,
          .caption = u"Page",
          .cx = 280,
          .cy = 200,
          .items = {
              {KVItemKind::kGroupBox, -1, u"Page Size", 7, 4, 130, 124},
              {KVItemKind::kRadioButton, kDrawPagePredefined, u"Pre-defined size", 13, 16, 120, 10},
              {KVItemKind::kRadioButton, kDrawPageSameAsPrinter, u"Same as printer paper size", 13, 44, 120, 10},
              {KVItemKind::kRadioButton, kDrawPageFitToDrawing, u"Adjust to drawing contents", 13, 57, 120, 10},
              {KVItemKind::kRadioButton, kDrawPageCustom, u"Custom Size", 13, 70, 120, 10},
              {KVItemKind::kDropList, kDrawPagePaperList, u"", 23, 28, 108, 100},
              {KVItemKind::kStatic, -1, u"Width:", 23, 86, 30, 8},
              {KVItemKind::kEdit, kDrawPageWidthEdit, u"", 56, 84, 75, 12},
              {KVItemKind::kStatic, -1, u"Height:", 23, 104, 30, 8},
              {KVItemKind::kEdit, kDrawPageHeightEdit, u"", 56, 102, 75, 12},
              {KVItemKind::kGroupBox, -1, u"Orientation", 7, 134, 130, 40},
              {KVItemKind::kRadioButton, kDrawPagePortrait, u"&Portrait", 13, 146, 110, 10},
              {KVItemKind::kRadioButton, kDrawPageLandscape, u"&Landscape", 13, 158, 110, 10},
              {KVItemKind::kStatic, kDrawPageMiniature, u"", 144, 8, 129, 166},
          }};
}

// Null pages are passed over, and the search ends at the first page that holds an object.
bool DocumentHasObjects(const CKVDocument& document) {
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    const CKVPage* page = document.GetPageAt(i);
    if (page != nullptr && !page->Children().empty()) return true;
  }
  return false;
}

// Gives one rectangle for each direct child of a page, in world coordinates and not merged; a
// document without objects gives an empty list.
std::vector<KV_DRECT> ContentBounds(const CKVDocument& document) {
  std::vector<KV_DRECT> bounds;
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    const CKVPage* page = document.GetPageAt(i);
    if (page == nullptr) continue;
    for (const auto& paint : page->Children()) bounds.push_back(paint->GetWorldBounds());
  }
  return bounds;
}

}  // namespace

CDrawPage::CDrawPage() : CDocPropPage(DrawPageTemplate()) {}

CDrawPage::~CDrawPage() = default;

// The control wrappers must exist before EnableByKind and RefillSizeTexts run, since both use them
// without a null check.
bool CDrawPage::OnInitDialog() {
  CDocPropDlg* sheet = GetDocSheet();
  if (sheet == nullptr) return false;
  m_predefined = std::make_unique<CKVButtonControl>(this, kDrawPagePredefined);
  m_sameAsPrinter = std::make_unique<CKVButtonControl>(this, kDrawPageSameAsPrinter);
  m_fitToDrawing = std::make_unique<CKVButtonControl>(this, kDrawPageFitToDrawing);
  m_custom = std::make_unique<CKVButtonControl>(this, kDrawPageCustom);
  m_paperList = std::make_unique<CKVComboBoxControl>(this, kDrawPagePaperList);
  m_widthEdit = std::make_unique<CKVEditControl>(this, kDrawPageWidthEdit);
  m_heightEdit = std::make_unique<CKVEditControl>(this, kDrawPageHeightEdit);
  m_portrait = std::make_unique<CKVButtonControl>(this, kDrawPagePortrait);
  m_landscape = std::make_unique<CKVButtonControl>(this, kDrawPageLandscape);

  const CKVDocProps& props = sheet->GetWorkingProps();
  const int32_t kind = props.GetPageSizeKind();
  m_predefined->SetCheck(kind == CKVDocProps::kStandardPaper);
  m_sameAsPrinter->SetCheck(kind == CKVDocProps::kStoredPaper);
  m_fitToDrawing->SetCheck(kind == CKVDocProps::kFitToDrawing);
  m_custom->SetCheck(kind == CKVDocProps::kCustom);
  EnableByKind(kind);
  // An empty drawing has no extent to take.
  if (!DocumentHasObjects(sheet->GetModel())) m_fitToDrawing->Disable();

  m_paperList->ResetContent();
  // Rows are added in paper order, so a row number is also the paper index: row 2 is paper 2.
  // SetCurSel below and OnPaperChosen rely on this, so the list must not be sorted or filtered.
  for (int32_t row = 0; row < CKVDocProps::kPaperCount; ++row) {
    m_paperList->AddString(CKVDocProps::FormatPaperName(row));
  }
  m_paperList->SetCurSel(props.GetPaperIndex());
  // The activated signal comes from the user's choice and not from SetCurSel, so filling the list
  // does not count as a change.
  QObject::connect(qobject_cast<QComboBox*>(GetDlgItem(kDrawPagePaperList)), &QComboBox::activated, this, [this] { OnPaperChosen(); });
  for (const int32_t id : {kDrawPageWidthEdit, kDrawPageHeightEdit}) {
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id))) {
      // editingFinished comes on Return or when the edit loses focus, not at each key, so the
      // layout is recalculated once per entry and not for half-typed lengths.
      QObject::connect(edit, &QLineEdit::editingFinished, this, [this, id] { OnSizeEdited(id); });
    }
  }
  RefillSizeTexts();
  // Orientation 1 is portrait; any other value shows as landscape, so one of the two buttons is
  // always set.
  m_portrait->SetCheck(props.GetOrientation() == 1);
  m_landscape->SetCheck(props.GetOrientation() != 1);

  m_miniature = new CLayoutMiniature;
  // If the miniature cannot be attached, the page still opens and works without one;
  // RefreshMiniature tests the pointer for this case.
  if (!m_miniature->SubclassDlgItem(kDrawPageMiniature, *this)) {
    delete m_miniature.data();
    return true;
  }
  m_miniature->show();
  sheet->InitLayoutPreview(*m_miniature);
  return true;
}

bool CDrawPage::OnSetActive() {
  CDocPropDlg* sheet = GetDocSheet();
  if (sheet == nullptr) return true;
  if (sheet->TakeMiniatureRefresh(*this)) RefreshMiniature();
  // The printer's paper may have been turned on the Printing page while this page was hidden.
  // Replaying the radio button's command reads the paper again and refills the size texts.
  if (sheet->GetWorkingProps().GetPageSizeKind() == CKVDocProps::kStoredPaper) OnCommand(kDrawPageSameAsPrinter);
  return true;
}

// A standard paper enables the list and the orientation, a custom size the edits and the
// orientation, and the other two kinds none of these. The fit-to-drawing button is left alone, so
// the disabling done in OnInitDialog for an empty drawing lasts.
void CDrawPage::EnableByKind(int32_t kind) {
  const bool list = kind == CKVDocProps::kStandardPaper;
  const bool edits = kind == CKVDocProps::kCustom;
  const bool orientation = list || edits;
  const auto enable = [](CKVControl& control, bool on) { on ? control.Enable() : control.Disable(); };
  enable(*m_paperList, list);
  enable(*m_widthEdit, edits);
  enable(*m_heightEdit, edits);
  enable(*m_portrait, orientation);
  enable(*m_landscape, orientation);
}

void CDrawPage::RefillSizeTexts() {
  CDocPropDlg* sheet = GetDocSheet();
  if (sheet == nullptr) return;
  CKVDocProps& props = sheet->GetWorkingProps();
  std::u16string width;
  std::u16string height;
  // When no size can be given, the record and both edits keep their former texts.
  if (!props.GetPageSizeTexts(false, width, height, ContentBounds(sheet->GetModel()))) return;
  // Storing the shown texts as the custom ones means that a later switch to Custom starts from
  // this size, and that leaving an edit untouched compares equal in the sheet's setter and changes
  // nothing.
  props.SetCustomTexts(width, height);
  m_widthEdit->SetText(width);
  m_heightEdit->SetText(height);
}

void CDrawPage::RefreshMiniature() {
  CDocPropDlg* sheet = GetDocSheet();
  if (sheet != nullptr && m_miniature) sheet->RefreshLayoutPreview(m_miniature);
}

// The caller must have checked that the sheet exists, as OnCommand does. If either side is 0, the
// stored paper size is kept rather than replaced by an empty one.
void CDrawPage::TakePrinterPaper() {
  CDocPropDlg* sheet = GetDocSheet();
  const auto [width, height] = sheet->GetLayout().GetPaperSize();
  if (width != 0 && height != 0) sheet->GetWorkingProps().SetStoredPaperSize(width, height);
}

void CDrawPage::OnCommand(int32_t id) {
  CDocPropDlg* sheet = GetDocSheet();
  // Commands that arrive before the page is initialised are dropped, because the controls used
  // below may not exist yet.
  if (sheet == nullptr || !IsInitialised()) return;
  switch (id) {
    case kDrawPageSameAsPrinter:
      sheet->SetPageSizeKind(CKVDocProps::kStoredPaper);
      EnableByKind(CKVDocProps::kStoredPaper);
      // The paper has to be taken before the texts are refilled, or the edits would show the size
      // stored earlier.
      TakePrinterPaper();
      RefillSizeTexts();
      break;
    case kDrawPageFitToDrawing:
      sheet->SetPageSizeKind(CKVDocProps::kFitToDrawing);
      EnableByKind(CKVDocProps::kFitToDrawing);
      RefillSizeTexts();
      break;
    case kDrawPagePredefined:
      sheet->SetPageSizeKind(CKVDocProps::kStandardPaper);
      EnableByKind(CKVDocProps::kStandardPaper);
      RefillSizeTexts();
      break;
    case kDrawPageCustom:
      // The edits keep what they show: the user starts from the current size.
      sheet->SetPageSizeKind(CKVDocProps::kCustom);
      EnableByKind(CKVDocProps::kCustom);
      break;
    case kDrawPagePortrait: sheet->SetPageOrientation(1); break;
    case kDrawPageLandscape: sheet->SetPageOrientation(0); break;
    // Other ids leave here, so they neither mark the page modified nor redraw the miniature.
    default: return;
  }
  SetModified(true);
  RefreshMiniature();
}

void CDrawPage::OnPaperChosen() {
  CDocPropDlg* sheet = GetDocSheet();
  if (sheet == nullptr) return;
  const int32_t row = m_paperList->GetCurSel();
  // A list without a selection gives a negative row, which must not reach the record as a paper
  // index.
  if (row < 0 || row >= CKVDocProps::kPaperCount) return;
  sheet->SetPaperIndex(row);
  RefillSizeTexts();
  SetModified(true);
  RefreshMiniature();
}

// The text is stored as typed, even if it is no length; the check waits for ValidateValues, so the
// user is not stopped while moving between fields.
void CDrawPage::OnSizeEdited(int32_t id) {
  CDocPropDlg* sheet = GetDocSheet();
  if (sheet == nullptr) return;
  std::u16string text;
  (id == kDrawPageWidthEdit ? m_widthEdit : m_heightEdit)->GetText(text);
  const bool changed = id == kDrawPageWidthEdit ? sheet->SetCustomWidthText(text) : sheet->SetCustomHeightText(text);
  if (!changed) return;
  SetModified(true);
  RefreshMiniature();
}

bool CDrawPage::ValidateValues() {
  CDocPropDlg* sheet = GetDocSheet();
  if (sheet == nullptr) return true;
  CKVDocProps& props = sheet->GetWorkingProps();
  // For the other kinds the edits are disabled and only display a size, so their text cannot hold
  // up the sheet.
  if (props.GetPageSizeKind() != CKVDocProps::kCustom) return true;
  // A page needs a size: a text that is no length, or no more than zero, is refused.
  constexpr double kSmallestSide = 1e-6;
  // Width is checked before height, and the first refusal ends the loop. With a minimum of 1e-6, a
  // typed 0 is refused while 0.5 is taken.
  for (const int32_t id : {kDrawPageWidthEdit, kDrawPageHeightEdit}) {
    if (!ReadTypedField(this, id, props.GetUnit(), kSmallestSide)) return false;
  }
  std::u16string width;
  std::u16string height;
  m_widthEdit->GetText(width);
  m_heightEdit->GetText(height);
  // Reached only when both fields passed, so the record ends up with the texts that were checked.
  props.SetCustomTexts(width, height);
  return true;
}

// Works from the record rather than the controls, and writes only the size values that belong to
// the chosen kind. A page that was never shown leaves the document's size and orientation alone.
void CDrawPage::ApplyToDocument(CKalvenDoc& document) {
  CDocPropDlg* sheet = GetDocSheet();
  if (!IsInitialised() || sheet == nullptr) return;
  const CKVDocProps& props = sheet->GetWorkingProps();
  CKVDocument& model = document.Model();
  switch (props.GetPageSizeKind()) {
    case CKVDocProps::kStandardPaper: model.SetStandardPaper(props.GetPaperIndex(), true); break;
    case CKVDocProps::kStoredPaper:
      // The paper the printer reported while the sheet was up, then the page follows it.
      model.SetStoredPaperSize(props.GetStoredPaperWidth(), props.GetStoredPaperHeight(), true);
      model.SetPrinterPaper(true);
      break;
    case CKVDocProps::kFitToDrawing: model.SetPageSizeKind(CKVDocProps::kFitToDrawing, true); break;
    case CKVDocProps::kCustom:
      model.SetCustomPaper(props.GetCustomWidthText(), props.GetCustomHeightText(), true);
      break;
    default: break;
  }
  // Written for every kind, also those whose orientation buttons are disabled: with the printer's
  // paper, the sheet's SetPrintOrientation may have turned the page.
  model.SetPageOrientation(props.GetOrientation(), true);
}
