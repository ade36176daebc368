// The picture a native document or template keeps of its first page, read from the start of the
// file for the open dialog's preview. Only the header and the preview section are read.
#pragma once

#include <QImage>
#include <string>

// The file's stored picture; a null image for a file that is no readable native document or
// template, is damaged, or was saved without a picture. Never throws for what the file holds.
QImage LoadFilePreview(const std::u16string& path);
