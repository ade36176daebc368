// Characters handed to a port as runs land on the same pixels as characters drawn one at a time,
// whichever way the port draws the run (glyph runs, kept run images, the text path).
#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/draw/drawing_tables.h"
#include "model/base/draw/font_spec.h"
#include "render/ports/gdiplus_dc.h"
#include "render/raster/glyph_sprites.h"
#include "render/ports/port_dc.h"
#include "render/ports/port_fonts.h"
#include "render/qt_values.h"
#include "tests/render/pixel_colors.h"

namespace {

// Draws the same text in several ways and compares the pixels: characters one at a time, whole
// runs, and Qt's own glyph drawing. RunCase describes the font and the page, and RunSurface::Begin
// resets a surface to that state, so two surfaces differ in how the characters are handed over and
// in nothing else. A run is drawn three times because a new run, one whose mask is being made and
// one with a kept mask may take different ways to the page. The kept runs live in
// ThreadGlyphSprites, outside the ports, so the tests that draw runs clear it before they start.
// The later tests check that kept runs are told apart by colour and spacing, that their number and
// bytes stay bounded, and that fonts keep their metrics.
struct RunCase {
  const char* name;
  std::u16string text;
  COLORREF colour = 0;
  double angle = 0.0;
  uint8_t scriptPosition = 0;
  uint8_t style = 0;
  uint8_t transparency = 0;
  int bkMode = kBkTransparent;
  QTransform world{};
  double pixelRatio = 1.0;  // of the image
};

// Blending a kept image instead of the glyphs rounds a colour channel by one at most.
constexpr int kRunTolerance = 1;

// A port drawing into its own image.
struct RunSurface {
  // The initialisers run in the order the members are declared, so the image has its size and
  // pixel ratio before the painter opens on it. Keep `image` declared before `painter`.
  explicit RunSurface(bool smoothed, double pixelRatio = 1.0)
      : image(MakeImage(pixelRatio)), painter(&image) {
    if (smoothed) {
      port = std::make_unique<CKVGdiPlusDC>(nullptr, &painter);
    } else {
      port = std::make_unique<CKVPortDC>(nullptr, &painter);
    }
  }
  // The port draws through the painter and the painter into the image, so they are taken down in
  // that order.
  ~RunSurface() {
    port.reset();
    painter.end();
  }
  // Static, because it runs before any member exists. With a ratio of 2 the 220 x 90 pixels are
  // 110 x 45 units to the painter.
  static QImage MakeImage(double pixelRatio) {
    QImage made(220, 90, QImage::Format_RGB32);
    made.setDevicePixelRatio(pixelRatio);
    return made;
  }
  void Begin(const RunCase& c, FontSpec& font) {
    // Without a fresh page a repeated drawing would land on the one before it, and half
    // transparent text would come out darker each time.
    image.fill(Qt::white);
    // Replaces the earlier transform instead of adding to it, so calling Begin again with the same
    // case does not move the text further.
    painter.setWorldTransform(c.world);
    port->SelectFont(&font);
    port->SetBkMode(c.bkMode);
    // Yellow, since red is the low byte here. It matters to the opaque background case; the others
    // leave the mode transparent.
    port->SetBkColor(0x00FFFF);
    port->SetText(c.text.data(), static_cast<int>(c.text.size()));
  }

  QImage image;
  QPainter painter;
  std::unique_ptr<CKVPortDC> port;
};

// Counts whatever is not opaque white, so on a page filled white the boxes of an opaque background
// count as ink too.
int InkedPixels(const QImage& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != 0xFFFFFFFFu;
  }
  return inked;
}

std::vector<RunCase> RunCases() {
  std::vector<RunCase> cases;
  cases.push_back({.name = "upright black", .text = u"Node"});
  // Red C0, green 80 and blue 20 all differ, so exchanged channels in one of the two ways of
  // drawing would show up as a gap.
  cases.push_back({.name = "coloured, moved by whole pixels",
                   .text = u"Wire",
                   .colour = 0x2080C0,
                   .world = QTransform::fromTranslate(3, 2)});
  cases.push_back({.name = "half transparent", .text = u"Halo", .transparency = 50});
  cases.push_back({.name = "a quarter turn", .text = u"Turn", .angle = 1.5707963267948966});
  // Angles are in radians, as the quarter turn above shows: 0.3 is about 17 degrees, which lines
  // up with no pixel axis.
  cases.push_back({.name = "turned a little", .text = u"Tilt", .angle = 0.3});
  cases.push_back({.name = "subscript", .text = u"x2", .scriptPosition = 2});
  cases.push_back({.name = "underlined", .text = u"Line", .style = FontSpec::kUnderline});
  cases.push_back({.name = "opaque background", .text = u"Back", .bkMode = kBkOpaque});
  cases.push_back({.name = "scaled world", .text = u"Big", .world = QTransform::fromScale(2, 2)});
  cases.push_back({.name = "image of two pixels a unit", .text = u"Dense", .pixelRatio = 2.0});
  cases.push_back({.name = "half-pixel translation",
                   .text = u"Half",
                   .world = QTransform::fromTranslate(0.5, 0.25)});
  // The two escapes are a surrogate pair, so the text is four UTF-16 units long and gets four
  // cells, one for each half.
  cases.push_back({.name = "a character without a glyph", .text = u"a\xD83D\xDE00z"});
  return cases;
}

