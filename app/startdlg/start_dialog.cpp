#include "app/startdlg/start_dialog.h"

#include <filesystem>

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kStartRecentPathRole = Qt::UserRole;

QString StartText(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

const std::vector<KVStartButton>& StartDialogButtons() {
  static const std::vector<KVStartButton> buttons = {
      {u"New Blank Drawing", KVStartAction::Blank, u""},
      {u"Basic Network", KVStartAction::Template, u"Computers and Network/Basic Network.kvt"},
      {u"Rack Diagram", KVStartAction::Template, u"Computers and Network/Rack Diagram.kvt"},
      {u"Template Gallery...", KVStartAction::Gallery, u""},
      {u"Open a File...", KVStartAction::Open, u""},
  };
  return buttons;
}

CKVStartDialog::CKVStartDialog(QWidget* parent, const std::vector<std::u16string>& recentFiles)
    : QDialog(parent), m_recent(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("Start"));
  setObjectName(QStringLiteral("StartDialog"));
  auto* heading = new QLabel(QStringLiteral("What would you like to draw?"), this);
  QFont large = heading->font();
  large.setPointSizeF(large.pointSizeF() * 1.5);
  large.setBold(true);
  heading->setFont(large);

  auto* buttons = new QGridLayout;
  int index = 0;
  for (const KVStartButton& button : StartDialogButtons()) {
    auto* push = new QPushButton(StartText(button.text), this);
    push->setMinimumSize(171, 39);
    push->setAutoDefault(false);
    connect(push, &QPushButton::clicked, this, [this, button] { EndWith({button.action, button.path}); });
    buttons->addWidget(push, index % 3, index / 3);
    ++index;
  }

  m_recent->setObjectName(QStringLiteral("RecentFiles"));
  for (const std::u16string& path : recentFiles) {
    auto* item = new QListWidgetItem(StartText(std::filesystem::path(path).filename().u16string()), m_recent);
    item->setData(kStartRecentPathRole, StartText(path));
    item->setToolTip(StartText(path));
  }
  connect(m_recent, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    EndWith({KVStartAction::Recent, item->data(kStartRecentPathRole).toString().toStdU16String()});
  });
  auto* openRecent = new QPushButton(QStringLiteral("Open Recent"), this);
  openRecent->setAutoDefault(false);
  openRecent->setEnabled(false);
  connect(m_recent, &QListWidget::currentItemChanged, openRecent,
          [openRecent](QListWidgetItem* item) { openRecent->setEnabled(item != nullptr); });
  connect(openRecent, &QPushButton::clicked, this, [this] {
    if (QListWidgetItem* item = m_recent->currentItem()) emit m_recent->itemActivated(item);
  });
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(buttons);
  layout->addWidget(new QLabel(recentFiles.empty() ? QStringLiteral("No recent files.") : QStringLiteral("Recent files:"), this));
  layout->addWidget(m_recent);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(openRecent);
  bottom->addStretch(1);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  m_recent->setMaximumHeight(recentFiles.empty() ? 0 : 100);
}

void CKVStartDialog::EndWith(KVStartChoice choice) {
  m_choice = std::move(choice);
  accept();
}
