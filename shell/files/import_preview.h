// The open dialog's preview pane (item 1111): the picture of the file under the cursor, shrunk to
// fit with its proportions kept, or "No preview available..." when the file has none.
#pragma once

#include <QFrame>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>

inline constexpr int32_t kImportPreviewPane = 1111;
inline constexpr char16_t kNoPreviewText[] = u"No preview available...";

class CImportPreview : public QFrame {
 public:
  explicit CImportPreview(QWidget* parent);

  // Keeps the path and the show flag, then loads the picture again.
  void SetFile(const std::u16string& path, bool show, bool redraw);
  // Drops the picture and, when showing and a path is set, loads the file's one.
  void Update(bool redraw);

  const std::u16string& GetPath() const { return m_path; }
  // Null when nothing is shown.
  const QImage& GetPicture() const { return m_picture; }
  // Where the picture is drawn in the pane; empty without one.
  QRect GetPictureRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::u16string m_path;
  bool m_show = false;
  QImage m_picture;
};

// The picture's place inside `area`: a picture that fits is centred at its size, a larger one is
// shrunk by the larger of the two ratios and centred, corners rounded half away from zero.
QRect FitPreviewPicture(QSize picture, const QRect& area);
