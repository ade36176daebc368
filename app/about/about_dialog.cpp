#include "app/about/about_dialog.h"

#include <QPalette>

#include "app/about/credits_scroll.h"
#include "app/about/link_static.h"
#include "app/product_version.h"
#include "app/startup/kalvenstrom_app.h"
#include "shell/frame/active_window.h"
#include "shell/help/web_addresses.h"

namespace {

constexpr char16_t kCaption[] = u"About Kalvenstrom Wirelattice";
constexpr char16_t kProgramName[] = u"Kalvenstrom Wirelattice";
constexpr char16_t kVersionPrefix[] = u"Version: ";
constexpr char16_t kLinksCaption[] = u"On the web:";
constexpr int kSmallFontPixels = 11;

KVDialogTemplate AboutTemplate() {
  return {kAboutDialogId,
          kCaption,
          292,
          333,
          {{KVItemKind::kDefPushButton, kIdOk, u"OK", 210, 310, 44, 14},
           {KVItemKind::kStatic, kAboutNameStatic, kProgramName, 49, 30, 104, 14},
           {KVItemKind::kStatic, kAboutVersionStatic, u"", 49, 252, 104, 10},
           {KVItemKind::kStatic, kAboutCaptionStatic, kLinksCaption, 49, 213, 104, 10},
           {KVItemKind::kStatic, kAboutProductLink, u"", 49, 224, 104, 10},
           {KVItemKind::kStatic, kAboutMakerLink, u"", 49, 235, 104, 10},
           {KVItemKind::kStatic, kAboutCredits, u"", 185, 49, 100, 200}}};
}

// An address as a link shows it: without its scheme and closing slash, which say nothing to a reader.
std::u16string ShownAddress(std::u16string address) {
  for (std::u16string_view scheme : {u"https://", u"http://"}) {
    if (address.starts_with(scheme)) address.erase(0, scheme.size());
  }
  if (!address.empty() && address.back() == u'/') address.pop_back();
  return address;
}

// Puts a control of the about box's own in place of the template's item.
template <typename Control>
Control* Replace(CKVDialog& dialog, int32_t id) {
  auto* control = new Control(&dialog);
  if (auto* old = qobject_cast<QLabel*>(dialog.GetDlgItem(id)); old != nullptr) {
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(old->text());
  }
  ReplaceDialogItem(*control, id, dialog);
  return control;
}

}  // namespace

CAboutDialog::CAboutDialog(QWidget* parent, LinkOpener openLink)
    : CKVDialog(AboutTemplate(), parent), m_openLink(std::move(openLink)) {
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
}

CAboutDialog::~CAboutDialog() = default;

bool CAboutDialog::OnInitDialog() {
  CKVDialog::OnInitDialog();
  QFont small = font();
  small.setPixelSize(kSmallFontPixels);
  auto* version = Replace<CTransparentStatic>(*this, kAboutVersionStatic);
  auto* caption = Replace<CTransparentStatic>(*this, kAboutCaptionStatic);
  auto* product = Replace<CStaticHLink>(*this, kAboutProductLink);
  auto* maker = Replace<CStaticHLink>(*this, kAboutMakerLink);
  auto* name = Replace<CTransparentStatic>(*this, kAboutNameStatic);
  m_credits = new CKVControlScroll(this);
  ReplaceDialogItem(*m_credits, kAboutCredits, *this);

  setFixedSize(kAboutClientWidth, kAboutClientHeight);
  if (QWidget* ok = GetDlgItem(kIdOk)) {
    ok->setGeometry(315, 465, 66, 20);
    ok->setFont(small);
  }
  m_credits->setGeometry(278, 73, 150, 300);
  name->setGeometry(73, 73, 190, 20);
  version->setGeometry(73, 378, 156, 15);
  caption->setGeometry(73, 320, 156, 15);
  // The links are wider than the other statics: a web address is longer than a caption.
  product->setGeometry(73, 336, 200, 15);
  maker->setGeometry(73, 352, 200, 15);
  for (QLabel* label : {static_cast<QLabel*>(version), static_cast<QLabel*>(caption), static_cast<QLabel*>(product),
                        static_cast<QLabel*>(maker)}) {
    QFont labelFont = label->font();
    labelFont.setPixelSize(kSmallFontPixels);
    label->setFont(labelFont);
  }
  QFont nameFont = name->font();
  nameFont.setBold(true);
  name->setFont(nameFont);

  std::u16string versionText;
  GetProductVersion(versionText);
  version->setText(QString::fromStdU16String(kVersionPrefix + versionText));
  product->setText(QString::fromStdU16String(ShownAddress(ProductWebSiteAddress())));
  maker->setText(QString::fromStdU16String(ShownAddress(MakerWebSiteAddress())));
  for (CStaticHLink* link : {product, maker}) {
    link->SetOnClick([this](int32_t id) { OnLinkClicked(id); });
  }
  m_credits->Start();
  return true;
}

void CAboutDialog::OnLinkClicked(int32_t controlId) {
  const std::u16string address = controlId == kAboutProductLink ? ProductWebSiteAddress()
                                 : controlId == kAboutMakerLink ? MakerWebSiteAddress()
                                                                : std::u16string();
  if (address.empty()) return;
  if (m_openLink) {
    m_openLink(address);
  } else if (CKalvenstromApp* app = GetKalvenstromApp()) {
    app->OpenLink(address);
  }
}
