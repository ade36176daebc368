#include "app/desktop/desktop_file_types.h"

namespace {

// The native files carry "KALVENT" and their kind byte at byte 12 (as the thumbnailer's types
// say); scripts and XML documents are text.
constexpr KVDesktopFileType kTypes[] = {
    {"application/x-kalvenstrom-document", "kvd", "Kalvenstrom Wirelattice document", "KALVENT\\000", ""},
    {"application/x-kalvenstrom-template", "kvt", "Kalvenstrom Wirelattice template", "KALVENTT", ""},
    {"application/x-kalvenstrom-library", "kvl", "Kalvenstrom Wirelattice library", "KALVENTL", ""},
    {"application/x-kalvenstrom-workspace", "kvw", "Kalvenstrom Wirelattice workspace", "KALVENTW", ""},
    {"application/x-kalvenstrom-basic-script", "kvb", "Kalvenstrom Wirelattice Basic script", "", "text/plain"},
    {"application/x-kalvenstrom-xml", "kvx", "Kalvenstrom Wirelattice XML document", "", "application/xml"},
};

}  // namespace

std::span<const KVDesktopFileType> DesktopFileTypes() { return kTypes; }
