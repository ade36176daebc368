/*
 * Lets the user change a window's page with a pair of arrows beside a drop-down list. Fill copies
 * the document's pages into the list, keeping the page id as the entry's data, and points the
 * arrows at the shown page. Arrow clicks travel through onDeltaPos to OnSpin and SelectPage, while
 * a pick from the list arrives by the activated signal. Both end in OnSelEndOk, which looks up
 * window, view and document afresh and has the document show the page. Until Create has run, Move
 * and Fill do nothing.
 */
#include "shell/frame/page_switcher.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QToolButton>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "shell/base_view.h"
#include "shell/frame/base_frame.h"
#include "shell/framework/base_document.h"
#include "shell/menus/page_combo_menu.h"
#include "toolkit/controls/common_combo_box.h"

namespace {

constexpr int kPageEntryHeight = 12;
constexpr int kPageEntryWidth = 60;
// Where the list sits inside the switcher when it is first made, before the strip lays it out.
constexpr int kFirstPageComboWidth = 64;
constexpr int kFirstPageComboDropHeight = 500;

QToolButton* MakeSpinArrow(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  // A held arrow keeps sending clicks, so it steps on page by page.
  button->setAutoRepeat(true);
  // Clicking an arrow leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Draws the entries as the owner-drawn list always did: highlight colours only for a selected
// entry, the text a little right of and above the middle.
class KVPageEntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (!index.isValid()) return;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette& palette = option.palette;
    painter->save();
    painter->setFont(CPageCombo::SharedFont());
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
    painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
    // The whole rectangle is filled above; only the text's copy shifts, 2 right and 2 up.
    const QRect text = option.rect.translated(2, -2);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {kPageEntryWidth, kPageEntryHeight};
  }
};

// Starts at the parent and climbs to the nearest enclosing document window; null when there is
// none.
CBaseFrame* FrameOfPageList(const QWidget* widget) {
  for (QWidget* w = widget != nullptr ? widget->parentWidget() : nullptr; w != nullptr; w = w->parentWidget()) {
    if (auto* frame = dynamic_cast<CBaseFrame*>(w)) return frame;
  }
  return nullptr;
}

// Null for a missing view and also for a document that doesn't offer the switcher interface.
KVPageSwitcherDocument* SwitcherDocumentOf(const CBaseView* view) {
  return view != nullptr ? dynamic_cast<KVPageSwitcherDocument*>(view->GetBaseDocument()) : nullptr;
}

bool IsPageListOpen(const QComboBox& box) { return box.view() != nullptr && box.view()->isVisible(); }

}  // namespace

// ---- CPageSpin ----

CPageSpin::CPageSpin(QWidget* parent)
    : QWidget(parent), m_back(MakeSpinArrow(Qt::LeftArrow, this)), m_forward(MakeSpinArrow(Qt::RightArrow, this)) {
  // The arrows don't check the range: at position 0 the left one reports -1, and OnSpin drops it.
  connect(m_back, &QToolButton::clicked, this, [this] {
    if (onDeltaPos) onDeltaPos(m_position - 1);
  });
  connect(m_forward, &QToolButton::clicked, this, [this] {
    if (onDeltaPos) onDeltaPos(m_position + 1);
  });
}

void CPageSpin::SetRange(int lower, int upper) {
  m_lower = lower;
  m_upper = upper;
}

void CPageSpin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int half = width() / 2;
  m_back->setGeometry(0, 0, half, height());
  // The right arrow takes the odd pixel: a width of 25 gives 12 and 13.
  m_forward->setGeometry(half, 0, width() - half, height());
}

// ---- CPageCombo ----

CPageCombo::CPageCombo(QWidget* parent) : QComboBox(parent) {
  setFont(SharedFont());
  setItemDelegate(new KVPageEntryDelegate(this));
  // Up and Down open the closed list; the frame's accelerators leave them to the box.
  CCommonComboBox::Attach(this);
  // Qt sends activated for a user's choice only, so the setCurrentIndex calls in Fill don't switch
  // pages.
  connect(this, &QComboBox::activated, this, [this](int) { OnSelEndOk(); });
}

// 96 dots per inch gives 8 points, 120 gives 6.
int CPageCombo::FontPointSizeFor(int dotsPerInch) { return dotsPerInch <= 96 ? 8 : 6; }

// Made once, at the first call, and shared by the box and its entry painter; a later change of
// screen resolution doesn't alter it.
const QFont& CPageCombo::SharedFont() {
  static const QFont font = [] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY()) : 96;
    QFont made(QStringLiteral("MS Shell Dlg"));
    made.setPointSize(FontPointSizeFor(dpi));
    return made;
  }();
  return font;
}

// An index outside the list yields 0, as its data is empty.
uint32_t CPageCombo::EntryPageId(int index) const { return itemData(index).toUInt(); }

void CPageCombo::SelectPage(int index) {
  setCurrentIndex(index);
  // Setting the index from code doesn't raise activated, so the page change is asked for here.
  OnSelEndOk();
}