TEST(PortTextRuns, RunsLandWhereCharactersDrawnAloneLand) {
  EnsureGuiApplication();
  for (bool smoothed : {false, true}) {
    for (const RunCase& c : RunCases()) {
      SCOPED_TRACE(std::string(c.name) + (smoothed ? " (smoothed)" : ""));
      FontSpec font;
      font.SetFaceName(u"Liberation Sans");
      font.size = 22;
      font.color = c.colour;
      font.angle = c.angle;
      font.scriptPosition = c.scriptPosition;
      font.style = c.style;
      font.transparency = c.transparency;
      std::vector<POINT> cells;
      // Each cell is 15 to the right and 1 below the last: k = 2 gives (50, 32). The change in y
      // catches a run that takes one height for all its characters.
      for (size_t k = 0; k < c.text.size(); ++k) cells.push_back({20 + 15 * int(k), 30 + int(k)});
      const int count = static_cast<int>(cells.size());

      RunSurface alone(smoothed, c.pixelRatio);
      alone.Begin(c, font);
      for (int k = 0; k < count; ++k) {
        ThreadGlyphSprites().Clear();  // each character drawn as if never seen
        alone.port->DrawChar(cells[k].x, cells[k].y, k);
      }
      // Two blank images would compare equal, so the reference must hold some ink before it is
      // worth comparing with.
      ASSERT_GT(InkedPixels(alone.image), 20);

      // The first run is new, the second makes the run's mask, the third reuses it.
      RunSurface run(smoothed, c.pixelRatio);
      // Cleared again so that the first run does not find what drawing the characters alone has
      // left behind.
      ThreadGlyphSprites().Clear();
      for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        run.Begin(c, font);
        EXPECT_TRUE(run.port->DrawCharRun(cells.data(), 0, count));
        EXPECT_LE(WorstChannelGap(run.image, alone.image), kRunTolerance);
      }
      // Starts at character 1 but still asks for the full count: for "Node" that is four
      // characters where three are left, so the port must refuse.
      EXPECT_FALSE(run.port->DrawCharRun(cells.data(), 1, count));
      run.port->SelectFont(nullptr);
      alone.port->SelectFont(nullptr);
    }
  }
}

// A run drawn by the port (new, its mask made, then reused) against Qt drawing the same glyphs
// at the same places, on pages where the mask is blended into the pixels and on those where it
// goes through the painter.
struct KeptRunCase {
  const char* name;
  QImage::Format format = QImage::Format_RGB32;
  COLORREF colour = 0x2080C0;
  uint8_t transparency = 0;
  // Does nothing by default, so `page` can call it without testing for an empty function.
  std::function<void(QPainter&)> apply = [](QPainter&) {};
  bool pixmap = false;  // drawn on a pixmap instead of an image
  bool kept = true;     // whether the run is kept at all
};

