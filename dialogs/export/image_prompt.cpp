/*
 * Lets the user choose size, colour format, quality and range of an exported picture, with a
 * preview rendered by the export code itself. The caller fills the members through the setters
 * before the dialog runs, and OnInitDialog puts them into the controls after replacing choices the
 * format or the view does not allow. From then on ReadControls copies the controls into the
 * members and tells whether anything changed, and RefreshPreview renders only after such a change.
 * OnOK reads the controls a last time, and the caller collects the result with GetImageRecord and
 * GetColourDepth.
 */
#include "dialogs/export/image_prompt.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QSlider>
#include <cmath>
#include <string>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "formats/export/export_content.h"
#include "formats/export/raster_export.h"
#include "platform/text_encoding.h"

namespace {

constexpr char16_t kNoPreviewText[] = u"No preview avialable...";
// The largest side the export's bitmaps take.
constexpr int32_t kLargestImageSide = 32767;

// Links a colour radio to the format value it stands for and to its bit in the mask of formats the
// file type allows (m_allowedFormats).
struct ColourRadio {
  int32_t id;
  int32_t format;
  uint8_t bit;
};

// Best first: the format chosen when the asked one is not allowed.
constexpr ColourRadio kColourRadios[] = {
    {kImageTrueColorRadio, kImageColourTrueColor, 0x8},
    {kImageIndexedRadio, kImageColourIndexed, 0x4},
    {kImageGrayscaleRadio, kImageColourGrayscale, 0x2},
    {kImageBlackWhiteRadio, kImageColourBlackWhite, 0x1},
};

// The quality label and slider occupy the same place as the upper colour radios; OnInitDialog
// decides which of them are visible. The doubled ampersand in "Black && white" shows as one, since
// a single one would mark a shortcut key.
KVDialogTemplate ImagePromptTemplate() {
  return {.id = kImagePromptDialogId,
          .caption = u"Image Properties",
          .cx = 300,
          .cy = 200,
          .items = {
              {KVItemKind::kGroupBox, -1, u"Image Size", 7, 4, 140, 64},
              {KVItemKind::kRadioButton, kImageOriginalSizeRadio, u"Original size", 14, 16, 64, 10},
              {KVItemKind::kRadioButton, kImageUseZoomRadio, u"Use zoom", 14, 28, 50, 10},
              {KVItemKind::kRadioButton, kImageFitToSizeRadio, u"Fit to size(pixels):", 14, 40, 84, 10},
              {KVItemKind::kEdit, kImageWidthEdit, u"", 24, 52, 44, 12},
              {KVItemKind::kStatic, -1, u"X", 72, 54, 8, 8},
              {KVItemKind::kEdit, kImageHeightEdit, u"", 82, 52, 44, 12},
              {KVItemKind::kGroupBox, kImageFormatGroup, u"Format", 7, 72, 140, 64},
              {KVItemKind::kRadioButton, kImageBlackWhiteRadio, u"Black && white", 14, 84, 66, 10},
              {KVItemKind::kRadioButton, kImageGrayscaleRadio, u"Grayscale", 14, 96, 52, 10},
              {KVItemKind::kRadioButton, kImageIndexedRadio, u"Indexed palette", 14, 108, 70, 10},
              {KVItemKind::kRadioButton, kImageTrueColorRadio, u"True color", 14, 120, 52, 10},
              {KVItemKind::kStatic, kImageQualityLabel, u"Quality:", 14, 84, 40, 8},
              {KVItemKind::kSlider, kImageQualitySlider, u"", 14, 96, 100, 14},
              {KVItemKind::kStatic, kImageQualityText, u"75%", 118, 98, 24, 8},
              {KVItemKind::kGroupBox, -1, u"Objects", 7, 140, 140, 48},
              {KVItemKind::kRadioButton, kImageSelectedRadio, u"Selected ", 14, 152, 50, 10},
              {KVItemKind::kRadioButton, kImageAllOnPageRadio, u"All on page", 14, 164, 56, 10},
              {KVItemKind::kRadioButton, kImageWholePageRadio, u"Whole page", 14, 176, 56, 10},
              {KVItemKind::kCheckBox, kImageShowPreviewCheck, u"Show preview", 154, 8, 64, 10},
              {KVItemKind::kStatic, kImagePreviewArea, kNoPreviewText, 154, 22, 139, 140},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 189, 180, 50, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 243, 180, 50, 14},
              {KVItemKind::kHelpButton, kIdHelpButton, u"", 154, 180, 14, 14},
          }};
}

