/*
 * Checks free helper functions for unit conversion, palette lookup, hex colour text, formula
 * renaming, stored settings and files, mostly at the edges of their input. Several helpers rewrite
 * the string or numbers handed to them, so the table loops pass a fresh copy and other tests look
 * at the changed variable afterwards. The tests share no fixture and can run in any order.
 * Settings live in an in-memory store, while the file test works on a real folder under the
 * system's temporary directory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "platform/memory_settings_store.h"
#include "render/color_text.h"
#include "render/palette.h"
#include "render/small_utilities.h"
#include "render/units.h"

namespace {

TEST(Units, ConversionsThroughTheTable) {
  EXPECT_DOUBLE_EQ(ConvertUnitsToInternal(1, 8), 10);
  EXPECT_DOUBLE_EQ(ConvertUnitsToInternal(96, kUnitPixels), 254);
  EXPECT_DOUBLE_EQ(ConvertInternalToUnits(254, kUnitPixels), 96);
  EXPECT_DOUBLE_EQ(ConvertInternalToUnits(9144, 0), 1);
  // A unit outside the table leaves the value as it is.
  EXPECT_DOUBLE_EQ(ConvertUnitsToInternal(3, 99), 3);
  // The angle rows are those of the model's table: half a turn is pi to the last bit.
  const double halfTurn = ConvertUnitsToInternal(180, kUnitDegrees);
  // EXPECT_DOUBLE_EQ would accept a few steps of rounding; these two bounds allow at most the
  // neighbouring double on either side of pi.
  EXPECT_GE(halfTurn, std::nextafter(std::numbers::pi, 0.0));
  EXPECT_LE(halfTurn, std::nextafter(std::numbers::pi, 4.0));
  EXPECT_DOUBLE_EQ(ConvertInternalToUnits(std::numbers::pi, kUnitDegrees), 180);
}

TEST(Units, ShortNames) {
  struct Case {
    std::u16string text;
    int row;
  };
  // Leading spaces and one final dot are accepted, capitals and a second dot are not. Blank text
  // gives 0 and an unknown name -1. The rows are one above those UnitShortName takes: "mm" is 9
  // here and 8 there.
  const Case cases[] = {{u"mm.", 9}, {u"  cm", 8}, {u"MM", -1}, {u"   ", 0},
                        {u"ft", 2},  {u"in", 5},   {u"", 0},    {u"deg..", -1}};
  // By value, because ParseUnitName trims the string it is given, as the "km" check below shows.
  for (Case c : cases) {
    EXPECT_EQ(ParseUnitName(c.text), c.row);
  }
  std::u16string text = u"  km.";
  ParseUnitName(text);
  EXPECT_EQ(text, u"km");
  std::u16string out = u"x";
  EXPECT_EQ(UnitShortName(out, 8), u"mm");
  EXPECT_EQ(UnitShortName(out, 15), u"");
  EXPECT_EQ(UnitShortName(out, -1), u"");
}

TEST(Palette, NearestEntryAndIndexes) {
  KVColorTable palette{};
  for (int i = 0; i < 256; ++i) {
    palette[i].color = KV_COLOR::FromRgb(static_cast<uint32_t>(i) * 0x010101);
    palette[i].usage = 1;
  }
  // Two entries hold the same colour, and the lower index has to win.
  palette[17].color = KV_COLOR::FromRgb(0x336699);
  palette[200].color = KV_COLOR::FromRgb(0x336699);
  EXPECT_EQ(PaletteIndexOf(palette, KV_COLOR::FromRgb(0x336699)), 17);
  EXPECT_EQ(PaletteIndexOf(palette, KV_COLOR::FromIndex(42)), 42);
  // Halfway between the greys 10 and 12 (entry 11 is now far away): the lower index.
  palette[11].color = KV_COLOR::FromRgb(0xFF00FF);
  EXPECT_EQ(NearestPaletteColor(palette, 0x0B0B0B), 10);
  ClearPaletteUsage(palette);
  EXPECT_EQ(palette[255].usage, 0);
}

TEST(ColorText, ParseAndFormat) {
  KV_COLOR colour = KV_COLOR::FromIndex(4);
  EXPECT_TRUE(ParseHexColorText(u"#ff8000", colour));
  // Red sits in the lowest byte, then green, then blue: #ff8000 gives FF, 80, 00 read upwards,
  // below a top byte of 0x10.
  EXPECT_EQ(colour.GetWord(), 0x100080FFu);
  std::u16string text;
  FormatHexColorText(text, colour);
  EXPECT_EQ(text, u"#FF8000");
  EXPECT_TRUE(ParseHexColorText(u"#12", colour));
  EXPECT_EQ(colour.GetWord(), 0x10000012u);
  // Digits are taken in pairs from the left, not as CSS shorthand: FF is red, the lone F becomes
  // the high digit of green (F0), and blue stays 0.
  EXPECT_TRUE(ParseHexColorText(u"#FFF", colour));
  EXPECT_EQ(colour.GetWord(), 0x1000F0FFu);

  colour = KV_COLOR::FromIndex(4);
  EXPECT_FALSE(ParseHexColorText(u"ff8000", colour));
  EXPECT_EQ(colour.GetWord(), KV_COLOR::kRgb);  // normalised: a palette index becomes black
  EXPECT_FALSE(ParseHexColorText(u"#GG0000", colour));
  EXPECT_FALSE(ParseHexColorText(u"#1234567", colour));
  EXPECT_FALSE(ParseHexColorText(u"", colour));
  EXPECT_EQ(HexPairToByte(u'F', u'0'), 0xF0);
  EXPECT_EQ(HexDigitsOfByte(0xAB), u"AB");
  EXPECT_EQ(CharToString('#'), u"#");
}

TEST(Utilities, UrlPrefixes) {
  // Wrapped in a string so that the text is compared and not the pointer. The null results below
  // must stay bare, since a string can't be built from a null pointer.
  EXPECT_EQ(std::u16string(FindUrlSchemePrefix(u"https://example.org")), u"https://");
  EXPECT_EQ(std::u16string(FindUrlSchemePrefix(u"www.example.org")), u"www.");
  EXPECT_EQ(FindUrlSchemePrefix(u"HTTPS://EXAMPLE.ORG"), nullptr);
  EXPECT_EQ(FindUrlSchemePrefix(u""), nullptr);
  EXPECT_EQ(FindUrlSchemePrefix(nullptr), nullptr);
}

TEST(Utilities, FormulaNamesToOld) {
  struct Case {
    std::u16string current;
    std::u16string older;
  };
  // LineEnd is also the beginning of LineEndsSize, so replacing the short name first would spoil
  // the long one. DocPageSizeX*DocScale is replaced as a whole product.
  const Case cases[] = {{u"TextGPinX*2", u"TextOriginX*2"},
                        {u"LineEndsSize+LineEnd", u"ArrowSize+EndArrow"},
                        {u"ServiceID3.Width", u"ObjID3.Width"},
                        {u"DocPageSizeX*DocScale/2", u"_PAGEWIDTH()/2"},
                        {u"FillPatColor+FillColor", u"FillForegnd+FillBackgnd"},
                        {u"", u""}};
  for (Case c : cases) {
    FormulaNamesToOld(c.current);
    EXPECT_EQ(c.current, c.older);
  }
}

TEST(Utilities, SettingsStringsOfAnyType) {
  kvplatform::MemorySettingsStore store;
  store.SetValue(u"Software\\Test", u"Face", kvplatform::SettingValue::String(u"Liberation"));
  store.SetValue(u"Software\\Test", u"Empty", kvplatform::SettingValue::Binary({}));
  std::u16string out = u"stale";
  EXPECT_EQ(RegQueryStringValue(store, u"Software\\Test", u"Face", out), 0);
  EXPECT_EQ(out, u"Liberation");
  // The variable still holds the face name here, so the empty result proves that an empty binary
  // value overwrites the text and counts as success.
  EXPECT_EQ(RegQueryStringValue(store, u"Software\\Test", u"Empty", out), 0);
  EXPECT_EQ(out, u"");
  EXPECT_EQ(RegQueryStringValue(store, u"Software\\Test", u"Missing", out), 2);
}

TEST(Utilities, ToolsAndCase) {
  for (int tool : {0, 1, 8, 10, 12, 18, 19}) EXPECT_TRUE(ToolUsesConnectionPoints(tool));
  for (int tool : {2, 9, 11, 20, -1}) EXPECT_FALSE(ToolUsesConnectionPoints(tool));
  std::u16string text = u"Straße ÄB";
  UpperCaseString(text);
  // Counted from the end, so the check doesn't depend on whether ß keeps its length in upper case.
  EXPECT_EQ(text.substr(text.size() - 2), u"ÄB");
  LowerCaseString(text);
  EXPECT_EQ(text.substr(text.size() - 2), u"äb");
}

TEST(Utilities, FileQueries) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kv_render_files_" + std::to_string(getpid()));
  // Clears what an earlier run with the same process number may have left, or the first creation
  // would report EEXIST.
  std::filesystem::remove_all(folder);
  const std::u16string folderText = folder.u16string();
  EXPECT_EQ(CreateFolderAtPath(folderText.c_str(), static_cast<int>(folderText.size())), 0);
  EXPECT_EQ(CreateFolderAtPath(folderText.c_str(), static_cast<int>(folderText.size())), EEXIST);
  EXPECT_EQ(CreateFolderAtPath(nullptr, 5), -1);
  EXPECT_EQ(CreateFolderAtPath(folderText.c_str(), 0), -1);
  const std::filesystem::path file = folder / "a.kvd";
  // The temporary stream closes at the end of the statement, so all five bytes are on disk before
  // the size is asked for.
  std::ofstream(file) << "12345";
  const std::u16string fileText = file.u16string();
  EXPECT_TRUE(IsRegularFile(fileText));
  EXPECT_FALSE(IsRegularFile(folderText));
  EXPECT_EQ(GetFileSizeAtPath(fileText), 5);
  EXPECT_FALSE(IsReadOnlyFile(fileText));
  std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read);
  EXPECT_TRUE(IsReadOnlyFile(fileText));
  // On POSIX systems deleting depends on the folder's permissions, so a read-only file can still
  // go.
  EXPECT_TRUE(DeleteFileAtPath(fileText));
  EXPECT_FALSE(IsRegularFile(fileText));
  EXPECT_FALSE(DeleteFileAtPath(fileText));
  std::filesystem::remove_all(folder);
}

TEST(Utilities, PixelScalingOnlyForMetafileExports) {
  int x = 100;
  int y = 50;
  ScalePixelsToPhysical(x, y, 0, true);
  EXPECT_EQ(x, 100);
  ScalePixelsToPhysical(x, y, 0x800, true);
  ScalePixelsToPhysical(x, y, 0x800, false);
  // There and back in whole pixels may lose a rounding step, hence the tolerance of one.
  EXPECT_NEAR(x, 100, 1);
  EXPECT_NEAR(y, 50, 1);
}

}  // namespace
