/*
 * Draws the document's pages one after another, encodes each picture as PNG in memory and saves
 * it, stopping at the first failure, so the files of earlier pages stay in the folder.
 */
#include "tools/kvdraw/page_images.h"

#include <QImage>
#include <cstdio>
#include <string>
#include <system_error>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "render/png_encoder.h"
#include "render/preview_renderer.h"
#include "storage/atomic_save.h"

bool WritePageImages(CKVDocument& document, const std::filesystem::path& folder,
                     const std::string& stem) {
  std::error_code error;
  // A folder that already exists leaves error clear, so drawing again into the same place works.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "kvdraw: cannot make the folder %s: %s\n", folder.string().c_str(),
                 error.message().c_str());
    return false;
  }
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    const std::filesystem::path path =
        folder / (stem + "-page-" + std::to_string(i + 1) + ".png");
    const QImage image = RenderPageImage(document, *document.GetPageAt(i), kPageImageResolution);
    if (image.isNull()) {
      std::fprintf(stderr, "kvdraw: page %d is too large or empty to draw\n", i + 1);
      return false;
    }
    std::vector<uint8_t> png;
    // The encoder gives no reason of its own, so this text stands for its failure; the save is
    // handed the same string for its reason.
    std::string failure = "the picture could not be encoded";
    if (!EncodePngImage(image, png) ||
        !SaveBytesAtomically(path.u16string(), png.data(), png.size(), &failure)) {
      std::fprintf(stderr, "kvdraw: cannot write %s: %s\n", path.string().c_str(), failure.c_str());
      return false;
    }
    std::printf("Wrote page %d to %s\n", i + 1, path.string().c_str());
  }
  return true;
}
