/*
 * Builds a frameless dialog from picture buttons and turns a click into the dialog's end code. One
 * static table drives the derived screen: its constructor walks the rows to create, draw and place
 * the buttons, a click looks up the item's code there, and the caller can turn that code back into
 * its row. A click on close cancels, a code of 0 or more ends the dialog, and -1 goes to a handler
 * that may act while the dialog stays open. Enter and leave events, seen through an event filter,
 * choose the hint picture.
 */
#include "app/startdlg/start_dialog.h"

#include <filesystem>

#include <QEvent>
#include <QPainter>

#include "app/startdlg/picture_button.h"

namespace {

QString StartText(const char16_t* text) { return QString::fromUtf16(text); }

// The title a button's picture shows: the template's name, or the gallery category it opens.
QString ButtonTitle(const KVStartScreenButton& button) {
  switch (button.kind) {
    case KVStartButtonKind::Template:
      // The stem drops the folder and the extension, so "Basic Network.kvt" is shown as "Basic
      // Network".
      return QString::fromStdU16String(std::filesystem::path(std::u16string(button.file)).stem().u16string());
    case KVStartButtonKind::Gallery:
      return *button.category == u'\0' ? QStringLiteral("Template Gallery") : StartText(button.category);
    case KVStartButtonKind::Mail:
      return QStringLiteral("Write to the support team");
    case KVStartButtonKind::Close:
      return QStringLiteral("Close");
  }
  return {};
}

QString ButtonNote(const KVStartScreenButton& button) {
  if (button.kind == KVStartButtonKind::Template) return QStringLiteral("A new drawing");
  return *button.category == u'\0' ? QStringLiteral("Every category") : QStringLiteral("More in the gallery");
}

// The loop index in LayoutButtons serves both as this state and as the position passed to
// SetBitmaps, so the two orders have to agree.
KVStartPictureState PictureState(int state) { return static_cast<KVStartPictureState>(state); }

}  // namespace

CCommonStartDialog::CCommonStartDialog(QWidget* parent, int keptValue)
    : QDialog(parent), m_close(nullptr), m_parentWindow(parent), m_keptValue(keptValue) {
  // The screen is its own picture: no caption, no frame.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setWindowTitle(QStringLiteral("Start"));
  setObjectName(QStringLiteral("StartDialog"));
  // The base creates the close button itself, so a derived screen must fetch it with CloseButton()
  // and not add item 2 again.
  m_close = AddButton(kItemClose);
}

// Items 1420 to 1428 give 3 to 11, and 1431 to 1433 give 14 to 16. No item gives 1, which is
// kStartCodeCancel, so a button's code can't be mistaken for a cancel.
int CCommonStartDialog::BaseResultCode(int item) {
  if (item == 1269) return 0;
  if (item == 1419) return 2;
  if (item >= 1420 && item <= 1428) return item - 1420 + 3;
  if (item == 1435) return 12;
  if (item == 1429) return 13;
  if (item >= 1431 && item <= 1433) return item - 1431 + 14;
  return -1;
}

// Items 1420 to 1428 give 261 to 269. The rest are listed singly because they follow no sequence:
// 1432 gives 276 but 1433 gives 275.
int CCommonStartDialog::HintPictureFor(int item) {
  if (item >= 1420 && item <= 1428) return item - 1420 + 261;
  switch (item) {
    case 1269: return 273;
    case 1419: return 260;
    case 1429: return 271;
    case 1431: return 274;
    case 1432: return 276;
    case 1433: return 275;
    case 1435: return 270;
    default: return kNoHintPicture;
  }
}

CButtonST* CCommonStartDialog::Button(int item) const {
  for (CButtonST* button : m_buttons) {
    if (button->Item() == item) return button;
  }
  return nullptr;
}

// QDialog's own reject would end with 0, which is a valid button code in BaseResultCode, so
// cancelling gets a code of its own.
void CCommonStartDialog::reject() { done(kStartCodeCancel); }

