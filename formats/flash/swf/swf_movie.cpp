/*
 * Owns the movie's tags, numbers its characters and writes the finished SWF. Tags go out in the
 * order they were added, so a definition must be added before the tags that use it. WriteSwf
 * checks the limits, writes the tags to a buffer and puts the header in front once their size is
 * known; WriteSwfFile saves that result.
 */
#include "formats/flash/swf/swf_movie.h"

#include "formats/flash/swf/swf_bit_stream.h"
#include "storage/atomic_save.h"

namespace {

constexpr uint32_t kSwfLargestCharacterId = 0xFFFF;
constexpr int kSwfLargestFrameCount = 0xFFFF;

// Returns false so that callers can report and leave in one statement; a null failure drops the
// message.
bool SwfMovieFails(std::string* failure, const std::string& message) {
  if (failure != nullptr) *failure = message;
  return false;
}

}  // namespace

FDT::FDT(FMovie& movie) : characterId_(movie.NextCharacterId()) {}

FMovie::~FMovie() { Clear(); }

int FMovie::AddObject(std::unique_ptr<FObj> tag) {
  if (tag == nullptr) return static_cast<int>(tags_.size());
  // Counts only frames added directly; a sprite counts those of its own timeline.
  if (tag->IsShowFrame()) ++frameCount_;
  tags_.push_back(std::move(tag));
  return static_cast<int>(tags_.size());
}

uint16_t FMovie::NextCharacterId() {
  // The counter stops at 65536 instead of wrapping. That request and later ones get 0, and
  // WriteSwf refuses the movie because the counter is past the limit.
  if (lastCharacterId_ <= kSwfLargestCharacterId) ++lastCharacterId_;
  return lastCharacterId_ > kSwfLargestCharacterId ? 0 : static_cast<uint16_t>(lastCharacterId_);
}

bool FMovie::WriteSwf(FBitStream& out, int width, int height, int frameRate, std::string* failure) {
  if (failure != nullptr) failure->clear();
  if (width <= 0 || height <= 0) return SwfMovieFails(failure, "The movie's stage is empty");
  // The rectangle's fields are signed, so 15 bits reach 2^14 - 1 = 16383.
  if (width > kSwfLargestStage || height > kSwfLargestStage)
    return SwfMovieFails(failure, "The movie's stage is larger than 16383 twips");
  if (frameRate < 1 || frameRate > 255) return SwfMovieFails(failure, "The movie's frame rate is outside 1 to 255");
  if (frameCount_ > kSwfLargestFrameCount) return SwfMovieFails(failure, "The movie has more than 65535 frames");
  if (lastCharacterId_ > kSwfLargestCharacterId)
    return SwfMovieFails(failure, "The movie has more than 65535 characters");

  // Nothing reaches out until every check has passed, so a refused movie leaves it untouched.
  FBitStream tags;
  for (const std::unique_ptr<FObj>& tag : tags_) tag->Write(tags);
  WriteSwfTagHeader(tags, 0, 0, nullptr, false);
  if (tags.Failed()) return SwfMovieFails(failure, tags.Failure());
  const size_t fileLength = kSwfHeaderSize + tags.GetSize();
  if (fileLength > 0xFFFFFFFFu) return SwfMovieFails(failure, "The movie is larger than 4 GB");

  out.WriteByte('F');
  out.WriteByte('W');
  out.WriteByte('S');
  out.WriteByte(kSwfVersion);
  out.WriteDWord(static_cast<uint32_t>(fileLength));
  // The frame rectangle with a fixed bit count of 15, so the header is always 21 bytes.
  out.WriteBits(15, 5);
  out.WriteBits(0, 15);
  out.WriteBits(width, 15);
  out.WriteBits(0, 15);
  out.WriteBits(height, 15);
  // 5 + 4 * 15 = 65 bits are padded to 9 bytes; with 8 before and 4 after, that makes 21.
  out.PadToByte();
  // The rate is 8.8 fixed point, low byte first, so the fraction 0 precedes the whole frames.
  out.WriteByte(0);
  out.WriteByte(static_cast<uint32_t>(frameRate));
  out.WriteWord(static_cast<uint32_t>(frameCount_));
  out.AppendStream(tags);
  return true;
}

bool FMovie::WriteSwfFile(std::u16string_view fileName, int width, int height, int frameRate,
                          std::string* failure) {
  FBitStream stream;
  // The movie is complete in memory before the file is touched.
  if (!WriteSwf(stream, width, height, frameRate, failure)) return false;
  return WriteFileAtomically(
      fileName, [&stream](KVSaveTemporary& temporary) { return stream.WriteToFile(temporary.fd); }, failure);
}

void FMovie::Clear() {
  for (std::unique_ptr<FObj>& tag : tags_) {
    try {
      tag.reset();
    } catch (...) {
      // One tag's failed clean-up does not keep the others alive.
    }
  }
  tags_.clear();
  frameCount_ = 0;
  // Numbering restarts at 1, so a definition made before Clear must not be added afterwards: its
  // id could be given out again.
  lastCharacterId_ = 0;
}
