/*
 * Lets the user choose image, text and image source for one button, holding the choices in members
 * until OnOK checks them and writes them to the button. Each radio handler updates those members
 * and then calls EnableControls, which works out from them which controls are usable. The image
 * list reports its selection back through a callback that keeps m_selectedUserImage in step. New
 * and edited images go into the user image set as soon as the image editor is confirmed, so
 * cancelling this dialog does not take them back.
 */
#include "toolkit/customize/images/button_appearance_dialog.h"

#include <exception>

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui_host.h"
#include "render/ports/port_dc.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/bars/tool_bar_shared.h"
#include "toolkit/command_window.h"
#include "toolkit/customize/images/button_list_ctrl.h"
#include "toolkit/customize/images/image_edit_dialog.h"
#include "toolkit/global_data.h"
#include "toolkit/modal_runner.h"
#include "toolkit/toolkit_context.h"

namespace {

constexpr char16_t kSelectAnImage[] = u"You should select an image!";
constexpr char16_t kEnterAText[] = u"You should enter a text!";
constexpr char16_t kCannotCreateImage[] = u"Can't create a new image!";
constexpr char16_t kInternalError[] = u"ZUD Urazidi internal error. Please contact your application vendor.";

void Tell(const std::u16string& text) {
  kvplatform::GetUiHost().ShowAppMessage(text, kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation, u"");
}

// Negative when the command has no standard image.
int StandardImageOf(uint32_t command) { return ToolkitContext().commandImages.GetCommandImage(command, false); }

}  // namespace

// Copies the button's state, so `button` must not be null. A menu row or a button with its text
// below starts with text on, whatever its flag says. A command without a standard image starts on
// user images, because the default choice would have nothing to show.
CKVSButtonAppearanceDlg::CKVSButtonAppearanceDlg(CKVSToolbarButton* button, CKVSButtonImages* userImages,
                                                 QWidget* parent, int firstImage, bool menuMode)
    : QDialog(parent),
      m_button(button),
      m_userImages(userImages),
      m_firstImage(firstImage),
      m_selectedUserImage(button->ImageInUse()),
      m_showImage(button->m_showImage),
      m_showText(menuMode || button->m_textBelow ? true : button->m_showText),
      m_menuMode(menuMode),
      m_useUserImage(button->m_userImage || StandardImageOf(button->m_commandId) < 0) {
  setWindowTitle(QStringLiteral("Button Appearance"));
  auto* layout = new QVBoxLayout(this);
  m_imageOnly = new QRadioButton(QStringLiteral("&Image only"), this);
  m_textOnly = new QRadioButton(QStringLiteral("&Text only"), this);
  m_imageAndText = new QRadioButton(QStringLiteral("Image &and text"), this);
  auto* appearance = new QHBoxLayout;
  for (QRadioButton* radio : {m_imageOnly, m_textOnly, m_imageAndText}) appearance->addWidget(radio);
  layout->addLayout(appearance);

  auto* images = new QGroupBox(this);
  auto* imagesLayout = new QGridLayout(images);
  m_defaultImage = new QRadioButton(QStringLiteral("Use &Default Image: "), images);
  m_defaultImagePlace = new QWidget(images);
  const SIZE imageSize = ToolkitContext().bars.imageSize;
  m_defaultImagePlace->setFixedSize(imageSize.cx, imageSize.cy);
  imagesLayout->addWidget(m_defaultImage, 0, 0);
  imagesLayout->addWidget(m_defaultImagePlace, 0, 1, Qt::AlignLeft);
  m_userImageRadio = new QRadioButton(QStringLiteral("Select &User-defined Image: "), images);
  imagesLayout->addWidget(m_userImageRadio, 1, 0, 1, 2);
  m_imageList = new CKVSButtonListCtrl(images);
  m_imageList->setMinimumSize(260, 80);
  imagesLayout->addWidget(m_imageList, 2, 0, 1, 2);
  auto* imageButtons = new QHBoxLayout;
  m_new = new QPushButton(QStringLiteral("&New..."), images);
  m_edit = new QPushButton(QStringLiteral("&Edit..."), images);
  m_edit->setEnabled(false);
  imageButtons->addWidget(m_new);
  imageButtons->addWidget(m_edit);
  imageButtons->addStretch();
  imagesLayout->addLayout(imageButtons, 3, 0, 1, 2);
  layout->addWidget(images);
  // The two image radios exclude each other by hand, as their handlers say.
  auto* imageGroup = new QButtonGroup(this);
  // In an exclusive group Qt ignores setChecked(false) on the checked radio, which the handlers
  // rely on to switch the other one off.
  imageGroup->setExclusive(false);
  imageGroup->addButton(m_defaultImage);
  imageGroup->addButton(m_userImageRadio);

  auto* textRow = new QGridLayout;
  textRow->addWidget(new QLabel(QStringLiteral("Description:"), this), 0, 0);
  m_description = new QLabel(QStringLiteral("<descr>"), this);
  textRow->addWidget(m_description, 0, 1);
  auto* textLabel = new QLabel(QStringLiteral("&Button text:"), this);
  m_textEdit = new QLineEdit(this);
  textLabel->setBuddy(m_textEdit);
  textRow->addWidget(textLabel, 1, 0);
  textRow->addWidget(m_textEdit, 1, 1);
  layout->addLayout(textRow);

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_ok = box->button(QDialogButtonBox::Ok);
  connect(box, &QDialogButtonBox::accepted, this, &CKVSButtonAppearanceDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);

  connect(m_imageOnly, &QRadioButton::clicked, this, [this] { OnImageOnly(); });
  connect(m_textOnly, &QRadioButton::clicked, this, [this] { OnTextOnly(); });
  connect(m_imageAndText, &QRadioButton::clicked, this, [this] { OnImageAndText(); });
  connect(m_defaultImage, &QRadioButton::clicked, this, [this] { OnDefaultImage(); });
  connect(m_userImageRadio, &QRadioButton::clicked, this, [this] { OnUserImage(); });
  connect(m_new, &QPushButton::clicked, this, [this] { OnNewImage(); });
  connect(m_edit, &QPushButton::clicked, this, [this] { OnEditImage(); });
  // OnInitDialog comes last because it needs every control. It can also select an image, which
  // calls this callback, and that touches m_edit. Its setChecked calls run no handler, since
  // `clicked` is not emitted for them.
  m_imageList->SetOnSelectionChanged([this] { OnImageListSelChange(); });
  OnInitDialog();
}

