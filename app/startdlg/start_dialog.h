// The start dialog shown at an empty start (when "UseStartupDlg" is on) and by Control Panel...:
// a new blank drawing, one of the shipped templates, the template gallery, a file to open or one
// of the recent files. It ends with what the user chose; the command carries it out.
#pragma once

#include <string>
#include <vector>

#include <QDialog>

class QListWidget;

enum class KVStartAction { Nothing, Blank, Template, Gallery, Open, Recent };

struct KVStartChoice {
  KVStartAction action = KVStartAction::Nothing;
  // Template: the template's path inside the templates folder ("category/file.kvt"); Gallery: the
  // category to open at (empty for the last one shown); Recent: the file's path.
  std::u16string path;
};

// One button of the dialog: its text and what it ends the dialog with.
struct KVStartButton {
  const char16_t* text;
  KVStartAction action;
  const char16_t* path;
};

// The buttons in the order they stand.
const std::vector<KVStartButton>& StartDialogButtons();

class CKVStartDialog : public QDialog {
 public:
  CKVStartDialog(QWidget* parent, const std::vector<std::u16string>& recentFiles);

  const KVStartChoice& Choice() const { return m_choice; }
  QListWidget& RecentFiles() const { return *m_recent; }

 private:
  void EndWith(KVStartChoice choice);

  QListWidget* m_recent;
  KVStartChoice m_choice;
};
