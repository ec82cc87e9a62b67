#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Layout of a decoded image's pixel bytes.
enum class ColorType { RGB = 0, RGBA = 1, UNSUPPORTED = 2 };

// A decoded image in memory: truecolour or truecolour with alpha, 8 bits per
// channel. Any other PNG colour type gives UNSUPPORTED with no pixels.
class Texture {
public:
    // The limits below are far beyond any portrait (128 or 256 pixels square,
    // tens of kilobytes) and keep a hostile file from costing seconds or
    // hundreds of megabytes before it is refused.
    // Largest width or height decoded when the caller gives no smaller limit.
    static constexpr std::uint32_t defaultMaxDimension = 2048;
    // Largest pixel buffer decoded, whatever the limit on the sides: 4 MiB.
    static constexpr std::size_t maxPixelBytes = std::size_t{4} << 20;
    // Most bytes read from one file, surplus data after the image included.
    static constexpr std::size_t maxFileBytes = std::size_t{8} << 20;
    // Most bytes read while the last row is decoded: that row's own data (16
    // KiB at most, stored uncompressed) and the end of the compressed stream.
    // libpng inflates whatever compressed data follows the image to its end,
    // and a few megabytes of it can inflate to gigabytes.
    static constexpr std::size_t maxLastRowBytes = std::size_t{64} << 10;

    // Decodes the PNG file fileName (or ends the process, as loadPNG does);
    // a null name gives the built-in 2 x 2 image: red, green / blue, grey.
    explicit Texture(const char* fileName, std::uint32_t maxDimension = defaultMaxDimension);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Fills the fields from a PNG file, which must be a regular file (it is
    // opened without blocking, so a FIFO or a device cannot stall the game).
    // On any failure writes one line on standard error and ends the process
    // with status 1.
    void loadPNG(const char* fileName, std::uint32_t maxDimension = defaultMaxDimension);
    // Decodes the PNG read from stream, which the caller opened and closes;
    // fileName only names it in the failure line. Images wider or taller than
    // maxDimension or needing more than maxPixelBytes are refused before
    // anything large is allocated; reading stops after maxFileBytes, and
    // after maxLastRowBytes while the last row is decoded. On failure
    // returns false with the fields emptied and, when failure is not null, the
    // line loadPNG would print (no newline) stored in it.
    bool decode(std::FILE* stream, const char* fileName, std::uint32_t maxDimension,
                std::string* failure);

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Rows back to back, the image's top row first, with no padding.
    std::vector<unsigned char> pixels;
    ColorType colorType = ColorType::UNSUPPORTED;
};
