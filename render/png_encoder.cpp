#include "render/png_encoder.h"

#include <QImage>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <system_error>
#include <thread>

namespace {

// Level 1 deflates a page picture about five times faster than the default level for a file
// about a third larger; pictures of drawings stay small either way.
constexpr int kPngDeflateLevel = 1;
constexpr uint8_t kPngFilterUp = 2;
// Rows filtered at a time before they go to the compressor.
constexpr int32_t kPngRowsPerFeed = 32;
// Fewer rows than this a band are not worth a thread of their own.
constexpr int32_t kPngMinRowsPerBand = 64;
constexpr unsigned kPngMaxThreads = 8;
constexpr size_t kPngIdatChunk = size_t{1} << 20;

void AppendPngUint32(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

void AppendPngChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  AppendPngUint32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(size + 4));
  AppendPngUint32(out, static_cast<uint32_t>(crc));
}

// One band of rows deflated on its own: a raw deflate stream that the next band's continues
// (byte-aligned by a sync flush, the last band's finished), and the Adler-32 of its filtered bytes.
struct PngBand {
  int32_t firstRow = 0;
  int32_t rowCount = 0;
  bool last = false;
  std::vector<uint8_t> deflated;
  uLong adler = 1;
  uLong filteredSize = 0;
  bool ok = false;
};

// Writes one row as the filter byte and each sample less the sample above it (zero above the top).
void FilterPngRow(const KVPngRows& rows, int32_t y, uint8_t* out) {
  const int channels = rows.withAlpha ? 4 : 3;
  const uint8_t* row = rows.pixels + static_cast<int64_t>(y) * rows.rowSize;
  const uint8_t* above = y > 0 ? row - rows.rowSize : nullptr;
  *out++ = kPngFilterUp;
  for (int32_t x = 0; x < rows.width; ++x) {
    const uint8_t* p = row + 4 * static_cast<int64_t>(x);
    // Memory order blue, green, red, alpha; the file's order red, green, blue, alpha.
    const std::array<uint8_t, 4> sample{p[2], p[1], p[0], p[3]};
    if (above != nullptr) {
      const uint8_t* q = above + 4 * static_cast<int64_t>(x);
      const std::array<uint8_t, 4> up{q[2], q[1], q[0], q[3]};
      for (int c = 0; c < channels; ++c) *out++ = static_cast<uint8_t>(sample[c] - up[c]);
    } else {
      for (int c = 0; c < channels; ++c) *out++ = sample[c];
    }
  }
}

