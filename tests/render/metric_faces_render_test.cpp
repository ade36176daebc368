#include <gtest/gtest.h>

#include <QFontInfo>
#include <QRawFont>

#include "model/base/draw/font_spec.h"
#include "render/ports/port_dc.h"
#include "render/ports/port_fonts.h"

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

// The fonts the ports make (for the screen, the PNG pages and the PDF alike) are the Liberation
// faces themselves, not whatever the font configuration offers for a missing family; a text
// without a face takes the documents' default face.
TEST(MetricFacesRender, PortFontsAreTheInstalledLiberationFaces) {
  EnsureGuiApplication();
  const struct {
    const char16_t* face;
    const char* family;
  } cases[] = {
      {u"Times New Roman", "Liberation Serif"},
      {u"Arial", "Liberation Sans"},
      {u"Courier New", "Liberation Mono"},
      {u"", "Liberation Sans"},
  };
  KVPortFonts fonts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family);
    FontSpec wanted;
    wanted.SetFaceName(c.face);
    wanted.size = 20;
    const KVPortFont& made = fonts.Select(wanted);
    EXPECT_EQ(QFontInfo(made.font).family().toStdString(), c.family);
    EXPECT_EQ(made.rawFont.familyName().toStdString(), c.family);
  }
}

}  // namespace
