// The steps of every effect kind. A disappearance runs the appearance of its kind backwards; each
// step ends with one frame. A kind whose step size cannot be computed stops where it is.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "formats/flash/effects/flash_animation.h"
#include "formats/flash/flash_script_actions.h"
#include "formats/flash/effects/flash_effect_masks.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"
#include "platform/random_generator.h"

namespace {

// Draws of a random cell or strip before the first one still to change is taken instead.
constexpr int kFlashEffectDrawLimit = 1000;
constexpr int kFlashPropertyAlpha = 6;

int64_t FlashEffectWidth(const CFlashObject& o) { return int64_t{o.m_bounds.xmax} - o.m_bounds.xmin; }
int64_t FlashEffectHeight(const CFlashObject& o) { return int64_t{o.m_bounds.ymax} - o.m_bounds.ymin; }

// Sets the flag of a randomly drawn index that does not yet have the wanted state.
void FlashDrawFlag(std::vector<bool>& flags, bool wanted, kvplatform::RandomGenerator& random) {
  const int64_t n = static_cast<int64_t>(flags.size());
  for (int tries = 0; tries < kFlashEffectDrawLimit; ++tries) {
    // With 100 flags a draw of 16384 gives index 50. A draw of 32767 would give 100, one past the
    // end, and is drawn again.
    const int64_t index = n * random.Next() / 32767;
    if (index >= n || flags[static_cast<size_t>(index)] == wanted) continue;
    flags[static_cast<size_t>(index)] = wanted;
    return;
  }
  // Bounds the search when few flags are left; if none is left to change, the flags stay as they
  // are.
  const auto left = std::find(flags.begin(), flags.end(), !wanted);
  if (left != flags.end()) *left = wanted;
}

// DoAction { path.alpha = value } for every (path, value).
std::unique_ptr<FCTDoAction> FlashAlphaScript(const std::vector<std::pair<std::string, int64_t>>& alphas) {
  auto script = std::make_unique<FCTDoAction>();
  for (const auto& [path, value] : alphas) {
    // SetProperty takes its operands off the stack in reverse, so the order must remain path,
    // property, value.
    FlashPush(*script, path);
    FlashPush(*script, std::to_string(kFlashPropertyAlpha));
    FlashPush(*script, std::to_string(value));
    FlashAct<FActionSetProperty>(*script);
  }
  return script;
}

}  // namespace

