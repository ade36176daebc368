// What the tests read back from a written PDF file: each object's text found through the
// cross-reference table, page streams inflated, and what the independent readers say of it.
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/zlib_inflate.h"

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct PdfReadBack {
  std::string bytes;
  size_t size = 0;                      // the trailer's /Size
  std::vector<std::string> xrefLines;   // without their CR LF, object 0 first
  std::map<unsigned, std::string> objects;  // in-use objects: "n 0 obj" to "endobj"
};

// Reads the table at startxref and cuts out every in-use object at its offset.
inline PdfReadBack ReadPdf(const std::string& bytes) {
  PdfReadBack pdf;
  pdf.bytes = bytes;
  const size_t start = bytes.rfind("startxref\r\n");
  if (start == std::string::npos) return pdf;
  const size_t xref = std::stoull(bytes.substr(start + 11, 20));
  if (bytes.compare(xref, 6, "xref\r\n") != 0) return pdf;
  size_t at = bytes.find("\r\n", xref + 6);
  pdf.size = std::stoul(bytes.substr(xref + 8, at - xref - 8));
  at += 2;
  for (size_t n = 0; n < pdf.size && at + 20 <= bytes.size(); ++n, at += 20) {
    pdf.xrefLines.push_back(bytes.substr(at, 18));
    if (n == 0 || bytes[at + 17] != 'n') continue;
    const size_t offset = std::stoull(bytes.substr(at, 10));
    const size_t end = bytes.find("endobj\r\n", offset);
    if (end != std::string::npos) pdf.objects[static_cast<unsigned>(n)] = bytes.substr(offset, end + 6 - offset);
  }
  return pdf;
}

// The data of an object's stream, inflated when the object says it is Flate data.
inline std::string StreamData(const std::string& object) {
  const size_t begin = object.find("stream\r\n");
  const size_t end = object.rfind("endstream");
  if (begin == std::string::npos || end == std::string::npos) return {};
  const std::string data = object.substr(begin + 8, end - begin - 8);
  if (object.find("/FlateDecode") > begin) return data;
  bool complete = false;
  const std::string inflated = InflateZlib(data, &complete);
  return complete ? inflated : "(not inflated)";
}

struct CommandResult {
  int status = -1;
  std::string output;
};

inline CommandResult RunProgram(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The program found at configure time, else on PATH; empty when there is none.
inline std::string PeerProgram(const char* configured, const char* name) {
  if (configured[0] != '\0' && std::filesystem::exists(configured)) return configured;
  if (RunProgram(std::string("command -v ") + name + " >/dev/null").status == 0) return name;
  return {};
}
