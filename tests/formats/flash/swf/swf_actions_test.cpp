/*
 * Pins the exact bytes of single action records and the 16-bit limit on their payload. The first
 * test serializes one action at a time through SwfBytesOf and compares it with a literal byte
 * list. The second writes long GetURL records straight into an FBitStream and asks the stream
 * whether it failed.
 */
#include "formats/flash/swf/swf_actions.h"

#include <gtest/gtest.h>

#include "tests/formats/flash/swf/swf_test_bytes.h"

namespace {

TEST(SwfActions, EveryKindIsEncodedAsPublished) {
  struct Case {
    const char* name;
    SwfBytes written;
    SwfBytes expected;
  };
  // Codes below 0x80 stand alone as one byte; from 0x80 on, a little-endian 16-bit payload length
  // follows. Push of "10" has length 4: a zero type byte for a string, two characters and the
  // closing null.
  const std::vector<Case> cases = {
      {"PrevFrame", SwfBytesOf(FActionPrevFrame()), {0x05}},
      {"Play", SwfBytesOf(FActionPlay()), {0x06}},
      {"Stop", SwfBytesOf(FActionStop()), {0x07}},
      {"Subtract", SwfBytesOf(FActionSubtract()), {0x0B}},
      {"Less", SwfBytesOf(FActionLess()), {0x0F}},
      {"Or", SwfBytesOf(FActionOr()), {0x11}},
      {"Not", SwfBytesOf(FActionNot()), {0x12}},
      {"GetVariable", SwfBytesOf(FActionGetVariable()), {0x1C}},
      {"SetVariable", SwfBytesOf(FActionSetVariable()), {0x1D}},
      {"SetTarget2", SwfBytesOf(FActionSetTarget2()), {0x20}},
      {"GetProperty", SwfBytesOf(FActionGetProperty()), {0x22}},
      {"SetProperty", SwfBytesOf(FActionSetProperty()), {0x23}},
      {"Push empty", SwfBytesOf(FActionPush(FString())), {0x96, 2, 0, 0, 0}},
      {"Push number text", SwfBytesOf(FActionPush(FString("10"))), {0x96, 4, 0, 0, '1', '0', 0}},
      {"GetURL", SwfBytesOf(FActionGetURL(FString("a"), FString())), {0x83, 3, 0, 'a', 0, 0}},
      {"GetURL with target", SwfBytesOf(FActionGetURL(FString("u"), FString("_b"))), {0x83, 5, 0, 'u', 0, '_', 'b', 0}},
      {"If back", SwfBytesOf(FActionIf(-10)), {0x9D, 2, 0, 0xF6, 0xFF}},
      {"If forward", SwfBytesOf(FActionIf(300)), {0x9D, 2, 0, 0x2C, 0x01}},
      {"GotoFrame2 play", SwfBytesOf(FActionGotoFrame2(true)), {0x9F, 1, 0, 1}},
      {"GotoFrame2 stop", SwfBytesOf(FActionGotoFrame2(false)), {0x9F, 1, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected) << c.name;
}

TEST(SwfActions, PayloadPastSixteenBitsMarksTheStream) {
  FBitStream stream;
  // The payload holds both strings with their nulls, so 70000 characters need 70002 bytes, past
  // 65535, while 65000 need 65002 and fit.
  FActionGetURL(FString(std::string(70000, 'x')), FString()).Write(stream);
  EXPECT_TRUE(stream.Failed());
  FBitStream fits;
  FActionGetURL(FString(std::string(65000, 'x')), FString()).Write(fits);
  EXPECT_FALSE(fits.Failed());
}

}  // namespace
