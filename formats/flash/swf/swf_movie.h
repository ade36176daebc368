// The SWF movie: its tags in file order, its frame count and its character ids, written as an
// uncompressed SWF file of version 5.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/flash/swf/swf_tag.h"

class FBitStream;

inline constexpr int kSwfVersion = 5;
inline constexpr int kSwfHeaderSize = 21;
// The header's frame rectangle has fixed 15-bit fields.
inline constexpr int kSwfLargestStage = 16383;

class FMovie {
 public:
  FMovie() = default;
  FMovie(const FMovie&) = delete;
  FMovie& operator=(const FMovie&) = delete;
  ~FMovie();

  // The movie owns the tag; a ShowFrame adds a frame. Answers the number of tags.
  int AddObject(std::unique_ptr<FObj> tag);

  // The next character id, from 1. Ids are 16 bits: past 65535 the answer is 0 and the movie
  // refuses to be written.
  uint16_t NextCharacterId();

  int FrameCount() const { return frameCount_; }
  const std::vector<std::unique_ptr<FObj>>& Tags() const { return tags_; }

  // The file's bytes, appended to out: header, every tag in order, End tag. False, with a message, when the movie
  // cannot be encoded (too many frames or characters, a stage outside 1..16383 twips, a frame
  // rate outside 1..255, a record too wide for its field).
  bool WriteSwf(FBitStream& out, int width, int height, int frameRate, std::string* failure = nullptr);
  // Writes the file beside the target and renames it over, so an earlier file stays whole when
  // anything fails. False with a message when the movie cannot be encoded or the file written.
  bool WriteSwfFile(std::u16string_view fileName, int width, int height, int frameRate,
                    std::string* failure = nullptr);

  // Deletes every tag and starts the character ids again at 1.
  void Clear();

 private:
  std::vector<std::unique_ptr<FObj>> tags_;
  int frameCount_ = 0;
  uint32_t lastCharacterId_ = 0;
};
