// Walks a written SWF movie tag by tag, as a player would read it: the header against the file,
// the frame count against the ShowFrame tags, every placement against the display list of its
// timeline (a new character at an occupied depth is a fault: players keep the first one), and
// every character used against those defined before it, every text's glyphs against its font.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/formats/flash/swf/swf_bit_reader.h"

// The result of one walk. On a fault the header fields and tag lists keep what was read before it,
// so they may be partly filled; ok tells whether they describe a whole movie.
struct SwfMovieWalk {
  bool ok = false;
  // Holds the first fault only, since SwfWalkFail does not overwrite it; empty when ok is true.
  std::string problem;
  int stageWidth = 0;
  int stageHeight = 0;
  int frameRate = 0;
  int frameCount = 0;
  // Frames of the main timeline alone. Stays 0 when the tags fail, because it is copied over after
  // they pass.
  int showFrames = 0;
  std::vector<int> tagCodes;  // the movie's own tags, in order (sprites' tags not included)
  std::map<int, int> tagCounts;  // every tag, sprites' included, by code
};

namespace swf_walker_detail {

// Reads past a matrix without keeping it: two optional pairs, each behind a flag bit and a 5-bit
// width, then a translation pair that is always there. An identity matrix takes 1 + 1 + 5 = 7
// bits, so the closing Align moves on to the next whole byte.
inline void SkipSwfMatrix(SwfBitReader& reader) {
  reader.Align();
  if (reader.Bits(1)) {
    const int bits = static_cast<int>(reader.Bits(5));
    reader.Bits(bits);
    reader.Bits(bits);
  }
  if (reader.Bits(1)) {
    const int bits = static_cast<int>(reader.Bits(5));
    reader.Bits(bits);
    reader.Bits(bits);
  }
  const int bits = static_cast<int>(reader.Bits(5));
  reader.Bits(bits);
  reader.Bits(bits);
  reader.Align();
}

inline void SkipSwfColourTransform(SwfBitReader& reader) {
  reader.Align();
  const bool hasAdd = reader.Bits(1);
  const bool hasMultiply = reader.Bits(1);
  const int bits = static_cast<int>(reader.Bits(4));
  // One width serves every term, four terms for each set present. With the multiply set alone at
  // width 10 that is 6 + 40 = 46 bits, or six bytes after Align.
  for (int i = 0; i < 4 * (hasAdd + hasMultiply); ++i) reader.Bits(bits);
  reader.Align();
}

// Returns false in every case, so a check can record its fault and leave in one statement.
inline bool SwfWalkFail(SwfMovieWalk& walk, const std::string& problem) {
  if (walk.problem.empty()) walk.problem = problem;
  return false;
}

// State of one timeline. The movie and each sprite walk with their own, so the same depth can be
// in use in both without a clash.
struct Timeline {
  std::set<int> occupied;
  int showFrames = 0;
};

// One script from start up to its ending zero byte, which must come before end: every record
// fits, and every branch (If, Jump) lands on the start of a record or on the ending byte.
inline bool CheckSwfActions(const std::vector<uint8_t>& bytes, size_t start, size_t end, SwfMovieWalk& walk) {
  std::set<size_t> starts;
  std::vector<size_t> targets;
  size_t i = start;
  while (i < end) {
    // Recorded before the zero test, so the ending byte counts as a landing place too.
    starts.insert(i);
    const uint8_t code = bytes[i++];
    if (code == 0) {
      // Targets wait until here because a forward branch names a record not yet reached. The walk
      // stops at the first zero code, so a target beyond it is not in starts and fails.
      for (size_t target : targets)
        if (!starts.count(target)) return SwfWalkFail(walk, "branch into the middle of an action");
      return true;
    }
    // Codes below 0x80 are a single byte; the others carry a two-byte length, low byte first.
    if (code < 0x80) continue;
    if (i + 2 > end) break;
    const size_t length = bytes[i] | (bytes[i + 1] << 8);
    i += 2;
    if (length > end - i) break;
    if ((code == 0x9D || code == 0x99) && length == 2) {
      const int16_t offset = static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
      // The offset counts from the end of the branch record, which is i + 2 here, and may be
      // negative. A target before the first byte wraps to a huge value, which starts does not
      // hold.
      targets.push_back(static_cast<size_t>(static_cast<int64_t>(i + 2) + offset));
    }
    i += length;
  }
  return SwfWalkFail(walk, "a script runs past its record");
}

// The glyph counts of the fonts defined so far, by id.
using SwfFontGlyphs = std::map<int, int>;

// DefineText2 records after the id: every style change names a defined font, every glyph run
// indexes glyphs that font has.
inline bool CheckSwfTextRecords(SwfBitReader& reader, const SwfFontGlyphs& fonts, SwfMovieWalk& walk) {
  const int rectBits = static_cast<int>(reader.Bits(5));
  reader.Bits(rectBits * 4);
  SkipSwfMatrix(reader);
  const int glyphBits = reader.U8();
  const int advanceBits = reader.U8();
  // -1 means no font chosen yet, kept apart from 0, a defined font without glyphs.
  int glyphCount = -1;
  for (int guard = 0; guard < 1000000 && !reader.Overrun(); ++guard) {
    const uint8_t first = reader.U8();
    if (first == 0) return true;
    if (first & 0x80) {
      if (first & 0x08) {
        const int font = reader.U16();
        const auto found = fonts.find(font);
        if (found == fonts.end()) return SwfWalkFail(walk, "text in undefined font " + std::to_string(font));
        glyphCount = found->second;
      }
      // The optional fields have a fixed order: font, colour, x offset, y offset, height. Flag
      // 0x08 is tested twice because it governs both the first and the last of them.
      if (first & 0x04) reader.U32();
      if (first & 0x01) reader.U16();
      if (first & 0x02) reader.U16();
      if (first & 0x08) reader.U16();
      continue;
    }
    if (glyphCount < 0) return SwfWalkFail(walk, "glyphs before any font");
    // The count has seven bits, so one run holds at most 127 glyphs. An index equal to glyphCount
    // is already a fault, as indexes start at 0.
    for (int i = 0; i < (first & 0x7F); ++i) {
      if (static_cast<int>(reader.Bits(glyphBits)) >= glyphCount) return SwfWalkFail(walk, "glyph index past its font");
      reader.Bits(advanceBits);
    }
    // Glyph entries can end inside a byte, while the next record starts on a whole one.
    reader.Align();
  }
  return SwfWalkFail(walk, "text records without their end");
}

// Codes whose body opens with a new character id. A definition tag left out here would not enter
// its id in defined, and any placement of its character would then fail.
inline bool IsSwfDefinitionTag(int code) {
  return code == 2 || code == 10 || code == 20 || code == 33 || code == 34 || code == 39;
}


// Tags from start to end; stops at the End tag, which must close the range.
inline bool WalkSwfTags(const std::vector<uint8_t>& bytes, size_t start, size_t end, bool topLevel,
                        std::set<int>& defined, SwfFontGlyphs& fonts, Timeline& timeline, SwfMovieWalk& walk,
                        int nesting) {
  size_t pos = start;
  while (pos + 2 <= end) {
    uint32_t header = bytes[pos] | (bytes[pos + 1] << 8);
    pos += 2;
    const int code = static_cast<int>(header >> 6);
    // The code is the upper ten bits and the length the lower six: 0x0040 gives code 1 with length
    // 0. A length of 63 means that the real one follows in four bytes.
    size_t length = header & 63;
    if (length == 63) {
      if (pos + 4 > end) return SwfWalkFail(walk, "long header cut off");
      length = bytes[pos] | (bytes[pos + 1] << 8) | (bytes[pos + 2] << 16) | (static_cast<size_t>(bytes[pos + 3]) << 24);
      pos += 4;
    }
    // Compared with the room left instead of added to pos, so a huge length cannot wrap around;
    // pos is at most end here.
    if (length > end - pos) return SwfWalkFail(walk, "tag " + std::to_string(code) + " runs past its container");
    const size_t body = pos;
    // From here on pos is the end of this tag's body, and the checks below use it as their limit.
    pos += length;
    if (topLevel) walk.tagCodes.push_back(code);
    ++walk.tagCounts[code];
    if (code == 0) {
      if (pos != end) return SwfWalkFail(walk, "bytes after the End tag");
      return true;
    }
    SwfBitReader reader(bytes.data(), bytes.size(), body, pos);
    if (IsSwfDefinitionTag(code)) {
      const int id = reader.U16();
      // The set is shared between the movie and its sprites, so an id must be unique across the
      // whole file.
      if (id == 0 || !defined.insert(id).second)
        return SwfWalkFail(walk, "character id " + std::to_string(id) + " defined twice or zero");
      // The font body after the id is a table of two-byte offsets, and the first offset equals the
      // size of that table. A first offset of 4 therefore means two glyphs.
      if (code == 10) fonts[id] = length >= 4 ? (bytes[body + 2] | (bytes[body + 3] << 8)) / 2 : 0;
      if (code == 33 && !CheckSwfTextRecords(reader, fonts, walk)) return false;
      if (code == 34) {
        // Button records up to their ending zero byte: each names a character defined before;
        // then the condition actions, each sized but the last.
        reader.U8();
        // Taken before the offset is read, because the offset counts from its own first byte.
        const size_t actionField = reader.BytePosition();
        const size_t actionOffset = reader.U16();
        // The actions are checked by absolute position, which leaves the reader at the button
        // records for the loop after this one. An offset of 0 means no actions and skips the loop.
        for (size_t at = actionOffset == 0 ? pos : actionField + actionOffset; at + 4 <= pos;) {
          const size_t size = bytes[at] | (bytes[at + 1] << 8);
          // A size of 0 marks the last action, which runs to the end of the tag. Any other size
          // counts from its own first byte and includes the four header bytes, so 1 to 3 are
          // faults.
          const size_t next = size == 0 ? pos : at + size;
          if (size != 0 && (size < 4 || size > pos - at)) return SwfWalkFail(walk, "button action sized past its tag");
          if (!CheckSwfActions(bytes, at + 4, next, walk)) return false;
          if (size == 0) break;
          at = next;
        }
        while (!reader.AtEnd() && !reader.Overrun()) {
          const uint8_t states = reader.U8();
          if (states == 0) break;
          const int used = reader.U16();
          if (!defined.count(used)) return SwfWalkFail(walk, "button over undefined character " + std::to_string(used));
          reader.U16();
          SkipSwfMatrix(reader);
          SkipSwfColourTransform(reader);
        }
      }
      if (code == 39) {
        if (nesting > 0) return SwfWalkFail(walk, "a sprite inside a sprite");
        const int frames = reader.U16();
        Timeline own;
        // The nested tags start after the id and the frame count, two bytes each. Ids and fonts
        // are shared with the movie, the timeline is not.
        if (!WalkSwfTags(bytes, body + 4, pos, false, defined, fonts, own, walk, nesting + 1)) return false;
        if (own.showFrames != frames) return SwfWalkFail(walk, "a sprite's frame count differs from its frames");
      }
    } else if (code == 1) {
      ++timeline.showFrames;
    } else if (code == 12) {
      if (!CheckSwfActions(bytes, body, pos, walk)) return false;
    } else if (code == 26) {
      const uint8_t flags = reader.U8();
      const int depth = reader.U16();
      const bool hasCharacter = flags & 2;
      const bool move = flags & 1;
      if (hasCharacter) {
        const int id = reader.U16();
        if (!defined.count(id)) return SwfWalkFail(walk, "placement of undefined character " + std::to_string(id));
      }
      const bool occupied = timeline.occupied.count(depth) != 0;
      // A character without the move flag is a new placement and needs an empty depth. The move
      // flag needs an occupied one, with a character (a replacement) or without.
      if (hasCharacter && !move && occupied)
        return SwfWalkFail(walk, "placement at occupied depth " + std::to_string(depth));
      if (move && !occupied) return SwfWalkFail(walk, "move at empty depth " + std::to_string(depth));
      timeline.occupied.insert(depth);
      if (flags & 0x80) {
        // These optional fields carry no total length, so each must be read past, in this order,
        // to reach the clip actions behind them.
        if (flags & 0x04) SkipSwfMatrix(reader);
        if (flags & 0x08) SkipSwfColourTransform(reader);
        if (flags & 0x10) reader.U16();
        if (flags & 0x20)
          while (!reader.Overrun() && reader.U8() != 0) {
          }
        if (flags & 0x40) reader.U16();
        reader.U16();
        reader.U16();
        for (int guard = 0; guard < 65536 && !reader.Overrun(); ++guard) {
          if (reader.U16() == 0) break;
          const size_t length = reader.U32();
          const size_t actions = reader.BytePosition();
          if (reader.Overrun() || length > pos - actions) return SwfWalkFail(walk, "clip action runs past its tag");
          if (!CheckSwfActions(bytes, actions, actions + length, walk)) return false;
          // CheckSwfActions works on the bytes and does not move the reader, so reading restarts
          // right behind the script, as placed by its stated length.
          reader = SwfBitReader(bytes.data(), bytes.size(), actions + length, pos);
        }
      }
    } else if (code == 28 || code == 5) {
      // Code 5 carries a character id before the depth; code 28 has the depth alone.
      if (code == 5) reader.U16();
      const int depth = reader.U16();
      if (!timeline.occupied.erase(depth)) return SwfWalkFail(walk, "removal at empty depth " + std::to_string(depth));
    } else if (code == 13) {
      const int font = reader.U16();
      if (!defined.count(font)) return SwfWalkFail(walk, "font information for an undefined font");
    }
    // One check after the branches covers whichever fields they read from the tag.
    if (reader.Overrun()) return SwfWalkFail(walk, "tag " + std::to_string(code) + " shorter than its fields");
  }
  return SwfWalkFail(walk, "no End tag");
}

}  // namespace swf_walker_detail

