// Opening the program's help. Each help is a folder of HTML pages below the help folder of the
// preferences: its first page "index.html", its topics in a topic folder below it. Pages open in
// the browser of the preferences through the link rules, as pages the program ships itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dialogs/base/help_show.h"

inline constexpr char16_t kDefaultHelpName[] = u"Kalvenstrom Wirelattice Help";
inline constexpr char16_t kDefaultTopicFolder[] = u"HelpHtml";
inline constexpr char16_t kXmlHelpName[] = u"XML for Kalvenstrom Help";
inline constexpr char16_t kBasicReferenceName[] = u"Kalvenstrom Basic Reference";
inline constexpr char16_t kBasicReferenceTopicFolder[] = u"KVBasic_Reference";
// The main help's topic while a script editor is active.
inline constexpr char16_t kScriptHelpTopic[] = u"KVBasic.htm";
inline constexpr char16_t kHelpFirstPage[] = u"index.html";

std::u16string GetDefaultHelpFileName();

// The file of a help's topic, or its first page for an empty topic. A topic or topic folder that
// could leave the help's folder gives the first page too. Empty for an empty base name.
std::u16string HelpFilePath(std::u16string_view helpFolder, std::u16string_view baseName,
                            std::u16string_view topicFolder, std::u16string_view topic);

// The application's help viewer: the dialogs' context help and the help commands open through it.
class KVAppHelpViewer : public KVHelpViewer {
 public:
  using BrowserSource = std::function<std::u16string()>;
  // `browser` answers the browser program of the preferences at the time a page opens.
  KVAppHelpViewer(std::u16string helpFolder, BrowserSource browser)
      : m_helpFolder(std::move(helpFolder)), m_browser(std::move(browser)) {}

  // A page of the main help's default topic folder.
  void OpenHelpPage(std::u16string_view page) override { ShowHelpFile(page); }
  // Null names take the main help and its default topic folder. Nothing for an empty base name;
  // when no browser starts the user is told. True when a browser started.
  bool ShowHelpFile(std::u16string_view topic, const char16_t* baseName = nullptr,
                    const char16_t* topicFolder = nullptr);
  const std::u16string& HelpFolder() const { return m_helpFolder; }

 private:
  std::u16string m_helpFolder;
  BrowserSource m_browser;
};
