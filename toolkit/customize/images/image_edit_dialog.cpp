/*
 * Builds the editor window and ties grid, palette and tool bar together with callbacks. They share
 * one QImage, reached through m_bitmap: the grid draws into it by pointer, while paste and clear
 * write to it directly. A palette click sets the grid's drawing colour, and a change in the grid
 * marks the preview for repainting. Tool commands arrive in OnCommand, and OnUpdateCommand reads
 * the checked tool back from the grid. Edits are not buffered, so the image must outlive the
 * dialog and already holds them when it is cancelled.
 */
#include "toolkit/customize/images/image_edit_dialog.h"

#include <algorithm>

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "toolkit/bars/button_images.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/customize/images/image_edit_grid.h"
#include "toolkit/customize/images/image_palette.h"
#include "toolkit/global_data.h"
#include "platform/ui_host.h"
#include "toolkit/toolkit_context.h"

namespace {

constexpr char16_t kCannotPaste[] = u"Can't paste bitmap image from the clipboard!";
constexpr char16_t kCannotCopy[] = u"Can't copy bitmap image into the clipboard!";

struct KVSImageToolCommand {
  uint32_t command;
  KVSImageTool tool;
  const char16_t* prompt;
};

// OnCommand, OnUpdateCommand and LoadCommandString all search this table, so a new drawing tool
// needs a row here as well as an entry in ToolBarCommands and a picture in the strip.
constexpr KVSImageToolCommand kToolCommands[] = {
    {kImageEditPencil, KVSImageTool::kPencil, u"Pencil Tool\nPencil"},
    {kImageEditFill, KVSImageTool::kFill, u"Fill Tool\nFill"},
    {kImageEditPickColor, KVSImageTool::kPickColor, u"Select Color Tool\nSelect Color"},
    {kImageEditLine, KVSImageTool::kLine, u"Line Tool\nLine"},
    {kImageEditRectangle, KVSImageTool::kRectangle, u"Rectangle Tool\nRectangle"},
    {kImageEditEllipse, KVSImageTool::kEllipse, u"Ellipse Tools\nEllipse"},
};

// In the order of the bar's buttons, which is the order of the images.
const std::vector<uint32_t>& ToolBarCommands() {
  // The 0 has no picture of its own: ten entries stand against nine images, so Copy is entry 7
  // here but image 6 in the strip.
  static const std::vector<uint32_t> commands = {kImageEditPencil, kImageEditFill,    kImageEditPickColor,
                                                 kImageEditLine,   kImageEditRectangle, kImageEditEllipse,
                                                 0,                kImageEditCopy,    kImageEditPaste,
                                                 kImageEditClear};
  return commands;
}

// The face colour is the stored form of 0xC0C0C0, so the fill needs no mapping through
// StoredImageColor.
void FillWithFace(QImage& image) { image.fill(QColorOf(ToolkitGlobalData().buttonFace)); }

}  // namespace

