/*
 * Checks the buffered byte stream over its backends: a growing memory block, a fixed block and a
 * file. Data goes in through the write calls, may wait in a buffer, and is then compared through
 * the block, by seeking back and reading, or by the file's size. Most tests hold the stream in an
 * owning pointer that closes it, while those that check the result of closing keep a raw pointer
 * and close it themselves. One long test replays steps on a plain array as a reference, and a
 * parameterised fixture runs the same checks on memory and file.
 */
#include "storage/byte_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// Drops the result of ByteStreamClose, so a test that cares about a failed final flush has to
// close a raw pointer itself.
struct StreamCloser {
  void operator()(KVByteStream* s) const {
    if (s != nullptr) ByteStreamClose(s);
  }
};
using StreamPtr = std::unique_ptr<KVByteStream, StreamCloser>;

// Gives the bytes 1, 8, 15 and so on, modulo 256. As 7 is odd, the pattern repeats only after 256
// bytes, so data shifted by less than that does not compare equal.
std::vector<uint8_t> Iota(int n) {
  std::vector<uint8_t> bytes(n);
  for (int i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 1);
  return bytes;
}

// A plus sign adds both reading and writing, "w" also implies creating, letters without a meaning
// such as x and z are skipped, and an empty mode gives no bits.
TEST(ByteStream, ParseModeSetsTheBitsOfEachLetter) {
  struct Case {
    const char* mode;
    int32_t flags;
  } cases[] = {
      {"rb", kStreamModeRead | kStreamModeBinary},
      {"wb", kStreamModeWrite | kStreamModeCreate | kStreamModeBinary},
      {"a", kStreamModeAppend},
      {"b+", kStreamModeBinary | kStreamModeRead | kStreamModeWrite},
      {"rxz", kStreamModeRead},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ByteStreamParseMode(c.mode), c.flags) << c.mode;
}

TEST(ByteStream, MemoryStreamOverExistingDataReadsItThenEnds) {
  std::vector<uint8_t> data = Iota(100);
  StreamPtr s(ByteStreamOpenMemory(data.data(), 100));
  ASSERT_TRUE(s);
  std::vector<uint8_t> read(100);
  ASSERT_EQ(ByteStreamRead(s.get(), read.data(), 3), 3);
  EXPECT_EQ(ByteStreamTell(s.get()), 3);
  ASSERT_EQ(ByteStreamRead(s.get(), read.data() + 3, 97), 97);
  EXPECT_EQ(read, data);
  // All 100 bytes are consumed, so this read finds nothing, returns -1 and sets the end bit. The
  // seek below clears the state, after which reading works again.
  EXPECT_EQ(ByteStreamGetByte(s.get()), -1);
  EXPECT_EQ(s->state & kStreamStateEnd, kStreamStateEnd);
  EXPECT_EQ(ByteStreamRead(s.get(), read.data(), 1), 0);

  EXPECT_EQ(ByteStreamSeek(s.get(), 0, kStreamSeekSet), 0);
  EXPECT_EQ(s->state, 0);
  EXPECT_EQ(ByteStreamGetByte(s.get()), data[0]);
}

TEST(ByteStream, GrowingMemoryStreamKeepsEverythingWritten) {
  StreamPtr s(ByteStreamOpenMemory(nullptr, 0));
  ASSERT_TRUE(s);
  std::vector<uint8_t> data = Iota(20000);
  ASSERT_EQ(ByteStreamWrite(s.get(), data.data(), 5000), 5000);
  EXPECT_EQ(ByteStreamGetSize(s.get()), 5000);
  ASSERT_EQ(ByteStreamWrite(s.get(), data.data() + 5000, 15000), 15000);
  EXPECT_EQ(ByteStreamGetSize(s.get()), 20000);
  EXPECT_EQ(ByteStreamTell(s.get()), 20000);
  // The block is fetched after the last write, because growth may move it and leave an earlier
  // pointer dangling.
  auto* block = static_cast<uint8_t*>(ByteStreamGetHandle(s.get()));
  EXPECT_EQ(std::vector<uint8_t>(block, block + 20000), data);
}

