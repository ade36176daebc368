// The Template Gallery: categories (the templates folder's sub-folders and the recent files) on
// the left, the chosen category's templates with their pictures on the right, the template's
// description below. The caller reads what the user chose once it ends with OK.
#pragma once

#include <string>
#include <vector>

#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

enum class KVGalleryChoice { Nothing, Template, Open, Blank };

struct KVGallerySetup {
  std::u16string templatesFolder;
  std::vector<std::u16string> recentFiles;
  // The top-level category to select at open; empty for none.
  std::u16string startPage;
  bool showAtStartup = true;
};

class CDlgTemplGallery : public QDialog {
 public:
  static constexpr int kPreviewSide = 130;

  CDlgTemplGallery(QWidget* parent, const KVGallerySetup& setup);

  KVGalleryChoice Choice() const { return m_choice; }
  const std::u16string& ChosenPath() const { return m_chosenPath; }
  // After OK: the check box, and the top-level category to open at next time.
  bool ShowAtStartup() const;
  const std::u16string& StartPage() const { return m_startPage; }

  QTreeWidget& Categories() const { return *m_tree; }
  QListWidget& Templates() const { return *m_list; }
  QLabel& Description() const { return *m_description; }

  void accept() override;

 private:
  void AddCategories(const std::u16string& folder, const std::vector<std::u16string>& recent);
  void ShowCategory(QTreeWidgetItem* item);
  void OnTemplateClicked(QListWidgetItem* item);
  void EndWith(KVGalleryChoice choice);

  QTreeWidget* m_tree;
  QListWidget* m_list;
  QLabel* m_description;
  QCheckBox* m_showAtStartup;
  KVGalleryChoice m_choice = KVGalleryChoice::Nothing;
  std::u16string m_chosenPath;
  std::u16string m_startPage;
};

// The picture a template shows in the gallery: its stored preview (or the blank-page picture when
// it has none) in a 130 x 130 cell with a two-pixel sunken frame.
QImage MakeGalleryCell(const QImage& preview);