void RegisterImageEditToolsBitmap() {
  // The strip is drawn once; later dialogs find it registered under its id.
  if (FindToolkitBitmap(kImageEditToolsBitmap) != nullptr) return;
  constexpr int kWidth = 16, kHeight = 15, kCount = 9;
  QImage strip(kWidth * kCount, kHeight, QImage::Format_RGB32);
  strip.fill(qRgb(192, 192, 192));
  QPainter painter(&strip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QColor black(0, 0, 0), dark(128, 128, 128), white(255, 255, 255);
  // Moves the origin to the picture's left edge. The reset matters because translations add up:
  // without it, at(1) followed by at(2) would land on 48 instead of 32. Pen and brush are not
  // reset, so a picture inherits them from the one before; the ellipse, for instance, relies on
  // the black pen of the line and the empty brush of the rectangle.
  const auto at = [&](int index) {
    painter.resetTransform();
    painter.translate(index * kWidth, 0);
  };
  // Pencil: a slanted shaft with a dark point.
  at(0);
  painter.setPen(black);
  painter.drawLine(4, 12, 12, 4);
  painter.drawLine(5, 12, 13, 4);
  painter.drawLine(3, 13, 4, 12);
  painter.setPen(QColor(255, 255, 0));
  painter.drawLine(5, 11, 11, 5);
  // Fill: a tipped bucket with paint running off.
  at(1);
  painter.setPen(black);
  painter.setBrush(white);
  painter.drawPolygon(QPolygon({QPoint(3, 7), QPoint(8, 2), QPoint(13, 7), QPoint(8, 12)}));
  painter.setPen(QColor(0, 0, 255));
  painter.drawLine(2, 8, 2, 12);
  painter.drawLine(3, 8, 3, 11);
  // Select colour: a dropper.
  at(2);
  painter.setPen(black);
  painter.drawLine(3, 12, 9, 6);
  painter.setBrush(black);
  painter.drawRect(9, 3, 3, 3);
  // Line.
  at(3);
  painter.setPen(black);
  painter.drawLine(2, 12, 13, 2);
  // Rectangle.
  at(4);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(2, 3, 11, 8);
  // Ellipse.
  at(5);
  painter.drawEllipse(2, 3, 11, 8);
  // Copy: two overlapping sheets.
  at(6);
  painter.setBrush(white);
  painter.drawRect(2, 2, 7, 8);
  painter.drawRect(6, 5, 7, 8);
  // Paste: a board with a sheet.
  at(7);
  painter.setBrush(QColor(128, 128, 0));
  painter.drawRect(2, 2, 9, 11);
  painter.setBrush(white);
  painter.drawRect(7, 6, 6, 7);
  // Clear: a sheet with a cross.
  at(8);
  painter.setBrush(white);
  painter.drawRect(3, 2, 9, 11);
  painter.setPen(QColor(255, 0, 0));
  painter.drawLine(5, 5, 10, 10);
  painter.drawLine(10, 5, 5, 10);
  (void)dark;
  // Painting ends before the strip is handed over, so no painter is still active on the registered
  // image.
  painter.end();
  RegisterToolkitBitmap(kImageEditToolsBitmap, strip);
}

CKVSImageEditDialog::CKVSImageEditDialog(QImage& bitmap, QWidget* parent) : QDialog(parent), m_bitmap(bitmap) {
  setWindowTitle(QStringLiteral("Edit Button Image"));
  // Flood fill compares whole pixel values, and the grid writes plain RGB; a single opaque 32-bit
  // format keeps both exact. The conversion replaces the caller's image itself.
  if (m_bitmap.format() != QImage::Format_RGB32) m_bitmap = m_bitmap.convertToFormat(QImage::Format_RGB32);
  auto* layout = new QGridLayout(this);
  m_grid = new CKVSImageEditGrid(this);
  const int cell = 11;
  // Eleven screen pixels a cell plus one for the frame on each side: a 16 x 15 image gives 178 x
  // 167, from which the grid works out cells of 11 again. A null image still gets a 13 x 13 grid.
  m_grid->setFixedSize(std::max(1, m_bitmap.width()) * cell + 2, std::max(1, m_bitmap.height()) * cell + 2);
  layout->addWidget(new QLabel(QStringLiteral("Picture:"), this), 0, 0);
  layout->addWidget(m_grid, 1, 0, 3, 1);
  layout->addWidget(new QLabel(QStringLiteral("Colors:"), this), 0, 1);
  m_palette = new CKVSImagePalette(this);
  m_palette->setFixedSize(100, 118);
  layout->addWidget(m_palette, 1, 1);
  auto* preview = new QGroupBox(QStringLiteral("Preview: "), this);
  auto* previewLayout = new QVBoxLayout(preview);
  // An empty widget that only reserves room in the layout; the dialog's own paintEvent draws the
  // preview at its position.
  m_previewPlace = new QWidget(preview);
  m_previewPlace->setMinimumSize(m_bitmap.width() + 16, m_bitmap.height() + 16);
  previewLayout->addWidget(m_previewPlace);
  layout->addWidget(preview, 4, 0);
  layout->addWidget(new QLabel(QStringLiteral("Tools:"), this), 2, 1);

  // Must come before LoadToolBar, which refers to the bitmap by its id.
  RegisterImageEditToolsBitmap();
  m_tools = new CKVSToolBar(this);
  m_tools->CreateEx(0, {10, 5, 10, 5}, 0xE800);
  m_tools->SetOwner(this);
  m_tools->LoadToolBar(kImageEditToolsBitmap, ToolBarCommands(), {16, 15}, true);
  // Wide enough for three buttons a row plus 20. The button size is read only after LoadToolBar,
  // which is given the image size.
  m_tools->WrapToolBar(m_tools->CurrentButtonSize().cx * 3 + 20, 1000);
  layout->addWidget(m_tools, 3, 1, 2, 1, Qt::AlignTop);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons, 5, 0, 1, 2);

  m_grid->SetBitmap(&m_bitmap);
  // Gives the grid the palette's initial colour; the callback set below covers later clicks.
  m_grid->SetDrawColor(m_palette->SelectedColor());
  m_grid->SetOnChanged([this] { update(m_previewRect.adjusted(-4, -4, 4, 4)); });
  // The returned bool goes back to the grid, which leaves the colour picker for the pencil when it
  // is true.
  m_grid->SetOnColorPicked([this](COLORREF color) { return m_palette->SelectColor(color); });
  m_palette->SetOnClicked([this] { m_grid->SetDrawColor(m_palette->SelectedColor()); });
}

CKVSImageEditDialog::~CKVSImageEditDialog() = default;