// A reserve moves the data already handed to the block and leaves the pending bytes buffered;
// writing past the reserved room grows the block as before.
TEST(ByteStream, ReservedBlockKeepsTheBytesAroundTheReserve) {
  struct Case {
    int before;     // bytes written before the reserve
    int64_t reserve;
    int after;      // bytes written after it
  } cases[] = {
      {0, 50000, 40000},                        // reserved up front, filled within
      {3 * kStreamBufferSize + 5, 40000, 30000},  // flushed and pending bytes both held
      {20000, 100, 5000},                       // smaller than the block: nothing moves
      {100, 2000, 5 * kStreamBufferSize},       // written well past the reserve
      {10, int64_t{5} << 20, 3 * kStreamBufferSize},  // a block on huge pages
  };
  for (const auto& c : cases) {
    StreamPtr s(ByteStreamOpenMemory(nullptr, 0));
    ASSERT_TRUE(s);
    std::vector<uint8_t> data = Iota(c.before + c.after);
    ASSERT_EQ(ByteStreamWrite(s.get(), data.data(), c.before), c.before);
    // A reserve smaller than what is already held, such as 100 after 20000 bytes, still reports
    // success. It sets a lower bound on the room and does not change the size of the data.
    EXPECT_TRUE(ByteStreamReserve(s.get(), c.reserve)) << c.before;
    ASSERT_EQ(ByteStreamWrite(s.get(), data.data() + c.before, c.after), c.after);
    ASSERT_EQ(ByteStreamGetSize(s.get()), c.before + c.after);
    auto* block = static_cast<uint8_t*>(ByteStreamGetHandle(s.get()));
    EXPECT_EQ(std::vector<uint8_t>(block, block + data.size()), data) << c.before;
  }
}

TEST(ByteStream, OnlyAGrowingMemoryStreamReserves) {
  uint8_t fixed[16] = {};
  StreamPtr onFixed(ByteStreamOpenMemory(fixed, 16));
  EXPECT_FALSE(ByteStreamReserve(onFixed.get(), 1000));
  StreamPtr detached(ByteStreamOpenMemory(nullptr, 0));
  // The caller owns the block once it is detached and releases it with free. The stream object
  // itself remains and is closed later by its owning pointer, but has no block left to grow.
  std::free(ByteStreamDetachMemory(detached.get()));
  EXPECT_FALSE(ByteStreamReserve(detached.get(), 1000));
  TempFolder folder;
  const std::string path = (folder.path() / "reserve.bin").string();
  StreamPtr onFile(ByteStreamOpenFile(path.c_str(), "wb"));
  ASSERT_TRUE(onFile);
  EXPECT_FALSE(ByteStreamReserve(onFile.get(), 1000));
}

TEST(ByteStream, FixedBlockRefusesBytesBeyondItAndCloseReportsIt) {
  uint8_t block[16] = {};
  KVByteStream* s = ByteStreamOpenMemory(block, 16);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(ByteStreamSeek(s, 0, kStreamSeekSet), 0);
  std::vector<uint8_t> data = Iota(17);
  // The write succeeds although the block holds only 16 bytes, because nothing has been moved into
  // it yet. The flush then stores the first 16, fails on the last and sets the error bit.
  EXPECT_EQ(ByteStreamWrite(s, data.data(), 17), 17);  // still in the buffer
  EXPECT_EQ(ByteStreamFlush(s), -1);
  EXPECT_EQ(s->state & kStreamStateError, kStreamStateError);
  EXPECT_EQ(std::vector<uint8_t>(block, block + 16), std::vector<uint8_t>(data.begin(), data.begin() + 16));
  // With the error bit set, further writes are refused at once and return 0, and the close below
  // still reports the failure.
  EXPECT_EQ(ByteStreamWrite(s, data.data(), 1), 0);
  EXPECT_EQ(ByteStreamClose(s), -1);
}

TEST(ByteStream, WritingPastTheDataEndFillsTheGapWithZeros) {
  StreamPtr s(ByteStreamOpenMemory(nullptr, 0));
  std::vector<uint8_t> data = Iota(5);
  ByteStreamWrite(s.get(), data.data(), 5);
  // The offset is added to the end: 5 + 10 = 15. The byte written there makes the size 16, and
  // positions 5 to 14, never written, must read as zero.
  ASSERT_EQ(ByteStreamSeek(s.get(), 10, kStreamSeekEnd), 15);
  ByteStreamPutByte(s.get(), 0xAB);
  ASSERT_EQ(ByteStreamGetSize(s.get()), 16);
  auto* block = static_cast<uint8_t*>(ByteStreamGetHandle(s.get()));
  for (int i = 5; i < 15; ++i) EXPECT_EQ(block[i], 0) << i;
  EXPECT_EQ(block[15], 0xAB);
}

