// Context help of dialogs and sheets: the help id of the dialog chooses a row of the dialog help
// table, whose page the installed help viewer opens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct KVHelpEntry;

// Opens pages of the program's help. The application installs the one that reaches the user's
// browser; tests install one that records.
class KVHelpViewer {
 public:
  virtual ~KVHelpViewer() = default;
  // An empty page opens the help's own first page.
  virtual void OpenHelpPage(std::u16string_view page) = 0;
};

// Opens the pages of the help folder (one folder per help, its topics below "HelpHtml") in the
// user's browser.
class KVBrowserHelpViewer : public KVHelpViewer {
 public:
  explicit KVBrowserHelpViewer(std::u16string_view helpFolder) : m_helpFolder(helpFolder) {}
  void OpenHelpPage(std::u16string_view page) override;

 private:
  std::u16string m_helpFolder;
};

// The file a help page is in: the help's folder below the help folder, its topics below
// "HelpHtml", its first page "index.html" (for the empty page).
std::u16string HelpPagePath(std::u16string_view helpFolder, std::u16string_view page);

class CKVHelpShow {
 public:
  virtual ~CKVHelpShow() = default;
  // Opens the page of the dialog's help id; nothing for -1 or an id without a row.
  virtual void ShowContextHelp();
  virtual int32_t GetHelpId() const = 0;
  // Nothing for a null row.
  virtual void ShowHelpPage(const KVHelpEntry* entry);
};
