/*
 * Lets the user pick the kind of preview picture and keeps that choice and its picture in the page
 * until ApplyToDocument hands them to the document. OnInitDialog loads both from the document; the
 * radio buttons go through SetKind, and Browse through LoadCustomPicture. Each path ends in
 * ShowPicture, which gives the control a copy of m_picture. m_pictureChanged decides whether a
 * custom picture is written, so code that replaces m_picture must set it as well.
 */
#include "documents/properties/preview_page.h"

#include <QImageReader>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "documents/kalven_doc.h"
#include "documents/properties/doc_prop_sheet.h"
#include "formats/formats_context.h"
#include "formats/registry/format_registry.h"
#include "model/base/app_strings.h"
#include "model/base/draw/system_colors.h"
#include "model/base/file_failure.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document_storage/document_file.h"
#include "platform/ui_host.h"
#include "render/preview_renderer.h"
#include "sheets/preview/bitmap_preview_control.h"
#include "shell/files/import_file_dialog.h"
#include "storage/preview_block.h"

namespace {

KVDialogTemplate PreviewPageTemplate() {
  using K = KVItemKind;
  return {.id = kPreviewPageTemplateId,
          .caption = u"Preview",
          .cx = 280,
          .cy = 200,
          .items = {
              {K::kGroupBox, -1, u"Document Preview Picture", 7, 7, 266, 150},
              {K::kRadioButton, kPreviewNoneRadio, u"Don't generate", 16, 22, 110, 10},
              {K::kRadioButton, kPreviewAutoRadio, u"Generate automatically", 16, 36, 110, 10},
              {K::kRadioButton, kPreviewCustomRadio, u"Use custom picture", 16, 50, 110, 10},
              {K::kPushButton, kPreviewBrowseButton, u"Browse ...", 28, 66, 60, 14},
              {K::kStatic, kPreviewPictureItem, u"", 150, 22, 110, 110},
          }};
}

std::u16string ChoosePreviewFileWithDialog(QWidget* parent) {
  // The dialog is built from the registry, so the registry has to be filled first.
  BuildFormatRegistry();
  CImportFileDialog dialog(FormatsContext().registry, kFormatRaster | kFileDialogAllSupported,
                           kFileDialogAllSupported, false, u"Preview Picture", true, "", parent);
  if (dialog.DoModal() != kIdOk) return {};
  return dialog.GetPathName();
}

// Holds the one replaceable chooser. It starts empty, and OnCommand then opens the file dialog.
KVPreviewFileChooser& PreviewFileChooser() {
  static KVPreviewFileChooser chooser;
  return chooser;
}

QColor ButtonFaceColor() {
  const COLORREF face = KVGetSysColor(kSysButtonFace);
  // A COLORREF keeps red in its lowest byte, then green, then blue, while QColor takes red, green
  // and blue in that order.
  return QColor(face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF);
}

// Gives a null image for a missing bitmap, a size that is not positive, a failed allocation or too
// few pixel bytes. The length check comes before the loop because memcpy would otherwise read past
// the end of the buffer.
QImage ImageOfPreviewBitmap(const KVPreviewBitmap* bitmap) {
  if (bitmap == nullptr || bitmap->width <= 0 || bitmap->height <= 0) return {};
  QImage image(bitmap->width, bitmap->height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  const size_t rowBytes = static_cast<size_t>(bitmap->RowBytes());
  if (bitmap->pixels.size() < rowBytes * static_cast<size_t>(bitmap->height)) return {};
  for (int y = 0; y < bitmap->height; ++y) {
    std::memcpy(image.scanLine(y), bitmap->pixels.data() + rowBytes * y, rowBytes);
  }
  return image;
}

void ReportUnreadableFile(const std::u16string& path) {
  kvplatform::GetUiHost().ShowAppMessage(FormatWithArgument(GetAppString(kAppStringErrorReading), path),
                                         kvplatform::kMessageOkOnly | kMessageIconExclamation, {});
}

}  // namespace

void SetPreviewFileChooser(KVPreviewFileChooser chooser) { PreviewFileChooser() = std::move(chooser); }

QImage ReducePreviewPicture(const QImage& source) {
  if (source.isNull() || source.width() <= 0 || source.height() <= 0) return {};
  QImage picture(kPreviewDefaultSize, kPreviewDefaultSize, QImage::Format_RGB32);
  picture.fill(ButtonFaceColor());
  // The smaller ratio wins, so the longer side fills the square: 640 x 480 gives 0.2, a picture of
  // 128 x 96 placed 16 below the top. Smaller sources are enlarged, 32 x 32 by a factor of 4.
  const double factor = std::min(static_cast<double>(kPreviewDefaultSize) / source.width(),
                                 static_cast<double>(kPreviewDefaultSize) / source.height());
  // A very thin source would round to nothing: 4000 x 10 gives a height of 0.32, which is raised
  // to 1.
  const int width = std::max(1, static_cast<int>(std::lround(source.width() * factor)));
  const int height = std::max(1, static_cast<int>(std::lround(source.height() * factor)));
  QPainter painter(&picture);
  // One source pixel for each picture pixel, no blending, as the picture is stretched.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect((kPreviewDefaultSize - width) / 2, (kPreviewDefaultSize - height) / 2, width, height),
                    source);
  return picture;
}

