// The appearance and disappearance effects of a Flash object: when they start (a click, a delay or
// at once), how many frames they take from their duration, and the frames each kind writes into
// the object's effect sprite around its content sprite.
#pragma once

#include <cstdint>
#include <string>

class CFlashMovie;
class CFlashObject;
class FDTSprite;
class FMatrix;

inline constexpr int32_t kFlashEffectNone = -1;
inline constexpr int32_t kFlashEffectKindCount = 29;

inline constexpr int32_t kFlashStartImmediately = 0;
inline constexpr int32_t kFlashStartOnClick = 1;
inline constexpr int32_t kFlashStartAfterDelay = 2;

// How the object itself is placed during the steps of a kind.
inline constexpr int kFlashEffectClassNone = 0;
inline constexpr int kFlashEffectClassMovement = 1;
inline constexpr int kFlashEffectClassMask = 2;
inline constexpr int kFlashEffectClassAlpha = 3;
inline constexpr int kFlashEffectClassInstant = 4;

// The class of a kind; none for -1 and for any kind outside the catalogue.
int FlashEffectClassOf(int32_t kind);

// Frames an effect takes at most, whatever its duration: what a movie's 16-bit frame count holds.
inline constexpr int64_t kFlashMaxEffectFrames = 65535;
// Frames in `milliseconds` at the movie's rate, truncated, never negative, at most the cap above.
int32_t FlashEffectFrames(int64_t milliseconds);

class CFlashAnimation {
 public:
  virtual ~CFlashAnimation();
  // 0 for neither, 1 for an appearance, 2 for a disappearance.
  virtual int GetDirection() const { return 0; }
  // Writes the effect's frames into the owner's effect sprite.
  virtual void Generate(CFlashMovie&, FDTSprite&) {}

  bool IsSet() const { return m_kind != kFlashEffectNone; }
  int GetEffectClass() const { return FlashEffectClassOf(m_kind); }
  // The number of steps the kind writes.
  int32_t GetFrameCount() const;

  // Places, moves or removes the owner's content for one step, then adds one frame.
  void ShowStep(CFlashMovie& movie, int64_t dx, int64_t dy, int32_t step);
  // ShowFrame tags into the effect sprite, counted in the owner's effect frames.
  void AddFrames(CFlashMovie& movie, int64_t count);
  void PlaceMask(CFlashMovie& movie, uint16_t characterId, int depth, int clipCount, bool move);
  void RemoveMask(CFlashMovie& movie, uint16_t characterId, int depth);
  static void PlaceInSprite(FDTSprite& sprite, uint16_t characterId, int depth, int clipCount, const FMatrix* matrix,
                            const std::string* name);
  // Two frames after the effects that keep the sprite on its last picture.
  static void AddHoldFrames(FDTSprite& sprite);

  int32_t m_kind = kFlashEffectNone;
  int32_t m_startMode = kFlashStartOnClick;
  int32_t m_delay = 0;  // milliseconds
  int32_t m_duration = 1000;
  CFlashObject* m_owner = nullptr;

 protected:
  // The steps of the kind (see the catalogue); stops where a step size cannot be computed.
  void WriteKindSteps(CFlashMovie& movie, FDTSprite& sprite);
};

class CFlashAnimAppearance : public CFlashAnimation {
 public:
  int GetDirection() const override { return 1; }
  void Generate(CFlashMovie& movie, FDTSprite& sprite) override;
};

class CFlashAnimDisappearance : public CFlashAnimation {
 public:
  int GetDirection() const override { return 2; }
  void Generate(CFlashMovie& movie, FDTSprite& sprite) override;
};
