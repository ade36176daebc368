/*
 * Decides whether an address may be opened, then starts a program with the address as its one
 * argument. OpenLinkWithBrowser is the gate: it completes the address, refuses or asks by its
 * scheme, and only then starts the named browser or xdg-open. OpenUrlWithShell, OpenFileLink and
 * ShellOpen pass through that gate, while OpenProgramPageWithBrowser goes straight to the start.
 */
#include "shell/links/link_opener.h"

#include <string_view>

#include <QUrl>

#include "model/base/url_prefix.h"
#include "platform/process_launch.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "shell/app_messages.h"
#include "shell/message_box.h"

namespace {

constexpr char16_t kDesktopOpener[] = u"xdg-open";
constexpr char16_t kAskOpenFile[] = u"The link leads to the file %s on this computer. Open it?";
constexpr char16_t kRefusedScheme[] = u"Links of this kind are not opened: %s";
constexpr char16_t kOpenerFailed[] = u"The program %s could not open %s: check the default Internet browser.";

enum class LinkSchemeRule { kOpen, kAsk, kRefuse };

// A scheme that matches no prefix is refused, so a new kind of link stays closed until it is
// listed here.
LinkSchemeRule RuleFor(std::u16string_view address) {
  for (std::u16string_view open : {u"http://", u"https://", u"mailto:"}) {
    if (address.starts_with(open)) return LinkSchemeRule::kOpen;
  }
  if (address.starts_with(u"file:")) return LinkSchemeRule::kAsk;
  return LinkSchemeRule::kRefuse;
}

// Fills only the first "%s" and returns a text without one unchanged, so a text with two places
// needs two calls.
std::u16string WithPath(std::u16string_view text, const std::u16string& address) {
  std::u16string message(text);
  const size_t at = message.find(u"%s");
  if (at != std::u16string::npos) message.replace(at, 2, address);
  return message;
}

// A file address opens only when the user agrees.
bool AllowedToOpen(const std::u16string& address) {
  // This is true for a refused scheme as well, so the caller must turn those away before asking
  // here.
  if (RuleFor(address) != LinkSchemeRule::kAsk) return true;
  return KVMessageBox(WithPath(kAskOpenFile, address), kvplatform::kMessageYesNo | kvplatform::kMessageIconQuestion) ==
         kvplatform::kAnswerYes;
}

// A browser or the desktop's opener may start and then fail to show the address: the user hears of it.
bool StartWith(const std::u16string& program, const std::u16string& address) {
  // The program has to go in first: "The program xdg-open could not open %s" is then left for the
  // address.
  std::u16string failed = WithPath(kOpenerFailed, program);
  failed = WithPath(failed, address);
  return kvplatform::GetProgramStarter().StartProgram(program, {kvplatform::Utf16ToUtf8String(address)},
                                                      TellWhenProgramFails(std::move(failed)));
}

}  // namespace

KVLinkOpenResult OpenLinkWithBrowser(const std::u16string& browserProgram, const std::u16string& address) {
  const std::u16string complete = CompleteLinkAddress(address);
  if (RuleFor(complete) == LinkSchemeRule::kRefuse) {
    KVMessageBox(WithPath(kRefusedScheme, complete), kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
    return KVLinkOpenResult::kRefused;
  }
  if (!AllowedToOpen(complete)) return KVLinkOpenResult::kDeclined;
  // The two failure codes tell the caller which program did not start, the desktop's opener or the
  // browser of the preferences.
  if (browserProgram.empty()) {
    return StartWith(kDesktopOpener, complete) ? KVLinkOpenResult::kOpened : KVLinkOpenResult::kNotOpened;
  }
  return StartWith(browserProgram, complete) ? KVLinkOpenResult::kOpened : KVLinkOpenResult::kBrowserFailed;
}

bool OpenUrlWithShell(const std::u16string& text) {
  return OpenLinkWithBrowser(std::u16string(), text) == KVLinkOpenResult::kOpened;
}

KVLinkOpenResult OpenProgramPageWithBrowser(const std::u16string& browserProgram, const std::u16string& path) {
  if (path.empty()) return KVLinkOpenResult::kNotOpened;
  // The encoding keeps the path whole within the address: a space becomes %20, and a # in a folder
  // name becomes %23 instead of starting a fragment.
  const std::u16string address =
      QUrl::fromLocalFile(QString::fromStdU16String(path)).toString(QUrl::FullyEncoded).toStdU16String();
  if (browserProgram.empty()) {
    return StartWith(kDesktopOpener, address) ? KVLinkOpenResult::kOpened : KVLinkOpenResult::kNotOpened;
  }
  return StartWith(browserProgram, address) ? KVLinkOpenResult::kOpened : KVLinkOpenResult::kBrowserFailed;
}

KVLinkOpenResult OpenFileLink(const std::u16string& path) {
  if (path.empty()) return KVLinkOpenResult::kNotOpened;
  const QString address = QUrl::fromLocalFile(QString::fromStdU16String(path)).toString(QUrl::FullyEncoded);
  // Going through the link gate, and not directly to StartWith, is what brings up the question for
  // a file address.
  return OpenLinkWithBrowser(std::u16string(), address.toStdU16String());
}

bool ShellOpen(const std::u16string& path, const std::u16string& parameters, int) {
  if (path.empty() || !parameters.empty()) return false;
  return OpenFileLink(path) == KVLinkOpenResult::kOpened;
}
