// A document with resources for the writer tests: pages that name hatches, gradients, images and
// links, written from header to trailer with each resource block, and the small JPEG headers the
// image tests pass through.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/pdf/pdf_resource_objects.h"
#include "tests/formats/pdf/pdf_document_fixture.h"
#include "tests/formats/pdf/pdf_read_back.h"

struct ResourceDocument {
  std::vector<PageEntry> pages = FixturePages(1);
  std::vector<int> hatches;
  std::vector<GradientEntry> gradients;
  std::vector<ImageEntry> images;
  std::vector<LinkEntry> links;
  // Draws page k; the fixture's zigzag when not set.
  std::function<void(PDFWriter&, int)> draw;
};

inline bool WriteResourceDocument(PDFWriter& writer, const ResourceDocument& document) {
  if (!writer.IsOpen() ||
      !writer.AllocateObjectNumbers(document.pages.size(), document.hatches.size(), document.gradients.size(),
                                    document.images.size(), 0, document.links.size()))
    return false;
  writer.WriteHeader();
  writer.WriteInfo(u"Resources", u"", u"", u"", u"");
  writer.WriteCatalog();
  writer.WriteOutlines(document.pages);
  writer.WritePages(document.pages, document.images, document.hatches, document.gradients, {}, document.links);
  for (int k = 0; k < static_cast<int>(document.pages.size()); ++k) {
    writer.BeginPage(k);
    if (document.draw) document.draw(writer, k);
    else DrawFixturePage(writer, k);
    writer.EndPage(k);
  }
  WritePatterns(writer, document.hatches, document.gradients);
  WriteImages(writer, document.images);
  WriteAnnotations(writer, document.links);
  writer.WriteXref();
  writer.WriteTrailer();
  return !writer.Failed();
}

// The document written into memory and read back.
inline PdfReadBack WrittenResourceDocument(const ResourceDocument& document) {
  MemoryPdf pdf;
  const bool written = WriteResourceDocument(pdf.writer(), document);
  return written ? ReadPdf(pdf.Bytes()) : PdfReadBack();
}

// The bytes of a JPEG up to its first scan: start of image, an optional Adobe marker, a
// baseline frame header and a scan header.
struct JpegBytes {
  int width = 16, height = 8, components = 3;
  bool adobe = false;
  int precision = 8;
  uint8_t frame = 0xC0;

  std::string Bytes() const {
    std::string bytes = "\xFF\xD8";
    auto word = [&](int value) {
      bytes += static_cast<char>((value >> 8) & 0xFF);
      bytes += static_cast<char>(value & 0xFF);
    };
    if (adobe) {
      bytes += "\xFF\xEE";
      word(14);
      bytes += std::string("Adobe\x00\x64\x00\x00\x00\x00\x02", 12);
    }
    bytes += '\xFF';
    bytes += static_cast<char>(frame);
    word(8 + 3 * components);
    bytes += static_cast<char>(precision);
    word(height);
    word(width);
    bytes += static_cast<char>(components);
    for (int c = 0; c < components; ++c) bytes += std::string{static_cast<char>(c + 1), '\x11', '\x00'};
    bytes += "\xFF\xDA";
    word(6 + 2 * components);
    bytes += static_cast<char>(components);
    for (int c = 0; c < components; ++c) bytes += std::string{static_cast<char>(c + 1), '\x00'};
    bytes += std::string("\x00\x3F\x00", 3);
    bytes += "\x12\x34\xFF\xD9";
    return bytes;
  }
};

// An 8 x 8 red JPEG stored as inverted CMYK under an Adobe marker, as image editors write it.
inline std::string RedCmykJpeg() {
  static const char kBytes[] =
    "\xFF\xD8\xFF\xEE\x00\x0E\x41\x64\x6F\x62\x65\x00\x64\x00\x00\x00\x00\x02\xFF\xDB\x00\x43\x00\x10"
    "\x0B\x0C\x0E\x0C\x0A\x10\x0E\x0D\x0E\x12\x11\x10\x13\x18\x28\x1A\x18\x16\x16\x18\x31\x23\x25\x1D"
    "\x28\x3A\x33\x3D\x3C\x39\x33\x38\x37\x40\x48\x5C\x4E\x40\x44\x57\x45\x37\x38\x50\x6D\x51\x57\x5F"
    "\x62\x67\x68\x67\x3E\x4D\x71\x79\x70\x64\x78\x5C\x65\x67\x63\xFF\xDB\x00\x43\x01\x11\x12\x12\x18"
    "\x15\x18\x2F\x1A\x1A\x2F\x63\x42\x38\x42\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63"
    "\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63"
    "\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\xFF\xC0\x00\x14\x08\x00\x08\x00\x08\x04\x01\x22"
    "\x00\x02\x11\x01\x03\x11\x01\x04\x22\x00\xFF\xC4\x00\x16\x00\x01\x01\x01\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x05\x07\xFF\xC4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xC4\x00\x15\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x05\x06\xFF\xC4\x00\x14\x11\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\xFF\xDA\x00\x0E\x04\x01\x00\x02\x11\x03\x11\x04\x00\x00\x3F\x00\xB4\x01\x44"
    "\x1B\x40\x01\xFF\xD9";
  return std::string(kBytes, sizeof kBytes - 1);
}