// The list holds bare pointers to the buttons in m_imageButtons. Members are destroyed before the
// child widgets, so the list must let go of them while they still live.
CKVSButtonAppearanceDlg::~CKVSButtonAppearanceDlg() { m_imageList->RemoveAllButtons(); }

bool CKVSButtonAppearanceDlg::HasStandardImage() const { return StandardImageOf(m_button->m_commandId) >= 0; }

// A shared copy of the set can be shown and chosen from, but not added to or edited.
bool CKVSButtonAppearanceDlg::UserImagesWritable() const {
  return m_userImages != nullptr && !m_userImages->IsSharedCopy();
}

// SetImages must come before the clear: it makes the list call into its old buttons one last time
// and drop them, and only then may they be freed.
void CKVSButtonAppearanceDlg::FillImageList() {
  m_imageList->SetImages(m_userImages);
  m_imageButtons.clear();
  if (m_userImages == nullptr) return;
  // One button for each image from m_firstImage on: with a first image of 2 and a count of 5, the
  // buttons stand for 2, 3 and 4.
  for (int i = m_firstImage; i < m_userImages->GetCount(); ++i) {
    auto button = std::make_unique<CKVSToolbarButton>(0, i, nullptr, true, false);
    m_imageList->AddButton(button.get());
    m_imageButtons.push_back(std::move(button));
  }
  // Emptying the list does not call the selection callback, so m_selectedUserImage has survived
  // the refill and can be selected again.
  if (m_useUserImage) m_imageList->SelectByImage(m_selectedUserImage);
}

