/*
 * Shows one file's picture in a framed pane. Setting a file stores the path and the show flag, and
 * the update that follows replaces the held picture and repaints if asked. Painting works from the
 * held picture alone and never reads the file; a null picture brings up the text instead. The
 * fitting is a free function that depends only on its two sizes, and painting and GetPictureRect
 * share its result.
 */
#include "shell/files/import_preview.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "shell/files/file_preview_loader.h"

namespace {

// The wait cursor while a file is read, put back however the read ends.
class PreviewWaitCursor {
 public:
  PreviewWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~PreviewWaitCursor() { QApplication::restoreOverrideCursor(); }
  PreviewWaitCursor(const PreviewWaitCursor&) = delete;
  PreviewWaitCursor& operator=(const PreviewWaitCursor&) = delete;
};

int RoundHalfAway(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

CImportPreview::CImportPreview(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void CImportPreview::SetFile(const std::u16string& path, bool show, bool redraw) {
  if (path != m_path) m_path = path;
  // The picture is loaded again even for an unchanged path, so a file altered on disk shows its
  // new state.
  m_show = show;
  Update(redraw);
}

void CImportPreview::Update(bool redraw) {
  // The old picture goes first, so hiding the preview or clearing the path leaves none behind.
  m_picture = QImage();
  if (m_show && !m_path.empty()) {
    // The braces limit the wait cursor to the load; it is put back before the repaint.
    PreviewWaitCursor wait;
    m_picture = LoadFilePreview(m_path);
  }
  if (redraw) repaint();
}

QRect FitPreviewPicture(QSize picture, const QRect& area) {
  if (picture.isEmpty() || area.isEmpty()) return {};
  double width = picture.width();
  double height = picture.height();
  if (picture.width() > area.width() || picture.height() > area.height()) {
    // The larger ratio makes both sides fit: 400 by 100 in an area of 200 by 200 has ratios 2 and
    // 0.5, so it becomes 200 by 50 with 75 free above.
    const double factor = std::max(width / area.width(), height / area.height());
    width /= factor;
    height /= factor;
  }
  const double left = area.left() + (area.width() - width) / 2.0;
  const double top = area.top() + (area.height() - height) / 2.0;
  const int x0 = RoundHalfAway(left);
  const int y0 = RoundHalfAway(top);
  // QRect's second corner is its last pixel, hence the minus 1: from 0 with a width of 200 it is
  // 199. Edges are rounded, not the size.
  return QRect(QPoint(x0, y0), QPoint(RoundHalfAway(left + width) - 1, RoundHalfAway(top + height) - 1));
}

QRect CImportPreview::GetPictureRect() const {
  if (m_picture.isNull()) return {};
  return FitPreviewPicture(m_picture.size(), rect().adjusted(2, 2, -2, -2));
}

void CImportPreview::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  if (m_picture.isNull()) {
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf16(kNoPreviewText));
    return;
  }
  // The fill covers the whole pane, so it has to come before the picture.
  painter.fillRect(rect(), palette().button());
  // Plain pixel copies, as the pane always showed them: no smoothing.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(GetPictureRect(), m_picture);
}
