// Lets the user pick a folder, opening at the folder typed so far: Qt's own file dialog showing
// folders only, run through the dialog runner. A typed folder that does not exist is refused with
// a message and the dialog stays open; Cancel leaves the path as it was.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

// Shown when the folder typed or chosen does not exist; %s is the folder.
inline constexpr char16_t kFolderMissingMessage[] = u"The folder %s does not exist.";

class CFolderChooseDlg {
 public:
  // A null initial path keeps the path empty.
  explicit CFolderChooseDlg(QWidget* owner, const char16_t* initialPath = nullptr);
  virtual ~CFolderChooseDlg() = default;

  // kIdOk with the chosen folder's full path in the path, kIdCancel with the path unchanged. An
  // initial path that is no folder opens the dialog at its default place.
  virtual int DoModal();

  const std::u16string& GetPath() const { return m_path; }
  void SetPath(std::u16string path) { m_path = std::move(path); }

 private:
  QPointer<QWidget> m_owner;
  std::u16string m_path;
};
