// A page of the movie (its label, objects and the actions that stop, wait for a click or a timer
// and go on to the next page) and the background frame that paints and masks the stage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/flash/flash_group.h"
#include "formats/flash/geometry/flash_shape_records.h"

class CFlashMovie;
class FDTDefineShape;
class FMovie;

inline constexpr int kFlashBackgroundFrameKind = 0;
inline constexpr int kFlashPageFrameKind = 1;

// Depths of the main timeline.
inline constexpr int kFlashStageMaskDepth = 0;
inline constexpr int kFlashFirstBackgroundDepth = 1;
inline constexpr int kFlashPreviousPageDepth = 990;
inline constexpr int kFlashTransitionDepth = 991;
// The click controller has a depth no background clip can take.
inline constexpr int kFlashControllerDepth = 999;
inline constexpr int kFlashFirstPageDepth = 1000;
inline constexpr int kFlashRootDepth = 0xFF00;
// What one page and the background hold at most, each below the next depth in use.
inline constexpr size_t kFlashMaxPageClips = kFlashRootDepth - kFlashFirstPageDepth;
inline constexpr size_t kFlashMaxBackgroundClips = kFlashPreviousPageDepth - kFlashFirstBackgroundDepth;

inline constexpr char16_t kFlashTooManyObjects[] = u"A page has more objects than a Flash movie can show on it.";

// "Frame<number>"
std::string FlashFrameLabel(int pageNumber);

// A shape of one solid fill over the quadrilateral of four corners (twips).
std::unique_ptr<FDTDefineShape> FlashMakeQuadShape(FMovie& movie, const KV_DPOINT corners[4], const FlashRgb* colour);

class CFlashFrame {
 public:
  CFlashFrame();
  virtual ~CFlashFrame();
  CFlashFrame(const CFlashFrame&) = delete;
  CFlashFrame& operator=(const CFlashFrame&) = delete;

  virtual void Write(CFlashMovie& movie);
  virtual int GetKind() const { return kFlashPageFrameKind; }

  // Takes the object into the frame, below `parent` when one is given, at the next depth. Null
  // when the frame has no depth left for it.
  CFlashObject* AddClip(std::unique_ptr<CFlashObject> object, CFlashGroup* parent);
  // The page's top group: it spans the stage and places every object of the page.
  void AttachRoot(std::unique_ptr<CFlashGroup> root, const CFlashMovie& movie);

  const std::vector<std::unique_ptr<CFlashObject>>& Clips() const { return m_clips; }
  CFlashGroup* Root() const { return m_root.get(); }

  CFlashMovie* m_movie = nullptr;
  int32_t m_delay = 0;  // milliseconds; 0: no timer
  bool m_advanceOnClick = true;
  FlashRgb m_background{255, 255, 255};
  CFlashFrame* m_previous = nullptr;
  int m_index = 0;
  int m_pageNumber = 0;
  uint16_t m_controllerId = 0;
  std::string m_nextLabel;  // the label the page goes on to, empty after the last
  // Which objects a placement of the root writes (kFlashPlace...), and whether the page
  // transition is being written (effects then write no start of their own).
  int m_placeMode = kFlashPlaceAll;
  bool m_writingTransition = false;

 protected:
  void DefineClips(CFlashMovie& movie);
  // Every clip's effect sprite, then the root with the objects that have no appearance.
  void PlaceRootWithEffects(CFlashMovie& movie);
  virtual int ClipDepth(size_t index) const { return kFlashFirstPageDepth + static_cast<int>(index); }
  virtual size_t MaxClips() const { return kFlashMaxPageClips; }
  virtual const char* ClipNamePrefix() const { return "Clip"; }

  std::vector<std::unique_ptr<CFlashObject>> m_clips;
  std::unique_ptr<CFlashGroup> m_root;

 private:
  uint16_t MakeControllerSprite(CFlashMovie& movie);
  uint16_t MakeRootSprite(CFlashMovie& movie);
};

class CFlashBackground : public CFlashFrame {
 public:
  void Write(CFlashMovie& movie) override;
  int GetKind() const override { return kFlashBackgroundFrameKind; }

  // With the root, the stage rectangle in the background colour becomes clip 0.
  void AttachStage(const CFlashMovie& movie);

 protected:
  int ClipDepth(size_t index) const override { return kFlashFirstBackgroundDepth + static_cast<int>(index); }
  size_t MaxClips() const override { return kFlashMaxBackgroundClips; }
  const char* ClipNamePrefix() const override { return "bgClip"; }
};
