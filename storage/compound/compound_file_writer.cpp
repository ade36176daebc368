/*
 * Turns a list of named streams into one complete compound file image, and turns class id text
 * into the bytes such a file stores. AddStream vets and collects streams; Build measures
 * everything first, fixes the place of each region, allocates the image once and then fills in the
 * tables, contents, directory and header. WriteToFile runs Build and hands the finished bytes to
 * the atomic save. The regions are laid out in sequence without gaps, so contents can be copied in
 * one piece while the tables describe them as chains. Build changes no member, so it can be
 * repeated after more streams are added.
 */
#include "storage/compound/compound_file_writer.h"

#include <algorithm>
#include <cstring>
#include <cctype>

#include "storage/atomic_save.h"
#include "storage/compound/compound_file.h"

namespace {

// The markers lie at the top of the 32-bit range, above every number a real sector may have; Build
// refuses a file whose sector count passes kCfwMaxRegularSector.
constexpr uint32_t kCfwFreeSector = 0xFFFFFFFF;
constexpr uint32_t kCfwEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kCfwFatSector = 0xFFFFFFFD;
constexpr uint32_t kCfwDifatSector = 0xFFFFFFFC;
constexpr uint32_t kCfwNoEntry = 0xFFFFFFFF;
constexpr uint32_t kCfwMaxRegularSector = 0xFFFFFFFA;
constexpr size_t kCfwSectorSize = 512;
constexpr size_t kCfwMiniSectorSize = 64;
constexpr size_t kCfwMiniCutoff = 4096;
constexpr size_t kCfwEntriesPerSector = kCfwSectorSize / 4;
// The header's list starts at 0x4C, and 76 + 109 * 4 = 512, so it fills the header sector exactly.
constexpr size_t kCfwHeaderFatEntries = 109;
constexpr size_t kCfwDirectoryEntrySize = 128;

void CfwPut16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void CfwPut32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Rounds up: 65 bytes in units of 64 give 2, and 0 bytes give 0.
uint64_t CfwUnits(uint64_t bytes, uint64_t unit) { return (bytes + unit - 1) / unit; }

char16_t CfwUpper(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

// The directory's order of siblings: shorter names first, then code unit by code unit without
// case.
bool CfwNameLess(const std::u16string& a, const std::u16string& b) {
  // Length decides before any letter does, so "Z" sorts ahead of "AA".
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < a.size(); ++i) {
    const char16_t x = CfwUpper(a[i]);
    const char16_t y = CfwUpper(b[i]);
    if (x != y) return x < y;
  }
  // Equal names are not less in either direction, which is how AddStream recognises a duplicate.
  return false;
}

// Indexed by directory entry number. The defaults, black and without siblings, are what the root
// entry needs.
struct CfwTreeNode {
  uint32_t left = kCfwNoEntry;
  uint32_t right = kCfwNoEntry;
  bool black = true;
};

// A balanced tree over the sorted entries; nodes below the depth every path reaches are red
// leaves, so every path from the root meets the same number of black nodes.
uint32_t CfwBuildTree(const std::vector<uint32_t>& sorted, size_t begin, size_t end, size_t depth,
                      size_t blackDepth, std::vector<CfwTreeNode>& nodes) {
  // An empty range becomes the missing-sibling marker, which ends the recursion and also serves as
  // the root's child when there are no streams.
  if (begin >= end) return kCfwNoEntry;
  const size_t middle = begin + (end - begin) / 2;
  const uint32_t id = sorted[middle];
  nodes[id].black = depth < blackDepth;
  nodes[id].left = CfwBuildTree(sorted, begin, middle, depth + 1, blackDepth, nodes);
  nodes[id].right = CfwBuildTree(sorted, middle + 1, end, depth + 1, blackDepth, nodes);
  return id;
}

// Expects a zeroed 128-byte entry: the name's terminator, the high half of the size and the fields
// not written here all rely on those zeros. A name of 31 units plus its terminator fills the 64
// bytes before 0x40.
void CfwWriteEntry(uint8_t* raw, const std::u16string& name, uint8_t type, const CfwTreeNode& node,
                   uint32_t child, const uint8_t* classId, uint32_t start, uint32_t size) {
  for (size_t i = 0; i < name.size(); ++i) CfwPut16(raw + 2 * i, name[i]);
  // The length is in bytes and counts the terminator: "Root Entry" has 10 units and gives 22.
  CfwPut16(raw + 0x40, static_cast<uint32_t>(2 * (name.size() + 1)));
  raw[0x42] = type;
  raw[0x43] = node.black ? 1 : 0;
  CfwPut32(raw + 0x44, node.left);
  CfwPut32(raw + 0x48, node.right);
  CfwPut32(raw + 0x4C, child);
  if (classId) std::memcpy(raw + 0x50, classId, 16);
  CfwPut32(raw + 0x74, start);
  CfwPut32(raw + 0x78, size);
}

}  // namespace

