// Opens arbitrary bytes as a native document and builds its Flash movie in memory, as File >
// Export > Macromedia Flash (SWF)... would: a document that opens must give a movie a player
// reads whole (no placement at an occupied depth, frames as counted) or a refused export with
// its message; a crash, a hang, a leak or an allocation beyond what the document holds is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "formats/export/flash_export_params.h"
#include "formats/flash/export/flash_export.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_movie.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"
#include "tests/fuzz/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InstallQuietFileReading();
  static const FuzzFile file(".kvd");
  static const bool settings = [] {
    kvplatform::SetCurrentUserSettings(std::make_unique<kvplatform::MemorySettingsStore>());
    return true;
  }();
  (void)settings;
  file.Write(data, size);
  std::unique_ptr<CKVDocument> document = LoadNativeDocumentFile(file.path16());
  if (document == nullptr) return 0;
  FlashExportParams params;
  // Every way of stepping through the pages, chosen by the input's length.
  params.m_slideShow = static_cast<int32_t>(size % 3);
  params.m_useNavigationButtons = static_cast<uint8_t>(size % 2);
  CFlashExport exporter;
  std::u16string error;
  std::unique_ptr<CFlashMovie> movie = exporter.BuildMovie(*document, params, &error);
  if (movie == nullptr) {
    if (error.empty()) std::abort();  // refused without saying why
    return 0;
  }
  movie->Build();
  FMovie& swf = movie->Swf();
  FBitStream stream;
  std::string failure;
  if (!swf.WriteSwf(stream, movie->StageTwipsWidth(), movie->StageTwipsHeight(), kFlashFrameRate, &failure)) {
    if (failure.empty()) std::abort();
    return 0;
  }
  if (!WalkSwfMovie(stream.Bytes()).ok) std::abort();
  return 0;
}
