// The header at the start of every native file (document, template, library, workspace), the
// creator record inside it, and the classification of a file by its header.
//
// On disk, little-endian, from byte 0:
//   0  int32  version (1006 when written; becomes the archive's version)
//   4  int32  sub-version (0; becomes the archive's sub-version)
//   8  int32  program id (0; the launcher reads these first 12 bytes)
//  12  8      magic: "KALVENT" and a kind byte: NUL document, 'T' template, 'L' library,
//             'W' workspace; handled as two int32 words
//  20  creator record (two int32, two archive strings) and an int16 extra length followed by that
//      many bytes, both only when the magic starts with "KALV" and the version is 200 or more.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CKVBinArch;

// The magic's two words as read from bytes 12-15 and 16-19.
inline constexpr int32_t MakeMagicWord(char a, char b, char c, char d) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint8_t>(a)) |
                              static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
                              static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24);
}
inline constexpr int32_t kMagicNative = MakeMagicWord('K', 'A', 'L', 'V');
inline constexpr int32_t kMagicDocument = MakeMagicWord('E', 'N', 'T', '\0');
inline constexpr int32_t kMagicTemplate = MakeMagicWord('E', 'N', 'T', 'T');
inline constexpr int32_t kMagicLibrary = MakeMagicWord('E', 'N', 'T', 'L');
inline constexpr int32_t kMagicWorkspace = MakeMagicWord('E', 'N', 'T', 'W');

inline constexpr int32_t kFileHeaderVersion = 1006;
inline constexpr int32_t kFirstVersion2Format = 200;  // below: version-1 files, no creator record

// File kinds: bits answered by the classifiers, also the format flags of the native formats.
inline constexpr int32_t kFileKindNone = 0;
inline constexpr int32_t kFileKindDocument = 1;
inline constexpr int32_t kFileKindTemplate = 2;
inline constexpr int32_t kFileKindLibrary = 4;
inline constexpr int32_t kFileKindWorkspace = 8;
inline constexpr int32_t kFileKindVersion1Document = 16;  // also: a document expected, not found
inline constexpr int32_t kFileKindNotTemplate = 32;
inline constexpr int32_t kFileKindNotLibrary = 64;
inline constexpr int32_t kFileKindNotWorkspace = 128;
inline constexpr int32_t kNativeFormatBits = 0x100FF;  // formats whose files carry this header
inline constexpr int32_t kDocumentFormatMask = 12057855;

// Version numbers: major * 100000 + minor * 1000 + build.
inline constexpr int32_t kCreatorDefaultCreatedVersion = 100000;
inline constexpr int32_t kCreatorDefaultEditedVersion = 500000;

struct KVCreatorInfo {
  int32_t created_version = 0;  // kept and written back unchanged
  int32_t edited_version = 0;   // the program that wrote the file last
  std::u16string created_by;
  std::u16string edited_by;

  void SetDefaults();
  void Write(CKVBinArch& archive) const;
  void Read(CKVBinArch& archive);  // throws the archive's read error on damaged data
};

struct KVFileHeader {
  bool empty = true;
  int32_t version = 0;
  int32_t sub_version = 0;
  int32_t program_id = 0;
  int32_t magic1 = 0;
  int32_t magic2 = 0;
  KVCreatorInfo creator;

  void Init();
  void Set(int32_t magicWord1, int32_t magicWord2, const KVCreatorInfo* creatorRecord, int32_t headerVersion,
           int32_t headerProgramId, int32_t headerSubVersion);
  bool HasCreatorRecord() const { return magic1 == kMagicNative && version >= kFirstVersion2Format; }
  // Both copy version and sub-version into the archive. Write gives false when the archive failed;
  // Read gives false on damaged or short data and keeps the fields read so far.
  bool Write(CKVBinArch& archive) const;
  bool Read(CKVBinArch& archive);
  int32_t GetFileKind() const;
};

// The dotted text of a version number: 500123 gives "5.0.0.123", 501000 "5.0.1".
std::u16string FormatVersionNumber(int32_t number);
int32_t ParseVersionNumber(std::u16string_view text);

// The format registry's answer for a path: the flag of the first registered format (among mask)
// whose extension matches, 0 for none. The registry lives above storage and installs itself.
using KVFindFormatFlag = std::function<int32_t(int32_t mask, std::u16string_view path)>;

// Classifies a file: a registered format without a native header answers at once; otherwise the
// header decides, confirming the expected kind or giving its mismatch code. Never fails.
int32_t DetectNativeFileKind(const KVFindFormatFlag& findFormat, int32_t mask, std::u16string_view path);

// The application's registry for DetectDocumentFormat; without one, files are classified by their
// header only.
void SetDocumentFormatFinder(KVFindFormatFlag findFormat);
int32_t DetectDocumentFormat(std::u16string_view path);
// DetectNativeFileKind through the same registry, for any mask of formats.
int32_t DetectRegisteredFileKind(int32_t mask, std::u16string_view path);
