#include "sheets/objsheet/info_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "model/base/length_units.h"
#include "model/base/number_text.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/object_factory.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/place_object.h"
#include "sheets/objsheet/info_layer_combo_box.h"
#include "sheets/objsheet/item_placement.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"

namespace {

constexpr int32_t kInfoPageIdEdit = 1179;
constexpr int32_t kInfoPageSubIdEdit = 1170;
constexpr int32_t kInfoPageNameEdit = 1173;
constexpr int32_t kInfoPageLayerList = 1174;
constexpr int32_t kInfoPageDescriptionEdit = 1175;
constexpr int32_t kInfoPageTypeEdit = 1176;
constexpr int32_t kInfoPageWidthEdit = 1177;
constexpr int32_t kInfoPageHeightEdit = 1178;
constexpr int32_t kInfoPageAngleEdit = 1180;

KVDialogTemplate InfoPageTemplate() {
  return {.id = static_cast<int32_t>(kInfoValuesRecordId),
          .caption = u"Information",
          .cx = 253,
          .cy = 173,
          .items = {
              {KVItemKind::kStatic, -1, u"ID:", 7, 9, 40, 8},
              {KVItemKind::kEdit, kInfoPageIdEdit, u"", 50, 7, 70, 12},
              {KVItemKind::kStatic, -1, u"Sub ID:", 130, 9, 40, 8},
              {KVItemKind::kEdit, kInfoPageSubIdEdit, u"", 172, 7, 74, 12},
              {KVItemKind::kStatic, 1207, u"Name:", 7, 26, 40, 8},
              {KVItemKind::kEdit, kInfoPageNameEdit, u"", 50, 24, 196, 12},
              {KVItemKind::kStatic, 1208, u" Layer:", 7, 43, 40, 8},
              {KVItemKind::kDropList, kInfoPageLayerList, u"", 50, 41, 196, 80},
              {KVItemKind::kStatic, 1209, u" Type:", 7, 60, 40, 8},
              {KVItemKind::kEdit, kInfoPageTypeEdit, u"", 50, 58, 196, 12},
              {KVItemKind::kStatic, -1, u" Width:", 7, 77, 40, 8},
              {KVItemKind::kEdit, kInfoPageWidthEdit, u"", 50, 75, 70, 12},
              {KVItemKind::kStatic, -1, u"Height:", 130, 77, 40, 8},
              {KVItemKind::kEdit, kInfoPageHeightEdit, u"", 172, 75, 74, 12},
              {KVItemKind::kStatic, -1, u" Angle:", 7, 94, 40, 8},
              {KVItemKind::kEdit, kInfoPageAngleEdit, u"", 50, 92, 70, 12},
              {KVItemKind::kStatic, 1210, u"Description:", 7, 111, 60, 8},
              {KVItemKind::kMultiLineEdit, kInfoPageDescriptionEdit, u"", 7, 121, 239, 46},
          }};
}

}  // namespace

std::u16string FormatInfoAngle(double radians) {
  const double degrees = radians * 180.0 / 3.1415926535;
  return QString::number(degrees, 'f', 1).toStdU16String() + u" deg";
}

CKVInfoPage::CKVInfoPage() : CKVPropertyPage(InfoPageTemplate()) {}

CKVInfoPage::~CKVInfoPage() = default;

bool CKVInfoPage::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  m_layerList = new CInfoLayerComboBox(this);
  PutInPlaceOfItem(*this, kInfoPageLayerList, *m_layerList);
  m_idEdit = std::make_unique<CKVEditControl>(this, kInfoPageIdEdit);
  m_subIdEdit = std::make_unique<CKVEditControl>(this, kInfoPageSubIdEdit);
  m_nameEdit = std::make_unique<CKVEditControl>(this, kInfoPageNameEdit);
  m_typeEdit = std::make_unique<CKVEditControl>(this, kInfoPageTypeEdit);
  m_widthEdit = std::make_unique<CKVEditControl>(this, kInfoPageWidthEdit);
  m_heightEdit = std::make_unique<CKVEditControl>(this, kInfoPageHeightEdit);
  m_angleEdit = std::make_unique<CKVEditControl>(this, kInfoPageAngleEdit);
  m_descriptionEdit = std::make_unique<CKVEditControl>(this, kInfoPageDescriptionEdit);
  for (CKVEditControl* readOnly :
       {m_idEdit.get(), m_subIdEdit.get(), m_typeEdit.get(), m_widthEdit.get(), m_heightEdit.get(), m_angleEdit.get()}) {
    readOnly->SetReadOnly(true);
  }

  LoadValues();
  ShowValues();

  if (auto* name = qobject_cast<QLineEdit*>(m_nameEdit->GetItemWindow())) {
    connect(name, &QLineEdit::textChanged, this, [this] { ReadTexts(); });
    connect(name, &QLineEdit::editingFinished, this, [this] { ReadTexts(); });
  }
  if (auto* description = qobject_cast<QPlainTextEdit*>(m_descriptionEdit->GetItemWindow())) {
    connect(description, &QPlainTextEdit::textChanged, this, [this] { ReadTexts(); });
  }
  connect(m_layerList.data(), &QComboBox::activated, this, [this](int entry) { OnLayerChosen(entry); });
  return true;
}

