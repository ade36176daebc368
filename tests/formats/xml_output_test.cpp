/*
 * Drives the XML writer through a callback that receives its bytes, and checks two limits:
 * indentation stops growing at kMaxDepth while the depth count still returns to 0, and a callback
 * that returns false ends the output for good.
 */
#include "formats/xml/xml_output.h"

#include <gtest/gtest.h>

#include <string>

TEST(XmlOutputLayout, NestingBeyondTheLimitKeepsTheDeepestIndentationAndStaysBalanced) {
  std::string text;
  CKVXmlOutput output([&text](std::string_view bytes) {
    text += bytes;
    return true;
  });
  const int levels = CKVXmlOutput::kMaxDepth + 10;
  for (int i = 0; i < levels; ++i) output.StartElement("Shapes");
  output.ValueElement("X", "1");
  for (int i = 0; i < levels; ++i) output.EndElement("Shapes");
  ASSERT_TRUE(output.Flush());
  EXPECT_NE(text.find(std::string(CKVXmlOutput::kMaxDepth, '\t') + "<X>1</X>\n"), std::string::npos);
  EXPECT_EQ(text.find(std::string(CKVXmlOutput::kMaxDepth + 1, '\t')), std::string::npos);
  EXPECT_EQ(output.GetDepth(), 0);
}

TEST(XmlOutputLayout, ARefusedPieceStopsAllLaterWrites) {
  int calls = 0;
  CKVXmlOutput output([&calls](std::string_view) {
    ++calls;
    return false;
  });
  output.ValueElement("X", "1");
  EXPECT_FALSE(output.Flush());
  output.ValueElement("Y", std::string(200000, 'y'));
  EXPECT_FALSE(output.Flush());
  EXPECT_TRUE(output.Failed());
  // Neither the long second value nor the second Flush reaches the callback again, and the refused
  // piece does not count as written.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(output.GetBytesWritten(), 0);
}