CButtonST* CCommonStartDialog::AddButton(int item) {
  // The dialog owns the button as its parent; m_buttons only refers to it.
  auto* button = new CButtonST(this, item);
  button->setObjectName(QStringLiteral("StartButton%1").arg(item));
  button->installEventFilter(this);
  connect(button, &QAbstractButton::clicked, this, [this, item] {
    // Tested before ResultCode is asked, so the close button cancels whatever code a derived
    // screen gives item 2.
    if (item == kItemClose) {
      reject();
      return;
    }
    // The virtual call happens at the click, when the derived screen is fully built, although the
    // base constructor already connects the close button.
    const int code = ResultCode(item);
    if (code >= 0) {
      done(code);
    } else {
      OnOtherButton(item);
    }
  });
  m_buttons.push_back(button);
  return button;
}

void CCommonStartDialog::paintEvent(QPaintEvent*) {
  if (m_background.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, m_background);
}

// Only observes: the event always goes on to QDialog, so the buttons still get their own enter and
// leave events.
bool CCommonStartDialog::eventFilter(QObject* watched, QEvent* event) {
  if (auto* button = dynamic_cast<CButtonST*>(watched)) {
    if (event->type() == QEvent::Enter) PointerOver(button->Item());
    // No button has item 0, so HintPictureFor falls through to kNoHintPicture.
    if (event->type() == QEvent::Leave) PointerOver(0);
  }
  return QDialog::eventFilter(watched, event);
}

void CCommonStartDialog::PointerOver(int item) {
  const int picture = HintPictureFor(item);
  // ShowHintPicture is called only on a change, so moving between two places without a hint
  // picture redraws nothing.
  if (picture == m_lastHint) return;
  m_lastHint = picture;
  ShowHintPicture(picture);
}

const std::vector<KVStartScreenButton>& StartScreenButtons() {
  using K = KVStartButtonKind;
  using G = KVStartGlyph;
  // The views cover string literals, so data() is null-terminated and stays valid for the whole
  // run; the table's readers rely on both.
  static const std::u16string_view kNetwork = u"Computers and Network";
  static const std::u16string_view kBuilding = u"Building Plans";
  // Row order is also creation order, which Qt uses as the default tab order. Items and codes must
  // each stay unique, since the lookups stop at the first match. Items 1269 and 1435 also exist in
  // the base's mapping but end with other codes here: 18 and 24 instead of 0 and 12.
  static const std::vector<KVStartScreenButton> buttons = {
      {2, {692, 12, 30, 31}, kStartCodeCancel, K::Close, u"", u"", G::Gallery},
      {1419, {357, 415, 154, 13}, -1, K::Mail, u"", u"", G::Gallery},
      {1269, {2, 215, 171, 39}, 18, K::Template, kNetwork.data(), u"Basic Network.kvt", G::Network},
      {1270, {2, 254, 171, 39}, 19, K::Template, kNetwork.data(), u"Active Directory.kvt", G::Network},
      {1271, {2, 293, 171, 39}, 20, K::Template, kNetwork.data(), u"Cisco Network Design.kvt", G::Network},
      {1272, {2, 332, 171, 39}, 21, K::Template, kNetwork.data(), u"Logical Network Diagram.kvt", G::Network},
      {1273, {181, 215, 171, 39}, 22, K::Template, kBuilding.data(), u"Office Layout.kvt", G::Plan},
      {1274, {181, 254, 171, 39}, 23, K::Template, kBuilding.data(), u"Home Plan.kvt", G::Plan},
      {1435, {181, 293, 171, 39}, 24, K::Template, kBuilding.data(), u"Security and Access Plan.kvt", G::Plan},
      {1275, {181, 332, 171, 39}, 25, K::Gallery, kBuilding.data(), u"", G::Gallery},
      {1276, {361, 215, 171, 39}, 26, K::Template, kNetwork.data(), u"Network Structure.kvt", G::Network},
      {1277, {361, 254, 171, 39}, 27, K::Template, kNetwork.data(), u"Network Cable Length Estimator.kvt", G::Tool},
      {1278, {361, 293, 171, 39}, 28, K::Template, kNetwork.data(), u"IP Subnet Mask Calculator.kvt", G::Tool},
      {1436, {361, 332, 171, 39}, 29, K::Template, kNetwork.data(), u"Network Cable Length Estimator Example.kvt", G::Tool},
      {1279, {540, 215, 171, 39}, 30, K::Template, kNetwork.data(), u"Fire Safety.kvt", G::Plan},
      {1280, {540, 254, 171, 39}, 31, K::Gallery, u"ERD & Database", u"", G::Gallery},
      {1281, {540, 293, 171, 39}, 32, K::Gallery, u"Cliparts", u"", G::Gallery},
      {1282, {540, 332, 171, 39}, 33, K::Gallery, u"", u"", G::Gallery},
  };
  return buttons;
}