void CFlashAnimation::WriteKindSteps(CFlashMovie& movie, FDTSprite& sprite) {
  // Kinds outside the catalogue write nothing; without this test they would fall through to the
  // soft wipe at the end.
  if (m_kind < 0 || m_kind >= kFlashEffectKindCount) return;
  CFlashObject& owner = *m_owner;
  const bool appearance = GetDirection() == 1;
  const int64_t m = GetFrameCount();
  const CFlashTwipsRect& b = owner.m_bounds;
  const int64_t W = FlashEffectWidth(owner), H = FlashEffectHeight(owner);
  const int depth = owner.m_depth;

  // One mask of the cells at the step: defined in the main list (a sprite holds no definitions),
  // clipping the object's depths for one frame.
  auto maskStep = [&](const std::vector<FlashMaskCell>& cells, int32_t step) {
    auto shape = FlashMaskShape(movie.Swf(), b, cells);
    const uint16_t id = shape->GetCharacterId();
    movie.Swf().AddObject(std::move(shape));
    // The mask sits just below the object and clips up to its depth plus the object count. At
    // depth 5 with 2 objects it lies at 4 and clips 5 to 7.
    PlaceMask(movie, id, depth - 1, owner.CountObjects() + 1, false);
    ShowStep(movie, 0, 0, step);
    // Comes after the step's ShowFrame, so the mask is visible for that frame and its depth is
    // free for the next one.
    RemoveMask(movie, id, depth - 1);
  };

  if (m_kind == 0) {
    ShowStep(movie, 0, 0, appearance ? 1 : 0);
    // The three extra frames are dropped when an appearance is followed by a disappearance.
    if (!appearance || !owner.m_disappearance.IsSet()) AddFrames(movie, 3);
    return;
  }

  if (m_kind >= 1 && m_kind <= 8) {
    // The path has m positions but m - 1 gaps, so a single step would divide by zero.
    if (m - 1 == 0) return;
    const bool left = m_kind == 1 || m_kind == 5 || m_kind == 8;
    const bool right = m_kind == 2 || m_kind == 6 || m_kind == 7;
    const bool top = m_kind == 3 || m_kind == 5 || m_kind == 6;
    const bool bottom = m_kind == 4 || m_kind == 7 || m_kind == 8;
    const int64_t SW = movie.StageTwipsWidth(), SH = movie.StageTwipsHeight();
    int64_t startX = 0, startY = 0, stepX = 0, stepY = 0;
    if (left) {
      // With W = 200, xmin = 100 and m = 4 the start is -300 and the step 100, giving offsets
      // -300, -200, -100 and 0. A disappearance uses the negated step from 0 and runs 0, -100,
      // -200, -300. Division truncates, so an uneven distance can end a few twips short.
      startX = -W - b.xmin;
      stepX = (b.xmin + W) / (m - 1);
    } else if (right) {
      startX = SW - b.xmin;
      stepX = (b.xmin - SW) / (m - 1);
    }
    if (top) {
      startY = -H - b.ymin;
      stepY = (b.ymin + H) / (m - 1);
    } else if (bottom) {
      startY = SH - b.ymin;
      stepY = (b.ymin - SH) / (m - 1);
    }
    // A distance shorter than the number of gaps truncates to zero; with no movement on either
    // axis no steps are written.
    if (stepX == 0 && stepY == 0) return;
    if (m_kind <= 4 && (left || right ? stepX : stepY) == 0) return;
    for (int64_t k = 0; k < m; ++k) {
      if (appearance) ShowStep(movie, startX + k * stepX, startY + k * stepY, static_cast<int32_t>(k));
      else ShowStep(movie, -k * stepX, -k * stepY, static_cast<int32_t>(k));
    }
    return;
  }

  if (m_kind == 11 || m_kind == 12 || (m_kind >= 17 && m_kind <= 26)) {
    if (appearance) AddFrames(movie, 1);
    for (int64_t k = 0; k < m; ++k) {
      // One number grows while the other shrinks: for m = 3 the pairs are (1, 3), (2, 2), (3, 1).
      // Swapping them makes the disappearance run backwards.
      const int64_t g = k + 1, s = m - k;
      maskStep(appearance ? FlashRectangleMask(m_kind, b, g, s, m) : FlashRectangleMask(m_kind, b, s, g, m),
               static_cast<int32_t>(k));
    }
    return;
  }

  if (m_kind == 9 || m_kind == 13 || m_kind == 14) {
    if (m == 0) return;
    int64_t stripWidth = 0;
    int64_t count = 100;
    if (m_kind != 9) {
      const int64_t side = m_kind == 13 ? W : H;
      stripWidth = FlashMaskStripWidth(side);
      count = std::max<int64_t>(0, side) / stripWidth;
    }
    std::vector<bool> flags(static_cast<size_t>(count), !appearance);
    // Truncated: 100 cells over 24 steps change 4 at a time, 96 in all. The remaining 4 follow
    // after the last step, when the mask goes and, in a disappearance, the content too.
    const int64_t perStep = count / m;
    if (appearance) AddFrames(movie, 1);
    for (int64_t k = 0; k < m; ++k) {
      for (int64_t i = 0; i < perStep; ++i) FlashDrawFlag(flags, appearance, movie.Random());
      maskStep(m_kind == 9 ? FlashCellMask(flags, b) : FlashBarMask(flags, b, m_kind == 13, stripWidth),
               static_cast<int32_t>(k));
    }
    return;
  }

  if (m_kind == 27 || m_kind == 28) {
    if (appearance) AddFrames(movie, 1);
    for (int64_t k = 0; k < m; ++k) {
      // For m = 4 an appearance runs 25, 50, 75, 100 and a disappearance 100, 75, 50, 25.
      const int64_t percent = appearance ? 100 * (k + 1) / m : 100 * (m - k) / m;
      std::vector<FlashMaskCell> cells = FlashCheckerMask(m_kind, b, percent);
      if (cells.empty()) return;
      maskStep(cells, static_cast<int32_t>(k));
    }
    return;
  }

  const std::string clip = "/" + owner.m_name;
  if (m_kind == 10) {
    const std::string path = clip + "/Obj";
    if (appearance) {
      if (m <= 0 || m - 1 == 0) return;
      for (int64_t k = 0; k < m; ++k) {
        // The script may precede the placement of its target, since a frame's actions run once its
        // ShowFrame is reached. Five steps give alpha 0, 25, 50, 75, 100.
        sprite.AddObject(FlashAlphaScript({{path, 100 * k / (m - 1)}}));
        ShowStep(movie, 0, 0, static_cast<int32_t>(k));
      }
    } else {
      if (m <= 1) return;
      // Stops before alpha 0, as Generate removes the content afterwards. The step number counts
      // up from 0 so that the first pass places the content.
      for (int64_t j = m - 1; j >= 1; --j) {
        sprite.AddObject(FlashAlphaScript({{path, 100 * j / (m - 1)}}));
        ShowStep(movie, 0, 0, static_cast<int32_t>(m - 1 - j));
      }
    }
    return;
  }

  // Soft wipes (15, 16): ten copies of the content, each clipped to one band, fade one after
  // the other.
  const int64_t bandWidth = static_cast<int64_t>(static_cast<double>(W) + owner.m_shadowDx);
  const int64_t band = static_cast<int64_t>((static_cast<double>(H) + owner.m_shadowDy) * 0.1);
  const KV_DPOINT corners[4] = {{0, 0}, {static_cast<double>(bandWidth), 0},
                                {static_cast<double>(bandWidth), static_cast<double>(band)},
                                {0, static_cast<double>(band)}};
  auto bandShape = FlashMakeQuadShape(movie.Swf(), corners, nullptr);
  const uint16_t bandId = bandShape->GetCharacterId();
  movie.Swf().AddObject(std::move(bandShape));
  // The names follow the order of fading, with "is0" first: it is the top band for an appearing 15
  // or a disappearing 16, else the bottom one.
  const bool topFirst = (m_kind == 15) == appearance;
  for (int u = 0; u < 10; ++u) {
    const std::string name = "is" + std::to_string(topFirst ? u : 9 - u);
    PlaceInSprite(sprite, owner.ContentSpriteId(), 2 * u + 2, 0, nullptr, &name);
    const FMatrix at = FMatrix::Translation(b.xmin, b.ymin + u * band);
    // Each mask clips exactly the copy one depth above it: 1 clips 2, and so on to 19 and 20.
    PlaceInSprite(sprite, bandId, 2 * u + 1, 1, &at, nullptr);
  }
  if (m <= 0 || m - 1 == 0) return;
  // No alpha is ever -1, so the first value of each band is written.
  std::vector<int64_t> written(10, -1);
  for (int64_t k = 0; k < m; ++k) {
    std::vector<std::pair<std::string, int64_t>> alphas;
    for (int64_t i = 0; i < 10; ++i) {
      // Bands start staggered and overlap. With m = 21, band 0 rises from k = 0 to 10, band 5 from
      // 5 to 15 and band 9 from 9 to 19; the clamp holds them at 0 before and 100 after.
      const int64_t a = std::clamp<int64_t>((2 * k - i * m / 10) * 100 / (m - 1), 0, 100);
      if (appearance && m_kind == 15 && written[static_cast<size_t>(i)] == a) continue;
      written[static_cast<size_t>(i)] = a;
      alphas.emplace_back(clip + "/is" + std::to_string(i), appearance ? a : 100 - a);
    }
    if (k == m - 1) {
      // Clears the ten masks and ten copies at depths 1 to 20, so that an appearance ends with the
      // real content in their place.
      for (int d = 1; d <= 20; ++d) sprite.AddObject(std::make_unique<FCTRemoveObject2>(d));
      if (appearance) owner.PlaceContent(movie, 0, 0, false, -1);
    }
    sprite.AddObject(FlashAlphaScript(alphas));
    AddFrames(movie, 1);
  }
}
