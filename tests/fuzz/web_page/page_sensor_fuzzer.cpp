// Feeds arbitrary page bytes through the HTML push parser into a scan's tag sensor (links of
// anchors, pictures and frames, the title, an attribute text). Every reported link must be
// non-empty and free of line feeds, and nothing may crash, hang or allocate without bound.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "wizards/chart/scan_items.h"
#include "wizards/scan/item_types.h"
#include "wizards/web/sax_interface.h"
#include "wizards/web/tag_sensor.h"

namespace {

class FuzzPageCollector : public kvwiz::TagCollectorInterface {
 public:
  kvwiz::JThreadManager& GetThreadManager() override { return m_threads; }
  void AddLink(kvwiz::TagItem*, std::u16string url, int32_t, std::u16string) override {
    if (url.empty() || url.find(u'\n') != std::u16string::npos) std::abort();
  }
  void SensorDone(kvwiz::TagSensor*) override {}

 private:
  kvwiz::JThreadManager m_threads;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzPageCollector collector;
  static kvwiz::TagMap tags = [] {
    kvwiz::TagMap map;
    map.AddHandler(u"A", u"HREF", &kvwiz::TagSensor::LinkHandler);
    map.AddHandler(u"IMG", u"SRC", &kvwiz::TagSensor::LinkHandler);
    map.AddHandler(u"FRAME", u"SRC", &kvwiz::TagSensor::LinkHandler);
    map.AddHandler(u"TITLE", u"", &kvwiz::TagSensor::TextCaptureHandler);
    map.AddHandler(u"META", u"CONTENT", &kvwiz::TagSensor::AttributeTextHandler);
    return map;
  }();
  static const kvwiz::FileExtractor extractor;
  kvwiz::TagItem item(1, u"http://h/dir/page.html", u"", nullptr, nullptr, kvwiz::kItemWebPage, 0);
  kvwiz::SensorParameters parameters;
  parameters.tagMap = &tags;
  parameters.extractor = (size % 2) ? &extractor : nullptr;
  parameters.collector = &collector;
  kvwiz::TagSensor sensor(item, parameters);
  kvwiz::ParsePageBytes(sensor, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