void CKVSButtonAppearanceDlg::OnInitDialog() {
  if (m_userImages != nullptr) {
    FillImageList();
  } else {
    // Without user images only the command's own image is left to choose, and a button that has no
    // image at all can only be text.
    m_imageList->setEnabled(false);
    m_userImageRadio->setEnabled(false);
    if (!m_button->HasImage()) {
      m_imageOnly->setEnabled(false);
      m_imageAndText->setEnabled(false);
    }
  }
  // For a locked button only the radio shows the default image; m_useUserImage keeps its value, so
  // OnOK writes the same source back.
  const bool defaultChecked = !m_useUserImage || m_button->m_locked;
  m_defaultImage->setChecked(defaultChecked);
  m_userImageRadio->setChecked(!defaultChecked);
  // A button showing neither image nor text is treated as text only.
  if (!m_showImage) {
    m_showText = true;
    m_imageList->setEnabled(false);
  }
  const std::u16string& text = m_button->m_text;
  // Only the part before the tab can be edited: "Save\tCtrl+S" puts "Save" in the field and keeps
  // "Ctrl+S" for OnOK to add again.
  const size_t tab = text.find(u'\t');
  m_textEdit->setText(QString::fromStdU16String(text.substr(0, tab)));
  m_shortcutSuffix = tab == std::u16string::npos ? std::u16string() : text.substr(tab + 1);
  std::u16string description;
  // The description is the first line of the command's string; it stays empty when no frame is
  // found from the parent.
  if (CKVSFrameWnd* frame = FindToolkitFrame(parentWidget())) {
    description = frame->LoadCommandString(m_button->m_commandId);
    description = description.substr(0, description.find(u'\n'));
  }
  m_description->setText(QString::fromStdU16String(description));
  // EnableControls does not touch these three radios, so what is disabled here stays disabled
  // while the dialog is open.
  if (m_menuMode) {
    for (QRadioButton* radio : {m_imageOnly, m_textOnly, m_imageAndText}) radio->setEnabled(false);
  }
  if (m_button->m_textBelow) m_imageOnly->setEnabled(false);
  CheckAppearance();
  EnableControls();
}

void CKVSButtonAppearanceDlg::CheckAppearance() {
  if (!m_showImage)
    m_textOnly->setChecked(true);
  else if (m_showText)
    m_imageAndText->setChecked(true);
  else
    m_imageOnly->setChecked(true);
}

// Has to run after every change of the choice members. The image controls need the image shown and
// the button unlocked; New and Edit also need a writable set, and Edit a selected image.
void CKVSButtonAppearanceDlg::EnableControls() {
  const bool locked = m_button->m_locked;
  // Greying the field does not discard its text: OnOK stores it for an image-only button too.
  m_textEdit->setEnabled(m_showText);
  m_imageList->setEnabled(m_showImage && m_useUserImage && !m_menuMode && !locked && m_userImages != nullptr);
  m_new->setEnabled(m_showImage && UserImagesWritable() && m_useUserImage && !m_menuMode && !locked);
  m_edit->setEnabled(m_showImage && UserImagesWritable() && m_selectedUserImage >= 0 && m_useUserImage && !locked &&
                     m_imageList->SelectedButton() != nullptr);
  m_userImageRadio->setEnabled(m_showImage && m_userImages != nullptr && !m_menuMode && !locked);
  m_defaultImage->setEnabled(m_showImage && HasStandardImage() && !m_menuMode && !locked);
  // The default image is painted by the dialog itself and depends on m_showImage, so it needs a
  // repaint.
  update();
}

void CKVSButtonAppearanceDlg::OnImageOnly() {
  m_showImage = true;
  m_showText = false;
  EnableControls();
}

void CKVSButtonAppearanceDlg::OnTextOnly() {
  m_showImage = false;
  m_showText = true;
  EnableControls();
}

void CKVSButtonAppearanceDlg::OnImageAndText() {
  m_showImage = true;
  m_showText = true;
  EnableControls();
}

void CKVSButtonAppearanceDlg::OnDefaultImage() {
  m_selectedUserImage = StandardImageOf(m_button->m_commandId);
  // Must be false before the list is deselected below, or the selection callback would overwrite
  // the standard index with -1.
  m_useUserImage = false;
  m_defaultImage->setChecked(true);
  m_userImageRadio->setChecked(false);
  m_imageList->SelectButton(nullptr);
  EnableControls();
}

void CKVSButtonAppearanceDlg::OnUserImage() {
  // The earlier choice is dropped: until an image is picked in the list, OnOK refuses while the
  // image is shown.
  m_selectedUserImage = -1;
  m_useUserImage = true;
  // In the non-exclusive group a click on the checked radio unchecks it, so it is checked again
  // here.
  m_userImageRadio->setChecked(true);
  m_defaultImage->setChecked(false);
  m_imageList->SelectButton(nullptr);
  EnableControls();
}

