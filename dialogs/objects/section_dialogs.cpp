#include "dialogs/objects/section_dialogs.h"

#include "dialogs/base/dialog_ids.h"
#include "model/cells/objects/si_table.h"

const std::array<KVSectionBox, kInsertSectionBoxCount> kInsertSectionBoxes = {{
    {kSectionGeometry, 1000, u"Geometry"},
    {kSectionConnect, 1002, u"Connection points"},
    {kSectionControls, 1001, u"Control handles"},
    {kSectionVariables, 1003, u"Variables"},
    {kSectionActions, 1004, u"Actions"},
    {kSectionCustomProperties, 1006, u"Custom properties"},
    {kSectionTextField, 1005, u"Text"},
}};

const std::array<KVSectionBox, kViewSectionsBoxCount> kViewSectionsBoxes = {{
    {kSectionTransform, 1000, u"Object transform"},
    {kSectionGeometry, 1001, u"Geometry"},
    {kSectionLine, 1002, u"Line format"},
    {kSectionFill, 1003, u"Fill format"},
    {kSectionProtection, 1004, u"Protection"},
    {kSectionMiscellaneous, 1005, u"Miscellaneous"},
    {kSectionConnect, 1006, u"Connection points"},
    {kSectionControls, 1007, u"Control handles"},
    {kSectionVariables, 1008, u"Variables"},
    {kSectionTextTransform, 1009, u"Text transform"},
    {kSectionCharacter, 1010, u"Character format"},
    {kSectionTextBlock, 1011, u"Text block format"},
    {kSectionTabs, 1017, u"Text tab stops"},
    {kSectionParagraph, 1012, u"Paragraph format"},
    {kSectionTextField, 1013, u"Text field"},
    {kSectionActions, 1014, u"Actions"},
    {kSectionCustomProperties, 1016, u"Custom properties"},
    {kSectionEndPoints, 1015, u"Endpoints"},
    {kSectionGlueInfo, 1018, u"Glue info"},
}};

namespace {

// The boxes in one column (Insert Sections) or two (View Sections), OK and Cancel on the right.
template <size_t N>
KVDialogTemplate SectionTemplate(int32_t id, const char16_t* caption,
                                 const std::array<KVSectionBox, N>& boxes, int columns) {
  const int rows = static_cast<int>((N + columns - 1) / columns);
  const int columnWidth = 90;
  KVDialogTemplate result{.id = id,
                          .caption = caption,
                          .cx = 14 + columns * columnWidth + 60,
                          .cy = 14 + rows * 13,
                          .items = {}};
  for (size_t i = 0; i < N; ++i) {
    const int column = static_cast<int>(i) / rows;
    const int row = static_cast<int>(i) % rows;
    result.items.push_back(
        {KVItemKind::kCheckBox, boxes[i].itemId, boxes[i].text, 7 + column * columnWidth, 7 + row * 13, 84, 10});
  }
  const int buttonX = result.cx - 57;
  result.items.push_back({KVItemKind::kDefPushButton, kIdOk, u"OK", buttonX, 7, 50, 14});
  result.items.push_back({KVItemKind::kPushButton, kIdCancel, u"Cancel", buttonX, 24, 50, 14});
  return result;
}

template <size_t N>
void BindSectionBoxes(QWidget* dialog, const std::array<KVSectionBox, N>& boxes,
               std::array<std::unique_ptr<CKVButtonControl>, N>& wrappers) {
  for (size_t i = 0; i < N; ++i) wrappers[i] = std::make_unique<CKVButtonControl>(dialog, boxes[i].itemId);
}

void ShowSectionBox(CKVButtonControl& box, bool checked, bool enabled) {
  box.SetCheck(checked ? 1 : 0);
  if (enabled) {
    box.Enable();
  } else {
    box.Disable();
  }
}

}  // namespace

CKVDlgInsSection::CKVDlgInsSection()
    : CKVDialog(SectionTemplate(kInsertSectionDialogId, u"Insert Sections", kInsertSectionBoxes, 1), nullptr) {}

CKVDlgInsSection::~CKVDlgInsSection() = default;

bool CKVDlgInsSection::OnInitDialog() {
  CKVDialog::OnInitDialog();
  BindSectionBoxes(this, kInsertSectionBoxes, m_boxes);
  for (size_t i = 0; i < kInsertSectionBoxCount; ++i) ShowSectionBox(*m_boxes[i], false, available[i] != 0);
  return true;
}

void CKVDlgInsSection::OnOK() {
  for (size_t i = 0; i < kInsertSectionBoxCount; ++i) chosen[i] = m_boxes[i] && m_boxes[i]->GetCheck() == 1 ? 1 : 0;
  CKVDialog::OnOK();
}

CKVDlgViewSections::CKVDlgViewSections()
    : CKVDialog(SectionTemplate(kViewSectionsDialogId, u"View Sections", kViewSectionsBoxes, 2), nullptr) {}

CKVDlgViewSections::~CKVDlgViewSections() = default;

bool CKVDlgViewSections::OnInitDialog() {
  CKVDialog::OnInitDialog();
  BindSectionBoxes(this, kViewSectionsBoxes, m_boxes);
  for (size_t i = 0; i < kViewSectionsBoxCount; ++i) ShowSectionBox(*m_boxes[i], shown[i] != 0, present[i] != 0);
  return true;
}

void CKVDlgViewSections::OnOK() {
  for (size_t i = 0; i < kViewSectionsBoxCount; ++i) shown[i] = m_boxes[i] && m_boxes[i]->GetCheck() == 1 ? 1 : 0;
  CKVDialog::OnOK();
}
