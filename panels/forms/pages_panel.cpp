#include "panels/forms/pages_panel.h"

#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "dialogs/base/dialog_template.h"
#include "dialogs/base/up_down_widget.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "panels/lists/list_drop_target.h"
#include "panels/lists/page_nav_list_ctrl.h"
#include "panels/lists/page_nav_marks.h"
#include "panels/lists/page_nav_services.h"
#include "shell/base_view.h"
#include "shell/frame/active_window.h"
#include "shell/frame/frame_view.h"
#include "shell/framework/base_document.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"

KV_REGISTER_PANEL_FORM(kPagesPanelId, CDockPageNavDlg);

namespace {

KVDialogTemplate PagesPanelTemplate() {
  KVDialogTemplate form;
  form.id = kPagesPanelId;
  form.caption = u"Pages";
  form.cx = 140;
  form.cy = 120;
  auto id = [](uint32_t value) { return static_cast<int32_t>(value); };
  form.items = {
      {KVItemKind::kListView, id(kPageNavListId), u"", 4, 4, 132, 94},
      {KVItemKind::kPushButton, id(kAddPageButtonId), u"Add", 4, 102, 36, 14},
      {KVItemKind::kPushButton, id(kDeletePageButtonId), u"Delete", 44, 102, 36, 14},
      {KVItemKind::kStatic, -1, u"Reorder", 86, 105, 32, 8},
      {KVItemKind::kUpDown, id(kReorderPageSpinId), u"", 120, 101, 12, 16},
  };
  return form;
}

// The document of the view the main window shows, null when none.
CKVDocument* ActiveViewDocument() {
  auto* view = dynamic_cast<CKVFrameView*>(GetActiveFrameView());
  CBaseDocument* document = view != nullptr ? view->GetFrameDocument() : nullptr;
  return document != nullptr ? document->GetModelDocument() : nullptr;
}

template <typename Change>
void AsPagesPanelAction(CKVDocument& document, Change change) {
  document.BeginUserAction(true);
  change();
  document.EndUserAction(true);
}

}  // namespace

const QFont& PageNavigatorFont(const QFont& listFont) {
  // Made once, on first use, and kept for the program's run.
  static const std::unique_ptr<QFont> font = [&] {
    auto made = std::make_unique<QFont>(listFont);
    made->setPixelSize(16);
    return made;
  }();
  return *font;
}

CDockPageNavDlg::CDockPageNavDlg(uint32_t id, QWidget* owner) : CDlgForm(id, owner) {
  m_list = new CPageNavListCtrl(this);
  m_list->hide();
  SetPageNavigatorList(m_list);
}

CDockPageNavDlg::~CDockPageNavDlg() = default;

bool CDockPageNavDlg::OnInitDialog() {
  CreateDialogItems(*this, PagesPanelTemplate());
  // The template's plain list makes way for the navigator, in the same place, under the same id.
  if (QWidget* plain = FindDialogItem(this, static_cast<int32_t>(kPageNavListId)); plain != nullptr && plain != m_list) {
    m_list->setGeometry(plain->geometry());
    delete plain;
  }
  SetDialogItemId(*m_list, static_cast<int32_t>(kPageNavListId));
  // Every property of the header's font is its own: one that only matched the list's would
  // follow the list to the navigator font.
  QFont headerFont = m_list->font();
  headerFont.setResolveMask(QFont::AllPropertiesResolved);
  m_list->setFont(PageNavigatorFont(m_list->font()));
  m_list->header()->setFont(headerFont);
  m_list->InsertColumn(0, u"Name", CPageNavListCtrl::kAllFitWidths[0]);
  m_list->InsertColumn(1, u"Active", CPageNavListCtrl::kAllFitWidths[1]);
  m_list->InsertColumn(2, u"Is BackGround", CPageNavListCtrl::kAllFitWidths[2]);
  m_list->InsertColumn(3, u"Background", CPageNavListCtrl::kAllFitWidths[3]);
  m_list->SetHeaderPicture(1, PageNavMarkIcon(KVPageNavMark::kCurrent).pixmap(16, 16));
  m_list->SetHeaderPicture(2, PageNavMarkIcon(KVPageNavMark::kBackground).pixmap(16, 16));
  // The columns that show pictures now need no room for their texts.
  m_list->SetWidthMode(true);
  RegisterListDropTarget(*m_list, m_list->GetDropTarget());
  m_list->onRenameEnded = [this] { ReturnFocusToView(); };
  m_list->show();

  if (auto* add = qobject_cast<QPushButton*>(FindDialogItem(this, static_cast<int32_t>(kAddPageButtonId)))) {
    connect(add, &QPushButton::clicked, this, [this] { OnAddPage(); });
  }
  if (auto* remove = qobject_cast<QPushButton*>(FindDialogItem(this, static_cast<int32_t>(kDeletePageButtonId)))) {
    connect(remove, &QPushButton::clicked, this, [this] { OnDeletePage(); });
  }
  if (QWidget* reorder = FindDialogItem(this, static_cast<int32_t>(kReorderPageSpinId))) {
    // The arrows' steps matter, not the control's position, which stays where it is.
    for (QToolButton* arrow : reorder->findChildren<QToolButton*>()) {
      const int step = arrow->arrowType() == Qt::UpArrow ? -1 : 1;
      arrow->disconnect(reorder);
      connect(arrow, &QToolButton::clicked, this, [this, step] { OnReorder(step); });
    }
  }
  if (CKVDocument* document = ActiveViewDocument()) TakeDocument(document);
  return true;
}

