#include "panels/forms/layers_panel.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QResizeEvent>

#include "dialogs/base/dialog_template.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/document/layer.h"
#include "panels/lists/layer_list_ctrl.h"
#include "panels/lists/layer_list_pictures.h"
#include "shell/app_messages.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "toolkit/controls/dialog_units.h"

KV_REGISTER_PANEL_FORM(kLayersPanelId, CDockLayerDlg);

namespace {

// One layers page at a time: the one made last.
CDockLayerDlg* g_layersPage = nullptr;
CKVDocument* g_layersDocument = nullptr;

constexpr int kMargin = 2;  // dialog units

KVDialogTemplate LayersTemplate() {
  KVDialogTemplate form;
  form.id = kLayersPanelId;
  form.caption = u"Layers";
  form.cx = 148;
  form.cy = 120;
  auto id = [](uint32_t value) { return static_cast<int32_t>(value); };
  form.items = {
      {KVItemKind::kPushButton, id(kLayersAddButtonId), u"Add", kMargin, 104, 40, 14},
      {KVItemKind::kPushButton, id(kDeleteLayerButtonId), u"Delete", kMargin + 44, 104, 40, 14},
  };
  return form;
}

struct KVLayerColumnSpec {
  const char16_t* header;
  int width;
};
constexpr KVLayerColumnSpec kColumns[] = {
    {u"Name", 64}, {u"A", 24}, {u"V", 24}, {u"L", 24}, {u"P", 24}, {u"Color", 37},
};
constexpr int32_t kHeaderPictures[] = {kLayerActiveHeaderPicture, kLayerVisibleHeaderPicture,
                                       kLayerLockedHeaderPicture, kLayerPrintableHeaderPicture};

CKVCommandHistory* Collector(CKVDocument& document) {
  return document.GetHistory().IsRecording() ? &document.GetHistory() : nullptr;
}

}  // namespace

void LayerPanelSetDocument(CKVDocument* document) {
  g_layersDocument = document;
  if (g_layersPage != nullptr && g_layersPage->GetList() != nullptr) g_layersPage->GetList()->SetDocument(document);
}

CKVDocument* GetLayerPanelDocument() { return g_layersDocument; }

void RefreshLayerPanel(CKVDocument* document) {
  if (g_layersPage == nullptr || document == nullptr || document != g_layersDocument) return;
  CLayerListCtrl* list = g_layersPage->GetList();
  if (list == nullptr) return;
  // Rows carry only ids: while they name the document's layers in order, a repaint shows the
  // change, and an open rename or a click in progress keeps its row.
  bool same = list->GetItemCount() == document->GetLayerCount();
  for (int row = 0; same && row < list->GetItemCount(); ++row) {
    same = static_cast<int32_t>(list->GetItemData(row)) == document->GetLayer(row)->GetId();
  }
  if (same) {
    list->RedrawAllRows();
  } else {
    g_layersPage->RebuildList();
  }
}

CDockLayerDlg::CDockLayerDlg(uint32_t id, QWidget* owner) : CDlgForm(id, owner) { g_layersPage = this; }

CDockLayerDlg::~CDockLayerDlg() {
  if (g_layersPage == this) g_layersPage = nullptr;
}

CDlgForm* CDockLayerDlg::Clone(QWidget* parent) { return new CDockLayerDlg(GetDialogId(), parent); }

bool CDockLayerDlg::OnInitDialog() {
  CreateDialogItems(*this, LayersTemplate());
  m_list = new CLayerListCtrl(this);
  SetDialogItemId(*m_list, static_cast<int32_t>(kLayersListId));
  for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
    m_list->InsertColumn(column, kColumns[column].header, kColumns[column].width);
  }
  for (int column = 1; column <= static_cast<int>(std::size(kHeaderPictures)); ++column) {
    m_list->SetHeaderPicture(column, QPixmap::fromImage(LayerListPicture(kHeaderPictures[column - 1])));
  }
  RegisterListDropTarget(*m_list, m_list->GetDropTarget());
  if (auto* add = qobject_cast<QAbstractButton*>(FindDialogItem(this, static_cast<int32_t>(kLayersAddButtonId)))) {
    connect(add, &QAbstractButton::clicked, this, [this] { OnAdd(); });
  }
  if (auto* remove = qobject_cast<QAbstractButton*>(FindDialogItem(this, static_cast<int32_t>(kDeleteLayerButtonId)))) {
    connect(remove, &QAbstractButton::clicked, this, [this] { OnDelete(); });
  }
  LayOut();
  m_list->SetDocument(g_layersDocument);
  return true;
}

