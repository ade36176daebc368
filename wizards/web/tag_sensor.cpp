/*
 * Collects what one page says about its item: links, title text and attribute texts. The HTML
 * parser's start-tag events are looked up in the TagMap shared by the scan, and each matching
 * handler reads its attribute, shapes the display text with the chosen Extractor and passes links
 * to the collector. Transfer events mark a failed item, turn a refused redirect into a link, and
 * report the end. The sensor's lock covers the handlers and the item's text, and is taken before
 * the collector's store lock, so the collector must not take the two the other way round.
 */
#include "wizards/web/tag_sensor.h"

#include <cstring>

#include "platform/text_encoding.h"
#include "wizards/chart/scan_items.h"
#include "wizards/network/net_resource.h"
#include "wizards/scan/item_types.h"
#include "wizards/scan/url_routines.h"
#include "wizards/scan/url_text.h"

namespace kvwiz {

std::u16string FullPathExtractor::Extract(std::u16string_view link, const TagSensor& sensor) const {
  return ResolveURL(sensor.Item().name, link);
}

std::u16string FilePathExtractor::Extract(std::u16string_view link, const TagSensor& sensor) const {
  return ObjectPathOf(ResolveURL(sensor.Item().name, link));
}

// One trailing slash is dropped first, so that a folder link still has a last part to name it.
// Whatever remains up to the last slash or backslash is cut, and a link that leaves no name is
// returned whole.
std::u16string FileExtractor::Extract(std::u16string_view link, const TagSensor&) const {
  std::u16string_view text = link;
  if (!text.empty() && text.back() == u'/') text.remove_suffix(1);
  std::u16string name = FileNameOf(text);
  size_t slash = name.find_last_of(u"/\\");
  if (slash != std::u16string::npos) name.erase(0, slash + 1);
  return name.empty() ? std::u16string(link) : name;
}

std::u16string LastWordLinkExtractor::Extract(std::u16string_view link, const TagSensor&) const {
  return LastWordExtractor().Extract(link);
}

// Tag and attribute are stored in upper case and looked up the same way, so case does not matter.
// A tag may have several handlers, which run in the order they were added.
void TagMap::AddHandler(std::u16string_view tag, std::u16string_view attribute,
                        TagHandler handler) {
  m_tags[UpperAscii(tag)].push_back(Entry{UpperAscii(attribute), handler});
}

// The result points into the map, so no handler may be added while sensors are at work.
const std::vector<TagMap::Entry>* TagMap::Find(std::u16string_view tag) const {
  auto found = m_tags.find(UpperAscii(tag));
  return found == m_tags.end() ? nullptr : &found->second;
}

TagSensor::TagSensor(TagItem& item, const SensorParameters& parameters)
    : m_item(item), m_parameters(parameters), m_baseUrl(BaseFolder(item.name)),
      m_lock(parameters.collector ? parameters.collector->GetThreadManager().CreateLock()
                                  : std::make_unique<JLock>()) {}

TagSensor::~TagSensor() = default;

int32_t TagSensor::GetItemId() const { return m_item.id; }

// Disarming here means that only the first run of characters after a title tag becomes the text.
void TagSensor::SetText(std::u16string text) {
  m_item.text = std::move(text);
  m_captureArmed = false;
}

void TagSensor::OnStartElement(const char* name, const char** attributes) {
  if (!name || !m_parameters.tagMap) return;
  m_lock->Take();
  const auto* entries = m_parameters.tagMap->Find(kvplatform::Utf8ToUtf16String(name));
  if (entries) {
    for (const TagMap::Entry& entry : *entries) {
      // Handlers receive just the attribute list; the name they are to look for is passed through
      // this member, valid only during the call.
      m_attribute = NarrowLowBytes(entry.attribute);
      (this->*entry.handler)(attributes);
    }
    m_attribute.clear();
  }
  m_lock->Release();
}

void TagSensor::OnCharacters(const char* characters, int length) {
  if (!characters || length <= 0) return;
  m_lock->Take();
  if (m_captureArmed)
    SetText(kvplatform::Utf8ToUtf16String(std::string_view(characters, size_t(length))));
  m_lock->Release();
}

void TagSensor::OnTransferFinished() {
  if (m_parameters.collector) m_parameters.collector->SensorDone(this);
}

// Only marks the item. The collector's active count drops in OnTransferFinished alone, so a failed
// transfer has to reach that as well for the scan to end.
void TagSensor::OnTransferFailed() {
  m_lock->Take();
  m_item.kind = kItemErrorHttp;
  m_lock->Release();
}

void TagSensor::OnRedirectRefused(const std::string& url) {
  if (!m_parameters.collector || url.empty()) return;
  std::u16string target = kvplatform::Utf8ToUtf16String(url);
  // The target goes through the same filters as a link on the page, so it may become an item
  // without being read.
  m_parameters.collector->AddLink(&m_item, target, kItemUnknown, TextFor(target));
}

std::u16string TagSensor::AttributeValue(const char** attributes) const {
  if (!attributes) return {};
  // The list alternates name and value, hence the step of two. The first match wins, a name
  // without a value gives an empty string, and a value is cut at its first line feed.
  for (const char** pair = attributes; pair[0]; pair += 2) {
    if (!EqualsNoCase(WidenBytes(pair[0]), WidenBytes(m_attribute))) continue;
    if (!pair[1]) return {};
    std::u16string value = kvplatform::Utf8ToUtf16String(pair[1]);
    size_t lineFeed = value.find(u'\n');
    if (lineFeed != std::u16string::npos) value.resize(lineFeed);
    return value;
  }
  return {};
}

std::u16string TagSensor::TextFor(std::u16string_view value) const {
  if (m_parameters.extractor) return m_parameters.extractor->Extract(value, *this);
  return ResolveURL(m_item.name, value);
}

void TagSensor::LinkHandler(const char** attributes) {
  std::u16string value = AttributeValue(attributes);
  if (value.empty() || !m_parameters.collector) return;
  std::u16string text = TextFor(value);
  // The address is resolved in full whichever extractor shaped the text, since the collector
  // recognises items by address.
  m_parameters.collector->AddLink(&m_item, ResolveURL(m_item.name, value), kItemUnknown,
                                  std::move(text));
}

void TagSensor::AttributeTextHandler(const char** attributes) {
  std::u16string value = AttributeValue(attributes);
  if (value.empty()) return;
  // Written directly, not through SetText, so an armed title capture stays armed and can still
  // replace this text.
  m_item.text = TextFor(value);
}

void TagSensor::TextCaptureHandler(const char**) { m_captureArmed = true; }

}  // namespace kvwiz