TEST(PortTextRuns, KeptRunsDrawAsQtDrawsTheGlyphs) {
  EnsureGuiApplication();
  // For the cases with `kept` false no run may stay in the sprites, yet their pixels must match
  // Qt's as closely as the others.
  const KeptRunCase cases[] = {
      {.name = "opaque page"},
      {.name = "premultiplied page", .format = QImage::Format_ARGB32_Premultiplied},
      {.name = "straight alpha page", .format = QImage::Format_ARGB32},
      {.name = "half transparent colour", .transparency = 50},
      {.name = "moved by whole pixels", .apply = [](QPainter& p) { p.translate(-7, 5); }},
      {.name = "clipped through a glyph",
       .apply = [](QPainter& p) { p.setClipRect(QRect(0, 0, 47, 40)); }},
      {.name = "clipped to two rectangles",
       .apply =
           [](QPainter& p) {
             // Leaves x 40 to 59 undrawn between the two rectangles, so a run blended by its
             // bounding box alone would spill into the gap.
             p.setClipRegion(QRegion(0, 0, 40, 90) + QRegion(60, 30, 40, 20));
           }},
      {.name = "half opaque painter",
       .apply = [](QPainter& p) { p.setOpacity(0.5); },
       .kept = false},
      {.name = "turned page",
       .apply =
           [](QPainter& p) {
             p.translate(110, 0);
             p.rotate(30);
           },
       .kept = false},
      {.name = "pixmap", .pixmap = true, .kept = false},
  };
  const std::u16string text = u"Wave";
  // The steps of 18, 17 and 12 and the third cell's lower y make a run with even spacing or a
  // single height fail. The clip edge at x 47 falls between the second and third cells.
  const POINT cells[4] = {{20, 20}, {38, 20}, {55, 21}, {67, 20}};
  for (const KeptRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    FontSpec asked;
    asked.SetFaceName(u"Liberation Sans");
    asked.size = 26;
    asked.color = c.colour;
    asked.transparency = c.transparency;
    // Prepares the reference and the drawn page alike. The fill comes before the painter opens,
    // while clip, opacity and transform are painter state and need it open. The painter is
    // returned by pointer because a QPainter can be neither copied nor moved.
    auto page = [&c](auto& device) {
      device.fill(qRgba(230, 200, 150, 255));
      auto painter = std::make_unique<QPainter>(&device);
      c.apply(*painter);
      return painter;
    };
    // Brings both kinds of page to a QImage, as a QPixmap gives no access to its pixels. decay_t
    // strips the const reference, without which the type test would not match.
    auto pixels = [](const auto& device) {
      if constexpr (std::is_same_v<std::decay_t<decltype(device)>, QPixmap>) {
        return device.toImage();
      } else {
        return device;
      }
    };
    auto drawAndCompare = [&](auto& reference, auto& drawn) {
      // Qt's own drawing of the glyphs the port draws, where the port places them.
      {
        KVPortFonts fonts;
        KVPortFont& font = fonts.Select(asked);
        QList<quint32> glyphs;
        QList<QPointF> places;
        for (size_t k = 0; k < text.size(); ++k) {
          glyphs.append(font.GlyphOf(text[k]));
          // Qt places a glyph by its baseline, while the port takes the top of the cell: with an
          // ascent of 24, a cell at y 20 has its baseline at 44.
          places.append(QPointF(cells[k].x, cells[k].y + font.ascent));
        }
        QGlyphRun run;
        run.setRawFont(font.rawFont);
        run.setGlyphIndexes(glyphs);
        run.setPositions(places);
        auto painter = page(reference);
        QColor colour = ColorOfRef(c.colour);
        colour.setAlpha(AlphaOfTransparency(c.transparency));
        painter->setPen(colour);
        painter->drawGlyphRun(QPointF(0, 0), run);
      }
      // Drawn directly, then from the mask made, then from the mask kept.
      ThreadGlyphSprites().Clear();
      for (int time = 0; time < 3; ++time) {
        SCOPED_TRACE(time);
        {
          // A new painter and port each time, so a mask can be reused only if it outlives the port
          // that made it. The inner block ends both, port first, before the page is read.
          auto painter = page(drawn);
          CKVGdiPlusDC port(nullptr, painter.get());
          port.SelectFont(&asked);
          port.SetBkMode(kBkTransparent);
          port.SetText(text.data(), static_cast<int>(text.size()));
          EXPECT_TRUE(port.DrawCharRun(cells, 0, 4));
          port.SelectFont(nullptr);
        }
        // Checked from the first pass on: a run that will be kept is already counted when it has
        // been drawn once, before its mask is reused.
        EXPECT_EQ(ThreadGlyphSprites().RunCount() > 0, c.kept);
        EXPECT_LE(WorstChannelGap(pixels(drawn), pixels(reference)), kRunTolerance);
        EXPECT_GT(InkedPixels(pixels(drawn)), 100);
      }
    };
    if (c.pixmap) {
      QPixmap reference(120, 70);
      QPixmap drawn(120, 70);
      drawAndCompare(reference, drawn);
    } else {
      QImage reference(120, 70, c.format);
      QImage drawn(120, 70, c.format);
      drawAndCompare(reference, drawn);
    }
  }
}