void CDockPageNavDlg::UpdateControls() {
  if (!UpdateControl(GetDialogId())) SetControlValue(GetDialogId(), KVPanelValue());
  UpdateControl(kDeletePageButtonId);
}

void CDockPageNavDlg::SetControlValue(uint32_t id, const KVPanelValue& value) {
  if (id != GetDialogId()) return;
  CKVDocument* const* given = value.Get<CKVDocument*>();
  TakeDocument(given != nullptr ? *given : nullptr);
}

void CDockPageNavDlg::ForgetDocument(const CKVDocument* document) {
  if (m_list != nullptr && m_list->GetDocument() == document) TakeDocument(nullptr);
}

void CDockPageNavDlg::TakeDocument(CKVDocument* document) {
  if (document != nullptr && document == PageNavGetDocument() && document == m_list->GetDocument()) {
    // The same drawing: only another view showing it redraws the list.
    CKVView* view = document->GetActiveView();
    if (view == m_viewMarker) return;
    m_viewMarker = view;
    m_list->RefreshPages();
    return;
  }
  PageNavSetDocument(document);
  m_list->SetDocument(document);
  m_viewMarker = document != nullptr ? document->GetActiveView() : nullptr;
  m_list->RefreshPages();
}

void CDockPageNavDlg::OnAddPage() {
  CKVDocument* document = m_list->GetDocument();
  CKVView* view = document != nullptr ? document->GetActiveView() : nullptr;
  if (view == nullptr) return;
  CKVPage* current = document->GetCurrentPage(view);
  CKVPage* added = nullptr;
  AsPagesPanelAction(*document, [&] {
    added = document->InsertPage(nullptr, -1, true);
    if (added != nullptr) document->SetActivePageFromView(view, current, added);
  });
  m_list->RefreshPages();
  m_list->SelectPageRow(added);
  if (const int32_t index = document->GetPageIndex(added); index >= 0) m_list->BeginRename(index);
}

void CDockPageNavDlg::OnDeletePage() {
  CKVDocument* document = m_list->GetDocument();
  if (document == nullptr) return;
  const int32_t row = m_list->GetFirstSelectedRow();
  bool deleted = false;
  AsPagesPanelAction(*document, [&] {
    if (row >= 0 && m_list->GetRowPage(row) != nullptr) deleted = document->DeletePage(row, true);
  });
  m_list->RefreshPages();
  // The neighbour takes the selection.
  if (deleted) m_list->SelectPageRow(document->GetPageAt(std::min(row, document->GetPageCount() - 1)));
}

void CDockPageNavDlg::OnReorder(int step) {
  CKVDocument* document = m_list->GetDocument();
  const int32_t row = m_list->GetFirstSelectedRow();
  if (document == nullptr || row < 0) return;
  if (step < 0) {
    if (row > 0) MoveSelectedPage(row, row - 1);
  } else if (row < document->GetPageCount() - 1) {
    MoveSelectedPage(row, row + 1);
  }
}

void CDockPageNavDlg::MoveSelectedPage(int32_t from, int32_t to) {
  CKVDocument& document = *m_list->GetDocument();
  CKVPage* page = document.GetPageAt(from);
  AsPagesPanelAction(document, [&] { document.MovePage(from, to, true); });
  m_list->RefreshPages();
  m_list->SelectPageRow(page);
}