TEST(ByteStream, GetSizeCountsPendingBytesAndKeepsThePosition) {
  StreamPtr s(ByteStreamOpenMemory(nullptr, 0));
  std::vector<uint8_t> data = Iota(10);
  ByteStreamWrite(s.get(), data.data(), 10);
  ByteStreamSeek(s.get(), 4, kStreamSeekSet);
  ByteStreamPutByte(s.get(), 0xEE);
  // Position 4 lies inside the data, so the pending byte overwrites and the size stays 10. Asking
  // for the size must not move the position from 5, which the next read confirms.
  EXPECT_EQ(ByteStreamGetSize(s.get()), 10);
  EXPECT_EQ(ByteStreamTell(s.get()), 5);
  EXPECT_EQ(ByteStreamGetByte(s.get()), data[5]);
}

TEST(ByteStream, ReadingAndWritingMixWithoutASeekBetween) {
  std::vector<uint8_t> data = Iota(64);
  StreamPtr s(ByteStreamOpenMemory(nullptr, 0));
  ByteStreamWrite(s.get(), data.data(), 64);
  ByteStreamSeek(s.get(), 0, kStreamSeekSet);
  EXPECT_EQ(ByteStreamGetByte(s.get()), data[0]);
  EXPECT_EQ(ByteStreamGetByte(s.get()), data[1]);
  // Two bytes have been read, so the write belongs at position 2 even if the buffer was filled far
  // beyond it. The read after it must go on at 3.
  ByteStreamPutByte(s.get(), 0x55);  // overwrites byte 2, not the end of the read-ahead
  EXPECT_EQ(ByteStreamGetByte(s.get()), data[3]);
  ByteStreamSeek(s.get(), 0, kStreamSeekSet);
  std::vector<uint8_t> read(64);
  ASSERT_EQ(ByteStreamRead(s.get(), read.data(), 64), 64);
  data[2] = 0x55;
  EXPECT_EQ(read, data);
}

TEST(ByteStream, WriteAtPatchesBufferedAndFlushedBytes) {
  StreamPtr s(ByteStreamOpenMemory(nullptr, 0));
  std::vector<uint8_t> data(3 * kStreamBufferSize, 0);
  ByteStreamWrite(s.get(), data.data(), static_cast<int64_t>(data.size()));
  const uint8_t mark[4] = {1, 2, 3, 4};
  int64_t inside = static_cast<int64_t>(data.size()) - 10;  // still in the buffer
  EXPECT_EQ(ByteStreamWriteAt(s.get(), inside, mark, 4), 4);
  EXPECT_EQ(ByteStreamWriteAt(s.get(), 7, mark, 4), 4);  // long flushed
  // WriteAt takes its own position and leaves the stream's alone, so the byte written next is
  // still appended at the end.
  EXPECT_EQ(ByteStreamTell(s.get()), static_cast<int64_t>(data.size()));
  ByteStreamPutByte(s.get(), 9);
  ASSERT_EQ(ByteStreamGetSize(s.get()), static_cast<int64_t>(data.size()) + 1);
  auto* block = static_cast<uint8_t*>(ByteStreamGetHandle(s.get()));
  EXPECT_EQ(std::vector<uint8_t>(block + 7, block + 11), std::vector<uint8_t>(mark, mark + 4));
  EXPECT_EQ(std::vector<uint8_t>(block + inside, block + inside + 4), std::vector<uint8_t>(mark, mark + 4));
  EXPECT_EQ(block[data.size()], 9);
}