CPreviewPage::CPreviewPage() : CDocPropPage(PreviewPageTemplate()) {}

CPreviewPage::~CPreviewPage() = default;

bool CPreviewPage::OnInitDialog() {
  CDocPropPage::OnInitDialog();
  auto preview = std::make_unique<CPreviewControl>();
  // The page gives up its unique pointer only once the control has taken the item's place. On
  // failure the control is destroyed here and m_preview stays null, which ShowPicture allows for.
  if (preview->SubclassDlgItem(kPreviewPictureItem, *this)) m_preview = preview.release();
  CKVDocument& model = GetDocSheet()->GetModel();
  // A stored kind outside the three known ones is pulled to the nearest, so kRadios and SetKind
  // get a valid value.
  m_kind = std::clamp(model.GetDocProps().GetPreviewKind(), kPreviewKindNone, kPreviewKindCustom);
  m_picture = {};
  m_pictureChanged = true;
  if (m_kind == kPreviewKindCustom) {
    // The document's own picture: handed on again only if the user replaces it.
    m_picture = ImageOfPreviewBitmap(model.GetFileState().preview.GetPreviewBitmap());
    m_pictureChanged = false;
  }
  // Indexed by the kind, so the order must follow the values 0, 1 and 2.
  static constexpr int32_t kRadios[] = {kPreviewNoneRadio, kPreviewAutoRadio, kPreviewCustomRadio};
  for (int32_t kind = kPreviewKindNone; kind <= kPreviewKindCustom; ++kind) {
    CKVButtonControl(this, kRadios[kind]).SetCheck(kind == m_kind ? 1 : 0);
  }
  // Has to follow the loading above: for a custom picture SetKind shows what m_picture already
  // holds, while for the other kinds it clears or draws the picture itself.
  SetKind(m_kind);
  return true;
}

// Custom leaves m_picture and its flag alone. After a switch from automatic to custom, the picture
// just drawn therefore stays, still marked as changed, and is handed over unless Browse replaces
// it.
void CPreviewPage::SetKind(int32_t kind) {
  m_kind = kind;
  CKVButtonControl browse(this, kPreviewBrowseButton);
  if (kind == kPreviewKindCustom) {
    browse.Enable();
  } else {
    browse.Disable();
  }
  if (kind == kPreviewKindNone) {
    m_picture = {};
    m_pictureChanged = true;
  } else if (kind == kPreviewKindAuto) {
    const int size[2] = {kPreviewDefaultSize, kPreviewDefaultSize};
    m_picture = RenderPreviewBitmap(&GetDocSheet()->GetModel(), nullptr, nullptr, size);
    m_pictureChanged = true;
  }
  ShowPicture();
}

void CPreviewPage::ShowPicture() {
  if (m_preview == nullptr) return;
  m_preview->SetBitmap(m_picture.isNull() ? nullptr : new QImage(m_picture), true);
}

bool CPreviewPage::LoadCustomPicture(const std::u16string& path) {
  QImageReader reader(QString::fromStdU16String(path));
  // The size is asked for before decoding, so a picture of 9000 x 100 is refused without being
  // decoded. A reader that cannot tell the size returns an invalid one, and the file goes on to be
  // read.
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kPreviewSourceMaxSide || size.height() > kPreviewSourceMaxSide)) {
    ReportUnreadableFile(path);
    return false;
  }
  // A failed read gives a null image, which ReducePreviewPicture passes on as null, so one check
  // covers both. m_picture is assigned only after it.
  const QImage picture = ReducePreviewPicture(reader.read());
  if (picture.isNull()) {
    ReportUnreadableFile(path);
    return false;
  }
  m_picture = picture;
  m_pictureChanged = true;
  ShowPicture();
  return true;
}

void CPreviewPage::OnCommand(int32_t id) {
  switch (id) {
    case kPreviewNoneRadio: SetKind(kPreviewKindNone); break;
    case kPreviewAutoRadio: SetKind(kPreviewKindAuto); break;
    case kPreviewCustomRadio: SetKind(kPreviewKindCustom); break;
    case kPreviewBrowseButton: {
      const KVPreviewFileChooser& chooser = PreviewFileChooser();
      const std::u16string path = chooser ? chooser(this) : ChoosePreviewFileWithDialog(this);
      if (!path.empty()) LoadCustomPicture(path);
      return;
    }
    default: CDocPropPage::OnCommand(id); return;
  }
  SetModified(true);
}

void CPreviewPage::ApplyToDocument(CKalvenDoc& document) {
  // A page that was not initialised still has m_kind at its default of 1, and writing that would
  // overwrite the document's own choice.
  if (!IsInitialised()) return;
  CKVDocument& model = document.Model();
  model.SetPreviewKind(m_kind, true);
  if (m_kind == kPreviewKindCustom) {
    // An untouched custom picture is skipped, since the document already holds it.
    if (m_pictureChanged) model.SetPreviewPicture(PreviewBitmapFromImage(m_picture), true);
  } else if (m_kind == kPreviewKindNone) {
    model.SetPreviewPicture(nullptr, true);
  }
  // A drawn picture is made again at each save: the one the last save drew stays until then, so
  // an OK that changed nothing records nothing.
  // What the document holds now is the page's picture.
  m_pictureChanged = m_kind != kPreviewKindCustom;
}