bool KVCompoundFileWriter::AddStream(std::u16string name, std::vector<uint8_t> bytes) {
  if (name.empty() || name.size() > kMaxNameLength || bytes.size() > kMaxStreamSize) return false;
  // The name is moved into the list only after this scan. Unique names also give the sorted
  // directory one definite order.
  for (const Stream& stream : m_streams)
    if (!CfwNameLess(stream.name, name) && !CfwNameLess(name, stream.name)) return false;
  m_streams.push_back({std::move(name), std::move(bytes)});
  return true;
}

// On failure out is left empty, since both refusals come before the image is allocated.
bool KVCompoundFileWriter::Build(std::vector<uint8_t>& out) const {
  out.clear();
  const size_t streamCount = m_streams.size();
  // Small streams go to the mini stream, in 64-byte units; the others to whole sectors.
  uint64_t miniUnits = 0;
  uint64_t bigSectors = 0;
  for (const Stream& stream : m_streams) {
    // The copying loop below must split streams by this same test, or the regions counted here
    // would not match what is written. A stream of 4095 bytes takes 64 mini units; one of 4096
    // takes 8 whole sectors.
    if (stream.bytes.size() < kCfwMiniCutoff)
      miniUnits += CfwUnits(stream.bytes.size(), kCfwMiniSectorSize);
    else
      bigSectors += CfwUnits(stream.bytes.size(), kCfwSectorSize);
  }
  const uint64_t miniStreamSize = miniUnits * kCfwMiniSectorSize;
  const uint64_t miniStreamSectors = CfwUnits(miniStreamSize, kCfwSectorSize);
  const uint64_t miniFatSectors = CfwUnits(miniUnits, kCfwEntriesPerSector);
  // The extra entry is the root, so there is at least one directory sector. A sector holds four
  // entries: 3 streams fit in one, 4 streams need two.
  const uint64_t directorySectors =
      CfwUnits((streamCount + 1) * kCfwDirectoryEntrySize, kCfwSectorSize);
  const uint64_t contentSectors =
      miniFatSectors + directorySectors + miniStreamSectors + bigSectors;
  // The mini stream's size is stored in 32 bits in the root entry, hence its own limit.
  if (miniStreamSize > 0xFFFFFFFFu || contentSectors > kCfwMaxRegularSector) return false;

  // The allocation table covers itself and the sectors that list its sectors beyond the header's.
  uint64_t fatSectors = 1;
  uint64_t difatSectors = 0;
  // Each table sector added must itself be covered, so the count is raised until it suffices. With
  // 127 content sectors one table sector covers 127 + 1 = 128; with 128 it falls one short and a
  // second is added. A step gains 128 entries and costs at most two, so the loop ends.
  for (;;) {
    // An extension sector holds 127 table numbers and gives its last place to the link: 110 to 236
    // table sectors need one extension, 237 need two.
    difatSectors = fatSectors > kCfwHeaderFatEntries
                       ? CfwUnits(fatSectors - kCfwHeaderFatEntries, kCfwEntriesPerSector - 1)
                       : 0;
    if (fatSectors * kCfwEntriesPerSector >= contentSectors + fatSectors + difatSectors) break;
    ++fatSectors;
  }
  const uint64_t totalSectors = contentSectors + fatSectors + difatSectors;
  // Checked again because the table sectors add to the total. From here on every sector number
  // fits in 32 bits.
  if (totalSectors > kCfwMaxRegularSector) return false;

  // Sector order: table, table extension, mini table, directory, mini stream, large streams.
  const uint32_t firstDifat = static_cast<uint32_t>(fatSectors);
  const uint32_t firstMiniFat = static_cast<uint32_t>(firstDifat + difatSectors);
  const uint32_t firstDirectory = static_cast<uint32_t>(firstMiniFat + miniFatSectors);
  const uint32_t firstMiniStream = static_cast<uint32_t>(firstDirectory + directorySectors);
  const uint32_t firstBig = static_cast<uint32_t>(firstMiniStream + miniStreamSectors);

  // The header takes one sector's space ahead of sector 0. The zero fill pads the tails of streams
  // and supplies the unset header and directory fields.
  out.assign(kCfwSectorSize * (1 + totalSectors), 0);
  uint8_t* header = out.data();
  // Sector 0 starts at byte 512. The header pointer and the pointers from here point into out, so
  // it must not be resized after this.
  auto sector = [&](uint64_t n) { return out.data() + kCfwSectorSize * (n + 1); };

  std::vector<uint32_t> fat(fatSectors * kCfwEntriesPerSector, kCfwFreeSector);
  // With first 5 and count 3 the entries become 5 to 6, 6 to 7, and 7 to the end mark. A count of
  // 0 writes nothing.
  auto chain = [&](uint32_t first, uint64_t count) {
    for (uint64_t i = 0; i < count; ++i)
      fat[first + i] = i + 1 == count ? kCfwEndOfChain : static_cast<uint32_t>(first + i + 1);
  };
  // Table sectors are marked, not chained; a reader finds them through the list in the header and
  // the extension sectors.
  for (uint32_t i = 0; i < fatSectors; ++i) fat[i] = kCfwFatSector;
  for (uint32_t i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kCfwDifatSector;
  chain(firstMiniFat, miniFatSectors);
  chain(firstDirectory, directorySectors);
  chain(firstMiniStream, miniStreamSectors);

  std::vector<uint32_t> miniFat(miniFatSectors * kCfwEntriesPerSector, kCfwFreeSector);
  // An empty stream owns no sector and keeps the end mark as its start.
  std::vector<uint32_t> starts(streamCount, kCfwEndOfChain);
  uint32_t nextMini = 0;
  uint32_t nextBig = firstBig;
  for (size_t s = 0; s < streamCount; ++s) {
    const std::vector<uint8_t>& bytes = m_streams[s].bytes;
    if (bytes.empty()) continue;
    if (bytes.size() < kCfwMiniCutoff) {
      const uint64_t units = CfwUnits(bytes.size(), kCfwMiniSectorSize);
      // A mini sector number counts from the start of the mini stream, not of the file. After a
      // 100-byte stream, which takes 2 units, the next small one starts at number 2, byte 128.
      starts[s] = nextMini;
      for (uint64_t i = 0; i < units; ++i)
        miniFat[nextMini + i] =
            i + 1 == units ? kCfwEndOfChain : static_cast<uint32_t>(nextMini + i + 1);
      std::memcpy(sector(firstMiniStream) + size_t(nextMini) * kCfwMiniSectorSize, bytes.data(),
                  bytes.size());
      nextMini += static_cast<uint32_t>(units);
    } else {
      const uint64_t count = CfwUnits(bytes.size(), kCfwSectorSize);
      starts[s] = nextBig;
      chain(nextBig, count);
      // One copy is enough because the stream's sectors are adjacent; the rest of the last one
      // stays zero.
      std::memcpy(sector(nextBig), bytes.data(), bytes.size());
      nextBig += static_cast<uint32_t>(count);
    }
  }

  // The directory: the root, then the streams as one balanced tree under it.
  std::vector<uint32_t> sorted;
  // Entry 0 is the root, so stream s is entry s + 1. Entries stay in the order added, and only the
  // sibling links follow the sorted order.
  for (uint32_t s = 0; s < streamCount; ++s) sorted.push_back(s + 1);
  std::sort(sorted.begin(), sorted.end(), [&](uint32_t a, uint32_t b) {
    return CfwNameLess(m_streams[a - 1].name, m_streams[b - 1].name);
  });
  std::vector<CfwTreeNode> nodes(streamCount + 1);
  // Counts the levels of the tree that are completely filled. Five streams give 2: the root and
  // its two children are black, and the two nodes on the third level are red.
  size_t blackDepth = 0;
  while ((size_t{2} << blackDepth) - 1 <= streamCount) ++blackDepth;
  const uint32_t treeRoot = CfwBuildTree(sorted, 0, sorted.size(), 0, blackDepth, nodes);
  uint8_t* directory = sector(firstDirectory);
  // The root entry's start and size describe the mini stream, whose sectors are chained in the
  // main table.
  CfwWriteEntry(directory, u"Root Entry", 5, CfwTreeNode{}, treeRoot, m_rootClassId.data(),
                miniStreamSize > 0 ? firstMiniStream : kCfwEndOfChain,
                static_cast<uint32_t>(miniStreamSize));
  for (size_t s = 0; s < streamCount; ++s) {
    CfwWriteEntry(directory + kCfwDirectoryEntrySize * (s + 1), m_streams[s].name, 2, nodes[s + 1],
                  kCfwNoEntry, nullptr, starts[s],
                  static_cast<uint32_t>(m_streams[s].bytes.size()));
  }
  // Unused entries of the last directory sector name no siblings.
  for (size_t e = streamCount + 1; e < directorySectors * (kCfwSectorSize / kCfwDirectoryEntrySize);
       ++e) {
    uint8_t* raw = directory + kCfwDirectoryEntrySize * e;
    CfwPut32(raw + 0x44, kCfwNoEntry);
    CfwPut32(raw + 0x48, kCfwNoEntry);
    CfwPut32(raw + 0x4C, kCfwNoEntry);
  }

  // Written after the streams are placed, because that loop fills in both tables.
  for (size_t i = 0; i < miniFat.size(); ++i) CfwPut32(sector(firstMiniFat) + 4 * i, miniFat[i]);
  for (size_t i = 0; i < fat.size(); ++i) CfwPut32(sector(0) + 4 * i, fat[i]);

  std::memcpy(header, kCompoundFileSignature, sizeof kCompoundFileSignature);
  CfwPut16(header + 0x18, 0x003E);
  CfwPut16(header + 0x1A, 0x0003);
  CfwPut16(header + 0x1C, 0xFFFE);
  // Sector sizes are stored as powers of two: 9 for 512 and, in the next field, 6 for 64. They
  // must agree with the size constants above.
  CfwPut16(header + 0x1E, 9);
  CfwPut16(header + 0x20, 6);
  CfwPut32(header + 0x2C, static_cast<uint32_t>(fatSectors));
  CfwPut32(header + 0x30, firstDirectory);
  CfwPut32(header + 0x38, kCfwMiniCutoff);
  CfwPut32(header + 0x3C, miniFatSectors > 0 ? firstMiniFat : kCfwEndOfChain);
  CfwPut32(header + 0x40, static_cast<uint32_t>(miniFatSectors));
  CfwPut32(header + 0x44, difatSectors > 0 ? firstDifat : kCfwEndOfChain);
  CfwPut32(header + 0x48, static_cast<uint32_t>(difatSectors));
  // The table's sector numbers: 109 in the header, the rest in the extension sectors, each ending
  // with the number of the next.
  for (size_t i = 0; i < kCfwHeaderFatEntries; ++i)
    CfwPut32(header + 0x4C + 4 * i, i < fatSectors ? static_cast<uint32_t>(i) : kCfwFreeSector);
  for (uint64_t d = 0; d < difatSectors; ++d) {
    uint8_t* raw = sector(firstDifat + d);
    for (size_t i = 0; i + 1 < kCfwEntriesPerSector; ++i) {
      // The second extension sector (d = 1) starts at table sector 109 + 127 = 236.
      const uint64_t fatIndex = kCfwHeaderFatEntries + d * (kCfwEntriesPerSector - 1) + i;
      CfwPut32(raw + 4 * i,
               fatIndex < fatSectors ? static_cast<uint32_t>(fatIndex) : kCfwFreeSector);
    }
    CfwPut32(raw + 4 * (kCfwEntriesPerSector - 1),
             d + 1 < difatSectors ? static_cast<uint32_t>(firstDifat + d + 1) : kCfwEndOfChain);
  }
  return true;
}

// The atomic save is reached only with a complete image, and it reports its own failures through
// the same string.
bool KVCompoundFileWriter::WriteToFile(std::u16string_view path, std::string* failure) const {
  std::vector<uint8_t> bytes;
  if (!Build(bytes)) {
    if (failure) *failure = "the file would be too large";
    return false;
  }
  return SaveBytesAtomically(path, bytes.data(), bytes.size(), failure);
}

std::array<uint8_t, 16> CompoundClassIdFromText(std::string_view text) {
  std::array<uint8_t, 16> id{};
  // 38 is 32 digits, 4 dashes and 2 braces. Testing the size first keeps front and back from being
  // called on empty text.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return id;
  std::string hex;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    const char c = text[i];
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (c != '-') return {};
      continue;
    }
    // The cast matters because isxdigit is undefined for negative values. With only hex digits let
    // through, stoul below cannot throw for a bad number.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    hex.push_back(c);
  }
  uint8_t raw[16];
  for (size_t i = 0; i < 16; ++i)
    raw[i] = static_cast<uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
  // The first three groups are stored little-endian.
  const int order[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  for (size_t i = 0; i < 16; ++i) id[i] = raw[order[i]];
  return id;
}
