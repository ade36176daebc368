// The picture the open dialog's preview shows of a file: a picture file itself (through the
// program's raster library), the picture a native document, template or XML document keeps of
// its first page.
#pragma once

#include <QImage>
#include <string>

// The file's picture; a null image for a file without one, a damaged one, or one saved without a
// picture. Never throws for what the file holds.
QImage LoadFilePreview(const std::u16string& path);