void CDockLayerDlg::resizeEvent(QResizeEvent* event) {
  CDlgForm::resizeEvent(event);
  LayOut();
}

void CDockLayerDlg::LayOut() {
  if (m_list == nullptr) return;
  // The list fills the page above the buttons, which keep to the bottom.
  const QRect margin = DialogUnitsRect(*this, kMargin, kMargin, 14, 14 + kMargin);
  const int buttonHeight = margin.height() - margin.top();
  int buttonsTop = height() - margin.left() - buttonHeight;
  for (uint32_t id : {kLayersAddButtonId, kDeleteLayerButtonId}) {
    if (QWidget* button = FindDialogItem(this, static_cast<int32_t>(id))) {
      buttonsTop = height() - margin.left() - button->height();
      button->move(button->x(), buttonsTop);
    }
  }
  m_list->setGeometry(margin.left(), margin.top(), std::max(width() - 2 * margin.left(), 1),
                      std::max(buttonsTop - margin.top() - margin.left(), 1));
}

void CDockLayerDlg::UpdateControls() {
  if (!UpdateControl(GetDialogId())) SetControlValue(GetDialogId(), KVPanelValue());
  for (uint32_t id : {kLayersListId, kDeleteLayerButtonId, kLayersAddButtonId}) UpdateControl(id);
}

void CDockLayerDlg::SetControlValue(uint32_t id, const KVPanelValue& value) {
  if (id != GetDialogId()) return;
  CKVDocument* const* shown = value.Get<CKVDocument*>();
  CKVDocument* document = shown != nullptr ? *shown : nullptr;
  LayerPanelSetDocument(document);
  if (document != nullptr) {
    const auto* layers = &document->Layers();
    if (layers != m_layers) {
      m_layers = layers;
      RebuildList();
    }
    return;
  }
  if (m_layers != nullptr) {
    m_layers = nullptr;
    if (m_list != nullptr) {
      m_list->SetDocument(nullptr);
      m_list->DeleteAllItems();
    }
  }
}

void CDockLayerDlg::ForgetDocument(const CKVDocument* document) {
  if (m_list == nullptr || m_list->GetDocument() != document) return;
  m_layers = nullptr;
  m_list->SetDocument(nullptr);
  m_list->DeleteAllItems();
}

void CDockLayerDlg::Hide() {
  if (m_list != nullptr) m_list->EndLabelEdit();
  CDlgForm::Hide();
}

void CDockLayerDlg::RebuildList() {
  if (m_list == nullptr) return;
  m_list->DeleteAllItems();
  m_list->SetDocument(g_layersDocument);
  if (g_layersDocument == nullptr) return;
  const bool fit = m_list->GetCountPerPage() >= g_layersDocument->GetLayerCount();
  if (!fit && m_allFit) {
    m_list->SetColumnWidths(false);
    m_allFit = false;
  } else if (fit && !m_allFit) {
    m_list->SetColumnWidths(true);
    m_allFit = true;
  }
  m_layers = &g_layersDocument->Layers();
  for (const auto& layer : *m_layers) AppendCallbackRow(*m_list, static_cast<uint32_t>(layer->GetId()));
}

void CDockLayerDlg::OnAdd() {
  CKVDocument* document = g_layersDocument;
  if (document == nullptr) return;
  document->BeginUserAction(true);
  document->AddLayer(Collector(*document));
  document->EndUserAction(true);
  RebuildList();
}

void CDockLayerDlg::OnDelete() {
  CKVDocument* document = g_layersDocument;
  if (document == nullptr || m_list == nullptr) return;
  const int32_t layerId = m_list->GetSelectedLayerId();
  if (layerId == document->GetActiveLayerId()) {
    ShowAppMessageId(kCantDeleteActiveLayerMessage, kMessageIconExclamation);
    return;
  }
  document->BeginUserAction(true);
  document->DeleteLayer(Collector(*document), layerId);
  document->EndUserAction(true);
  RebuildList();
}
