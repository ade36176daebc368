// The "Preview" page of the document properties sheet: which picture a saved document carries
// for file browsers and the template gallery — none, one drawn from the first page at each save,
// or a picture file of the user's, reduced to 128 x 128. The document gets the choice only on OK.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

#include "documents/properties/doc_prop_page.h"

class CPreviewControl;
class QWidget;

inline constexpr int32_t kPreviewPageTemplateId = 18903;
inline constexpr int32_t kPreviewNoneRadio = 1001;
inline constexpr int32_t kPreviewAutoRadio = 1002;
inline constexpr int32_t kPreviewCustomRadio = 1003;
inline constexpr int32_t kPreviewBrowseButton = 1248;
inline constexpr int32_t kPreviewPictureItem = 1249;

// Picture files larger than this a side are refused before they are decoded.
inline constexpr int32_t kPreviewSourceMaxSide = 8192;

// The picture file the user chose; empty when the choice was cancelled.
using KVPreviewFileChooser = std::function<std::u16string(QWidget* parent)>;
// Tests answer the file dialog through this; an empty chooser puts the file dialog back.
void SetPreviewFileChooser(KVPreviewFileChooser chooser);

// The image drawn on a 128 x 128 picture of the button-face colour, as large as fits with its
// proportions kept, centred. A null image for a null source.
QImage ReducePreviewPicture(const QImage& source);

class CPreviewPage : public CDocPropPage {
 public:
  CPreviewPage();
  ~CPreviewPage() override;

  bool OnInitDialog() override;
  void OnCommand(int32_t id) override;
  void ApplyToDocument(CKalvenDoc& document) override;

  // 0 none, 1 drawn at each save, 2 the user's picture.
  int32_t GetPreviewKind() const { return m_kind; }
  // The picture the page shows and would hand on; null when there is none.
  const QImage& GetPicture() const { return m_picture; }
  // Reads the file into the page's picture and shows it; a file that cannot be read is reported
  // and the picture stays as it was.
  bool LoadCustomPicture(const std::u16string& path);

 private:
  void SetKind(int32_t kind);
  void ShowPicture();

  int32_t m_kind = 1;
  QImage m_picture;
  // The picture is no longer the document's own: OK hands it over.
  bool m_pictureChanged = false;
  CPreviewControl* m_preview = nullptr;  // an item of the page
};
