// Picture shapes: the blip of the "Pictures" stream decoded from memory, or, for metafiles and
// PICT pictures, read back from a file in a folder of this import's own.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/powerpoint/import/build/ppt_import.h"
#include "formats/powerpoint/import/shapes/ppt_blips.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/pictures/picture/picture.h"

namespace {

// A folder only this process can read, removed with everything in it.
class PptBuiltPrivateFolder {
 public:
  // mkdtemp fills in the X's and creates the folder with access for its owner only. A failure
  // leaves m_path empty, which the user of the class has to test.
  PptBuiltPrivateFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "kvppt-XXXXXX").string();
    if (error) return;
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~PptBuiltPrivateFolder() {
    std::error_code error;
    // The error_code form keeps the destructor from throwing when something cannot be removed.
    if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
  }
  // Two owners of one path would let the first destructor delete the folder under the second.
  PptBuiltPrivateFolder(const PptBuiltPrivateFolder&) = delete;
  PptBuiltPrivateFolder& operator=(const PptBuiltPrivateFolder&) = delete;
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// Null means the extension is not decoded from memory, and sends MakePicture through a file
// instead.
const char* PptBuiltRasterFormatName(const std::string& extension) {
  if (extension == "jpg") return "JPEG";
  if (extension == "png") return "PNG";
  if (extension == "bmp") return "BMP";
  return nullptr;
}

}  // namespace

CKVPaint* CPptImport::MakePicture(uint32_t blip, const PptShapeRecord& shape, CKVMasterGroup& container) {
  const std::optional<uint32_t> offset = PptBlipOffset(m_blips, blip);
  PptBlip picture;
  // The order of the tests matters: the offset is dereferenced only once it is known to exist.
  // ReadShape makes no paint for a null result.
  if (!offset || !PptReadBlip(Pictures(), *offset, picture) || picture.bytes.empty()) return nullptr;
  const PptShapeAnchor& a = shape.anchor;
  // The anchor is in the container's coordinates, while the picture calls are given a world point.
  const KV_DPOINT centre = container.LocalToWorldPoint({(a.left + a.right) / 2, (a.top + a.bottom) / 2});
  std::unique_ptr<CKVPicture> made;
  if (const char* format = PptBuiltRasterFormatName(picture.extension)) {
    made = m_document.CreateRasterPictureFromMemory(picture.bytes.data(), static_cast<int32_t>(picture.bytes.size()),
                                                    format, centre, &container);
  } else {
    // Lives to the end of this branch, so the file still exists while InsertPictureFile runs and
    // is gone afterwards, also on the early returns.
    PptBuiltPrivateFolder folder;
    if (folder.Path().empty()) return nullptr;
    const std::filesystem::path file = folder.Path() / ("picture." + picture.extension);
    {
      // The inner block closes the stream, which flushes it, before the file is read back.
      std::ofstream out(file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(picture.bytes.data()), static_cast<std::streamsize>(picture.bytes.size()));
      if (!out) return nullptr;
    }
    made = m_document.InsertPictureFile(file.u16string(), 0, centre, container);
  }
  if (made == nullptr) return nullptr;
  CKVPaint* paint = m_document.InsertPaint(std::move(made), container, -1, false);
  if (paint == nullptr) return nullptr;
  const double width = std::fabs(a.right - a.left);
  const double height = std::fabs(a.bottom - a.top);
  // A side of zero length keeps the size the picture was created with.
  if (width > 0) paint->GetWidthCell().SetDouble(width);
  if (height > 0) paint->GetHeightCell().SetDouble(height);
  return paint;
}
