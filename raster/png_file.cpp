/*
 * Encodes a grey picture as a PNG stream, in the order signature, IHDR, pHYs, IDAT chunks, IEND.
 * WritePng feeds the rows to CompressedRows, which deflates them as one zlib stream and passes the
 * output on in chunks as it grows, so the compressed picture is never held whole. Finish must
 * follow the last row and precede IEND, since it brings out what zlib still holds.
 */
#include "raster/png_file.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/messages.h"
#include "text/program_error.h"

namespace hollowtype {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::size_t kDataChunkSize = 1 << 16;

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// One chunk: its length, type, data and the CRC of type and data.
void WriteChunk(ByteSink& out, std::string_view type, std::string_view data) {
  std::string chunk;
  AppendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.append(type).append(data);
  // The CRC skips the four length bytes, and the length counts the data alone. An empty IEND thus
  // has length 0 and a CRC over its type.
  const auto* typeAndData = reinterpret_cast<const Bytef*>(chunk.data() + 4);
  AppendBigEndian(
      chunk, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), typeAndData, static_cast<uInt>(chunk.size() - 4))));
  out.Write(chunk);
}

std::string Header(const GrayPicture& picture) {
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(picture.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(picture.height));
  // The explicit length is needed because the zero bytes would otherwise end the string after the
  // first byte.
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8 bits, greyscale, deflate, no filter, no interlace
  return header;
}

std::string Resolution(double dotsPerInch) {
  // An inch is 0.0254 m: 96 dots per inch give 3779.53, stored as 3780.
  const auto perMetre = static_cast<std::uint32_t>(std::lround(dotsPerInch / 0.0254));
  std::string resolution;
  AppendBigEndian(resolution, perMetre);
  AppendBigEndian(resolution, perMetre);
  resolution.push_back('\x01');  // the unit is the metre
  return resolution;
}

// The rows, each after its filter byte (0, none), compressed with zlib into
// data chunks as they fill.
class CompressedRows {
 public:
  explicit CompressedRows(ByteSink& out) : out_(out) {
    if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK) Fail();
  }
  ~CompressedRows() { deflateEnd(&stream_); }
  // zlib's state belongs to this one stream_, and a copy would end it twice.
  CompressedRows(const CompressedRows&) = delete;
  CompressedRows& operator=(const CompressedRows&) = delete;

  void Row(const std::uint8_t* pixels, int width) {
    static const std::uint8_t kNoFilter = 0;
    Compress(&kNoFilter, 1, Z_NO_FLUSH);
    Compress(pixels, static_cast<std::size_t>(width), Z_NO_FLUSH);
  }
  void Finish() {
    // Z_FINISH makes zlib write its remaining output and checksum; the last chunk may be of any
    // size.
    Compress(nullptr, 0, Z_FINISH);
    if (!chunk_.empty()) WriteChunk(out_, "IDAT", chunk_);
  }

 private:
  void Compress(const std::uint8_t* data, std::size_t size, int flush) {
    stream_.next_in = const_cast<Bytef*>(data);
    stream_.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    do {
      std::array<Bytef, 16384> buffer;
      stream_.next_out = buffer.data();
      stream_.avail_out = buffer.size();
      result = deflate(&stream_, flush);
      if (result == Z_STREAM_ERROR) Fail();
      chunk_.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream_.avail_out);
      // At most 16384 bytes are added per pass, so a chunk stays below 65536 + 16384 bytes.
      if (chunk_.size() >= kDataChunkSize) {
        WriteChunk(out_, "IDAT", chunk_);
        chunk_.clear();
      }
    } while (stream_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
  }
  [[noreturn]] static void Fail() {
    throw ProgramError(ErrorKind::kInternal, Tr("PNG の圧縮 (zlib) に失敗しました。"));
  }

  ByteSink& out_;
  z_stream stream_{};
  std::string chunk_;
};

}  // namespace

void WritePng(const GrayPicture& picture, double dotsPerInch, ByteSink& out) {
  out.Write(kSignature);
  WriteChunk(out, "IHDR", Header(picture));
  WriteChunk(out, "pHYs", Resolution(dotsPerInch));
  CompressedRows rows(out);
  for (int y = 0; y < picture.height; ++y)
    rows.Row(&picture.pixels[static_cast<std::size_t>(y) * picture.width], picture.width);
  rows.Finish();
  WriteChunk(out, "IEND", {});
}

}  // namespace hollowtype
