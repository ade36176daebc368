// Compares the metafile reader with an independent converter, emf2svg-conv (installed by
// scripts/install-deps.sh): the same EMF must give the same picture size, the same number of
// filled shapes and the same fill colours. Skipped where the converter is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "model/pictures/vector/emf_to_vector.h"
#include "model/pictures/vector/vector_format.h"
#include "tests/model/pictures/vector/emf_builder.h"

namespace {

constexpr const char* kPeerConverter = "/usr/bin/emf2svg-conv";

// Gives an empty string when the file cannot be opened, so a missing output shows up as a failed
// size match in the test.
std::string ReadPeerText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Red sits in the lowest byte of the word, so 0x100000FF becomes #FF0000; the top byte is left
// out. Eight characters hold the sign, six digits and the terminator.
std::string HexOfColorWord(uint32_t word) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", word & 0xFF, (word >> 8) & 0xFF,
                (word >> 16) & 0xFF);
  return text;
}

// The fill colour of every filled geometry, in list order.
std::vector<std::string> FillColorsOf(const CKVVectorFormat& list) {
  std::vector<std::string> colors;
  // A brush record stays in force for the geometries after it, so the last one seen is carried
  // along. Geometries without the fill flag add no colour.
  uint32_t brush = 0;
  for (const auto& record : list.GetRecords()) {
    if (record->GetType() == kVFBrush) {
      brush = static_cast<const VF_BRUSH&>(*record).foreColor.GetWord();
    } else if (record->GetType() == kVFGBegin && static_cast<const VF_GBEGIN&>(*record).fill) {
      colors.push_back(HexOfColorWord(brush));
    }
  }
  return colors;
}

TEST(EmfPeer, SameSizeShapesAndFillColoursAsAnIndependentConverter) {
  if (!std::filesystem::exists(kPeerConverter)) GTEST_SKIP() << "emf2svg-conv is not installed";
  // Three shapes of different kinds, each with its own brush, so a lost shape or a mixed-up colour
  // changes the compared lists.
  const std::vector<uint8_t> emf = EmfBuilder()
                                       .Record(39, {1, 0, 0x0000FF, 0})  // red brush
                                       .Record(37, {1})
                                       .Record(43, {10, 10, 40, 30})
                                       .Record(39, {2, 0, 0x00FF00, 0})  // green brush
                                       .Record(37, {2})
                                       .Record(42, {50, 10, 90, 40})
                                       .Record(39, {3, 0, 0xFF0000, 0})  // blue brush
                                       .Record(37, {3})
                                       .Points16(86, {10, 60, 40, 60, 25, 90})
                                       .Finish();
  const std::string in = ::testing::TempDir() + "peer_check.emf";
  const std::string out = ::testing::TempDir() + "peer_check.svg";
  {
    // The inner block closes the stream, which puts the bytes on disk before the converter opens
    // the file.
    std::ofstream file(in, std::ios::binary);
    file.write(reinterpret_cast<const char*>(emf.data()), static_cast<std::streamsize>(emf.size()));
  }
  const std::string command = std::string(kPeerConverter) + " -i '" + in + "' -o '" + out + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string svg = ReadPeerText(out);

  CKVVectorFormat list;
  ASSERT_TRUE(ConvertEmfToVector(emf.data(), emf.size(), list));

  std::smatch size;
  ASSERT_TRUE(std::regex_search(
      svg, size, std::regex(R"re(<svg[^>]*width="([0-9.]+)" height="([0-9.]+)")re")));
  // The default header gives 100 list units each way: a frame of 10 mm at one unit per 0.1 mm. The
  // tolerance of 1 allows for rounding in the other converter.
  EXPECT_NEAR(std::stod(size[1]), list.m_size.x, 1.0);
  EXPECT_NEAR(std::stod(size[2]), list.m_size.y, 1.0);

  std::vector<std::string> peerFills;
  // Group 2 is the colour. Elements whose fill is not six hex digits, such as none, do not match
  // and so are not counted as filled.
  const std::regex shape(
      R"re(<(rect|ellipse|path|polygon|polyline)\b[^>]*fill="(#[0-9A-Fa-f]{6})")re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), shape); it != std::sregex_iterator();
       ++it) {
    peerFills.push_back((*it)[2]);
  }
  std::vector<std::string> ours = FillColorsOf(list);
  // Sorting both sides makes the check independent of drawing order, while a missing or doubled
  // fill still fails it. The strings are compared as written, upper case included.
  std::sort(peerFills.begin(), peerFills.end());
  std::sort(ours.begin(), ours.end());
  EXPECT_EQ(ours, peerFills);
  std::remove(in.c_str());
  std::remove(out.c_str());
}

}  // namespace
