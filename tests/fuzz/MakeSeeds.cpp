// Writes the fuzzer's seed files into a folder: small images in every colour
// type, depth and interlacing, and the ways files in the wild are damaged.
// The checked-in tests/fuzz/corpus/ is its output:
//   build/fuzz/make_seeds tests/fuzz/corpus
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "support/PngFixtures.h"

namespace {

using Bytes = std::vector<unsigned char>;
using fixtures::PngImage;

// Rows of distinct sample values, so that a decoder mixing up rows shows.
PngImage pattern(std::uint32_t width, std::uint32_t height, int colorType, int bitDepth,
                 bool interlaced = false) {
    PngImage image;
    image.width = width;
    image.height = height;
    image.colorType = colorType;
    image.bitDepth = bitDepth;
    image.interlaced = interlaced;
    int channels = 1;
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: channels = 2; break;
    case PNG_COLOR_TYPE_RGB: channels = 3; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: channels = 4; break;
    default: break;
    }
    // Samples narrower than a byte are packed, so the row is sized in bits and rounded up: 9
    // pixels of 1-bit grey take 9 bits, and (9 + 7) / 8 gives 2 bytes.
    const std::size_t rowBits = std::size_t{width} * channels * bitDepth;
    const std::size_t rowBytes = (rowBits + 7) / 8;
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Only the low byte is kept, so values wrap past 255. Row 0 begins 5, 16, 27 and row 1
            // begins 42, 53, 64.
            image.rows.push_back(static_cast<unsigned char>(37 * y + 11 * i + 5));
        }
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        // One entry for each index the depth can express, 16 at depth 4 and 256 at depth 8, so
        // whatever the row bytes hold points inside the palette. At depth 8 red and green repeat
        // every 16 entries, but blue does not, so the entries stay distinct.
        for (int i = 0; i < (1 << bitDepth); ++i) {
            image.palette.push_back(png_color{static_cast<png_byte>(i * 16),
                                              static_cast<png_byte>(255 - i * 16),
                                              static_cast<png_byte>(i * 7)});
        }
    }
    return image;
}

Bytes withoutChunk(Bytes png, const char* type) {
    const std::size_t at = fixtures::findChunk(png, type);
    // Length, type, data and CRC go together, so the chunks on either side stay well formed.
    png.erase(png.begin() + static_cast<std::ptrdiff_t>(at),
              png.begin() + static_cast<std::ptrdiff_t>(fixtures::chunkEnd(png, at)));
    return png;
}

// The chunk's CRC no longer matches its bytes.
Bytes withBadCrc(Bytes png, const char* type) {
    const std::size_t at = fixtures::findChunk(png, type);
    // chunkEnd lies just past the CRC, so this is its last byte. Exclusive or with a nonzero value
    // changes it whatever it held, where a fixed value could happen to match.
    png[fixtures::chunkEnd(png, at) - 1] ^= 0x5a;
    return png;
}

// Header byte at offset (0 width ... 8 bit depth, 9 colour type, 12 interlace)
// changed, CRC kept valid, so only the meaning is wrong.
Bytes withHeaderByte(Bytes png, std::size_t offset, unsigned char value) {
    const std::size_t ihdr = fixtures::findChunk(png, "IHDR");
    png[fixtures::chunkData(ihdr) + offset] = value;
    // Must follow the store, since the CRC covers the changed byte.
    fixtures::refreshCrc(png, ihdr);
    return png;
}

Bytes withSignatureByte(Bytes png, std::size_t offset, unsigned char value) {
    png[offset] = value;
    return png;
}

// A tEXt chunk right after IHDR whose length field claims a gigabyte, and
// then the file ends: only a reader that trusts the length allocates it.
Bytes withHugeTextChunk(Bytes png) {
    Bytes header(8);
    // Length in bytes 0 to 3, type in bytes 4 to 7. 0x40000000 is 2^30, below PNG's ceiling of
    // 2^31 - 1, so the length itself is legal.
    fixtures::writeBigEndian(header, 0, 0x40000000);
    std::copy_n("tEXt", 4, header.begin() + 4);
    const std::size_t at = fixtures::chunkEnd(png, fixtures::findChunk(png, "IHDR"));
    // Drops everything after IHDR, which leaves 33 bytes: 8 of signature and a 25-byte chunk. The
    // bare header then makes it 41.
    png.resize(at);
    png.insert(png.end(), header.begin(), header.end());
    return png;
}

