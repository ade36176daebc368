// One Flash export: every content page of a document becomes a page frame of one movie, its
// background page's objects below its own, over a background frame that paints the stage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/flash/geometry/flash_shape_records.h"

#include "model/base/color/color.h"
#include "model/base/geometry/plane_geometry.h"

class CFlashFrame;
class CFlashGroup;
class CFlashMovie;
class CFlashObject;
class CFlashShapeBuilder;
class CKVDocument;
class CKVGeometry;
class CKVGroup;
class CKVPage;
class CKVPaint;
class CKVShape;
class FlashExportParams;
class FGlyphOutlineSource;

// Gradient fills that SWF gradients cannot draw become a texture square of this many pixels.
inline constexpr int kFlashTextureSide = 128;
// The texture of gradient kind 6 to 10 or 16 to 19 from the first to the second colour, rows from
// the top, each pixel a word 0x00RRGGBB.
std::vector<uint32_t> FlashGradientTexture(int32_t kind, FlashRgb first, FlashRgb second);

class CFlashExport {
 public:
  CFlashExport();
  virtual ~CFlashExport();
  CFlashExport(const CFlashExport&) = delete;
  CFlashExport& operator=(const CFlashExport&) = delete;

  // Builds the movie and writes it to the file. False with the user's message when there is no
  // stage to show it on or the file cannot be written; an earlier file then stays as it was.
  bool ExportFlashMovie(std::u16string_view fileName, CKVDocument& document, const FlashExportParams& params,
                        std::u16string* error);
  // The movie without writing it (for the checks of its frames and objects).
  std::unique_ptr<CFlashMovie> BuildMovie(CKVDocument& document, const FlashExportParams& params,
                                          std::u16string* error);

  // How the stage is measured: the page, or the drawing's extent for a page of no size.
  static bool StageSize(CKVDocument& document, double& width, double& height);

  // Where the glyphs of the movie's text come from; without one, the installed faces.
  void SetGlyphSource(FGlyphOutlineSource* source) { m_glyphSource = source; }

  // Indices of the first and last content page; (0, last page) when there is none.
  static std::pair<int32_t, int32_t> FindContentPageRange(const CKVDocument& document);
  // Indices of the nearest content pages before and after the page; -1 where there is none.
  static std::pair<int32_t, int32_t> FindNeighbourPages(const CKVDocument& document, int32_t page);

 private:
  void BuildFlashFrames();
  void ExportObjects();
  void ExportFlashGroup(CKVGroup& group);
  void ExportPaint(CKVPaint& paint);

  // The style of the current Flash object (fill, pen, bounds, shadow).
  void SetObjectStyle(CKVPaint& paint);
  void ExportGeometries(CKVShape& shape);
  void ConvertGeometry(CKVShape& shape, const CKVGeometry& geometry, bool closeForFill);
  void ConvertOutlinePoints(CKVShape& shape, const CKVGeometry& geometry, bool closeForFill);
  void CollectDashPoints(CKVShape& shape, const CKVGeometry& geometry);
  void ExportShapeArrowheads(CKVShape& shape, const CKVGeometry& geometry);
  void ExportConnector(CKVPaint& paint);
  void ExportSmartConnector(CKVPaint& paint);
  void ExportRasterPicture(CKVPaint& paint);
  // Vector, metafile and PICT pictures and embedded objects, through a temporary group of shapes.
  void ExportVectorPicture(CKVPaint& paint);
  void SetArrowhead(CKVPaint& paint, bool begin, KV_DPOINT tip, double angle);
  CFlashShapeBuilder& NewBuilder();
  // The text block of the object and the links of its characters, into the current Flash object.
  void ExportObjectText(CKVPaint& paint);
  // The object's own link, into the current Flash object.
  void ExportObjectHyperlink(int32_t linkId);
  // The four buttons of the strip below the page (its index), into the current frame.
  void BuildNavigationButtons(int32_t page);
  FGlyphOutlineSource& GlyphSource();

  const FlashExportParams* m_params = nullptr;
  CKVDocument* m_document = nullptr;
  const KVColorTable* m_colours = nullptr;
  std::unique_ptr<CFlashMovie> m_movie;
  CKVPage* m_sourcePage = nullptr;
  CFlashFrame* m_frame = nullptr;
  CKVGroup* m_sourceGroup = nullptr;
  CFlashGroup* m_targetGroup = nullptr;
  CFlashObject* m_object = nullptr;
  CFlashShapeBuilder* m_path = nullptr;
  double m_stripHeight = 0.0;
  bool m_full = false;  // a page ran out of depths
  FGlyphOutlineSource* m_glyphSource = nullptr;
  std::unique_ptr<FGlyphOutlineSource> m_ownGlyphs;
};