void CKVInfoPage::LoadValues() {
  if (m_object == nullptr) return;
  CKVPaint* paint = m_object->AsPaint();
  m_hasAttributes = paint != nullptr;
  if (m_hasAttributes) {
    m_width = m_object->GetWidthCell().GetDouble();
    m_height = m_object->GetHeightCell().GetDouble();
    GetKindDisplayName(m_object->GetKindCode(), m_type);
  }
  // Every placed object has an angle.
  m_angle = m_object->GetAngleCell().GetDouble();
  CKVSubIdObj* identity = m_object->GetSubIdObj();
  m_hasIdentity = identity != nullptr;
  if (identity == nullptr) return;
  m_id = identity->GetId();
  m_subId = identity->GetSubId();
  m_layer = identity->GetLayer();
  m_name = identity->GetNameCell().GetText();
  m_description = identity->GetDescriptionCell().GetText();
}

void CKVInfoPage::ShowValues() {
  if (!m_hasIdentity) {
    m_nameEdit->SetReadOnly(true);
    m_descriptionEdit->SetReadOnly(true);
    m_layerList->setEnabled(false);
    // Nothing to show at all.
    if (!m_hasAttributes) return;
  }
  m_layerList->FillLayers(m_document);
  m_layerList->SelectLayer(m_layer);

  m_showing = true;
  if (m_hasIdentity) {
    m_idEdit->SetText(FormatDecimalText(m_id));
    m_subIdEdit->SetText(FormatDecimalText(m_subId));
  }
  if (m_hasAttributes) {
    const int unit = m_document != nullptr ? m_document->GetDocProps().GetUnit() : kUnitInternal;
    std::u16string text;
    FormatLengthWithUnits(text, m_width, unit, true);
    m_widthEdit->SetText(text);
    FormatLengthWithUnits(text, m_height, unit, true);
    m_heightEdit->SetText(text);
  }
  m_angleEdit->SetText(FormatInfoAngle(m_angle));
  m_nameEdit->SetText(m_name);
  m_descriptionEdit->SetText(m_description);
  m_typeEdit->SetText(m_type);
  m_showing = false;
}

void CKVInfoPage::ReadTexts() {
  if (m_showing || !m_hasIdentity || m_nameEdit == nullptr || m_nameEdit->GetItemWindow() == nullptr) return;
  struct Field {
    CKVEditControl& edit;
    std::u16string& stored;
    int32_t bit;
  };
  for (const Field& field : {Field{*m_nameEdit, m_name, kInfoName}, Field{*m_descriptionEdit, m_description, kInfoDescription}}) {
    std::u16string typed;
    field.edit.GetText(typed);
    if (typed == field.stored) continue;
    field.stored = std::move(typed);
    m_changeMask |= field.bit;
    SetModified(true);
  }
}

void CKVInfoPage::OnLayerChosen(int entry) {
  if (entry < 0 || m_layerList == nullptr) return;
  const int32_t layer = m_layerList->itemData(entry).toInt();
  if (layer == m_layer) return;
  m_layer = layer;
  m_changeMask |= kInfoLayer;
  SetModified(true);
}

bool CKVInfoPage::OnKillActive() {
  if (IsInitialised()) ReadTexts();
  return CKVPropertyPage::OnKillActive();
}

void CKVInfoPage::Apply() {
  if (IsInitialised()) ReadTexts();
  if (m_changeMask == 0) return;
  KVInfoValues values;
  values.changeMask = m_changeMask;
  if ((m_changeMask & kInfoName) != 0) values.name = m_name;
  if ((m_changeMask & kInfoDescription) != 0) values.description = m_description;
  if ((m_changeMask & kInfoLayer) != 0) values.layerId = m_layer;
  SendCommandWithData(kInfoValuesRecordId, KVPanelRecord(std::move(values)));
  if (IsInitialised()) {
    m_changeMask = 0;
    SetModified(false);
  }
}
