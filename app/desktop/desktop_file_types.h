// The program's own names on the desktop: its file types with their MIME types, the launcher
// entry's and the icons' file names, and the start switch the entry passes.
#pragma once

#include <span>
#include <string_view>

struct KVDesktopFileType {
  std::string_view mimeType;
  std::string_view extension;   // without the dot, lower case
  std::string_view comment;
  std::string_view magic;       // at byte 12 of the file; empty for text formats
  std::string_view subClassOf;  // empty when none
};

std::span<const KVDesktopFileType> DesktopFileTypes();

// The switch a start from the desktop carries: a running copy serves it when there is one.
inline constexpr std::string_view kDesktopStartSwitch = "/dde";
inline constexpr std::string_view kDesktopIconName = "kalvenstrom-wirelattice";
inline constexpr std::string_view kDesktopEntryFile = "applications/kalvenstrom-wirelattice.desktop";
inline constexpr std::string_view kDesktopMimePackageFile = "mime/packages/kalvenstrom-wirelattice.xml";
inline constexpr std::string_view kDesktopAppIconFile = "icons/hicolor/scalable/apps/kalvenstrom-wirelattice.svg";
// A MIME type's icon: "icons/hicolor/scalable/mimetypes/" + the type with '/' turned to '-'.
inline constexpr std::string_view kDesktopMimeIconFolder = "icons/hicolor/scalable/mimetypes/";
