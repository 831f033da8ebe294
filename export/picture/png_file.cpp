/*
 * Turns an image into the bytes of a 24-bit RGB PNG held in memory. Worker threads deflate
 * separate bands of rows, each into its own element of a shared vector, so they need no lock. Once
 * all are joined, the bands are appended in row order behind one zlib header, and their checksums
 * are folded into the one that closes the stream. That stream is then cut into chunks.
 */
#include "export/picture/png_file.h"

#include <QImage>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace gridwright::picture {
namespace {

constexpr int kRowsPerBand = 512;

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the CRC covers type and data, so `start` is taken after
// the length is written.
void PutChunk(std::string& out, const char type[4], const std::string& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// One band of rows as raw deflate data that ends on a byte boundary (the last band closes
// the stream), and the Adler-32 of its uncompressed bytes.
struct Band {
  std::string deflated;
  // 1 is the Adler-32 of no bytes, the value a running sum must start from.
  uLong adler = 1;
  std::size_t length = 0;
  bool ok = true;
};

void CompressBand(const QImage& image, int firstRow, int endRow, bool last, Band& band) {
  z_stream z{};
  // Negative window bits give raw deflate without header or checksum, which would otherwise land
  // in the middle of the joined stream.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    band.ok = false;
    return;
  }
  const int width = image.width();
  std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(width));
  std::vector<unsigned char> out(1 << 16);
  for (int y = firstRow; y < endRow; ++y) {
    row[0] = 0;  // no filter
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      row[1 + 3 * x] = static_cast<unsigned char>(qRed(pixels[x]));
      row[2 + 3 * x] = static_cast<unsigned char>(qGreen(pixels[x]));
      row[3 + 3 * x] = static_cast<unsigned char>(qBlue(pixels[x]));
    }
    band.adler = adler32(band.adler, row.data(), static_cast<uInt>(row.size()));
    band.length += row.size();
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    // A sync flush pads to a whole byte without marking the final block, so the next band can
    // follow directly. Only the last band may finish, as a decoder stops there.
    const int flush = y + 1 < endRow ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
    // A full output buffer may leave data pending, so it is drained again before `row` is
    // overwritten.
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, flush);
      band.deflated.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0 || z.avail_in > 0);
  }
  deflateEnd(&z);
}

}  // namespace

std::optional<std::string> EncodePng(const QImage& source) {
  const QImage image = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
  if (image.isNull() || image.height() == 0) return std::nullopt;

  // Rounds up: 1200 rows give 3 bands, the last with 176 rows.
  const int bandCount = (image.height() + kRowsPerBand - 1) / kRowsPerBand;
  std::vector<Band> bands(static_cast<std::size_t>(bandCount));
  // hardware_concurrency may return 0, hence at least one thread.
  const unsigned threads = std::max(1u, std::min(std::thread::hardware_concurrency(), static_cast<unsigned>(bandCount)));
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      // With 3 bands and 2 threads, thread 0 takes bands 0 and 2, thread 1 takes band 1.
      for (int b = static_cast<int>(t); b < bandCount; b += static_cast<int>(threads))
        CompressBand(image, b * kRowsPerBand, std::min(image.height(), (b + 1) * kRowsPerBand), b + 1 == bandCount,
                     bands[static_cast<std::size_t>(b)]);
    });
  for (auto& w : workers) w.join();

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBigEndian(header, static_cast<std::uint32_t>(image.width()));
  PutBigEndian(header, static_cast<std::uint32_t>(image.height()));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter method, no interlace
  PutChunk(png, "IHDR", header);

  std::string stream("\x78\x01", 2);  // zlib header: deflate, 32K window, fastest
  uLong adler = 1;
  for (const Band& band : bands) {
    if (!band.ok) return std::nullopt;
    stream += band.deflated;
    // Combining needs the uncompressed length of the band being appended, and the order of the
    // bands matters.
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
  }
  PutBigEndian(stream, static_cast<std::uint32_t>(adler));
  constexpr std::size_t kChunk = 1 << 20;
  for (std::size_t at = 0; at < stream.size(); at += kChunk) PutChunk(png, "IDAT", stream.substr(at, kChunk));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace gridwright::picture
