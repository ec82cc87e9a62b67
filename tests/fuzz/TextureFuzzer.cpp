// Feeds arbitrary bytes to the PNG decoder as an in-memory stream and checks
// that it keeps its promise: a consistent image, or one failure line and
// nothing left behind. Any broken promise aborts, so the fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/Texture.h"
#include "support/PngFixtures.h"

namespace {

constexpr std::uint32_t maxDimension = 4096;
const std::string failurePrefix = "Texture::loadPNG; ";

[[noreturn]] void broken(const char* promise, bool decoded, const Texture& texture,
                         const std::string& failure) {
    std::fprintf(stderr,
                 "Texture::decode broke a promise: %s\n"
                 "  returned %s, width %u, height %u, colorType %d, %zu pixel bytes\n"
                 "  failure \"%s\"\n",
                 promise, decoded ? "true" : "false", texture.width, texture.height,
                 static_cast<int>(texture.colorType), texture.pixels.size(), failure.c_str());
    std::abort();
}

void check(bool condition, const char* promise, bool decoded, const Texture& texture,
           const std::string& failure) {
    if (!condition) {
        broken(promise, decoded, texture, failure);
    }
}

// Decodes bytes from a stream of exactly their size and checks the outcome.
void decodeAndCheck(std::vector<unsigned char>& bytes) {
    unsigned char nothing = 0;
    std::FILE* stream = fmemopen(bytes.empty() ? &nothing : bytes.data(), bytes.size(), "rb");
    if (stream == nullptr) {
        std::perror("fmemopen");
        std::abort();
    }

    // Start from the built-in image, as a texture that is read again would:
    // whatever the outcome, nothing of the old image may remain.
    Texture texture(nullptr);
    std::string failure;
    const bool decoded = texture.decode(stream, "fuzz.png", maxDimension, &failure);
    std::fclose(stream);

    if (!decoded) {
        check(failure.size() > failurePrefix.size() &&
                  failure.compare(0, failurePrefix.size(), failurePrefix) == 0,
              "a failure is reported with its line", decoded, texture, failure);
        check(failure.find('\n') == std::string::npos, "the failure is one line", decoded, texture,
              failure);
        check(texture.width == 0 && texture.height == 0 && texture.pixels.empty() &&
                  texture.colorType == ColorType::UNSUPPORTED,
              "a failure empties the fields", decoded, texture, failure);
        return;
    }

    check(failure.empty(), "a success reports no failure", decoded, texture, failure);
    check(texture.width > 0 && texture.height > 0, "a decoded image has pixels on both sides",
          decoded, texture, failure);
    switch (texture.colorType) {
    case ColorType::RGB:
    case ColorType::RGBA: {
        check(texture.width <= maxDimension && texture.height <= maxDimension,
              "a decoded image is within the limit", decoded, texture, failure);
        const std::size_t bytesPerPixel = texture.colorType == ColorType::RGB ? 3 : 4;
        check(texture.pixels.size() == std::size_t{texture.width} * texture.height * bytesPerPixel,
              "the buffer holds exactly width x height pixels", decoded, texture, failure);
        check(texture.pixels.size() <= Texture::maxPixelBytes,
              "a decoded image is within the memory limit", decoded, texture, failure);
        break;
    }
    case ColorType::UNSUPPORTED:
        // Other colour types are decoded as far as their header, for the
        // caller to report; they must bring no pixels.
        check(texture.pixels.empty(), "an unsupported image has no pixels", decoded, texture,
              failure);
        break;
    default: broken("colorType is one of the three values", decoded, texture, failure);
    }
}

// Random changes to a chunk nearly always break its CRC, and libpng stops at
// the first bad one. Made right again, the CRCs let the change reach the code
// behind that check. False when there was nothing to repair.
bool repairCrcs(std::vector<unsigned char>& bytes) {
    const std::vector<unsigned char> before = bytes;
    std::size_t chunk = 8;
    while (chunk + 12 <= bytes.size() &&
           fixtures::readBigEndian(bytes, chunk) <= bytes.size() - chunk - 12) {
        fixtures::refreshCrc(bytes, chunk);
        chunk = fixtures::chunkEnd(bytes, chunk);
    }
    return bytes != before;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy: fmemopen wants writable memory and the CRC repair edits it. It is
    // exactly the input's size, so a read past its end shows up in AddressSanitizer.
    std::vector<unsigned char> bytes(data, data + size);
    decodeAndCheck(bytes);
    if (repairCrcs(bytes)) {
        decodeAndCheck(bytes);
    }
    return 0;
}
