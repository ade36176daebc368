// Every panel shows its texts whole at the desktop's font and at a larger one: labels, choices,
// buttons and frames, the lengths of the Geometry panel's fields, the lists' headings, and the
// captions of a holder's tabs.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTreeView>
#include <memory>
#include <string>

#include "dialogs/base/dialog_template.h"
#include "panels/dlg_form.h"
#include "panels/forms/geometry_panel.h"
#include "tests/app/support/panel_forms_fixture.h"
#include "tests/app/support/panel_holder_fixture.h"
#include "toolkit/docking/tab_wnd.h"

namespace {

// The tests' own font, and a larger one such as a desktop may use.
constexpr qreal kFontSizes[] = {9, 12};

QString Shown(QString text) { return text.remove(QLatin1Char('&')); }

// How many pixels wider the control would have to be to show its whole text; 0 or less when it
// does.
int Shortfall(QWidget& control) {
  const QFontMetrics metrics(control.font());
  if (auto* label = qobject_cast<QLabel*>(&control)) return label->sizeHint().width() - label->contentsRect().width();
  if (auto* button = qobject_cast<QPushButton*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return metrics.horizontalAdvance(Shown(button->text())) - contents.width();
  }
  if (qobject_cast<QCheckBox*>(&control) != nullptr || qobject_cast<QRadioButton*>(&control) != nullptr)
    return control.sizeHint().width() - control.width();
  if (auto* group = qobject_cast<QGroupBox*>(&control)) return group->minimumSizeHint().width() - group->width();
  if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // The field keeps two pixels free on either side of its text, and one for the cursor.
    return metrics.horizontalAdvance(edit->text()) + 2 * 2 + 1 - contents.width();
  }
  return 0;
}

std::string Describe(const QWidget& control) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(&control)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) text = button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&control)) text = group->title();
  if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) text = edit->text();
  return std::string(control.metaObject()->className()) + " \"" + text.toStdString() + "\"";
}

// The application font at a size while it lives; windows made meanwhile take it.
class KVFontSizeScope {
 public:
  explicit KVFontSizeScope(qreal points) : m_old(QApplication::font()) {
    QFont font = m_old;
    font.setPointSizeF(points);
    QApplication::setFont(font);
  }
  ~KVFontSizeScope() { QApplication::setFont(m_old); }
  KVFontSizeScope(const KVFontSizeScope&) = delete;
  KVFontSizeScope& operator=(const KVFontSizeScope&) = delete;

 private:
  QFont m_old;
};

// A panel made as a holder makes it, in a window of its own made under the current font.
std::unique_ptr<QWidget> MadePanel(uint32_t id, CDlgForm** panel) {
  auto host = std::make_unique<QWidget>();
  *panel = CreatePanelForm(id, host.get());
  if (*panel != nullptr) (*panel)->Create(host.get(), id);
  return host;
}

struct PanelAtSize {
  uint32_t id;
  qreal points;
};

std::string CaseName(const ::testing::TestParamInfo<PanelAtSize>& info) {
  return std::to_string(info.param.id) + "At" + std::to_string(static_cast<int>(info.param.points)) + "pt";
}

class PanelTextFitTest : public ::testing::TestWithParam<PanelAtSize> {
 protected:
  static void SetUpTestSuite() { EnsureAppQtApplication(); }
};

TEST_P(PanelTextFitTest, EveryLabelChoiceButtonAndFrameShowsItsWholeText) {
  const KVFontSizeScope font(GetParam().points);
  CDlgForm* panel = nullptr;
  const std::unique_ptr<QWidget> host = MadePanel(GetParam().id, &panel);
  ASSERT_NE(panel, nullptr);
  for (QWidget* control : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_LE(Shortfall(*control), 0) << Describe(*control) << " is " << control->width() << " wide";
  }
}

// The lists' headings that show a text show it whole; the Pages list keeps its larger font for
// its rows only.
TEST_P(PanelTextFitTest, EveryHeadingOfAListShowsItsWholeText) {
  const KVFontSizeScope font(GetParam().points);
  CDlgForm* panel = nullptr;
  const std::unique_ptr<QWidget> host = MadePanel(GetParam().id, &panel);
  ASSERT_NE(panel, nullptr);
  for (QTreeView* list : panel->findChildren<QTreeView*>()) {
    QHeaderView* header = list->header();
    EXPECT_EQ(header->font().pointSizeF(), GetParam().points);
    for (int column = 0; column < header->count(); ++column) {
      const QString text = list->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
      if (text.isEmpty()) continue;
      // The label part of the section the style draws the text in, elided when it is too narrow.
      QStyleOptionHeader option;
      option.initFrom(header);
      option.rect = QRect(0, 0, header->sectionSize(column), header->height());
      option.text = text;
      const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
      EXPECT_LE(header->fontMetrics().horizontalAdvance(text), label.width()) << text.toStdString();
    }
  }
}

