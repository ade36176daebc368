// What a test reads back from a PDF file: its page count from the page tree, and the
// decompressed streams in file order (page contents among them).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/zlib_inflate.h"

inline std::string ReadPdfBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The /Count of the root page tree; -1 when there is none.
inline int PdfPageCount(const std::string& pdf) {
  const size_t pages = pdf.find("/Type /Pages");
  if (pages == std::string::npos) return -1;
  const size_t end = pdf.find(">>", pages);
  const size_t count = pdf.find("/Count ", pages);
  if (count == std::string::npos || count > end) return -1;
  return std::stoi(pdf.substr(count + 7, 12));
}

// Every stream of the file, inflated when it is compressed.
inline std::vector<std::string> PdfStreams(const std::string& pdf) {
  std::vector<std::string> streams;
  size_t at = 0;
  while ((at = pdf.find("stream\n", at)) != std::string::npos) {
    if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0) {
      at += 7;
      continue;
    }
    const size_t begin = at + 7;
    const size_t end = pdf.find("endstream", begin);
    if (end == std::string::npos) break;
    const size_t dictionary = pdf.rfind("<<", at);
    const bool deflated = pdf.find("/FlateDecode", dictionary) < at;
    const std::string data = pdf.substr(begin, end - begin);
    streams.push_back(deflated ? InflateZlib(data) : data);
    at = end + 9;
  }
  return streams;
}