bool write(const std::string& folder, const char* name, const Bytes& bytes) {
    const std::string path = folder + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    // A short write is remembered rather than returned at once, so the file is closed either way.
    // fclose flushes what is still buffered, so a full disk may show only in its result.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    using fixtures::encodePng;

    const Bytes rgb = encodePng(pattern(5, 3, PNG_COLOR_TYPE_RGB, 8));
    const Bytes rgba = encodePng(pattern(3, 5, PNG_COLOR_TYPE_RGB_ALPHA, 8));
    PngImage keyed = pattern(4, 4, PNG_COLOR_TYPE_RGB, 8);
    keyed.transparentColor = true;
    // The pattern's first pixel, 11 * i + 5 for i = 0, 1, 2, so the transparent colour does occur
    // in the image.
    keyed.transparent.red = 5;
    keyed.transparent.green = 16;
    keyed.transparent.blue = 27;

    // Six bytes into the compressed data, past the two-byte zlib header, so the cut falls inside
    // the deflate stream.
    const auto inData =
        static_cast<std::ptrdiff_t>(fixtures::chunkData(fixtures::findChunk(rgb, "IDAT")) + 6);

    // The cut at 20 bytes keeps the signature (8), IHDR's length and type (8) and the width (4).
    // The text passes its length, 12, because a plain C string would end at the NUL inside it. RGB
    // allows only depths 8 and 16, and PNG defines neither colour type 5 nor interlace method 2.
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"rgb.png", rgb},
        {"rgba.png", rgba},
        {"rgb-1x1.png", encodePng(pattern(1, 1, PNG_COLOR_TYPE_RGB, 8))},
        {"rgb-transparent-colour.png", encodePng(keyed)},
        {"rgb-text.png", fixtures::withTextChunk(rgb, std::string("Comment\0fuzz", 12))},
        {"rgb-16bit.png", encodePng(pattern(3, 2, PNG_COLOR_TYPE_RGB, 16))},
        {"rgba-16bit.png", encodePng(pattern(2, 3, PNG_COLOR_TYPE_RGB_ALPHA, 16))},
        {"rgb-interlaced.png", encodePng(pattern(9, 9, PNG_COLOR_TYPE_RGB, 8, true))},
        {"rgba-16bit-interlaced.png",
         encodePng(pattern(10, 9, PNG_COLOR_TYPE_RGB_ALPHA, 16, true))},
        {"grey.png", encodePng(pattern(4, 4, PNG_COLOR_TYPE_GRAY, 8))},
        {"grey-1bit.png", encodePng(pattern(9, 2, PNG_COLOR_TYPE_GRAY, 1))},
        {"grey-alpha-16bit.png", encodePng(pattern(3, 3, PNG_COLOR_TYPE_GRAY_ALPHA, 16))},
        {"palette.png", encodePng(pattern(4, 4, PNG_COLOR_TYPE_PALETTE, 4))},
        {"palette-interlaced.png", encodePng(pattern(9, 9, PNG_COLOR_TYPE_PALETTE, 8, true))},
        {"truncated-in-data.png", Bytes(rgb.begin(), rgb.begin() + inData)},
        {"truncated-in-header.png", Bytes(rgb.begin(), rgb.begin() + 20)},
        {"signature-only.png", Bytes(rgb.begin(), rgb.begin() + 8)},
        {"bad-crc-header.png", withBadCrc(rgb, "IHDR")},
        {"bad-crc-data.png", withBadCrc(rgba, "IDAT")},
        {"no-iend.png", withoutChunk(rgba, "IEND")},
        {"no-idat.png", withoutChunk(rgb, "IDAT")},
        {"wrong-signature.png", withSignatureByte(rgb, 1, 'J')},
        {"huge-header.png", fixtures::withDeclaredSize(rgb, 1000000, 1000000)},
        {"header-beyond-png-limits.png", fixtures::withDeclaredSize(rgb, 0x7fffffff, 0x7fffffff)},
        {"over-limit-wide.png", fixtures::withDeclaredSize(rgba, 4097, 1)},
        {"zero-height.png", fixtures::withDeclaredSize(rgb, 5, 0)},
        {"text-chunk-claims-a-gigabyte.png", withHugeTextChunk(rgb)},
        {"size-larger-than-data.png", fixtures::withDeclaredSize(rgb, 50, 40)},
        {"compressed-data-after-image.png", fixtures::withDataAfterImage(rgb, 1 << 20, false)},
        {"rgb-bit-depth-4.png", withHeaderByte(rgb, 8, 4)},
        {"unknown-colour-type.png", withHeaderByte(rgb, 9, 5)},
        {"unknown-interlace.png", withHeaderByte(rgb, 12, 2)},
    };
    bool ok = true;
    for (const auto& seed : seeds) {
        if (seed.bytes.empty()) {
            std::fprintf(stderr, "make_seeds: libpng refused to write %s\n", seed.name);
            ok = false;
            continue;
        }
        // write comes first in the expression, so an earlier failure does not keep later seeds
        // from being written.
        ok = write(folder, seed.name, seed.bytes) && ok;
    }
    return ok ? 0 : 1;
}