std::vector<PanelAtSize> EveryPanelAtEverySize() {
  std::vector<PanelAtSize> cases;
  for (qreal points : kFontSizes) {
    for (uint32_t id : {kFillPanelId, kLinePanelId, kGeometryPanelId, kInfoPanelId, kBehaviorPanelId,
                        kProtectionPanelId, kDblClickPanelId, kLayersPanelId, kPagesPanelId}) {
      cases.push_back({id, points});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, PanelTextFitTest, ::testing::ValuesIn(EveryPanelAtEverySize()), CaseName);

// A box 120.6519 mm wide, far into the page: its lengths show with every digit in the fields of
// either mode.
class GeometryTextFitTest : public InspectorPanelTest {};

TEST_F(GeometryTextFitTest, EveryDigitOfALengthShowsInTheFields) {
  CKVShape* box = AddBox({1100.0, 200.0, 2306.519, 2505.0});
  Select({box});
  for (qreal points : kFontSizes) {
    SCOPED_TRACE(points);
    const KVFontSizeScope font(points);
    CDlgForm* form = nullptr;
    const std::unique_ptr<QWidget> host = MadePanel(kGeometryPanelId, &form);
    auto* panel = dynamic_cast<CDockGeometryDlg*>(form);
    ASSERT_NE(panel, nullptr);
    panel->Activate();
    // Values reach a panel that is on the screen.
    host->show();
    auto* modes = qobject_cast<QComboBox*>(FindDialogItem(panel, kGeometryModeListId));
    ASSERT_NE(modes, nullptr);
    Q_EMIT modes->activated(0);
    panel->UpdateControls();
    auto* width = qobject_cast<QLineEdit*>(FindDialogItem(panel, kGeometryRow1Column1Id));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->text().toStdString(), "120.6519 mm");
    EXPECT_LE(Shortfall(*width), 0) << "the field is " << width->width() << " wide";
    // The pins' lengths, in both columns.
    Q_EMIT modes->activated(1);
    panel->UpdateControls();
    for (uint32_t id : {kGeometryRow1Column1Id, kGeometryRow1Column2Id, kGeometryRow2Column1Id, kGeometryRow2Column2Id}) {
      auto* field = qobject_cast<QLineEdit*>(FindDialogItem(panel, static_cast<int32_t>(id)));
      ASSERT_NE(field, nullptr);
      EXPECT_LE(Shortfall(*field), 0) << Describe(*field) << " is " << field->width() << " wide";
    }
  }
}

// The default container's nine tabs show their captions whole, in as many rows as they take,
// and the holder grows by those rows: its page keeps the height a one-row holder gives it.
using PanelTabCaptionTest = PanelHolderTest;

TEST_F(PanelTabCaptionTest, TheNineTabsShowTheirWholeCaptionsAboveAPageOfFullHeight) {
  for (qreal points : kFontSizes) {
    SCOPED_TRACE(points);
    const KVFontSizeScope font(points);
    StartWithDocument();
    MainWindowTest::Drain();
    ASSERT_FALSE(PanelContainerList().empty());
    CDragDlg* container = PanelContainerList().front();
    CPanelDpHolder* holder = container->GetHolder(0);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->GetFormCount(), 9);
    CKVSTabWnd* sheet = holder->Sheet();
    const QFontMetrics metrics(sheet->font());
    for (int tab = 0; tab < sheet->TabCount(); ++tab) {
      const KVSTab& shown = sheet->Tab(tab);
      SCOPED_TRACE(QString::fromStdU16String(shown.label).toStdString());
      EXPECT_EQ(shown.shownLabel, shown.label);
      EXPECT_LE(metrics.horizontalAdvance(QString::fromStdU16String(shown.label)), shown.rect.right - shown.rect.left);
      EXPECT_LE(shown.rect.right, sheet->width());
    }
    EXPECT_GT(sheet->TabRows(), 1) << "the captions fit one row: the case shows nothing";

    CDragDlg* single = FloatingContainer({kTestFormA}, {40, 40});
    const CKVSTabWnd* oneRow = single->GetHolder(0)->Sheet();
    ASSERT_EQ(oneRow->TabRows(), 1);
    const auto pageHeight = [](const CKVSTabWnd* strip) { return strip->PageArea().bottom - strip->PageArea().top; };
    EXPECT_EQ(pageHeight(sheet), pageHeight(oneRow));
    EXPECT_EQ(holder->height(), GetPanelHeight() + sheet->ExtraRowsHeight());
    const RECT client = container->ClientRect();
    EXPECT_GE(client.bottom - client.top, holder->height());
    ShutDown(app);
  }
}

// Every control of every form lies inside the page its holder gives the form, at first start
// and when the layout comes back: the container grows to the widest form, counting the margin
// of a page not shown yet.
TEST_F(PanelTabCaptionTest, EveryControlOfEveryFormLiesInsideItsPage) {
  for (qreal points : kFontSizes) {
    for (const bool restored : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(points)) + (restored ? " pt, restored" : " pt, first start"));
      const KVFontSizeScope font(points);
      StartWithDocument();
      MainWindowTest::Drain();
      if (restored) {
        ShutDown(app);
        StartWithDocument();
        MainWindowTest::Drain();
      }
      ASSERT_FALSE(PanelContainerList().empty());
      CPanelDpHolder* holder = PanelContainerList().front()->GetHolder(0);
      ASSERT_NE(holder, nullptr);
      for (int tab = 0; tab < holder->GetFormCount(); ++tab) {
        holder->SetActiveTab(tab);
        QCoreApplication::processEvents();
        CDlgForm* form = holder->GetFormAt(tab);
        for (const QWidget* control : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
          if (control->isHidden() || control == static_cast<const QWidget*>(form->GetPageScrollBar())) continue;
          EXPECT_LE(control->geometry().right(), form->width() - 1)
              << "form " << form->GetDialogId() << ": " << Describe(*control) << " in a page " << form->width() << " wide";
        }
      }
      ShutDown(app);
    }
  }
}

}  // namespace
