/*
 * Builds the gallery window and works out what the user took. Selecting a category fills the list,
 * describing every file in it; selecting a template stores its path and shows its description. All
 * ways of ending with a result pass through accept(), which settles the choice and the start page
 * before the dialog closes. The paths travel as item data: a list of them on the tree items, a
 * single one on the list items.
 */
#include "app/startdlg/template_gallery_dialog.h"

#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/startdlg/template_catalog.h"

namespace {

// The path list and the single path may share one role number because the first is set on tree
// items and the second on list items.
constexpr int kGalleryPathsRole = Qt::UserRole;
constexpr int kGalleryPathRole = Qt::UserRole;
constexpr int kGalleryDescriptionRole = Qt::UserRole + 1;

QString GalleryText(const std::u16string& text) { return QString::fromStdU16String(text); }

QStringList GalleryPathList(const std::vector<std::u16string>& paths) {
  QStringList list;
  for (const std::u16string& path : paths) list << GalleryText(path);
  return list;
}

// Adds the categories depth first, keeping their order. Items are owned by their parent item or by
// the tree. A category without templates gets no data, which later reads back as an empty list.
void AddCategoryItems(const std::vector<KVTemplateCategory>& categories, QTreeWidgetItem* parent, QTreeWidget& tree) {
  for (const KVTemplateCategory& category : categories) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    item->setText(0, GalleryText(category.name));
    if (!category.templates.empty()) item->setData(0, kGalleryPathsRole, GalleryPathList(category.templates));
    AddCategoryItems(category.children, item, tree);
  }
}

// A page with a folded corner: what a template without a picture shows.
QImage BlankPagePicture() {
  // 128 is the cell's side of 130 less its one-pixel border, so this page fits the cell without
  // scaling.
  QImage picture(128, 128, QImage::Format_RGB32);
  picture.fill(QApplication::palette().color(QPalette::Base));
  QPainter painter(&picture);
  painter.setPen(QApplication::palette().color(QPalette::Mid));
  painter.setBrush(Qt::white);
  painter.drawPolygon(QPolygon({QPoint(24, 12), QPoint(88, 12), QPoint(104, 28), QPoint(104, 116), QPoint(24, 116)}));
  painter.drawPolyline(QPolygon({QPoint(88, 12), QPoint(88, 28), QPoint(104, 28)}));
  return picture;
}

}  // namespace

QImage MakeGalleryCell(const QImage& preview) {
  const int side = CDlgTemplGallery::kPreviewSide;
  QImage cell(side, side, QImage::Format_RGB32);
  const QPalette palette = QApplication::palette();
  cell.fill(palette.color(QPalette::Button));
  QPainter painter(&cell);
  // A null preview stands both for a template without a stored picture and for a file that could
  // not be read.
  const QImage picture = preview.isNull() ? BlankPagePicture() : preview;
  painter.drawImage(QRect(1, 1, side - 2, side - 2), picture.scaled(side - 2, side - 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  const QColor shadow = palette.color(QPalette::Dark);
  const QColor face = palette.color(QPalette::Button);
  const QColor light = palette.color(QPalette::Light);
  // Outer frame dark above and left, inner one dark below and right: the picture lies sunken.
  painter.setPen(shadow);
  painter.drawLine(0, 0, side - 1, 0);
  painter.drawLine(0, 0, 0, side - 1);
  painter.setPen(light);
  painter.drawLine(0, side - 1, side - 1, side - 1);
  painter.drawLine(side - 1, 0, side - 1, side - 1);
  // The frame lines come after the picture because they overlap it: these two cover its first row
  // and first column.
  painter.setPen(face);
  painter.drawLine(1, 1, side - 2, 1);
  painter.drawLine(1, 1, 1, side - 2);
  return cell;
}

CDlgTemplGallery::CDlgTemplGallery(QWidget* parent, const KVGallerySetup& setup)
    : QDialog(parent),
      m_tree(new QTreeWidget(this)),
      m_list(new QListWidget(this)),
      m_description(new QLabel(this)),
      m_showAtStartup(new QCheckBox(QStringLiteral("Show this dialog at startup"), this)) {
  setWindowTitle(QStringLiteral("Template Gallery"));
  setObjectName(QStringLiteral("TemplateGallery"));
  m_tree->setHeaderLabel(QStringLiteral("Categories"));
  m_tree->setObjectName(QStringLiteral("Categories"));
  m_tree->setMinimumWidth(200);
  m_list->setObjectName(QStringLiteral("Templates"));
  m_list->setViewMode(QListView::IconMode);
  m_list->setIconSize(QSize(kPreviewSide, kPreviewSide));
  m_list->setGridSize(QSize(kPreviewSide + 40, kPreviewSide + 40));
  m_list->setResizeMode(QListView::Adjust);
  m_list->setMovement(QListView::Static);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Room for three columns of the 170 pixel grid, with 8 to spare, and for one row.
  m_list->setMinimumSize(3 * (kPreviewSide + 40) + 8, kPreviewSide + 60);
  m_description->setWordWrap(true);
  m_description->setMinimumHeight(40);
  m_showAtStartup->setChecked(setup.showAtStartup);

  auto* blank = new QPushButton(QStringLiteral("Blank Document"), this);
  auto* open = new QPushButton(QStringLiteral("Open..."), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->addButton(blank, QDialogButtonBox::ActionRole);
  buttons->addButton(open, QDialogButtonBox::ActionRole);
  // accept() is virtual, so this connection runs the override below, not just QDialog's version.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Buttons with the action role do not end the dialog by themselves, so both are connected here.
  connect(blank, &QPushButton::clicked, this, [this] { EndWith(KVGalleryChoice::Blank); });
  connect(open, &QPushButton::clicked, this, [this] { EndWith(KVGalleryChoice::Open); });

  auto* panes = new QHBoxLayout;
  panes->addWidget(m_tree);
  auto* right = new QVBoxLayout;
  right->addWidget(m_list, 1);
  right->addWidget(m_description);
  panes->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(panes, 1);
  layout->addWidget(m_showAtStartup);
  layout->addWidget(buttons);

  // The handlers are connected before the categories are added, so that selecting the start page
  // further down already fills the list.
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowCategory(item); });
  connect(m_list, &QListWidget::itemClicked, this, &CDlgTemplGallery::OnTemplateClicked);
  // Covers moving with the arrow keys, where no click arrives. The item is null when nothing is
  // current any more.
  connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item != nullptr) OnTemplateClicked(item);
  });
  // A double-click, or Return on the template, takes it.
  connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // The path must be stored first: accept() turns a template choice with an empty path into
    // Nothing.
    OnTemplateClicked(item);
    EndWith(KVGalleryChoice::Template);
  });

  AddCategories(setup.templatesFolder, setup.recentFiles);
  if (!setup.startPage.empty()) {
    // Only top-level entries are compared, as accept() stores only top-level names. A name no
    // longer there selects nothing.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
      if (m_tree->topLevelItem(i)->text(0) == GalleryText(setup.startPage)) m_tree->setCurrentItem(m_tree->topLevelItem(i));
    }
  }
  m_tree->expandAll();
}