// Reads the header, then hands the rest to WalkSwfTags. The tags are indexed straight from the
// bytes, so the file must be uncompressed. ok turns true only at the end, once every check has
// passed.
inline SwfMovieWalk WalkSwfMovie(const std::vector<uint8_t>& bytes) {
  using namespace swf_walker_detail;
  SwfMovieWalk walk;
  if (bytes.size() < 21 || bytes[0] != 'F' || bytes[1] != 'W' || bytes[2] != 'S') {
    SwfWalkFail(walk, "no uncompressed SWF header");
    return walk;
  }
  SwfBitReader reader(bytes.data(), bytes.size(), 4, bytes.size());
  // The stored length counts the whole file, header included.
  if (reader.U32() != bytes.size()) {
    SwfWalkFail(walk, "file length in the header differs from the file");
    return walk;
  }
  const int bits = static_cast<int>(reader.Bits(5));
  const int xmin = reader.Signed(bits);
  const int xmax = reader.Signed(bits);
  const int ymin = reader.Signed(bits);
  const int ymax = reader.Signed(bits);
  walk.stageWidth = xmax - xmin;
  walk.stageHeight = ymax - ymin;
  // The rate is 8.8 fixed point with the fraction byte first, so 20 frames a second is stored as
  // 0x00 0x14. The fraction is dropped.
  reader.U8();
  walk.frameRate = reader.U8();
  walk.frameCount = reader.U16();
  std::set<int> defined;
  SwfFontGlyphs fonts;
  Timeline root;
  if (!WalkSwfTags(bytes, reader.BytePosition(), bytes.size(), true, defined, fonts, root, walk, 0)) return walk;
  walk.showFrames = root.showFrames;
  if (walk.showFrames != walk.frameCount) {
    SwfWalkFail(walk, "frame count differs from the ShowFrame tags");
    return walk;
  }
  walk.ok = true;
  return walk;
}