void CKVSButtonAppearanceDlg::OnImageListSelChange() {
  const CKVSToolbarButton* selected = m_imageList->SelectedButton();
  // While the default image is in use, the list's selection does not touch the stored index.
  if (m_useUserImage) m_selectedUserImage = selected != nullptr ? selected->ImageInUse() : -1;
  m_edit->setEnabled(selected != nullptr && UserImagesWritable() && m_useUserImage && !m_button->m_locked);
}

void CKVSButtonAppearanceDlg::OnNewImage() {
  if (!UserImagesWritable()) return;
  try {
    const SIZE size = m_userImages->GetImageSize();
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    if (image.isNull()) {
      Tell(kCannotCreateImage);
      return;
    }
    // The new image has the set's cell size and starts as plain button face. Nothing joins the set
    // unless the editor ends with OK.
    image.fill(QColorOf(ToolkitGlobalData().buttonFace));
    CKVSImageEditDialog editor(image, this);
    if (ToolkitModalRunner().Run(editor) != kKVSIdOk) return;
    const int index = m_userImages->AddImage(image);
    if (index < 0) {
      Tell(kCannotCreateImage);
      return;
    }
    // Set before the refill, which selects this index among the newly made buttons.
    m_selectedUserImage = index;
    FillImageList();
    m_imageList->SelectByImage(index);
    EnableControls();
  } catch (const std::exception&) {
    Tell(kInternalError);
  }
}

void CKVSButtonAppearanceDlg::OnEditImage() {
  if (!UserImagesWritable() || m_selectedUserImage < 0) return;
  try {
    QImage image = m_userImages->GetImage(m_selectedUserImage);
    if (image.isNull()) return;
    CKVSImageEditDialog editor(image, this);
    if (ToolkitModalRunner().Run(editor) != kKVSIdOk) return;
    // The image keeps its index, so the list's buttons stay valid and a repaint is enough.
    m_userImages->ReplaceImage(m_selectedUserImage, image);
    m_imageList->update();
    update();
  } catch (const std::exception&) {
    Tell(kInternalError);
  }
}

// Both checks come before the first write, so a refusal leaves the button as it was.
bool CKVSButtonAppearanceDlg::OnOK() {
  const int index = m_useUserImage ? m_selectedUserImage : StandardImageOf(m_button->m_commandId);
  // An index is required only when the image is shown; a text-only button passes with -1.
  if (m_showImage && index < 0) {
    Tell(kSelectAnImage);
    return false;
  }
  const std::u16string text = m_textEdit->text().toStdU16String();
  if (m_showText && text.empty()) {
    Tell(kEnterAText);
    m_textEdit->setFocus();
    return false;
  }
  // With the text below, m_showText was forced on at the start, so the button's own flag is left
  // alone.
  if (!m_button->m_textBelow) m_button->m_showText = m_showText;
  m_button->m_showImage = m_showImage;
  m_button->m_userImage = m_useUserImage;
  m_button->SetImage(index);
  // Puts the shortcut back after the tab: "Store" with "Ctrl+S" becomes "Store\tCtrl+S".
  m_button->m_text = m_shortcutSuffix.empty() ? text : text + u"\t" + m_shortcutSuffix;
  return true;
}

// OK arrives here through the button box; the dialog stays open when OnOK refuses.
void CKVSButtonAppearanceDlg::accept() {
  if (OnOK()) QDialog::accept();
}

void CKVSButtonAppearanceDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  const int image = StandardImageOf(m_button->m_commandId);
  if (!m_showImage || image < 0 || m_button->m_locked) return;
  CKVSButtonImages& standard = ToolkitContext().bars.images[kImagesStandard];
  if (image >= standard.GetCount()) return;
  QPainter painter(this);
  CKVScreenDC port(nullptr, &painter);
  // The place widget only marks the position. It sits inside the group box, so its corner is
  // mapped to the dialog, on which the image is drawn.
  const QPoint at = m_defaultImagePlace->mapTo(this, QPoint(0, 0));
  // EndDraw is called only after a PrepareDraw that succeeded.
  if (!standard.PrepareDraw()) return;
  standard.Draw(port, at.x(), at.y(), image);
  standard.EndDraw();
}