std::u16string NumberText(int32_t value) { return kvplatform::Utf8ToUtf16String(std::to_string(value)); }

// The edit's leading decimal number; 0 for none. Sizes past the largest bitmap stop there.
int32_t ReadSizeText(const std::u16string& text) {
  size_t at = 0;
  while (at < text.size() && text[at] == u' ') ++at;
  int32_t value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    // Capping after every digit keeps the product within 32 bits: at most 32767 * 10 + 9 is
    // computed. "40000" reaches 40000 at its last digit and becomes 32767, and further digits
    // leave it there.
    value = std::min(value * 10 + (text[at] - u'0'), kLargestImageSide);
  }
  return value;
}

bool IsChecked(QWidget* dialog, int32_t id) { return CKVButtonControl(dialog, id).GetCheck() == 1; }

void ShowItem(QWidget* dialog, int32_t id, bool show) {
  CKVControl item(dialog, id);
  if (show) {
    item.Show();
  } else {
    item.Hide();
  }
}

// Physical over logical pixels of the screen: 1 when the screen does not tell.
double PhysicalPerLogical(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  if (screen == nullptr) return 1.0;
  // The horizontal ratio is used for heights as well as widths, so converting a size does not
  // distort it.
  const double logical = screen->logicalDotsPerInchX();
  const double physical = screen->physicalDotsPerInchX();
  return logical > 0 && physical > 0 ? physical / logical : 1.0;
}

}  // namespace

CImagePrompt::CImagePrompt(const KVImagePromptView& view, QWidget* parent)
    : CKVDialog(ImagePromptTemplate(), parent), m_view(view) {}

// The record's page and zoom are not taken over, as GetImageRecord supplies both from m_view. Call
// this before the dialog opens, because OnInitDialog loads the controls from these members.
void CImagePrompt::SetImageRecord(const KVImageSizeRecord& record) {
  m_objects = record.range;
  m_sizeMode = record.sizeMode;
  m_quality = record.quality;
  m_width = record.width;
  m_height = record.height;
}

KVImageSizeRecord CImagePrompt::GetImageRecord() const {
  KVImageSizeRecord record;
  record.page = m_view.page;
  record.range = m_objects;
  record.sizeMode = m_sizeMode;
  record.quality = m_quality;
  record.width = m_width;
  record.height = m_height;
  // The view's zoom counts only in the "Use zoom" mode and only when positive; otherwise the
  // picture is made at 1.0.
  record.zoom = m_sizeMode == 1 && m_view.zoom > 0 ? m_view.zoom : 1.0;
  return record;
}

void CImagePrompt::SetFormatRow(uint8_t allowedFormats, uint8_t qualityMode, int32_t formatFlags) {
  m_allowedFormats = allowedFormats;
  m_qualityMode = qualityMode;
  m_formatFlags = formatFlags;
}

int32_t CImagePrompt::ShownSize(int32_t logical) const {
  // Members hold logical pixels, while the edits show physical ones if the format flag asks for
  // it. With a ratio of 1.5, a width of 200 is shown as 300, and LogicalSize turns 300 back into
  // 200. Anything passing between the edits and the members has to go through this pair.
  if ((m_formatFlags & kImageSizeInPhysicalPixels) == 0) return logical;
  return RoundHalfAwayFromZero(logical * PhysicalPerLogical(*this));
}

int32_t CImagePrompt::LogicalSize(int32_t shown) const {
  if ((m_formatFlags & kImageSizeInPhysicalPixels) == 0) return shown;
  return RoundHalfAwayFromZero(shown / PhysicalPerLogical(*this));
}

