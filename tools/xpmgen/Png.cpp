/*
 * Writes an enlarged XPM image as an RGB PNG without any compression library. writePng expands the
 * pixels into raw scanlines, zlibStored wraps them as a zlib stream, and putChunk frames each part
 * with its length and checksum. The whole file is built in memory before it is opened for writing.
 */
#include "Png.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace xpmgen {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The complement on entry and exit lets a caller continue a checksum by passing the previous
// result as crc.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1U) ? 0xedb88320U ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i)
    crc = table[(crc ^ data[i]) & 0xffU] ^ (crc >> 8);
  return ~crc;
}

void putU32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the checksum covers the type and the data; readers
// reject a chunk that mixes these up.
void putChunk(Bytes& out, const char* type, const Bytes& data) {
  putU32(out, static_cast<std::uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  putU32(out, crc32(body.data(), body.size()));
}

// A zlib stream made of uncompressed deflate blocks: the previews are
// small, so there is no need for real compression.
Bytes zlibStored(const Bytes& raw) {
  Bytes out{0x78, 0x01};
  std::size_t pos = 0;
  do {
    // A stored block has a 16-bit length, so longer data is split: 70000 bytes become blocks of
    // 65535 and 4465. The do loop still writes one final block when raw is empty.
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<std::uint8_t>(n & 0xff));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    // The length is repeated with its bits inverted, low byte first, as deflate requires.
    out.push_back(static_cast<std::uint8_t>(~n & 0xff));
    out.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xff));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos),
               raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 runs over the uncompressed bytes, without the block headers, and goes out high byte
  // first, unlike the block lengths.
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : raw) {
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  putU32(out, (b << 16) | a);
  return out;
}

} // namespace

void writePng(const std::string& path, const XpmImage& image, int scale, const std::map<char, Rgb>& palette) {
  const int w = image.width * scale;
  const int h = image.height * scale;
  Bytes raw;
  // Each scanline takes three bytes per pixel plus one filter byte.
  raw.reserve(static_cast<std::size_t>(h) * (static_cast<std::size_t>(w) * 3 + 1));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0); // filter type: none
    // Dividing by scale repeats source pixels: at scale 4, output rows 0 to 3 all read row 0.
    const std::string& row = image.rows[static_cast<std::size_t>(y / scale)];
    for (int x = 0; x < w; ++x) {
      const auto it = palette.find(row[static_cast<std::size_t>(x / scale)]);
      const Rgb c = it != palette.end() ? it->second : Rgb{255, 0, 255};
      raw.push_back(c.r);
      raw.push_back(c.g);
      raw.push_back(c.b);
    }
  }

  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  putU32(header, static_cast<std::uint32_t>(w));
  putU32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zlibStored(raw));
  putChunk(png, "IEND", {});

  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Also catches a file that could not be opened, since writing to it leaves the stream failed.
  if (!file)
    throw std::runtime_error("cannot write " + path);
}

} // namespace xpmgen
