// A bad image file ends the process: one line on standard error, status 1.
// Each case runs in a child process and checks the whole of what it wrote.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/Texture.h"
#include "support/PngFixtures.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testing::Eq;

Bytes goodPng() {
    fixtures::PngImage image = fixtures::solidImage(8, 8, {200, 100, 50, 255});
    return fixtures::encodePng(image);
}

Bytes cutAt(Bytes png, std::size_t size) {
    png.resize(size);
    return png;
}

Bytes withoutIend(const Bytes& png) {
    return cutAt(png, fixtures::findChunk(png, "IEND"));
}

Bytes cutInsideIdat(const Bytes& png) {
    const std::size_t idat = fixtures::findChunk(png, "IDAT");
    return cutAt(png, fixtures::chunkData(idat) + fixtures::readBigEndian(png, idat) / 2);
}

Bytes withBadCrc(Bytes png, const char* type) {
    const std::size_t chunk = fixtures::findChunk(png, type);
    png[fixtures::chunkEnd(png, chunk) - 1] ^= 0xFF;
    return png;
}

// The first byte of the zlib stream no longer names deflate; the CRC still
// matches, so the damage is found by the decompressor.
Bytes withBrokenStream(Bytes png) {
    const std::size_t idat = fixtures::findChunk(png, "IDAT");
    png[fixtures::chunkData(idat)] = 0x00;
    fixtures::refreshCrc(png, idat);
    return png;
}

// Truecolour at 4 bits a channel, which PNG does not allow.
Bytes withBitDepth(Bytes png, unsigned char depth) {
    const std::size_t ihdr = fixtures::findChunk(png, "IHDR");
    png[fixtures::chunkData(ihdr) + 8] = depth;
    fixtures::refreshCrc(png, ihdr);
    return png;
}

// A text chunk claiming nearly 2 GB in a file of a few hundred bytes. The
// chunk is skipped, not read into memory, and the file ends inside it.
Bytes withHugeTextChunk(const Bytes& png) {
    Bytes out = fixtures::withTextChunk(png, std::string("Title\0x", 7));
    fixtures::writeBigEndian(out, fixtures::findChunk(out, "tEXt"), 0x7FFFFFF0u);
    return out;
}

Bytes textFile() {
    const std::string text = "Not an image at all, just some words.\n";
    return Bytes(text.begin(), text.end());
}

struct DamagedFile {
    const char* name;
    std::function<Bytes()> bytes;
    // The line expected on standard error, before " in file: <path>".
    const char* problem;
};

std::vector<DamagedFile> damagedFiles() {
    return {
        {"not_a_png", textFile, "invalid PNG data (Not a PNG file)"},
        {"empty", [] { return Bytes(); }, "truncated PNG data"},
        {"cut_in_signature", [] { return cutAt(goodPng(), 5); }, "truncated PNG data"},
        {"cut_in_header", [] { return cutAt(goodPng(), 20); }, "truncated PNG data"},
        {"cut_in_image_data", [] { return cutInsideIdat(goodPng()); }, "truncated PNG data"},
        {"no_end_chunk", [] { return withoutIend(goodPng()); }, "truncated PNG data"},
        {"bad_crc_in_image_data", [] { return withBadCrc(goodPng(), "IDAT"); },
         "invalid PNG data (IDAT: CRC error)"},
        {"bad_crc_in_header", [] { return withBadCrc(goodPng(), "IHDR"); },
         "invalid PNG data (IHDR: CRC error)"},
        {"bad_crc_in_end_chunk", [] { return withBadCrc(goodPng(), "IEND"); },
         "invalid PNG data (IEND: CRC error)"},
        {"broken_compressed_stream", [] { return withBrokenStream(goodPng()); },
         "invalid PNG data (IDAT: incorrect header check)"},
        {"impossible_bit_depth", [] { return withBitDepth(goodPng(), 4); },
         "invalid PNG data (Invalid IHDR data)"},
        {"zero_width", [] { return fixtures::withDeclaredSize(goodPng(), 0, 8); },
         "invalid PNG data (Invalid IHDR data)"},
        {"huge_text_chunk", [] { return withHugeTextChunk(goodPng()); }, "truncated PNG data"},
        {"huge_declared_size", [] { return fixtures::withDeclaredSize(goodPng(), 100000, 100000); },
         "image too large (100000 x 100000 pixels, at most 2048 per side)"},
        {"just_over_the_side_limit", [] { return fixtures::withDeclaredSize(goodPng(), 2049, 1); },
         "image too large (2049 x 1 pixels, at most 2048 per side)"},
        {"declared_size_too_large_in_memory",
         [] { return fixtures::withDeclaredSize(goodPng(), 2048, 2048); },
         "image too large (2048 x 2048 pixels, more than 4 MiB)"},
        {"one_row_over_the_memory_limit",
         [] { return fixtures::withDeclaredSize(goodPng(), 1024, 1025); },
         "image too large (1024 x 1025 pixels, more than 4 MiB)"},
        // 80 MB of zeros in about 80 KB: refused after a fraction of it,
        // not inflated to its end before the image is taken.
        {"compressed_data_after_the_image",
         [] { return fixtures::withDataAfterImage(goodPng(), 80u << 20, false); },
         "too much image data (more than 64 KiB read for the last row)"},
        {"surplus_data_beyond_the_read_limit",
         [] {
             return fixtures::withSurplusImageData(
                 goodPng(), static_cast<std::uint32_t>(Texture::maxFileBytes));
         },
         "too much data (more than 8 MiB read)"},
    };
}

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const DamagedFile& c, std::ostream* os) {
    *os << c.name;
}

