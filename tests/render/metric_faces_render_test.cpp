#include <gtest/gtest.h>

#include "model/base/draw/font_spec.h"
#include "render/ports/port_dc.h"

namespace {

// The width of a text in a face, through the off-screen port.
int32_t TextWidth(const char16_t* face) {
  EnsureGuiApplication();
  CKVRenderDC port(nullptr);
  FontSpec font;
  font.SetFaceName(face);
  font.size = 40;
  port.SelectFont(&font);
  const int32_t width = port.GetTextExtent(u"Kalvenstrom Wirelattice").cx;
  port.SelectFont(nullptr);
  return width;
}

TEST(MetricFacesRender, WindowsFacesMeasureAsTheirLiberationFamily) {
  EXPECT_EQ(TextWidth(u"Arial"), TextWidth(u"Liberation Sans"));
  EXPECT_EQ(TextWidth(u"Times New Roman"), TextWidth(u"Liberation Serif"));
  EXPECT_EQ(TextWidth(u"Courier New"), TextWidth(u"Liberation Mono"));
  EXPECT_NE(TextWidth(u"Liberation Mono"), TextWidth(u"Liberation Sans"));
}

}  // namespace
