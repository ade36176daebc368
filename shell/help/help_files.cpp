/*
 * Turns a help name and a topic into the path of an HTML page and hands that path to the link
 * opener, which starts a browser on it. ShowHelpFile fills in null names, lets HelpFilePath check
 * and join the parts, and picks the message for the user from the open result. An empty path ends
 * the call before the browser is looked up.
 */
#include "shell/help/help_files.h"

#include "model/base/file_failure.h"
#include "shell/app_messages.h"
#include "shell/links/link_opener.h"

namespace {

constexpr int32_t kHelpTextCheckBrowser = 330;
constexpr char16_t kNoProgramForHelp[] = u"No program could be started to show the help page %s";

// A name from the program's own tables still may not climb out of the help folder.
bool StaysInFolder(std::u16string_view name) {
  return name.find(u"..") == std::u16string_view::npos && name.find(u'/') == std::u16string_view::npos &&
         name.find(u'\\') == std::u16string_view::npos;
}

}  // namespace

std::u16string GetDefaultHelpFileName() { return kDefaultHelpName; }

std::u16string HelpFilePath(std::u16string_view helpFolder, std::u16string_view baseName,
                            std::u16string_view topicFolder, std::u16string_view topic) {
  if (baseName.empty() || !StaysInFolder(baseName)) return {};
  std::u16string path(helpFolder);
  if (path.empty() || path.back() != u'/') path += u'/';
  path += baseName;
  path += u'/';
  // With base "Guide" and topic folder "Pages", the topic "a.htm" gives "Guide/Pages/a.htm" below
  // the help folder, while "../a.htm" gives "Guide/index.html".
  if (topic.empty() || !StaysInFolder(topic) || !StaysInFolder(topicFolder)) return path + kHelpFirstPage;
  if (!topicFolder.empty()) {
    path += topicFolder;
    path += u'/';
  }
  return path + std::u16string(topic);
}

bool KVAppHelpViewer::ShowHelpFile(std::u16string_view topic, const char16_t* baseName, const char16_t* topicFolder) {
  const std::u16string base = baseName != nullptr ? std::u16string(baseName) : GetDefaultHelpFileName();
  const std::u16string path =
      HelpFilePath(m_helpFolder, base, topicFolder != nullptr ? topicFolder : kDefaultTopicFolder, topic);
  if (path.empty()) return false;
  const KVLinkOpenResult result = OpenProgramPageWithBrowser(m_browser ? m_browser() : std::u16string(), path);
  // kBrowserFailed comes back only when the preferences named a browser; a failed start of the
  // desktop's opener gives kNotOpened, hence the two messages.
  if (result == KVLinkOpenResult::kBrowserFailed) ShowSystemErrorMessage(kHelpTextCheckBrowser, false);
  if (result == KVLinkOpenResult::kNotOpened) {
    ShowAppMessage(FormatWithArgument(kNoProgramForHelp, path), kMessageIconExclamation);
  }
  return result == KVLinkOpenResult::kOpened;
}
