/*
 * zlib is driven through one buffer on the side of the memory stream, while the caller's own
 * memory serves the other side. The first Deflate or Inflate call after Reset starts the matching
 * zlib state, and the other direction is refused until that state is ended. Unread input and
 * unwritten output stay in the buffers between calls, so compressed data is complete only after
 * Finish. An error clears m_ok, and the calls then answer -1 until Reset.
 */
#include "formats/powerpoint/records/ppt_zstream.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

CPptZStream::CPptZStream(size_t inputBufferSize, size_t outputBufferSize, int memoryLevel)
    : m_z(std::make_unique<z_stream_s>()),
      m_memoryLevel(memoryLevel),
      m_inputSize(std::max<size_t>(inputBufferSize, 1)),
      m_outputSize(std::max<size_t>(outputBufferSize, 1)) {
  Reset(kDefaultMode);
}

CPptZStream::~CPptZStream() {
  if (m_state == State::kDeflating) deflateEnd(m_z.get());
  if (m_state == State::kInflating) inflateEnd(m_z.get());
}

void CPptZStream::Reset(uint32_t mode) {
  // An abandoned run must be ended before the structure is zeroed, or the pointer to zlib's
  // internal memory would be lost.
  if (m_state == State::kDeflating) deflateEnd(m_z.get());
  if (m_state == State::kInflating) inflateEnd(m_z.get());
  // Zeroed allocation hooks: zlib's own allocator.
  std::memset(m_z.get(), 0, sizeof(z_stream_s));
  m_state = State::kIdle;
  m_ok = true;
  m_atEnd = false;
  m_mode = mode;
  m_input.clear();
  m_output.clear();
  m_out = nullptr;
  // The limit is lifted here, so SetInputLimit has to be called after Reset to have any effect.
  m_inputLeft = kUnlimited;
}

bool CPptZStream::Start(State state) {
  m_state = state;
  if (state == State::kDeflating) {
    // Mode 0x0106 means level 6 and strategy 1; a level byte above 9 selects zlib's default level.
    const int level = static_cast<int>(m_mode & 0xFF);
    const int strategy = static_cast<int>((m_mode >> 8) & 0xFF);
    m_ok = deflateInit2(m_z.get(), level > 9 ? Z_DEFAULT_COMPRESSION : level, Z_DEFLATED, 15,
                        m_memoryLevel, strategy) >= 0;
    m_output.assign(m_outputSize, 0);
    m_z->next_out = m_output.data();
    m_z->avail_out = static_cast<uInt>(std::min<size_t>(m_outputSize, UINT32_MAX));
  } else {
    m_ok = inflateInit(m_z.get()) >= 0;
    m_input.assign(m_inputSize, 0);
  }
  if (!m_ok) m_state = State::kIdle;  // nothing for Finish to end
  return m_ok;
}

void CPptZStream::FlushOutput() {
  // With a 32768-byte buffer and 32000 bytes still free, 768 bytes are waiting to be written.
  const size_t held = m_output.size() - m_z->avail_out;
  if (held > 0 && m_out) {
    if (m_out->WriteBytes(m_output.data(), held) != held) m_ok = false;
  }
  m_z->next_out = m_output.data();
  m_z->avail_out = static_cast<uInt>(m_output.size());
}

int64_t CPptZStream::Deflate(CPptMemStream& out, const void* bytes, size_t n) {
  if (m_state == State::kInflating) return -1;
  if (m_state == State::kIdle) {
    // The output stream is bound by the call that starts the run; a different one passed later is
    // ignored, and this one must live until Finish.
    m_out = &out;
    if (!m_ok || !Start(State::kDeflating)) return -1;
  }
  if (!m_ok) return -1;
  const uint8_t* next = static_cast<const uint8_t*>(bytes);
  size_t left = n;
  // A full output buffer may mean that zlib still holds output, so the loop goes round once more
  // even when all input is taken. The caller's bytes are used up before a successful return.
  while (m_ok && (left > 0 || m_z->avail_in > 0 || m_z->avail_out == 0)) {
    if (m_z->avail_in == 0 && left > 0) {
      const size_t take = std::min<size_t>(left, UINT32_MAX);
      m_z->next_in = const_cast<Bytef*>(next);
      m_z->avail_in = static_cast<uInt>(take);
      next += take;
      left -= take;
    }
    if (m_z->avail_out == 0) FlushOutput();
    const int status = deflate(m_z.get(), Z_NO_FLUSH);
    if (status == Z_BUF_ERROR) break;  // nothing left to do until more input or the end
    if (status < 0) m_ok = false;
  }
  return m_ok ? static_cast<int64_t>(n) : -1;
}