// A growing memory stream writes straight into its block: writes, patches, seeks, reads and
// reserves in any order must leave the same bytes as a plain array given the same steps, also
// where a step crosses the point up to which the block was last settled or grown.
TEST(ByteStream, GrowingMemoryStreamAgreesWithAPlainArray) {
  // Write, put and read act at the current position and ignore the step's position field. Seek
  // sets the current position, while patch and reserve leave it unchanged.
  enum Kind { kWrite, kPutBytes, kSeek, kPatch, kRead, kReserve };
  struct Step {
    Kind kind;
    int64_t at;  // position (seek, patch) or capacity (reserve)
    int count;   // bytes written, patched or read
  };
  constexpr int B = kStreamBufferSize;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"one byte at a time over several growths", {{kPutBytes, 0, 5 * B + 3}}},
      {"patches on both sides of a growth",
       {{kWrite, 0, 1000}, {kWrite, 0, 2 * B}, {kPatch, 990, 13}, {kPatch, 1000 + 2 * B - 5, 5}, {kWrite, 0, 7}}},
      {"patch across the last settled point",
       {{kWrite, 0, 3000}, {kSeek, 3000, 0}, {kWrite, 0, 100}, {kPatch, 2995, 13}, {kWrite, 0, 50}}},
      {"overwrite inside the data, then past its end",
       {{kWrite, 0, 3 * B}, {kSeek, 100, 0}, {kWrite, 0, 40}, {kSeek, 3 * B - 20, 0}, {kWrite, 0, B}}},
      {"read back, then write on where the read stopped",
       {{kWrite, 0, 2 * B + 1}, {kSeek, 10, 0}, {kRead, 0, B}, {kWrite, 0, 30}, {kRead, 0, 10}, {kWrite, 0, 2 * B}}},
      {"reserve while bytes are pending, then patch before it",
       {{kWrite, 0, B + 17}, {kReserve, 10 * B, 0}, {kPatch, 5, 13}, {kWrite, 0, 20 * B}, {kPatch, B + 10, 13}}},
      {"seek to the end and on",
       {{kWrite, 0, 500}, {kSeek, 0, 0}, {kWrite, 0, 10}, {kSeek, 500, 0}, {kPutBytes, 0, B}}},
  };
  for (const Case& c : cases) {
    StreamPtr s(ByteStreamOpenMemory(nullptr, 0));
    ASSERT_TRUE(s);
    std::vector<uint8_t> model;
    size_t position = 0;
    uint8_t next = 1;
    // Carries the last byte on from step to step instead of starting over, so a patch does not
    // just repeat the start of the sequence: from 1 it gives 20, then 11. The sequence runs
    // through all 256 values before it repeats.
    auto bytes = [&next](int count) {
      std::vector<uint8_t> out(static_cast<size_t>(count));
      for (uint8_t& b : out) b = next = static_cast<uint8_t>(next * 13 + 7);
      return out;
    };
    // Applies a write or patch to the reference array, growing it only when the data reaches past
    // its end, so overwriting keeps the size.
    auto put = [&model](size_t at, const std::vector<uint8_t>& data) {
      if (model.size() < at + data.size()) model.resize(at + data.size());
      std::copy(data.begin(), data.end(), model.begin() + static_cast<std::ptrdiff_t>(at));
    };
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case kWrite: {
          std::vector<uint8_t> data = bytes(step.count);
          ASSERT_EQ(ByteStreamWrite(s.get(), data.data(), step.count), step.count) << c.name;
          put(position, data);
          position += data.size();
          break;
        }
        case kPutBytes:
          for (uint8_t b : bytes(step.count)) {
            // PutByte returns the byte as a value from 0 to 255, so a stored 0xFF comes back as
            // 255 and cannot be mistaken for the -1 of a failure.
            ASSERT_EQ(ByteStreamPutByte(s.get(), b), b) << c.name;
            put(position++, {b});
          }
          break;
        case kSeek:
          ASSERT_EQ(ByteStreamSeek(s.get(), step.at, kStreamSeekSet), step.at) << c.name;
          position = static_cast<size_t>(step.at);
          break;
        case kPatch: {
          std::vector<uint8_t> data = bytes(step.count);
          ASSERT_EQ(ByteStreamWriteAt(s.get(), step.at, data.data(), step.count), step.count) << c.name;
          put(static_cast<size_t>(step.at), data);
          break;
        }
        case kRead: {
          std::vector<uint8_t> read(static_cast<size_t>(step.count));
          ASSERT_EQ(ByteStreamRead(s.get(), read.data(), step.count), step.count) << c.name;
          EXPECT_TRUE(std::equal(read.begin(), read.end(), model.begin() + static_cast<std::ptrdiff_t>(position)))
              << c.name;
          position += read.size();
          break;
        }
        case kReserve: EXPECT_TRUE(ByteStreamReserve(s.get(), step.at)) << c.name; break;
      }
      // Checked after each step, so a wrong position is reported at the step that caused it and
      // not as a mismatch of the whole block at the end.
      ASSERT_EQ(ByteStreamTell(s.get()), static_cast<int64_t>(position)) << c.name;
    }
    ASSERT_EQ(ByteStreamGetSize(s.get()), static_cast<int64_t>(model.size())) << c.name;
    auto* block = static_cast<uint8_t*>(ByteStreamGetHandle(s.get()));
    EXPECT_EQ(std::vector<uint8_t>(block, block + model.size()), model) << c.name;
  }
}

