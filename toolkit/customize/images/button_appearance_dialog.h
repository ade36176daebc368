// The "Button Appearance" dialog for one tool-bar button or menu row: image, text or both, the
// command's own image or a user-defined one (made or edited with the image editor), and the
// button's text. The button changes only when the user confirms.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QRect>

class CKVSButtonImages;
class CKVSButtonListCtrl;
class CKVSToolbarButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CKVSButtonAppearanceDlg : public QDialog {
 public:
  // `userImages` may be null (the program has none); `menuMode`: the button is a menu row.
  CKVSButtonAppearanceDlg(CKVSToolbarButton* button, CKVSButtonImages* userImages, QWidget* parent,
                          int firstImage = 0, bool menuMode = false);
  ~CKVSButtonAppearanceDlg() override;

  void OnInitDialog();
  void OnImageOnly();
  void OnTextOnly();
  void OnImageAndText();
  void OnDefaultImage();
  void OnUserImage();
  void OnImageListSelChange();
  void OnNewImage();
  void OnEditImage();
  // Checks and writes the choices into the button; false (and the dialog stays) when refused.
  bool OnOK();
  void accept() override;

  QRadioButton* ImageOnlyRadio() const { return m_imageOnly; }
  QRadioButton* TextOnlyRadio() const { return m_textOnly; }
  QRadioButton* ImageAndTextRadio() const { return m_imageAndText; }
  QRadioButton* DefaultImageRadio() const { return m_defaultImage; }
  QRadioButton* UserImageRadio() const { return m_userImageRadio; }
  CKVSButtonListCtrl* ImageList() const { return m_imageList; }
  QPushButton* NewButton() const { return m_new; }
  QPushButton* EditButton() const { return m_edit; }
  QLineEdit* TextEdit() const { return m_textEdit; }
  QLabel* Description() const { return m_description; }
  QPushButton* OkButton() const { return m_ok; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FillImageList();
  void EnableControls();
  void CheckAppearance();
  bool HasStandardImage() const;
  bool UserImagesWritable() const;

  CKVSToolbarButton* m_button;        // not owned
  CKVSButtonImages* m_userImages;     // not owned
  int m_firstImage;
  std::vector<std::unique_ptr<CKVSToolbarButton>> m_imageButtons;
  std::u16string m_shortcutSuffix;
  int m_selectedUserImage;
  bool m_showImage;
  bool m_showText;
  bool m_menuMode;
  bool m_useUserImage;

  QRadioButton* m_imageOnly;  // owned through the QObject tree
  QRadioButton* m_textOnly;
  QRadioButton* m_imageAndText;
  QLabel* m_description;
  QLineEdit* m_textEdit;
  QRadioButton* m_defaultImage;
  QWidget* m_defaultImagePlace;
  QRadioButton* m_userImageRadio;
  CKVSButtonListCtrl* m_imageList;
  QPushButton* m_new;
  QPushButton* m_edit;
  QPushButton* m_ok;
};