int64_t CPptZStream::Inflate(CPptMemStream& in, void* buffer, size_t size) {
  if (m_atEnd) return 0;
  if (m_state == State::kDeflating) return -1;
  if (m_state == State::kIdle && (!m_ok || !Start(State::kInflating))) return -1;
  if (!m_ok) return -1;
  const size_t want = std::min<size_t>(size, UINT32_MAX);
  m_z->next_out = static_cast<Bytef*>(buffer);
  m_z->avail_out = static_cast<uInt>(want);
  while (m_z->avail_out > 0) {
    if (m_z->avail_in == 0 && m_inputLeft > 0) {
      // A whole buffer is requested, so the input stream may be read beyond the end of the
      // compressed data. A limit prevents that: 40000 gives requests for 32768 and then 7232 bytes
      // when the reads come back full.
      const size_t got = in.ReadBytes(m_input.data(), std::min(m_input.size(), m_inputLeft));
      if (m_inputLeft != kUnlimited) m_inputLeft -= got;
      if (got == 0) m_inputLeft = 0;  // the input stream is exhausted
      m_z->next_in = m_input.data();
      m_z->avail_in = static_cast<uInt>(got);
    }
    const int result = inflate(m_z.get(), Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      m_atEnd = true;
      break;
    }
    if (result < 0) {
      // No progress possible is no error: the caller sees what arrived.
      if (result != Z_BUF_ERROR) m_ok = false;
      break;
    }
    if (result != Z_OK) {
      // A preset dictionary: no picture uses one, and without it nothing can be decoded.
      m_ok = false;
      break;
    }
    if (m_z->avail_in == 0 && m_inputLeft == 0) break;
  }
  if (!m_ok) return -1;
  return static_cast<int64_t>(want - m_z->avail_out);
}

int64_t CPptZStream::Finish() {
  int64_t result = -1;
  if (m_state == State::kDeflating) {
    while (m_ok) {
      // Emptying the buffer first gives deflate room on every round; without it Z_FINISH could
      // answer Z_BUF_ERROR, which counts as a failure here.
      FlushOutput();
      const int status = deflate(m_z.get(), Z_FINISH);
      if (status == Z_STREAM_END) break;
      if (status < 0) m_ok = false;
    }
    // The last round leaves the tail and the checksum in the buffer. A failed write here still
    // turns the result into -1.
    FlushOutput();
    result = static_cast<int64_t>(m_z->total_in);
    deflateEnd(m_z.get());
  } else if (m_state == State::kInflating) {
    result = static_cast<int64_t>(m_z->total_out);
    inflateEnd(m_z.get());
  }
  m_state = State::kIdle;
  m_input.clear();
  m_input.shrink_to_fit();
  m_output.clear();
  m_output.shrink_to_fit();
  m_out = nullptr;
  return m_ok ? result : -1;
}

bool PptDeflateBytes(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  out.clear();
  CPptMemStream stream(512, 64);
  CPptZStream z;
  z.Reset(CPptZStream::kDefaultMode);
  if (z.Deflate(stream, data, size) < 0 || z.Finish() < 0 || stream.Error() != 0) return false;
  out = stream.Bytes();
  return true;
}

bool PptInflateBytes(const uint8_t* data, size_t size, size_t maxSize, std::vector<uint8_t>& out) {
  out.clear();
  CPptMemStream in(data, size, CPptMemStream::ReadOnly{});
  CPptZStream z;
  z.Reset(CPptZStream::kDefaultMode);
  uint8_t chunk[16384];
  for (;;) {
    const int64_t got = z.Inflate(in, chunk, sizeof chunk);
    if (got < 0) return false;
    if (got == 0) break;
    // The test comes before the append, so out never exceeds maxSize: with 20000, a first chunk of
    // 16384 fits and a second of 4000 is refused. The first chunk then remains in out although the
    // answer is false.
    if (out.size() + static_cast<size_t>(got) > maxSize) return false;
    out.insert(out.end(), chunk, chunk + got);
    if (z.AtEnd()) break;
  }
  // Inflate also answers 0 when the input runs out early, so only the end mark tells whole data
  // from truncated data.
  const bool complete = z.AtEnd();
  return z.Finish() >= 0 && complete;
}
