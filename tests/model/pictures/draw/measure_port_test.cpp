/*
 * Checks the global draw context through which text is measured and the screen resolution is read.
 * A test installs a port or a resolution callback in DrawContext(), and TheMeasurePort and
 * GetScreenDpiX then hand out what was installed. FakeMeasurePort derives its widths from the font
 * size, so the sums can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "model/base/draw/measure_port.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

// A measuring port whose characters are as wide as the selected font is high.
class FakeMeasurePort : public RecordingPort {
 public:
  int GetCharWidth(int index) override {
    if (m_font == nullptr || index < 0 || index >= m_textLength) return 0;
    return CKVMetaDC::m_text[index] == u' ' ? m_font->size / 2 : m_font->size;
  }
  bool GetFontMetrics(KVFontMetrics* metrics) override {
    if (m_font == nullptr || metrics == nullptr) return false;
    metrics->ascent = static_cast<int16_t>(m_font->size * 3 / 4);
    metrics->descent = static_cast<int16_t>(m_font->size / 4);
    return true;
  }
  int GetLogPixelsX() const override { return 120; }
};

class MeasurePortFixture : public ::testing::Test {
 protected:
  void SetUp() override { DrawContext() = KVDrawContext{}; }
  // The context outlives the test while the fake port is a local variable, so the pointer must be
  // cleared here.
  void TearDown() override { DrawContext() = KVDrawContext{}; }
};

TEST_F(MeasurePortFixture, NoneUntilInstalledAndScreenCountsNinetySixPixels) {
  EXPECT_EQ(TheMeasurePort(), nullptr);
  EXPECT_EQ(GetScreenDpiX(), 96);
  // A callback that returns 0 counts as no answer, and the default of 96 applies.
  DrawContext().screenDpiX = [] { return 0; };  // unreadable screen
  EXPECT_EQ(GetScreenDpiX(), 96);
  DrawContext().screenDpiX = [] { return 144; };
  EXPECT_EQ(GetScreenDpiX(), 144);
}

TEST_F(MeasurePortFixture, ModelMeasuresThroughTheInstalledPort) {
  FakeMeasurePort fake;
  DrawContext().measurePort = &fake;
  CKVMetaDC* port = TheMeasurePort();
  ASSERT_EQ(port, &fake);
  FontSpec font;
  font.size = 12;
  EXPECT_EQ(port->SelectFont(&font), nullptr);
  const std::u16string text = u"a b";
  port->SetText(text.data(), static_cast<int>(text.size()));
  int width = 0;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) width += port->GetCharWidth(i);
  // Two letters of 12 and a space of 6.
  EXPECT_EQ(width, 30);
  EXPECT_EQ(port->GetCharWidth(3), 0);  // past the text
  KVFontMetrics metrics;
  ASSERT_TRUE(port->GetFontMetrics(&metrics));
  EXPECT_EQ(metrics.ascent + metrics.descent, 12);
  EXPECT_EQ(port->GetLogPixelsX(), 120);
  // SelectFont returns the font selected before, which was null on the first call.
  EXPECT_EQ(port->SelectFont(nullptr), &font);
}

}  // namespace