TEST(ByteStream, DetachedBlockBelongsToTheCaller) {
  KVByteStream* s = ByteStreamOpenMemory(nullptr, 0);
  std::vector<uint8_t> data = Iota(3000);
  ByteStreamWrite(s, data.data(), 3000);
  auto* block = static_cast<uint8_t*>(ByteStreamDetachMemory(s));
  // Closing after the detach succeeds and must leave the block alone; the comparison below reads
  // it after the stream is gone.
  EXPECT_EQ(ByteStreamClose(s), 0);
  EXPECT_EQ(std::vector<uint8_t>(block, block + 3000), data);
  std::free(block);
}

// Both backends must agree on positions, including seeks from the end.
class ByteStreamBackends : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the backend: false for a growing memory block, true for a file. The file
  // is opened with "wb+" because the tests read back through the same stream.
  StreamPtr OpenForWriting() {
    if (!GetParam()) return StreamPtr(ByteStreamOpenMemory(nullptr, 0));
    m_path = (m_folder.path() / "stream.bin").string();
    return StreamPtr(ByteStreamOpenFile(m_path.c_str(), "wb+"));
  }
  // Belongs to the fixture, so it outlives the stream a test holds in a local variable, and the
  // file is closed before the folder object is destroyed.
  TempFolder m_folder;
  std::string m_path;
};

TEST_P(ByteStreamBackends, SeekFromTheEndAddsTheOffset) {
  StreamPtr s = OpenForWriting();
  ASSERT_TRUE(s);
  std::vector<uint8_t> data = Iota(100);
  ByteStreamWrite(s.get(), data.data(), 100);
  EXPECT_EQ(ByteStreamSeek(s.get(), -4, kStreamSeekEnd), 96);
  EXPECT_EQ(ByteStreamGetByte(s.get()), data[96]);
  EXPECT_EQ(ByteStreamSeek(s.get(), 0, kStreamSeekEnd), 100);
  // The target would be -1, before the start of the data. The seek returns -1 and must leave the
  // position at 100, from which the relative seek below reaches 97.
  EXPECT_EQ(ByteStreamSeek(s.get(), -101, kStreamSeekEnd), -1);
  EXPECT_EQ(ByteStreamTell(s.get()), 100);
  EXPECT_EQ(ByteStreamSeek(s.get(), -3, kStreamSeekCurrent), 97);
  EXPECT_EQ(ByteStreamGetByte(s.get()), data[97]);
}