void DeflatePngBand(const KVPngRows& rows, PngBand& band) {
  z_stream stream{};
  if (deflateInit2(&stream, kPngDeflateLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  const size_t rowBytes = 1 + static_cast<size_t>(rows.width) * (rows.withAlpha ? 4 : 3);
  std::vector<uint8_t> filtered(rowBytes * kPngRowsPerFeed);
  std::vector<uint8_t> output(size_t{1} << 16);
  bool ok = true;
  for (int32_t done = 0; ok && done < band.rowCount;) {
    const int32_t count = std::min(kPngRowsPerFeed, band.rowCount - done);
    for (int32_t i = 0; i < count; ++i) FilterPngRow(rows, band.firstRow + done + i, filtered.data() + i * rowBytes);
    done += count;
    const size_t size = rowBytes * static_cast<size_t>(count);
    band.adler = adler32(band.adler, filtered.data(), static_cast<uInt>(size));
    band.filteredSize += static_cast<uLong>(size);
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(size);
    const int flush = done < band.rowCount ? Z_NO_FLUSH : (band.last ? Z_FINISH : Z_SYNC_FLUSH);
    // A flush is complete once deflate leaves room in the output; a finish once it ends the stream.
    for (;;) {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      const int result = deflate(&stream, flush);
      if (result == Z_STREAM_ERROR) {
        ok = false;
        break;
      }
      band.deflated.insert(band.deflated.end(), output.data(), output.data() + (output.size() - stream.avail_out));
      if (flush == Z_FINISH ? result == Z_STREAM_END : stream.avail_out != 0) break;
    }
  }
  deflateEnd(&stream);
  band.ok = ok;
}

bool PngRowsSound(const KVPngRows& rows) {
  if (rows.pixels == nullptr || rows.width <= 0 || rows.height <= 0) return false;
  // A filtered row, its filter byte included, must fit zlib's 32-bit counts many times over.
  if (rows.width > (std::numeric_limits<int32_t>::max() - 1) / 4 / kPngRowsPerFeed) return false;
  return rows.rowSize >= 4 * static_cast<int64_t>(rows.width);
}

}  // namespace

bool EncodePngFile(const KVPngRows& rows, std::vector<uint8_t>& out, unsigned threads) {
  if (!PngRowsSound(rows)) return false;
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min(threads, kPngMaxThreads);
  const int32_t byThreads = static_cast<int32_t>((rows.height + static_cast<int64_t>(threads) - 1) / threads);
  const int32_t rowsPerBand = std::max(kPngMinRowsPerBand, byThreads);
  std::vector<PngBand> bands;
  for (int32_t first = 0; first < rows.height; first += rowsPerBand) {
    PngBand band;
    band.firstRow = first;
    band.rowCount = std::min(rowsPerBand, rows.height - first);
    bands.push_back(std::move(band));
    if (rows.height - first <= rowsPerBand) break;
  }
  bands.back().last = true;

  std::vector<std::thread> workers;
  size_t inline_from = 1;
  for (size_t i = 1; i < bands.size(); ++i) {
    try {
      workers.emplace_back(DeflatePngBand, std::cref(rows), std::ref(bands[i]));
      inline_from = i + 1;
    } catch (const std::system_error&) {
      break;  // no thread to be had: the rest are deflated here
    }
  }
  DeflatePngBand(rows, bands[0]);
  for (size_t i = inline_from; i < bands.size(); ++i) DeflatePngBand(rows, bands[i]);
  for (std::thread& worker : workers) worker.join();

  std::vector<uint8_t> stream{0x78, 0x01};
  uLong adler = 1;
  for (const PngBand& band : bands) {
    if (!band.ok) return false;
    stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredSize));
  }
  AppendPngUint32(stream, static_cast<uint32_t>(adler));

  std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  AppendPngUint32(header, static_cast<uint32_t>(rows.width));
  AppendPngUint32(header, static_cast<uint32_t>(rows.height));
  // 8 bits a sample, truecolour (with alpha), deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, static_cast<uint8_t>(rows.withAlpha ? 6 : 2), 0, 0, 0});
  AppendPngChunk(file, "IHDR", header.data(), header.size());
  if (rows.dotsPerMeterX > 0 && rows.dotsPerMeterY > 0) {
    std::vector<uint8_t> physical;
    AppendPngUint32(physical, static_cast<uint32_t>(rows.dotsPerMeterX));
    AppendPngUint32(physical, static_cast<uint32_t>(rows.dotsPerMeterY));
    physical.push_back(1);  // per metre
    AppendPngChunk(file, "pHYs", physical.data(), physical.size());
  }
  for (size_t at = 0; at < stream.size(); at += kPngIdatChunk) {
    AppendPngChunk(file, "IDAT", stream.data() + at, std::min(kPngIdatChunk, stream.size() - at));
  }
  AppendPngChunk(file, "IEND", nullptr, 0);
  out.insert(out.end(), file.begin(), file.end());
  return true;
}

bool EncodePngImage(const QImage& image, std::vector<uint8_t>& out, unsigned threads) {
  if (image.isNull()) return false;
  const bool alpha = image.hasAlphaChannel();
  const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
  const QImage converted = image.format() == format ? image : image.convertToFormat(format);
  if (converted.isNull()) return false;
  KVPngRows rows;
  rows.pixels = converted.constBits();
  rows.width = converted.width();
  rows.height = converted.height();
  rows.rowSize = converted.bytesPerLine();
  rows.withAlpha = alpha;
  rows.dotsPerMeterX = converted.dotsPerMeterX();
  rows.dotsPerMeterY = converted.dotsPerMeterY();
  return EncodePngFile(rows, out, threads);
}
