// Writes an exported file's bytes through the atomic save: a folder that cannot be written, a
// full disk or a failed close each give the system's own reason, a target that is not a regular
// file is refused, and an earlier file of the name stays whole when the write fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

bool WriteExportFile(const std::u16string& path, const uint8_t* bytes, size_t size,
                     std::u16string& cause);