class TextureDamagedFile : public testing::TestWithParam<DamagedFile> {};

TEST_P(TextureDamagedFile, EndsWithOneLine) {
    const DamagedFile& c = GetParam();
    fixtures::TempDir dir;
    const std::string path = dir.write(std::string(c.name) + ".png", c.bytes());
    const std::string line =
        std::string("Texture::loadPNG; ") + c.problem + " in file: " + path + "\n";
    EXPECT_EXIT(Texture texture(path.c_str()), testing::ExitedWithCode(1), Eq(line));
}

INSTANTIATE_TEST_SUITE_P(Files, TextureDamagedFile, testing::ValuesIn(damagedFiles()),
                         [](const testing::TestParamInfo<DamagedFile>& info) {
                             return std::string(info.param.name);
                         });

TEST(TextureFatal, MissingFileNamesIt) {
    fixtures::TempDir dir;
    const std::string path = dir.path("missing.png");
    EXPECT_EXIT(Texture texture(path.c_str()), testing::ExitedWithCode(1),
                Eq("Texture::loadPNG; Failed to open file: " + path + "\n"));
}

// An empty name is not the built-in image: it is a file that cannot be opened.
TEST(TextureFatal, EmptyNameEndsRightAfterFile) {
    EXPECT_EXIT(Texture texture(""), testing::ExitedWithCode(1),
                Eq("Texture::loadPNG; Failed to open file: \n"));
}

// Only regular files are read. A FIFO with no writer would block the open,
// a device could give bytes for ever; each is refused at once (the alarm
// turns a hang into a failure).
TEST(TextureFatal, OnlyRegularFilesAreRead) {
    fixtures::TempDir dir;
    // Written as a file first so that the folder's clean-up removes the FIFO.
    const std::string fifo = dir.write("fifo.png", Bytes());
    ASSERT_EQ(std::remove(fifo.c_str()), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string special[] = {fifo, dir.path(""), "/dev/zero"};
    for (const std::string& path : special) {
        SCOPED_TRACE(path);
        EXPECT_EXIT(
            {
                alarm(20);
                Texture texture(path.c_str());
            },
            testing::ExitedWithCode(1), Eq("Texture::loadPNG; not a regular file: " + path + "\n"));
    }
}

// libpng recovers from a damaged ancillary chunk with a warning; the image is
// good and nothing may be printed.
TEST(TextureFatal, RecoveredDamageStaysSilent) {
    fixtures::TempDir dir;
    const Bytes png =
        withBadCrc(fixtures::withTextChunk(goodPng(), std::string("Title\0Me", 8)), "tEXt");
    const std::string path = dir.write("bad_text_chunk.png", png);
    EXPECT_EXIT(
        {
            const Texture texture(path.c_str());
            std::exit(texture.width == 8 && texture.pixels.size() == 8 * 8 * 4 ? 0 : 2);
        },
        testing::ExitedWithCode(0), Eq(""));
}

}  // namespace
