// The hyperlink of an exported object or of an area of its text, and the button a click on it
// runs: load an address in the movie's window, or go on to the frame of another page.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/base/geometry/plane_geometry.h"

class CFlashMovie;
class FLinkButton;
class FMovie;

inline constexpr int32_t kFlashLinkNone = 0;
inline constexpr int32_t kFlashLinkWeb = 1;    // an address, "http://" in front when it names no scheme
inline constexpr int32_t kFlashLinkFrame = 2;  // the page frame of a frame number
inline constexpr int32_t kFlashLinkPlain = 3;  // an address as it is

// The address a link of the kind loads, as the movie's bytes, or nullopt when it must not become
// a link: a scheme other than http, https, ftp, mailto and file would run in the hosting page
// ("javascript:"), and a button's action cannot hold an address of more than 65000 bytes. The
// address keeps its case (paths and queries are case-sensitive); a scheme counts only at its
// start.
std::optional<std::string> FlashLinkAddress(std::u16string_view address, int32_t kind);

class CFlashHyperLink {
 public:
  CFlashHyperLink();
  CFlashHyperLink(int32_t frameNumber, int32_t kind);
  // An address that may not be linked leaves the link of kind none.
  CFlashHyperLink(std::u16string_view address, int32_t kind);
  // Copies are made before the button is built; a copy has none.
  CFlashHyperLink(const CFlashHyperLink& other);
  CFlashHyperLink& operator=(const CFlashHyperLink&) = delete;
  virtual ~CFlashHyperLink();

  // Whether the button draws its character (the object itself) or only reacts over it.
  virtual bool ShowsCharacter() const { return true; }

  int32_t Kind() const { return m_kind; }
  const std::string& Address() const { return m_address; }
  int32_t FrameNumber() const { return m_frameNumber; }

  // The button over the character, added to the container, with the release actions of the kind.
  // A link of kind none makes nothing.
  void BuildButton(FMovie& container, uint16_t characterId);
  // Null before BuildButton and for a link of kind none.
  FLinkButton* Button() const { return m_button.get(); }

  CFlashMovie* m_converter = nullptr;  // not owned

 private:
  int32_t m_kind = kFlashLinkNone;
  std::string m_address;
  int32_t m_frameNumber = 0;
  std::unique_ptr<FLinkButton> m_button;
};

// The link of a quadrilateral of an object's text: an invisible hot area over the text.
class CFlashHyperLinkAria : public CFlashHyperLink {
 public:
  using CFlashHyperLink::CFlashHyperLink;
  bool ShowsCharacter() const override { return false; }

  // Four corners in export units, turned into twips by the converter.
  void SetCorners(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
  const std::array<KV_DPOINT, 4>& Corners() const { return m_corners; }
  // The hot area's shape into the container and the button over it.
  void ExportArea(FMovie& container);

 private:
  std::array<KV_DPOINT, 4> m_corners{};
};