// Centres the image in the reserved widget, in dialog coordinates. For a 16 x 15 image in a 32 x
// 31 place at (0, 0), the centre is (15, 15) and the preview starts at (7, 8).
void CKVSImageEditDialog::PlacePreview() {
  const QRect place(m_previewPlace->mapTo(this, QPoint(0, 0)), m_previewPlace->size());
  m_previewRect = QRect(place.center().x() - m_bitmap.width() / 2, place.center().y() - m_bitmap.height() / 2,
                        m_bitmap.width(), m_bitmap.height());
}

void CKVSImageEditDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlacePreview();
}

void CKVSImageEditDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Computed again here because a layout pass can move the reserved widget without resizing the
  // dialog.
  PlacePreview();
  QPainter painter(this);
  const CKVSGlobalData& data = ToolkitGlobalData();
  // The same margin of 4 as in the update calls of this class; if one changes, the others must
  // follow, or parts of the frame are not repainted.
  const QRect frame = m_previewRect.adjusted(-4, -4, 4, 4);
  painter.setPen(QColorOf(data.buttonHighlight));
  painter.drawLine(frame.topLeft(), frame.topRight());
  painter.drawLine(frame.topLeft(), frame.bottomLeft());
  // The shadow lines come last and so own the top right and bottom left corners, which gives a
  // raised edge.
  painter.setPen(QColorOf(data.buttonShadow));
  painter.drawLine(frame.bottomLeft(), frame.bottomRight());
  painter.drawLine(frame.topRight(), frame.bottomRight());
  painter.drawImage(m_previewRect.topLeft(), m_bitmap);
}

// Returns false for an id that is not the editor's, leaving it to the caller.
bool CKVSImageEditDialog::OnCommand(uint32_t id, uint32_t code) {
  (void)code;
  for (const KVSImageToolCommand& row : kToolCommands) {
    if (row.command == id) {
      m_grid->SetTool(row.tool);
      return true;
    }
  }
  switch (id) {
    case kImageEditCopy: OnCopy(); return true;
    case kImageEditPaste: OnPaste(); return true;
    case kImageEditClear: OnClear(); return true;
    default: return false;
  }
}

bool CKVSImageEditDialog::OnUpdateCommand(CKVSCmdUI& ui) {
  for (const KVSImageToolCommand& row : kToolCommands) {
    if (row.command == ui.GetID()) {
      // The check follows the grid's state rather than the last button pressed, so it is also
      // right after the grid itself has gone back to the pencil.
      ui.SetCheck(m_grid->Tool() == row.tool ? 1 : 0);
      return true;
    }
  }
  if (ui.GetID() == kImageEditPaste) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Asks the clipboard on each update, so the button follows what other programs put there.
    ui.Enable(data != nullptr && data->hasImage());
    return true;
  }
  return ui.GetID() == kImageEditCopy || ui.GetID() == kImageEditClear;
}

std::u16string CKVSImageEditDialog::LoadCommandString(uint32_t id) {
  for (const KVSImageToolCommand& row : kToolCommands)
    if (row.command == id) return row.prompt;
  switch (id) {
    case kImageEditCopy: return u"Copy Tool\nCopy";
    case kImageEditPaste: return u"Paste Tool\nPaste";
    case kImageEditClear: return u"Clear Tool\nClear";
    default: return {};
  }
}

void CKVSImageEditDialog::OnCopy() {
  if (m_bitmap.isNull()) {
    kvplatform::GetUiHost().ShowAppMessage(kCannotCopy, kvplatform::kMessageIconExclamation, u"");
    return;
  }
  // The pixels go out as stored, in system colours, not as the grid shows them. OnPaste does not
  // map them either, so copying and pasting back keeps the image.
  QGuiApplication::clipboard()->setImage(m_bitmap);
}

void CKVSImageEditDialog::OnPaste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QImage pasted = data != nullptr && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
  // Both images are checked before anything is written, so a failed paste leaves the picture as it
  // was.
  if (pasted.isNull() || m_bitmap.isNull()) {
    kvplatform::GetUiHost().ShowAppMessage(kCannotPaste, kvplatform::kMessageIconExclamation, u"");
    return;
  }
  FillWithFace(m_bitmap);
  // Centred; a larger picture is cut at the right and the bottom.
  const int x = std::max(0, (m_bitmap.width() - pasted.width()) / 2);
  // A picture 9 high in an image 15 high starts at row 3; one 32 high would give -8 and is held at
  // 0.
  const int y = std::max(0, (m_bitmap.height() - pasted.height()) / 2);
  QPainter painter(&m_bitmap);
  // RGB32 carries no transparency, so the pasted picture fully covers the face colour where it
  // lies.
  painter.drawImage(x, y, pasted.convertToFormat(QImage::Format_RGB32));
  painter.end();
  // The image was changed behind the grid's back and its change callback does not run, so grid and
  // preview are both marked for repainting here.
  m_grid->update();
  update(m_previewRect.adjusted(-4, -4, 4, 4));
}

void CKVSImageEditDialog::OnClear() {
  FillWithFace(m_bitmap);
  m_grid->update();
  update(m_previewRect.adjusted(-4, -4, 4, 4));
}