TEST_P(ByteStreamBackends, MixedValuesRoundTripAcrossBufferBoundaries) {
  StreamPtr s = OpenForWriting();
  ASSERT_TRUE(s);
  // A fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::vector<uint64_t> values(20000);
  // The generator yields 32-bit numbers, which a double holds exactly, so the values stored as
  // double can be compared for equality.
  for (auto& v : values) v = random();
  for (size_t i = 0; i < values.size(); ++i) {
    // Four values take 1 + 2 + 4 + 8 = 15 bytes, so fields drift through odd offsets and some are
    // split where the buffer ends. The 20000 values come to 75000 bytes.
    switch (i % 4) {
      case 0: ByteStreamPutByte(s.get(), static_cast<uint8_t>(values[i])); break;
      case 1: ByteStreamWriteValue(s.get(), static_cast<uint16_t>(values[i])); break;
      case 2: ByteStreamWriteValue(s.get(), static_cast<uint32_t>(values[i])); break;
      case 3: ByteStreamWriteValue(s.get(), static_cast<double>(values[i])); break;
    }
  }
  ASSERT_EQ(ByteStreamSeek(s.get(), 0, kStreamSeekSet), 0);
  for (size_t i = 0; i < values.size(); ++i) {
    switch (i % 4) {
      case 0: ASSERT_EQ(ByteStreamGetByte(s.get()), static_cast<uint8_t>(values[i])); break;
      case 1: {
        uint16_t v = 0;
        ASSERT_TRUE(ByteStreamReadValue(s.get(), v));
        ASSERT_EQ(v, static_cast<uint16_t>(values[i]));
        break;
      }
      case 2: {
        uint32_t v = 0;
        ASSERT_TRUE(ByteStreamReadValue(s.get(), v));
        ASSERT_EQ(v, static_cast<uint32_t>(values[i]));
        break;
      }
      case 3: {
        double v = 0;
        ASSERT_TRUE(ByteStreamReadValue(s.get(), v));
        ASSERT_EQ(v, static_cast<double>(values[i]));
        break;
      }
    }
  }
  uint32_t untouched = 42;
  // The data is used up, so the read must return false and leave the variable alone instead of
  // filling part of it.
  EXPECT_FALSE(ByteStreamReadValue(s.get(), untouched));
  EXPECT_EQ(untouched, 42u);
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, ByteStreamBackends, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(ByteStreamFile, OpeningCreatesTruncatesOrFails) {
  TempFolder folder;
  std::string path = (folder.path() / "f.bin").string();
  // Reading does not create a missing file, so the result is null. The "wb" below creates it, and
  // opening it that way again drops the old 6 bytes, leaving 2 instead of "xy" over "abcdef".
  EXPECT_EQ(ByteStreamOpenFile(path.c_str(), "rb"), nullptr);
  KVByteStream* s = ByteStreamOpenFile(path.c_str(), "wb");
  ASSERT_NE(s, nullptr);
  ByteStreamWrite(s, "abcdef", 6);
  EXPECT_EQ(ByteStreamClose(s), 0);
  EXPECT_EQ(std::filesystem::file_size(path), 6u);
  s = ByteStreamOpenFile(path.c_str(), "wb");
  ByteStreamWrite(s, "xy", 2);
  EXPECT_EQ(ByteStreamClose(s), 0);
  EXPECT_EQ(std::filesystem::file_size(path), 2u);
}

TEST(ByteStreamFile, ReadingPastTheEndSetsTheEndBitUntilASeek) {
  TempFolder folder;
  std::string path = (folder.path() / "f.bin").string();
  KVByteStream* w = ByteStreamOpenFile(path.c_str(), "wb");
  ByteStreamWrite(w, "abc", 3);
  ASSERT_EQ(ByteStreamClose(w), 0);
  StreamPtr s(ByteStreamOpenFile(path.c_str(), "rb"));
  char buffer[8];
  EXPECT_EQ(ByteStreamRead(s.get(), buffer, 8), 3);
  // Compares the whole state, not just one bit: a short read at the end of a file sets the end bit
  // and must not count as an error.
  EXPECT_EQ(s->state, kStreamStateEnd);
  EXPECT_EQ(ByteStreamGetByte(s.get()), -1);
  EXPECT_EQ(ByteStreamSeek(s.get(), 1, kStreamSeekSet), 1);
  EXPECT_EQ(ByteStreamGetByte(s.get()), 'b');
  // Asked for between two reads at position 2, the size must not disturb the position, so the next
  // byte is 'c'.
  EXPECT_EQ(ByteStreamGetSize(s.get()), 3);
  EXPECT_EQ(ByteStreamGetByte(s.get()), 'c');
}

TEST(ByteStreamFile, FailedFinalFlushIsReportedByClose) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  KVByteStream* s = ByteStreamOpenFile("/dev/full", "wb");
  ASSERT_NE(s, nullptr);
  // The write reports all 3 bytes because they only reach the buffer. The device refuses them when
  // Close flushes, so the result of Close is the first sign of the loss.
  EXPECT_EQ(ByteStreamWrite(s, "abc", 3), 3);  // buffered
  EXPECT_EQ(ByteStreamClose(s), -1);
}

}  // namespace
