#include "panels/forms/info_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <utility>
#include <vector>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/styles/style_combo_box.h"
#include "dialogs/styles/style_sample.h"
#include "model/base/draw/line_weight_sample.h"
#include "model/base/number_text.h"
#include "model/document/document.h"
#include "model/document/layer.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/toolbars/combo_functions.h"

KV_REGISTER_PANEL_FORM(kInfoPanelId, CDockInfoDlg);

namespace {

constexpr int32_t kInfoUnnamedItem = -1;

KVDialogTemplate InfoTemplate() {
  KVDialogTemplate form;
  form.id = kInfoPanelId;
  form.caption = u"Information";
  form.cx = 140;
  form.cy = 120;
  auto id = [](uint32_t value) { return static_cast<int32_t>(value); };
  form.items = {
      {KVItemKind::kStatic, kInfoUnnamedItem, u"ID:", 5, 6, 40, 8},
      {KVItemKind::kEdit, id(kObjectIdId), u"", 48, 4, 86, 12},
      {KVItemKind::kStatic, kInfoUnnamedItem, u"Sub ID:", 5, 21, 40, 8},
      {KVItemKind::kEdit, id(kObjectSubIdId), u"", 48, 19, 86, 12},
      {KVItemKind::kStatic, kInfoUnnamedItem, u"Name:", 5, 36, 40, 8},
      {KVItemKind::kEdit, id(kObjectNameId), u"", 48, 34, 86, 12},
      {KVItemKind::kStatic, kInfoUnnamedItem, u"Layer:", 5, 51, 40, 8},
      {KVItemKind::kDropList, id(kObjectLayerId), u"", 48, 49, 86, 80},
      {KVItemKind::kStatic, kInfoUnnamedItem, u"Description:", 5, 66, 60, 8},
      {KVItemKind::kMultiLineEdit, id(kObjectDescriptionId), u"", 5, 76, 129, 40},
  };
  return form;
}

// The layer list's entries for a document: each layer's name with its id.
std::vector<std::pair<std::u16string, int32_t>> InfoLayerEntries(const CKVDocument* document) {
  std::vector<std::pair<std::u16string, int32_t>> entries;
  if (document == nullptr) return entries;
  for (int32_t index = 0; index < document->GetLayerCount(); ++index) {
    if (const CKVLayer* layer = document->GetLayer(index)) entries.emplace_back(layer->GetName(), layer->GetId());
  }
  return entries;
}

// The template's plain list makes way for one that paints each layer with its colour, in the
// same place, under the same id.
CStyleComboBox* MakeInfoLayerList(QWidget& panel) {
  auto* list = new CStyleComboBox(0, &panel);
  if (QWidget* plain = FindDialogItem(&panel, static_cast<int32_t>(kObjectLayerId))) {
    list->setGeometry(plain->geometry());
    list->setFont(plain->font());
    delete plain;
  }
  SetDialogItemId(*list, static_cast<int32_t>(kObjectLayerId));
  return list;
}

}  // namespace

CDockInfoDlg::CDockInfoDlg(uint32_t id, QWidget* owner) : CDlgForm(id, owner) {}

CDockInfoDlg::~CDockInfoDlg() = default;