// The recent files come after the folder's categories, and their entry is there even when it is
// empty or no folder is set.
void CDlgTemplGallery::AddCategories(const std::u16string& folder, const std::vector<std::u16string>& recent) {
  if (!folder.empty()) AddCategoryItems(ScanTemplateFolder(std::filesystem::path(folder)), nullptr, *m_tree);
  std::vector<std::u16string> existing;
  for (const std::u16string& path : recent) {
    std::error_code error;
    // Files deleted or out of reach since they were last used are left out; the error code form
    // keeps a bad path from throwing.
    if (std::filesystem::is_regular_file(std::filesystem::path(path), error)) existing.push_back(path);
  }
  auto* item = new QTreeWidgetItem(m_tree);
  item->setText(0, QStringLiteral("Recent Files"));
  if (!existing.empty()) item->setData(0, kGalleryPathsRole, GalleryPathList(existing));
}

// Rebuilds the list from the files each time, opening them one after another on the calling
// thread, so a large category takes noticeably longer. m_chosenPath is not reset here: it means
// something only together with the choice Template.
void CDlgTemplGallery::ShowCategory(QTreeWidgetItem* item) {
  // Holds back repainting until all entries are in.
  m_list->setUpdatesEnabled(false);
  m_list->clear();
  m_description->clear();
  const QStringList paths = item != nullptr ? item->data(0, kGalleryPathsRole).toStringList() : QStringList();
  for (const QString& path : paths) {
    const KVTemplateDescription description = DescribeTemplate(path.toStdU16String());
    // Naming m_list as parent adds the entry to the list, which then owns it.
    auto* entry = new QListWidgetItem(QIcon(QPixmap::fromImage(MakeGalleryCell(description.preview))),
                                      GalleryText(description.title), m_list);
    entry->setData(kGalleryPathRole, path);
    entry->setData(kGalleryDescriptionRole, GalleryText(description.description));
    entry->setToolTip(GalleryText(description.description));
  }
  m_list->setUpdatesEnabled(true);
}

void CDlgTemplGallery::OnTemplateClicked(QListWidgetItem* item) {
  if (item == nullptr) return;
  m_description->setText(item->data(kGalleryDescriptionRole).toString());
  m_chosenPath = item->data(kGalleryPathRole).toString().toStdU16String();
}

// The choice has to be set before accept(), which looks at the list only while it is still
// Nothing.
void CDlgTemplGallery::EndWith(KVGalleryChoice choice) {
  m_choice = choice;
  accept();
}

bool CDlgTemplGallery::ShowAtStartup() const { return m_showAtStartup->isChecked(); }

// Reached from OK with the choice still Nothing, or from EndWith with it set. Cancel goes through
// reject() instead and leaves the choice and the start page untouched.
void CDlgTemplGallery::accept() {
  if (m_choice == KVGalleryChoice::Nothing) {
    // An item can be current without being selected; OK takes it only when it is both. Otherwise
    // the dialog ends with Nothing.
    if (QListWidgetItem* item = m_list->currentItem(); item != nullptr && item->isSelected()) {
      m_chosenPath = item->data(kGalleryPathRole).toString().toStdU16String();
      m_choice = KVGalleryChoice::Template;
    }
  }
  if (m_choice == KVGalleryChoice::Template && m_chosenPath.empty()) m_choice = KVGalleryChoice::Nothing;
  // Climbs to the top-level ancestor: with "Houses" selected under "Buildings", "Buildings" is
  // stored. Without a selected category the start page stays empty.
  QTreeWidgetItem* top = m_tree->currentItem();
  while (top != nullptr && top->parent() != nullptr) top = top->parent();
  if (top != nullptr) m_startPage = top->text(0).toStdU16String();
  // Comes last because it closes the dialog and announces the result, by which time the choice,
  // path and start page must be final.
  QDialog::accept();
}
