// The sensor of one page or FTP folder: turns the start tags the parser reports into links and
// the item's title, by the tag map of the scan, and tells the collector when its transfer ends.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wizards/threads/jthread.h"
#include "wizards/web/sax_interface.h"
#include "wizards/web/transfer_session.h"

namespace kvwiz {

class TagItem;
class TagSensor;

// What the scan loop offers its sensors.
class TagCollectorInterface {
 public:
  virtual ~TagCollectorInterface() = default;
  virtual JThreadManager& GetThreadManager() = 0;
  virtual void AddLink(TagItem* parent, std::u16string url, int32_t type, std::u16string text) = 0;
  // The sensor's transfer and parse are over; the collector deletes it later, on its own thread.
  virtual void SensorDone(TagSensor* sensor) = 0;
};

// The text a found link's item gets.
class Extractor {
 public:
  virtual ~Extractor() = default;
  virtual std::u16string Extract(std::u16string_view link, const TagSensor& sensor) const = 0;
};

class FullPathExtractor : public Extractor {
 public:
  std::u16string Extract(std::u16string_view link, const TagSensor& sensor) const override;
};
class FilePathExtractor : public Extractor {
 public:
  std::u16string Extract(std::u16string_view link, const TagSensor& sensor) const override;
};
class FileExtractor : public Extractor {
 public:
  std::u16string Extract(std::u16string_view link, const TagSensor& sensor) const override;
};
class SameExtractor : public Extractor {
 public:
  std::u16string Extract(std::u16string_view link, const TagSensor&) const override {
    return std::u16string(link);
  }
};
class NothingExtractor : public Extractor {
 public:
  std::u16string Extract(std::u16string_view, const TagSensor&) const override { return {}; }
};
// The network scanner's last-word rule, for links.
class LastWordLinkExtractor : public Extractor {
 public:
  std::u16string Extract(std::u16string_view link, const TagSensor& sensor) const override;
};

using TagHandler = void (TagSensor::*)(const char** attributes);

// Tag name -> the handlers to run for it, in the order they were added. Names are compared
// with ASCII letters folded; an empty attribute stands for the tag itself.
class TagMap {
 public:
  struct Entry {
    std::u16string attribute;  // upper-cased
    TagHandler handler;
  };
  void AddHandler(std::u16string_view tag, std::u16string_view attribute, TagHandler handler);
  const std::vector<Entry>* Find(std::u16string_view tag) const;

 private:
  std::map<std::u16string, std::vector<Entry>> m_tags;
};

struct SensorParameters {
  const TagMap* tagMap = nullptr;
  const Extractor* extractor = nullptr;  // null: links keep their resolved address as text
  TagCollectorInterface* collector = nullptr;
};

class TagSensor : public CSAXInterface, public IXConnectionListener {
 public:
  TagSensor(TagItem& item, const SensorParameters& parameters);
  ~TagSensor() override;

  TagItem& Item() const { return m_item; }
  int32_t GetItemId() const;
  const std::u16string& BaseUrl() const { return m_baseUrl; }
  void SetText(std::u16string text);

  void OnStartElement(const char* name, const char** attributes) override;
  void OnCharacters(const char* characters, int length) override;

  // The transfer's end: a failed one marks the item an HTTP error.
  void OnTransferFinished() override;
  void OnTransferFailed() override;
  void OnRedirectRefused(const std::string& url) override;

  // The handlers a tag map names.
  void LinkHandler(const char** attributes);
  void AttributeTextHandler(const char** attributes);
  void TextCaptureHandler(const char** attributes);

 private:
  // The current attribute's value, widened and cut at its first line feed; empty when absent.
  std::u16string AttributeValue(const char** attributes) const;
  std::u16string TextFor(std::u16string_view value) const;

  TagItem& m_item;
  SensorParameters m_parameters;
  std::u16string m_baseUrl;
  std::string m_attribute;  // the entry's attribute while its handler runs
  bool m_captureArmed = false;
  std::unique_ptr<JLock> m_lock;
};

}  // namespace kvwiz