bool CImagePrompt::OnInitDialog() {
  CKVDialog::OnInitDialog();
  const int32_t sizeRadio = m_sizeMode == 1   ? kImageUseZoomRadio
                            : m_sizeMode == 2 ? kImageFitToSizeRadio
                                              : kImageOriginalSizeRadio;
  CKVButtonControl(this, sizeRadio).SetCheck(1);
  EnableSizeEdits(m_sizeMode == 2);
  CKVEditControl(this, kImageWidthEdit).SetText(NumberText(ShownSize(m_width)));
  CKVEditControl(this, kImageHeightEdit).SetText(NumberText(ShownSize(m_height)));

  // The requested colour format is kept if its bit is allowed; otherwise the first allowed row of
  // the table wins. With mask 0x3 and true colour requested, the result is grayscale (0x2), which
  // is listed before black and white. With mask 0 no format is chosen and no radio gets checked.
  bool kept = false;
  for (const ColourRadio& radio : kColourRadios) {
    if (radio.format == m_colourFormat && (m_allowedFormats & radio.bit) != 0) kept = true;
  }
  if (!kept) {
    m_colourFormat = kImageColourNotChosen;
    for (const ColourRadio& radio : kColourRadios) {
      if ((m_allowedFormats & radio.bit) != 0) {
        m_colourFormat = radio.format;
        break;
      }
    }
  }
  for (const ColourRadio& radio : kColourRadios) {
    const bool allowed = (m_allowedFormats & radio.bit) != 0;
    CKVControl(this, radio.id).SetEnabled(allowed);
    if (radio.format == m_colourFormat) CKVButtonControl(this, radio.id).SetCheck(1);
  }

  CKVSliderControl slider(this, kImageQualitySlider);
  slider.SetRange(0, 100);
  // The position is set before valueChanged is connected, so loading the stored quality does not
  // call OnQualityScroll.
  slider.SetPos(m_quality);
  if (auto* qualitySlider = qobject_cast<QSlider*>(slider.GetItemWindow())) {
    QObject::connect(qualitySlider, &QSlider::valueChanged, this,
                     [this](int position) { OnQualityScroll(position); });
  }

  // Without a selection in the view, the "Selected" choice is disabled, and a record asking for it
  // falls back to the whole page. This must happen before the radio to check is worked out below.
  if (!m_view.hasSelection) {
    CKVControl(this, kImageSelectedRadio).SetEnabled(false);
    if (m_objects == 2) m_objects = 0;
  }
  const int32_t objectsRadio = m_objects == 2   ? kImageSelectedRadio
                               : m_objects == 1 ? kImageAllOnPageRadio
                                                : kImageWholePageRadio;
  CKVButtonControl(this, objectsRadio).SetCheck(1);
  ShowQuality();

  const bool quality = m_qualityMode != 0;
  // A format with a quality setting shows the slider in place of the colour formats it lacks.
  for (const ColourRadio& radio : kColourRadios) {
    // Formats without a quality setting show all four radios, the disallowed ones disabled. With a
    // quality setting only the allowed ones stay visible, so a mask of 0 leaves the whole place to
    // the slider.
    ShowItem(this, radio.id, !quality || (m_allowedFormats & radio.bit) != 0);
  }
  for (int32_t id : {kImageQualitySlider, kImageQualityText, kImageQualityLabel}) ShowItem(this, id, quality);

  CKVButtonControl(this, kImageShowPreviewCheck).SetCheck(m_showPreview != 0 ? 1 : 0);
  for (int32_t id : {kImageWidthEdit, kImageHeightEdit}) {
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id))) {
      // editingFinished comes on Enter or when the edit loses the focus, so the page is not
      // rendered for every digit typed. A signal without a new value costs little, as ReadControls
      // then reports no change.
      QObject::connect(edit, &QLineEdit::editingFinished, this, [this] { RefreshPreview(); });
    }
  }
  // Unknown sizes: the first refresh always sees a change and draws.
  m_width = -1;
  m_height = -1;
  // ReadControls yields sizes of at least 1, which is why the -1 set above can never match them.
  RefreshPreview();
  return true;
}

void CImagePrompt::EnableSizeEdits(bool enable) {
  CKVControl(this, kImageWidthEdit).SetEnabled(enable);
  CKVControl(this, kImageHeightEdit).SetEnabled(enable);
}

void CImagePrompt::ShowQuality() {
  CKVStaticControl(this, kImageQualityText).SetText(NumberText(m_quality) + u"%");
}

// Follows the slider with the percentage text only; moving the slider does not render the preview
// again.
void CImagePrompt::OnQualityScroll(int position) {
  m_quality = position;
  ShowQuality();
  CKVControl(this, kImageQualityText).Redraw();
}