void CPageCombo::OnSelEndOk() {
  const int index = currentIndex();
  if (index < 0) return;
  CBaseFrame* frame = FrameOfPageList(this);
  auto* view = frame != nullptr ? dynamic_cast<CBaseView*>(frame->GetActiveView()) : nullptr;
  KVPageSwitcherDocument* document = SwitcherDocumentOf(view);
  if (document == nullptr) return;
  CKVDocument* model = document->GetSwitcherModel();
  if (model == nullptr) return;
  // The entry holds an id rather than a page pointer, so a page deleted since the last Fill is
  // simply not found.
  CKVPage* page = model->FindPageById(static_cast<int32_t>(EntryPageId(index)));
  if (page == nullptr) return;
  // Every early return lies above this line, which keeps the begin and end calls paired.
  model->BeginUserAction(true);
  document->ShowPage(view, page);
  model->EndUserAction(true);
}

void CPageCombo::ShowPageMenu(const QPoint& at) {
  const QPoint screen = mapToGlobal(at);
  ShowContextMenu(kMenuPageCombo, screen.x(), screen.y(), this);
}

void CPageCombo::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      hidePopup();
      // Enter applies the current entry even if it hasn't changed.
      OnSelEndOk();
      return;
    case Qt::Key_Escape: hidePopup(); return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // With Alt or Ctrl held, or the list already open, the arrows keep QComboBox's own handling.
      if ((event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == 0 && !IsPageListOpen(*this)) {
        showPopup();
        return;
      }
      break;
    default: break;
  }
  QComboBox::keyPressEvent(event);
}

void CPageCombo::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    ShowPageMenu(event->position().toPoint());
    return;
  }
  QComboBox::mouseReleaseEvent(event);
}

// ---- PageSwitcher ----

PageSwitcher::~PageSwitcher() {
  // The callback in the spin captures this switcher, so the spin must not outlive it. A control
  // its parent has already destroyed reads as null here, and deleting null is harmless.
  delete m_spin.data();
  delete m_combo.data();
}

bool PageSwitcher::Create(QWidget* parent) {
  if (parent == nullptr) return false;
  m_spin = new CPageSpin(parent);
  m_spin->setObjectName(QStringLiteral("pageSpin"));
  m_spin->setGeometry(0, 0, kPageSpinWidth, parent->height());
  m_spin->SetRange(0, 0);
  m_spin->SetPos(0);
  m_spin->onDeltaPos = [this](int index) { OnSpin(index); };
  m_combo = new CPageCombo(parent);
  m_combo->setObjectName(QStringLiteral("pageCombo"));
  m_combo->setGeometry(kPageSpinWidth, 0, kFirstPageComboWidth, kFirstPageComboDropHeight);
  // The arrows stay off until Fill finds more than one page.
  m_spin->setEnabled(false);
  m_spin->show();
  m_combo->show();
  return true;
}

void PageSwitcher::Move(int x, int y, int width, int height) {
  if (m_spin) m_spin->setGeometry(x, y, kPageSpinWidth, height);
  if (m_combo) m_combo->setGeometry(x + kPageSpinWidth, y, width - kPageSpinWidth, height);
}

void PageSwitcher::OnSpin(int index) {
  // This check stops the arrows at both ends: with 3 entries, indexes 0 to 2 pass, while -1 and 3
  // are ignored.
  if (!m_combo || !m_spin || index < 0 || index >= m_combo->count()) return;
  m_spin->SetPos(index);
  m_combo->SelectPage(index);
}

// Updates the list in place instead of rebuilding it. After pass i, entry i stands for page i.
// With entries 1, 2, 4 and pages 1, 3, 4, pass 1 removes 2 and inserts 3 before 4, and pass 2
// finds 4 in place. Entries left beyond the page count are cut off at the end.
void PageSwitcher::Fill(CBaseView* view) {
  KVPageSwitcherDocument* document = SwitcherDocumentOf(view);
  if (!m_combo || !m_spin || document == nullptr) return;
  CKVDocument* model = document->GetSwitcherModel();
  if (model == nullptr) return;
  m_combo->SetDocument(document);
  CKVPage* shown = document->GetCurrentPage(view);
  CPageCombo& combo = *m_combo;
  const int32_t pages = model->GetPageCount();
  for (int32_t i = 0; i < pages; ++i) {
    CKVPage* page = model->GetPageAt(i);
    const auto id = static_cast<uint32_t>(page->GetId());
    const QString name = QString::fromStdU16String(page->GetName());
    // Entries whose page left the list go; a page new to the list comes in before the entry of
    // a later id; a renamed page's entry takes its new name.
    while (i < combo.count() && combo.EntryPageId(i) < id) combo.removeItem(i);
    // The end of the list is tested first because there is no entry there whose id could be
    // compared.
    if (i == combo.count() || combo.EntryPageId(i) > id) {
      combo.insertItem(i, name, id);
    } else if (combo.itemText(i) != name) {
      // Removing the current entry moves the selection elsewhere; if this is the shown page, the
      // check below selects it again.
      combo.removeItem(i);
      combo.insertItem(i, name, id);
    }
    if (page == shown) {
      combo.setCurrentIndex(i);
      m_spin->SetPos(i);
    }
  }
  while (combo.count() > pages) combo.removeItem(combo.count() - 1);
  combo.hidePopup();
  m_spin->SetRange(0, combo.count() - 1);
  // A single page leaves nothing to step to.
  m_spin->setEnabled(combo.count() > 1);
  m_spin->update();
}
