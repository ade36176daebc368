// Writes an exported file's bytes with every step checked: a folder that cannot be written, a
// full disk or a failed close each give the system's own reason, and a partly written file is
// removed so no damaged picture is left behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

bool WriteExportFile(const std::u16string& path, const uint8_t* bytes, size_t size,
                     std::u16string& cause);