bool CDockInfoDlg::OnInitDialog() {
  CreateDialogItems(*this, InfoTemplate());
  CStyleComboBox* layerList = MakeInfoLayerList(*this);
  layerList->SetItemPainter([this, layerList](CKVStyleSample& sample) {
    if (m_document == nullptr) return;
    sample.itemData = layerList->itemData(sample.index).toInt();
    DrawLayerComboItem(sample, m_document);
  });
  m_idEdit = std::make_unique<CKVEditControl>(this, kObjectIdId);
  m_subIdEdit = std::make_unique<CKVEditControl>(this, kObjectSubIdId);
  m_nameEdit = std::make_unique<CKVEditControl>(this, kObjectNameId);
  m_layerList = std::make_unique<CKVComboBoxControl>(this, kObjectLayerId);
  m_descriptionEdit = std::make_unique<CKVEditControl>(this, kObjectDescriptionId);
  if (QWidget* name = m_nameEdit->GetItemWindow(); name != nullptr) QWidget::setTabOrder(name, layerList);
  if (QWidget* description = m_descriptionEdit->GetItemWindow()) QWidget::setTabOrder(layerList, description);
  for (CKVEditControl* readOnly : {m_idEdit.get(), m_subIdEdit.get()}) {
    readOnly->SetReadOnly(true);
    // Never enabled, so never in the way of the keyboard.
    if (QWidget* item = readOnly->GetItemWindow()) item->setFocusPolicy(Qt::NoFocus);
  }

  if (auto* name = qobject_cast<QLineEdit*>(m_nameEdit->GetItemWindow())) {
    connect(name, &QLineEdit::textEdited, this, [this] { m_nameChanged = true; });
    name->installEventFilter(this);
  }
  if (auto* description = qobject_cast<QPlainTextEdit*>(m_descriptionEdit->GetItemWindow())) {
    connect(description, &QPlainTextEdit::textChanged, this, [this] {
      if (!m_showing) m_descriptionChanged = true;
    });
    description->installEventFilter(this);
  }
  if (auto* layers = qobject_cast<QComboBox*>(m_layerList->GetItemWindow())) {
    connect(layers, &QComboBox::activated, this, [this](int entry) { OnLayerChosen(entry); });
  }
  return true;
}

void CDockInfoDlg::UpdateControls() {
  if (!UpdateControl(GetDialogId())) SetControlValue(GetDialogId(), KVPanelValue());
  for (uint32_t id : {kObjectIdId, kObjectSubIdId, kObjectNameId, kObjectLayerId, kObjectDescriptionId}) {
    UpdateControl(id);
  }
  // The id fields are for reading: whatever enabled the panel, they stay disabled.
  for (CKVEditControl* readOnly : {m_idEdit.get(), m_subIdEdit.get()}) {
    if (QWidget* item = readOnly != nullptr ? readOnly->GetItemWindow() : nullptr; item != nullptr && item->isEnabled()) {
      item->setEnabled(false);
    }
  }
}

void CDockInfoDlg::SetControlValue(uint32_t id, const KVPanelValue& value) {
  if (m_nameEdit == nullptr) return;
  if (id == GetDialogId()) {
    CKVDocument* const* document = value.Get<CKVDocument*>();
    CKVDocument* shown = document != nullptr ? *document : nullptr;
    // Refilled for another document, and when the layers themselves changed (added, renamed).
    if (shown != m_document || InfoLayerEntries(shown).size() != static_cast<size_t>(m_layerList->GetCount())) {
      m_document = shown;
      FillLayerList();
    } else {
      const auto entries = InfoLayerEntries(shown);
      for (int32_t entry = 0; entry < m_layerList->GetCount(); ++entry) {
        std::u16string text;
        m_layerList->GetLBText(entry, text);
        if (text != entries[entry].first || m_layerList->GetItemData(entry) != entries[entry].second) {
          FillLayerList();
          break;
        }
      }
    }
    return;
  }
  if (id == kObjectIdId || id == kObjectSubIdId) {
    const int32_t* number = value.Get<int32_t>();
    if (number == nullptr) return;
    int32_t& stored = id == kObjectIdId ? m_id : m_subId;
    if (*number == stored) return;
    stored = *number;
    (id == kObjectIdId ? m_idEdit : m_subIdEdit)->SetText(FormatDecimalText(stored));
    return;
  }
  if (id == kObjectNameId || id == kObjectDescriptionId) {
    const std::u16string* text = value.Get<std::u16string>();
    if (text == nullptr) return;
    CKVEditControl& edit = id == kObjectNameId ? *m_nameEdit : *m_descriptionEdit;
    std::u16string& stored = id == kObjectNameId ? m_name : m_description;
    // The user's typing is not replaced under the cursor.
    if (edit.HasFocus() || *text == stored) return;
    stored = *text;
    ShowText(id, stored);
    return;
  }
  if (id == kObjectLayerId) {
    const int32_t* layer = value.Get<int32_t>();
    if (layer == nullptr) return;
    m_layerId = *layer;
    if (!m_layerList->HasFocus()) SelectStoredLayer();
  }
}