TEST(PortTextRuns, ARunInAnotherColourOrSpacingIsNotTakenForAnother) {
  EnsureGuiApplication();
  ThreadGlyphSprites().Clear();
  RunSurface surface(false);
  FontSpec font;
  font.SetFaceName(u"Liberation Sans");
  font.size = 22;
  const std::u16string text = u"ab";
  RunCase plain{.name = "plain", .text = text};
  const POINT tight[2] = {{20, 20}, {32, 20}};
  const POINT wide[2] = {{20, 20}, {60, 20}};
  // Two drawings get the tight black run as far as a mask, so the later runs have something they
  // could be mistaken for.
  for (int time = 0; time < 2; ++time) {
    surface.Begin(plain, font);
    surface.port->DrawCharRun(tight, 0, 2);
  }
  font.color = 0x0000FF;
  // The colour belongs to the font, so the font has to be selected again for the change to reach
  // the port.
  surface.Begin(plain, font);
  surface.port->DrawCharRun(tight, 0, 2);
  bool red = false;
  for (int y = 0; y < 90 && !red; ++y) {
    for (int x = 0; x < 220; ++x) red = red || surface.image.pixel(x, y) == 0xFFFF0000u;
  }
  EXPECT_TRUE(red) << "the second colour drew from the first colour's image";
  // Back to the first colour, so the spacing is all that tells this run from the kept one.
  font.color = 0;
  surface.Begin(plain, font);
  surface.port->DrawCharRun(wide, 0, 2);
  int inkRight = 0;
  for (int y = 0; y < 90; ++y) {
    // The tight run's second character starts at x 32 and ends before 55, while the wide run's
    // starts at 60. Ink from 55 on therefore comes from the wide spacing.
    for (int x = 55; x < 220; ++x) inkRight += surface.image.pixel(x, y) != 0xFFFFFFFFu;
  }
  EXPECT_GT(inkRight, 10) << "the wide run drew with the tight run's spacing";
  surface.port->SelectFont(nullptr);
}

TEST(PortTextRuns, KeptRunsStayWithinTheirBounds) {
  EnsureGuiApplication();
  KVGlyphSprites& sprites = ThreadGlyphSprites();
  sprites.Clear();
  RunSurface surface(false);
  FontSpec font;
  font.SetFaceName(u"Liberation Sans");
  font.size = 12;
  const std::u16string text = u"ab";
  RunCase plain{.name = "plain", .text = text};
  surface.Begin(plain, font);
  // Each spacing makes a different run, and eight more than the limit force older ones out. The
  // limit is checked after every drawing, so going over it for a moment fails as well.
  for (int spacing = 0; spacing < static_cast<int>(KVGlyphSprites::kMaxRuns) + 8; ++spacing) {
    const POINT cells[2] = {{0, 20}, {spacing, 20}};
    surface.port->DrawCharRun(cells, 0, 2);
    EXPECT_LE(sprites.RunCount(), KVGlyphSprites::kMaxRuns);
  }
  EXPECT_LE(sprites.ImageBytes(), KVGlyphSprites::kMaxBytes);
  // Cells at the ends of the coordinate range are drawn without overflowing an offset.
  const POINT extremes[2] = {{2147483000, 20}, {-2147483000, -2147483000}};
  // The second x lies 4294966000 to the left of the first, twice what a 32-bit int can hold. The
  // turned angle takes the same offsets through a rotation, and the second drawing repeats each
  // run once it has been seen.
  for (double angle : {0.0, 0.3}) {
    font.angle = angle;
    surface.Begin(plain, font);
    for (int time = 0; time < 2; ++time) EXPECT_TRUE(surface.port->DrawCharRun(extremes, 0, 2));
  }
  font.angle = 0.0;
  // A run too large to keep is still drawn.
  font.size = 400;
  surface.Begin(plain, font);
  // With the cell tops at -250, the page's rows 0 to 89 show rows 250 to 339 of each cell, a part
  // of these large letters that has ink.
  const POINT far[2] = {{0, -250}, {300, -250}};
  for (int time = 0; time < 2; ++time) surface.port->DrawCharRun(far, 0, 2);
  EXPECT_GT(InkedPixels(surface.image), 100);
  surface.port->SelectFont(nullptr);
}

TEST(PortTextRuns, FontsSelectedInTurnKeepTheirMetrics) {
  EnsureGuiApplication();
  RunSurface surface(false);
  FontSpec font;
  font.SetFaceName(u"Liberation Sans");
  std::vector<int> ascents;
  // More sizes than the port keeps fonts, twice over: the dropped ones are made again.
  for (int pass = 0; pass < 2; ++pass) {
    for (int size = 10; size < 40; ++size) {
      font.size = size;
      surface.port->SelectFont(&font);
      KVFontMetrics metrics;
      ASSERT_TRUE(surface.port->GetFontMetrics(&metrics));
      if (pass == 0) {
        ascents.push_back(metrics.ascent);
      } else {
        // Sizes start at 10, so size 10 is entry 0 and size 39 entry 29. The same FontSpec object
        // is changed and selected each time, so the port must go by its values and not by its
        // address.
        EXPECT_EQ(metrics.ascent, ascents[static_cast<size_t>(size - 10)]) << size;
      }
    }
  }
  // Without this, a port that gave one set of metrics for every size would pass the comparison
  // above.
  EXPECT_LT(ascents.front(), ascents.back());
  surface.port->SelectFont(nullptr);
}

}  // namespace
