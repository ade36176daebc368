#include "storage/file_header.h"

#include <cstdio>

#include "storage/bin_arch.h"

void KVCreatorInfo::SetDefaults() {
  created_version = kCreatorDefaultCreatedVersion;
  created_by = u"Kalvenstrom";
  edited_version = kCreatorDefaultEditedVersion;
  edited_by = u"Kalvenstrom V";
}

void KVCreatorInfo::Write(CKVBinArch& archive) const {
  archive.WriteInt32(created_version);
  archive.WriteInt32(edited_version);
  archive.WriteString(created_by);
  archive.WriteString(edited_by);
}

void KVCreatorInfo::Read(CKVBinArch& archive) {
  archive.CheckAvailable(8);
  archive.ReadInt32(created_version);
  archive.ReadInt32(edited_version);
  archive.ReadString(created_by);
  archive.ReadString(edited_by);
}

void KVFileHeader::Init() { *this = KVFileHeader(); }

void KVFileHeader::Set(int32_t magicWord1, int32_t magicWord2, const KVCreatorInfo* creatorRecord,
                       int32_t headerVersion, int32_t headerProgramId, int32_t headerSubVersion) {
  empty = false;
  magic1 = magicWord1;
  magic2 = magicWord2;
  version = headerVersion;
  program_id = headerProgramId;
  sub_version = headerSubVersion;
  creator = creatorRecord != nullptr ? *creatorRecord : KVCreatorInfo();
}

bool KVFileHeader::Write(CKVBinArch& archive) const {
  if (!archive.IsOpen()) return false;
  try {
    archive.WriteInt32(version);
    archive.WriteInt32(sub_version);
    archive.WriteInt32(program_id);
    archive.WriteInt32(magic1);
    archive.WriteInt32(magic2);
    archive.SetVersion(version);
    archive.SetSubVersion(sub_version);
    if (HasCreatorRecord()) {
      creator.Write(archive);
      archive.WriteInt16(0);
    }
  } catch (const KVArchiveException&) {
    return false;
  }
  return (archive.GetStream()->state & kStreamStateError) == 0;
}

bool KVFileHeader::Read(CKVBinArch& archive) {
  if (!archive.IsOpen()) return false;
  try {
    for (int32_t* field : {&version, &sub_version, &program_id, &magic1, &magic2}) {
      archive.CheckAvailable(4);
      archive.ReadInt32(*field);
    }
    archive.SetVersion(version);
    archive.SetSubVersion(sub_version);
    if (HasCreatorRecord()) {
      creator.Read(archive);
      int16_t extra = 0;
      archive.CheckAvailable(2);
      archive.ReadInt16(extra);
      if (extra < 0) archive.RaiseReadError();
      if (extra > 0) {
        archive.CheckAvailable(extra);
        archive.Seek(archive.Tell() + extra);
      }
    }
  } catch (const KVArchiveException&) {
    return false;
  }
  empty = false;
  return true;
}

int32_t KVFileHeader::GetFileKind() const {
  if (magic1 != kMagicNative) return kFileKindNone;
  switch (magic2) {
    case kMagicDocument: return version < kFirstVersion2Format ? kFileKindVersion1Document : kFileKindDocument;
    case kMagicLibrary: return kFileKindLibrary;
    case kMagicTemplate: return kFileKindTemplate;
    case kMagicWorkspace: return kFileKindWorkspace;
    default: return kFileKindNone;
  }
}

std::u16string FormatVersionNumber(int32_t number) {
  char digits[16];
  int length = std::snprintf(digits, sizeof digits, "%6d", number);
  std::u16string text;
  if (length <= 0) return text;
  text += static_cast<char16_t>(digits[0]);
  for (int i = 1; i < 3 && i < length; ++i) {
    text += u'.';
    text += static_cast<char16_t>(digits[i]);
  }
  for (int i = 3; i < length; ++i) {
    if (digits[i] != '0') {
      text += u'.';
      for (int j = i; j < length; ++j) text += static_cast<char16_t>(digits[j]);
      break;
    }
  }
  return text;
}

int32_t ParseVersionNumber(std::u16string_view text) {
  // Digits of the text's parts; every other character is passed over.
  auto digitsValue = [](std::u16string_view part) {
    int64_t value = 0;
    for (char16_t c : part)
      if (c >= u'0' && c <= u'9' && value < 100000000) value = value * 10 + (c - u'0');
    return value;
  };
  auto hasDigits = [](std::u16string_view part) {
    for (char16_t c : part)
      if (c >= u'0' && c <= u'9') return true;
    return false;
  };
  size_t first = text.find(u'.');
  if (first == std::u16string_view::npos) {
    int64_t major = hasDigits(text) ? digitsValue(text) : 5;
    return static_cast<int32_t>(std::min<int64_t>(major * 100000, INT32_MAX));
  }
  std::u16string_view majorText = text.substr(0, first);
  int64_t major = hasDigits(majorText) ? digitsValue(majorText) : 5;
  size_t second = text.find(u'.', first + 1);
  size_t third = second == std::u16string_view::npos ? second : text.find(u'.', second + 1);
  std::u16string minorText(text.substr(first + 1, third == std::u16string_view::npos ? std::u16string_view::npos
                                                                                      : third - first - 1));
  int64_t minor = digitsValue(minorText);  // the second '.' is no digit, so it drops out
  int64_t build = third == std::u16string_view::npos ? 0 : digitsValue(text.substr(third + 1));
  int64_t number = major * 100000 + minor * 1000 + build;
  return static_cast<int32_t>(std::min<int64_t>(number, INT32_MAX));
}

int32_t DetectNativeFileKind(const KVFindFormatFlag& findFormat, int32_t mask, std::u16string_view path) {
  int32_t flag = findFormat ? findFormat(mask, path) : 0;
  if (flag != 0 && (flag & kNativeFormatBits) == 0) return flag;
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, nullptr)) return flag;
  KVFileHeader header;
  header.Init();
  header.Read(archive);
  archive.Close();
  bool native = header.magic1 == kMagicNative;
  switch (flag) {
    case 0: return header.GetFileKind();
    case kFileKindDocument:
      return native && header.magic2 == kMagicDocument && header.version >= kFirstVersion2Format
                 ? kFileKindDocument
                 : kFileKindVersion1Document;
    case kFileKindTemplate: return native && header.magic2 == kMagicTemplate ? kFileKindTemplate : kFileKindNotTemplate;
    case kFileKindLibrary: return native && header.magic2 == kMagicLibrary ? kFileKindLibrary : kFileKindNotLibrary;
    case kFileKindWorkspace:
      return native && header.magic2 == kMagicWorkspace ? kFileKindWorkspace : kFileKindNotWorkspace;
    default: return flag;
  }
}

namespace {
KVFindFormatFlag& DocumentFormatFinder() {
  static KVFindFormatFlag finder;
  return finder;
}
}  // namespace

void SetDocumentFormatFinder(KVFindFormatFlag findFormat) { DocumentFormatFinder() = std::move(findFormat); }

int32_t DetectDocumentFormat(std::u16string_view path) {
  return DetectNativeFileKind(DocumentFormatFinder(), kDocumentFormatMask, path);
}

int32_t DetectRegisteredFileKind(int32_t mask, std::u16string_view path) {
  return DetectNativeFileKind(DocumentFormatFinder(), mask, path);
}