void CDockInfoDlg::ForgetDocument(const CKVDocument* document) {
  if (m_layerList == nullptr || m_document != document) return;
  m_document = nullptr;
  FillLayerList();
}

void CDockInfoDlg::FillLayerList() {
  if (auto* painted = dynamic_cast<CStyleComboBox*>(m_layerList->GetItemWindow())) painted->SetDocument(m_document);
  m_layerList->ResetContent();
  for (const auto& [name, layerId] : InfoLayerEntries(m_document)) {
    const int32_t entry = m_layerList->AddString(name);
    m_layerList->SetItemData(entry, layerId);
  }
  SelectStoredLayer();
}

void CDockInfoDlg::SelectStoredLayer() {
  int32_t layerId = m_layerId;
  if (layerId == -1 && m_document != nullptr) layerId = m_document->GetActiveLayerId();
  SelectComboItemByData(qobject_cast<QComboBox*>(m_layerList->GetItemWindow()), layerId);
}

void CDockInfoDlg::OnLayerChosen(int entry) {
  if (entry < 0) return;
  const auto layerId = static_cast<int32_t>(m_layerList->GetItemData(entry));
  if (layerId == m_layerId) return;
  m_layerId = layerId;
  SendCommandWithData(kObjectLayerId, KVPanelRecord(layerId));
}

void CDockInfoDlg::ShowText(uint32_t id, const std::u16string& text) {
  m_showing = true;
  (id == kObjectNameId ? m_nameEdit : m_descriptionEdit)->SetText(text);
  m_showing = false;
}

std::u16string CDockInfoDlg::TypedText(uint32_t id) const {
  std::u16string text;
  (id == kObjectNameId ? m_nameEdit : m_descriptionEdit)->GetText(text);
  return text;
}

void CDockInfoDlg::SendName() {
  if (!m_nameChanged || m_nameEdit == nullptr) return;
  m_nameChanged = false;
  m_name = TypedText(kObjectNameId);
  SendCommandWithData(kObjectNameId, KVPanelRecord(m_name));
}

void CDockInfoDlg::SendDescription() {
  if (!m_descriptionChanged || m_descriptionEdit == nullptr) return;
  m_descriptionChanged = false;
  m_description = TypedText(kObjectDescriptionId);
  SendCommandWithData(kObjectDescriptionId, KVPanelRecord(m_description));
}

void CDockInfoDlg::OnEnterKey(uint32_t id) {
  ReturnFocusToView();
  if (id == kObjectNameId) SendName();
  if (id == kObjectDescriptionId) SendDescription();
}

void CDockInfoDlg::OnEscapeKey(uint32_t id) {
  // What was typed is dropped, so leaving the field afterwards sends nothing.
  if (id == kObjectNameId) {
    ShowText(id, m_name);
    m_nameChanged = false;
  }
  if (id == kObjectDescriptionId) {
    ShowText(id, m_description);
    m_descriptionChanged = false;
  }
  ReturnFocusToView();
}

bool CDockInfoDlg::eventFilter(QObject* watched, QEvent* event) {
  const bool name = m_nameEdit != nullptr && watched == m_nameEdit->GetItemWindow();
  const bool description = m_descriptionEdit != nullptr && watched == m_descriptionEdit->GetItemWindow();
  if (event->type() == QEvent::FocusOut) {
    if (name) SendName();
    if (description) SendDescription();
  } else if (description && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OnEnterKey(kObjectDescriptionId);
      return true;
    }
    if (key == Qt::Key_Escape) {
      OnEscapeKey(kObjectDescriptionId);
      return true;
    }
  }
  return CDlgForm::eventFilter(watched, event);
}