// The pointer refers into the static table and stays valid. Code 1 finds the close row and -1 the
// mail row, so callers have to look at the kind before acting.
const KVStartScreenButton* StartScreenButtonForCode(int code) {
  for (const KVStartScreenButton& button : StartScreenButtons()) {
    if (button.code == code) return &button;
  }
  return nullptr;
}

CCommonStartDialogDUZ::CCommonStartDialogDUZ(QWidget* parent, int keptValue) : CCommonStartDialog(parent, keptValue) {
  LayoutButtons();
}

void CCommonStartDialogDUZ::LayoutButtons() {
  m_background = DrawStartBackground(kScreenSize);
  for (const KVStartScreenButton& row : StartScreenButtons()) {
    // The close button already exists from the base constructor and is only given its pictures and
    // place here.
    CButtonST* button = row.item == kItemClose ? CloseButton() : AddButton(row.item);
    QImage pictures[3];
    for (int state = 0; state < 3; ++state) {
      switch (row.kind) {
        case KVStartButtonKind::Close:
          // Each picture is drawn at the button's exact size, because the button paints it
          // unscaled from its corner.
          pictures[state] = DrawStartCloseButtonPicture(row.place.size(), PictureState(state));
          break;
        case KVStartButtonKind::Mail:
          pictures[state] = DrawStartLinkPicture(row.place.size(), ButtonTitle(row), PictureState(state));
          break;
        case KVStartButtonKind::Template:
        case KVStartButtonKind::Gallery:
          pictures[state] =
              DrawStartButtonPicture(row.place.size(), ButtonTitle(row), ButtonNote(row), row.glyph, PictureState(state));
          break;
      }
    }
    button->SetBitmaps(pictures[0], kStartTransparentColour, pictures[1], kStartTransparentColour, pictures[2],
                       kStartTransparentColour);
    button->setGeometry(row.place);
    // The title exists only as pixels in the picture, so a screen reader depends on this name.
    button->setAccessibleName(ButtonTitle(row));
    button->update();
  }
  setFixedSize(kScreenSize);
  // The keyboard starts at the first template, not at the close button.
  if (CButtonST* first = Button(1269)) first->setFocus();
}

// Replaces the base's mapping entirely: an item missing from the table gives -1, as the mail row
// does, and so ends up in OnOtherButton.
int CCommonStartDialogDUZ::ResultCode(int item) const {
  for (const KVStartScreenButton& row : StartScreenButtons()) {
    if (row.item == item) return row.code;
  }
  return -1;
}

// Nothing here calls done(), so the screen stays open after the mail link has been handed over.
void CCommonStartDialogDUZ::OnOtherButton(int item) {
  if (item != kItemMail || m_linkCallback == nullptr) return;
  m_linkCallback->OpenLink(u"mailto:" + m_supportAddress);
}