// Copies all controls into the members and answers whether any value differs from the one held.
// Callers that only need the members up to date can ignore the answer.
bool CImagePrompt::ReadControls() {
  std::u16string text;
  CKVEditControl(this, kImageWidthEdit).GetText(text);
  int32_t width = std::max(ReadSizeText(text), 1);
  text.clear();
  CKVEditControl(this, kImageHeightEdit).GetText(text);
  int32_t height = std::max(ReadSizeText(text), 1);
  // The second lower limit is needed because the conversion can round down to 0: 1 shown pixel at
  // a ratio of 3 is a third of a logical pixel. Empty or non-numeric text was already raised from
  // 0 to 1 above.
  width = std::max(LogicalSize(width), 1);
  height = std::max(LogicalSize(height), 1);
  // If no colour radio is checked, as with a mask of 0, the format reads as true colour.
  const int32_t colourFormat = IsChecked(this, kImageBlackWhiteRadio) ? kImageColourBlackWhite
                               : IsChecked(this, kImageGrayscaleRadio) ? kImageColourGrayscale
                               : IsChecked(this, kImageIndexedRadio)   ? kImageColourIndexed
                                                                       : kImageColourTrueColor;
  const int32_t sizeMode = IsChecked(this, kImageOriginalSizeRadio) ? 0
                           : IsChecked(this, kImageUseZoomRadio)    ? 1
                                                                    : 2;
  const int32_t objects = IsChecked(this, kImageSelectedRadio)    ? 2
                          : IsChecked(this, kImageAllOnPageRadio) ? 1
                                                                  : 0;
  const int32_t quality = CKVSliderControl(this, kImageQualitySlider).GetPos();
  const uint8_t showPreview = IsChecked(this, kImageShowPreviewCheck) ? 1 : 0;
  if (width == m_width && height == m_height && colourFormat == m_colourFormat &&
      sizeMode == m_sizeMode && objects == m_objects && quality == m_quality &&
      showPreview == m_showPreview) {
    return false;
  }
  m_width = width;
  m_height = height;
  m_colourFormat = colourFormat;
  m_sizeMode = sizeMode;
  m_objects = objects;
  m_quality = quality;
  m_showPreview = showPreview;
  return true;
}

void CImagePrompt::RefreshPreview() {
  // ReadControls stands first so that the members follow the controls even when there is no
  // document or page to render.
  if (!ReadControls() || m_document == nullptr || m_view.page == nullptr) return;
  auto* area = qobject_cast<QLabel*>(GetDlgItem(kImagePreviewArea));
  KVImageSizeRecord record = GetImageRecord();
  // The box starts as the size of the preview label and goes to the renderer by pointer. A missing
  // or zero-sized label leaves it empty, and rendering is skipped.
  RECT box{0, 0, area != nullptr ? area->width() : 0, area != nullptr ? area->height() : 0};
  KVExportBitmap bitmap;
  const bool rendered = box.right > 0 && box.bottom > 0 &&
                        RenderPageBitmap(*m_document, record, &box, nullptr, m_view.view, bitmap, nullptr);
  if (rendered) {
    // The size is taken from the box after rendering and goes to both the members and the edits.
    // Keeping the two in step matters because the next ReadControls compares the edits with the
    // members to find out whether the user changed something.
    m_width = box.right - box.left;
    m_height = box.bottom - box.top;
    CKVEditControl(this, kImageWidthEdit).SetText(NumberText(ShownSize(m_width)));
    CKVEditControl(this, kImageHeightEdit).SetText(NumberText(ShownSize(m_height)));
  }
  if (area == nullptr) return;
  // "Show preview" governs only the drawing; the sizes above are updated with the box unchecked
  // too.
  if (rendered && m_showPreview != 0) {
    // This QImage constructor does not copy the rows but points into the bitmap, which lives only
    // until the function returns. A row takes four bytes per pixel without padding.
    const QImage image(bitmap.rows.data(), bitmap.width, bitmap.height, bitmap.width * 4,
                       QImage::Format_RGB32);
    // A deep copy: the pixmap may keep the image's pixels, and the rows go with the bitmap.
    area->setPixmap(QPixmap::fromImage(image.copy()));
  } else {
    area->setPixmap(QPixmap());
    area->setText(QString::fromStdU16String(kNoPreviewText));
  }
}

void CImagePrompt::OnCommand(int32_t id) {
  switch (id) {
    case kImageOriginalSizeRadio:
    case kImageUseZoomRadio:
      RefreshPreview();
      // Typing a size makes sense only in the fit-to-size mode. In the other two modes the
      // disabled edits still display the size that was rendered.
      EnableSizeEdits(false);
      break;
    case kImageFitToSizeRadio:
      RefreshPreview();
      EnableSizeEdits(true);
      break;
    case kImageShowPreviewCheck:
    case kImageBlackWhiteRadio:
    case kImageGrayscaleRadio:
    case kImageIndexedRadio:
    case kImageTrueColorRadio:
    case kImageSelectedRadio:
    case kImageAllOnPageRadio:
    case kImageWholePageRadio:
      RefreshPreview();
      break;
    default:
      break;
  }
}

void CImagePrompt::OnOK() {
  // Called for what it stores, not for its answer: text or a choice that has not led to a refresh
  // yet still reaches the members before the caller asks for the record.
  ReadControls();
  EndDialog(kIdOk);
}
