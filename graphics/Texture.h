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
    // Largest width or height decoded when the caller gives no limit of its own.
    static constexpr std::uint32_t defaultMaxDimension = 16384;
    // Largest pixel buffer decoded, whatever the limit on the sides: 256 MiB.
    static constexpr std::size_t maxPixelBytes = std::size_t{256} << 20;

    // Decodes the PNG file fileName (or ends the process, as loadPNG does);
    // a null name gives the built-in 2 x 2 image: red, green / blue, grey.
    explicit Texture(const char* fileName, std::uint32_t maxDimension = defaultMaxDimension);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Fills the fields from a PNG file. On any failure writes one line on
    // standard error and ends the process with status 1.
    void loadPNG(const char* fileName, std::uint32_t maxDimension = defaultMaxDimension);
    // Decodes the PNG read from stream, which the caller opened and closes;
    // fileName only names it in the failure line. Images wider or taller than
    // maxDimension are refused before anything large is allocated. On failure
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
