/*
 * Shows the toolbar and menu options held in the shared bar settings and writes each one back as
 * soon as its box is clicked. The constructor copies the current values into the boxes;
 * OnInitDialog must follow it, since it greys out boxes that depend on another and hides those
 * that do not apply. Large icons and the 2000 look go through CKVSToolBar, while the other boxes
 * set a field directly. Resetting the usage counts is the one action that asks first.
 */
#include "toolkit/customize/options_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/ui_host.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

QFrame* OptionsEtchedLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

CKVSOptionsPage::CKVSOptionsPage(bool hasMenuBar, uint32_t sheetOptions, QWidget* parent)
    : CKVSCustomizeSheetPage(parent), m_hasMenuBar(hasMenuBar), m_sheetOptions(sheetOptions) {
  setWindowTitle(QStringLiteral("Options"));
  const KVSToolBarShared& shared = ToolkitContext().bars;
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Toolbar"), this), 0, 0);
  grid->addWidget(OptionsEtchedLine(this), 0, 1);
  m_screenTips = new QCheckBox(QStringLiteral("Show Screen&Tips on toolbars"), this);
  m_shortcutKeys = new QCheckBox(QStringLiteral("Show shortcut &keys in ScreenTips"), this);
  m_largeIcons = new QCheckBox(QStringLiteral("&Large Icons"), this);
  m_look2000 = new QCheckBox(QStringLiteral("Look &2000"), this);
  m_personalized = new QLabel(QStringLiteral("Personalized Menus and Toolbars"), this);
  m_personalizedLine = OptionsEtchedLine(this);
  m_recentlyUsed = new QCheckBox(QStringLiteral("Me&nus show recently used commands first"), this);
  m_fullMenus = new QCheckBox(QStringLiteral("Show f&ull menus after a short delay"), this);
  m_resetUsage = new QPushButton(QStringLiteral("&Reset my usage data"), this);
  grid->addWidget(m_screenTips, 1, 0, 1, 2);
  grid->addWidget(m_shortcutKeys, 2, 0, 1, 2);
  grid->addWidget(m_largeIcons, 3, 0, 1, 2);
  grid->addWidget(m_look2000, 4, 0, 1, 2);
  grid->addWidget(m_personalized, 5, 0);
  grid->addWidget(m_personalizedLine, 5, 1);
  grid->addWidget(m_recentlyUsed, 6, 0, 1, 2);
  grid->addWidget(m_fullMenus, 7, 0, 1, 2);
  grid->addWidget(m_resetUsage, 8, 0);
  // The empty row 9 takes the spare height, so the controls stay together at the top.
  grid->setRowStretch(9, 1);
  // Setting the boxes here changes no setting: the handlers below listen to clicked, which a
  // user's click emits and setChecked does not.
  m_screenTips->setChecked(shared.tooltips);
  m_shortcutKeys->setChecked(shared.shortcutKeys);
  m_largeIcons->setChecked(shared.largeIcons);
  m_look2000->setChecked(shared.look2000);
  m_recentlyUsed->setChecked(shared.recentlyUsedMenus);
  m_fullMenus->setChecked(shared.showAllMenusAfterDelay);
  // Each choice applies at once; closing the sheet does not undo it.
  connect(m_screenTips, &QCheckBox::clicked, this, [this](bool on) {
    ToolkitContext().bars.tooltips = on;
    // The dependent box is greyed out but keeps its check mark and its setting, so both are as
    // before when ScreenTips are turned on again.
    m_shortcutKeys->setEnabled(on);
  });
  connect(m_shortcutKeys, &QCheckBox::clicked, this, [](bool on) { ToolkitContext().bars.shortcutKeys = on; });
  connect(m_recentlyUsed, &QCheckBox::clicked, this, [this](bool on) {
    // Full menus after a delay depend on the recently used commands, in the same way as the
    // shortcut keys on ScreenTips.
    m_fullMenus->setEnabled(on);
    ToolkitContext().bars.recentlyUsedMenus = on;
  });
  connect(m_fullMenus, &QCheckBox::clicked, this, [](bool on) { ToolkitContext().bars.showAllMenusAfterDelay = on; });
  connect(m_largeIcons, &QCheckBox::clicked, this, [](bool on) { CKVSToolBar::SetLargeIcons(on); });
  connect(m_look2000, &QCheckBox::clicked, this, [this](bool on) {
    CKVSToolBar::SetLook2000(on);
    // The parent of the sheet's window is the window that owns it; its top-level window is
    // repainted to show the new look. A sheet without an owner skips this.
    if (QWidget* main = window()->parentWidget()) main->window()->update();
  });
  connect(m_resetUsage, &QPushButton::clicked, this, [this] { OnResetUsageData(); });
}

void CKVSOptionsPage::OnInitDialog() {
  // The click handlers keep these states in step later, but have not run yet when the page opens.
  m_shortcutKeys->setEnabled(m_screenTips->isChecked());
  m_fullMenus->setEnabled(m_recentlyUsed->isChecked());
  // The personalised group needs both a menu bar and a list of basic commands; if either is
  // missing, the whole group goes, heading and line included. The hidden boxes leave their
  // settings as they are.
  if (ToolkitContext().bars.basicCommands.empty() || !m_hasMenuBar) {
    // The list's type is spelled out because the controls are pointers to different classes, from
    // which the compiler could not deduce one element type.
    for (QWidget* control : std::initializer_list<QWidget*>{m_recentlyUsed, m_resetUsage, m_personalized,
                                                            m_personalizedLine, m_fullMenus})
      control->hide();
  }
  if ((m_sheetOptions & kCustomizeLook2000) == 0) m_look2000->hide();
}

bool CKVSOptionsPage::OnResetUsageData() {
  const std::u16string text =
      u"This will delete the record of commands you've used in this application and restore the default set of "
      u"visible commands to the menus and toolbars. It will not undo any explicit custmizations. Are you sure you "
      u"want to do this?";
  // Any answer but Yes returns false and leaves the counts alone.
  if (kvplatform::GetUiHost().ShowAppMessage(text, kvplatform::kMessageYesNo, u"") != kvplatform::kAnswerYes)
    return false;
  ToolkitContext().commandUsage.ResetCounts();
  return true;
}
