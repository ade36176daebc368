#include "formats/flash/flash_hyperlink.h"

#include <algorithm>
#include <cctype>

#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/swf/swf_actions.h"
#include "formats/flash/swf/swf_button.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"
#include "platform/code_pages.h"
#include "platform/text_encoding.h"

namespace {

constexpr int kFlashLinkCodePage = 1252;
// An action and the button's handler holding it have 16-bit sizes: a longer address is no link
// rather than a movie that cannot be written.
constexpr size_t kFlashLongestLinkAddress = 65000;

// The scheme at the start of the address, lower-cased, or empty when it names none. One letter
// before the colon is a drive ("C:\docs"), a colon before a digit a port ("localhost:8080").
std::string FlashLinkScheme(std::u16string_view address) {
  size_t i = 0;
  std::string scheme;
  while (i < address.size()) {
    const char16_t c = address[i];
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    const bool other = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
    if (!letter && !(other && i > 0)) break;
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    ++i;
  }
  if (i >= address.size() || address[i] != u':' || scheme.size() < 2) return {};
  if (i + 1 < address.size() && address[i + 1] >= u'0' && address[i + 1] <= u'9') return {};
  return scheme;
}

bool FlashLinkSchemeAllowed(const std::string& scheme) {
  static const char* const kAllowed[] = {"http", "https", "ftp", "mailto", "file"};
  return std::any_of(std::begin(kAllowed), std::end(kAllowed), [&](const char* s) { return scheme == s; });
}

// The movie's bytes of the address; a character the movie's code page lacks goes as the
// percent-escapes of its UTF-8 bytes, which players pass on to the browser as such.
std::string FlashLinkBytes(std::u16string_view address) {
  std::string out;
  for (size_t i = 0; i < address.size(); ++i) {
    char bytes[4];
    const char16_t c = address[i];
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < address.size() && address[i + 1] >= 0xDC00 &&
                      address[i + 1] <= 0xDFFF;
    const int n = pair ? 0 : kvplatform::WideCharToCodePage(c, bytes, sizeof bytes, kFlashLinkCodePage);
    if (n > 0 && !(n == 1 && bytes[0] == '?' && c != u'?')) {
      out.append(bytes, static_cast<size_t>(n));
      continue;
    }
    const std::string utf8 = kvplatform::Utf16ToUtf8String(address.substr(i, pair ? 2 : 1));
    static const char kHex[] = "0123456789ABCDEF";
    for (unsigned char b : utf8) {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
    if (pair) ++i;
  }
  return out;
}

void FlashLinkPush(FLinkButton& button, const std::string& value) {
  button.AddReleaseAction(std::make_unique<FActionPush>(FString(value)));
}

}  // namespace

std::optional<std::string> FlashLinkAddress(std::u16string_view address, int32_t kind) {
  if (kind != kFlashLinkWeb && kind != kFlashLinkPlain) return std::string();
  const std::string scheme = FlashLinkScheme(address);
  if (!scheme.empty() && !FlashLinkSchemeAllowed(scheme)) return std::nullopt;
  std::string bytes = FlashLinkBytes(address);
  if (kind == kFlashLinkWeb && scheme.empty()) bytes.insert(0, "http://");
  if (bytes.size() > kFlashLongestLinkAddress) return std::nullopt;
  return bytes;
}

CFlashHyperLink::CFlashHyperLink() = default;

CFlashHyperLink::CFlashHyperLink(int32_t frameNumber, int32_t kind) : m_kind(kind), m_frameNumber(frameNumber) {}

CFlashHyperLink::CFlashHyperLink(std::u16string_view address, int32_t kind) : m_kind(kind) {
  std::optional<std::string> bytes = FlashLinkAddress(address, kind);
  if (bytes) m_address = std::move(*bytes);
  else m_kind = kFlashLinkNone;
}

CFlashHyperLink::CFlashHyperLink(const CFlashHyperLink& other)
    : m_converter(other.m_converter),
      m_kind(other.m_kind),
      m_address(other.m_address),
      m_frameNumber(other.m_frameNumber) {}

CFlashHyperLink::~CFlashHyperLink() = default;

void CFlashHyperLink::BuildButton(FMovie& container, uint16_t characterId) {
  if (m_kind == kFlashLinkNone) return;
  m_button = std::make_unique<FLinkButton>(container, characterId, ShowsCharacter());
  // Everything after this acts on the root timeline, wherever the button is placed.
  FlashLinkPush(*m_button, "/");
  m_button->AddReleaseAction(std::make_unique<FActionSetTarget2>());
  if (m_kind == kFlashLinkWeb || m_kind == kFlashLinkPlain) {
    m_button->AddReleaseAction(std::make_unique<FActionGetURL>(FString(m_address), FString()));
  } else if (m_kind == kFlashLinkFrame) {
    // The end of the current page frame goes on to the frame the root's "NF" names.
    FlashLinkPush(*m_button, "NF");
    FlashLinkPush(*m_button, FlashFrameLabel(m_frameNumber));
    m_button->AddReleaseAction(std::make_unique<FActionSetVariable>());
    m_button->AddReleaseAction(std::make_unique<FActionPlay>());
  }
}

void CFlashHyperLinkAria::SetCorners(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                     double y4) {
  const double xs[4] = {x1, x2, x3, x4};
  const double ys[4] = {y1, y2, y3, y4};
  for (size_t i = 0; i < 4; ++i)
    m_corners[i] = m_converter ? KV_DPOINT{static_cast<double>(m_converter->ToTwipsX(xs[i])),
                                           static_cast<double>(m_converter->ToTwipsY(ys[i]))}
                               : KV_DPOINT{xs[i], ys[i]};
}

void CFlashHyperLinkAria::ExportArea(FMovie& container) {
  if (Kind() == kFlashLinkNone) return;
  auto shape = FlashMakeQuadShape(container, m_corners.data(), nullptr);
  const uint16_t id = shape->GetCharacterId();
  container.AddObject(std::move(shape));
  BuildButton(container, id);
}
