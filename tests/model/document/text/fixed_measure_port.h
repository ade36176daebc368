// A measuring port with fixed metrics, so expected line breaks are exact: every code unit
// advances an eighth of the font height (a size-72 character is 31.75 model units at any
// resolution, a quarter of the default tab step), 'W' four times as much; the ascent is three
// quarters of the height and the descent the rest, so a size-72 line is 254 units high.
#pragma once

#include "model/base/draw/measure_port.h"
#include "model/text/text_block_format.h"
#include "model/text/layout/text_layout.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "tests/model/document/text/text_test_support.h"

namespace kvtest {

class FixedMeasurePort : public RecordingPort {
 public:
  void SetDpi(int dpi) { m_dpi = dpi; }

  int GetLogPixelsX() const override { return m_dpi; }
  int GetLogPixelsY() const override { return m_dpi; }
  int GetCharWidth(int index) override {
    if (CKVMetaDC::m_text == nullptr || index < 0 || index >= m_textLength || m_font == nullptr)
      return 0;
    const int unit = m_font->size / 8;
    return CKVMetaDC::m_text[index] == u'W' ? 4 * unit : unit;
  }
  bool GetFontMetrics(KVFontMetrics* metrics) override {
    if (m_font == nullptr) return false;
    const int height = m_font->size;
    metrics->descent = static_cast<int16_t>(height / 4);
    metrics->ascent = static_cast<int16_t>(height - height / 4);
    metrics->externalLeading = 0;
    metrics->underlineOffset = static_cast<int16_t>(metrics->ascent + 2);
    metrics->underlineThickness = 1;
    metrics->strikeOutOffset = static_cast<int16_t>(metrics->ascent / 2);
    metrics->strikeOutThickness = 1;
    return true;
  }

 private:
  int m_dpi = 254;
};

// A text block of 200 x 100 measured through the fixed port, its one character row at size 72
// and its margins 0.
struct LayoutFixture : TextFixture {
  static constexpr double kChar = 31.75;
  static constexpr double kLine = 254.0;

  FixedMeasurePort port;

  LayoutFixture() {
    DrawContext().measurePort = &port;
    TheFontMetricsCache().Forget();
    text->GetCharacterRow(0)->m_size.SetValue(72);
  }
  ~LayoutFixture() {
    DrawContext().measurePort = nullptr;
    TheFontMetricsCache().Forget();
  }

  // Sets the text and lays it out at `width`.
  const KVTextLines& Layout(const std::u16string& chars, double width = 200.0) {
    text->SetText(chars.data(), static_cast<int32_t>(chars.size()), nullptr);
    text->GetWidthCell().SetValue(width);
    text->InvalidateCharAdvances();
    text->EnsureLayout();
    return text->GetLines();
  }
  std::vector<int32_t> LineEnds() const {
    std::vector<int32_t> ends;
    for (const KVTextLine& line : text->GetLines().lines) ends.push_back(line.end);
    return ends;
  }
  const KVTextLine& Line(int32_t i) const { return text->GetLines().lines.at(i); }
  void AddTab(uint8_t align, float position) {
    auto tab = std::make_unique<CKVTabStop>();
    tab->m_align.SetValue(align);
    tab->m_pos.SetValue(position);
    text->GetFormat().m_tabs.push_back(std::move(tab));
  }
};

}  // namespace kvtest
