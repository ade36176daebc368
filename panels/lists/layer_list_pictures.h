// The 16 by 16 pictures of the layer list's cells and header, each on white so that drawing it
// ANDed onto a row leaves the row's colour around the mark.
#pragma once

#include <QImage>
#include <cstdint>

// Cell pictures.
inline constexpr int32_t kLayerActivePicture = 457;
inline constexpr int32_t kLayerVisiblePicture = 608;
inline constexpr int32_t kLayerHiddenPicture = 609;
inline constexpr int32_t kLayerLockedPicture = 455;
inline constexpr int32_t kLayerUnlockedPicture = 453;
inline constexpr int32_t kLayerPrintablePicture = 456;
inline constexpr int32_t kLayerColoredPicture = 612;
// Header pictures of the active, visible, locked and printable columns.
inline constexpr int32_t kLayerActiveHeaderPicture = 617;
inline constexpr int32_t kLayerVisibleHeaderPicture = 620;
inline constexpr int32_t kLayerLockedHeaderPicture = 618;
inline constexpr int32_t kLayerPrintableHeaderPicture = 619;

inline constexpr int kLayerPictureSize = 16;

// The picture of that id; a white square for an id that names none.
QImage LayerListPicture(int32_t id);
