#include "graphics/Texture.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <iterator>
#include <new>
#include <string>

#include "graphics/Fatal.h"

namespace {

// clang-format off
const unsigned char builtInPixels[] = {
    255, 0, 0, 255,      0, 255, 0, 255,        // red, green
    0, 0, 255, 255,      136, 136, 136, 255,    // blue, grey
};
// clang-format on

// The libpng structures of one decode and what went wrong. It lives in the
// frame of decode, outside the function that sets the recovery point, so
// nothing in it is lost when libpng jumps back.
struct PngReader {
    PngReader() = default;
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    ~PngReader() { destroy(); }

    void destroy() {
        if (png != nullptr) {
            png_destroy_read_struct(&png, headerInfo != nullptr ? &headerInfo : nullptr,
                                    endInfo != nullptr ? &endInfo : nullptr);
        }
        png = nullptr;
        headerInfo = nullptr;
        endInfo = nullptr;
    }

    png_structp png = nullptr;
    png_infop headerInfo = nullptr;
    png_infop endInfo = nullptr;
    // libpng's own reason, set when it gave up on the data.
    char pngProblem[200] = "";
    // What libpng would write per row, when that is not what we hold.
    std::size_t pngRowBytes = 0;
    // The file, the bytes libpng has taken from it so far, and whether it
    // asked for more than Texture::maxFileBytes.
    std::FILE* stream = nullptr;
    std::size_t bytesRead = 0;
    bool tooManyFileBytes = false;
    // Set while the last row is decoded: the bytes taken meanwhile, and
    // whether they went beyond Texture::maxLastRowBytes.
    bool readingLastRow = false;
    std::size_t lastRowBytes = 0;
    bool tooManyLastRowBytes = false;
};

// How one decode ended. Every way but the first has its line in failureLine.
enum class Outcome {
    decoded,
    noFile,
    noReadStruct,
    noHeaderInfo,
    noEndInfo,
    outOfMemory,
    tooManyPerSide,
    tooManyBytes,
    unexpectedRowSize,
    // libpng gave up: on a file too long, cut short, unreadable or damaged.
    pngFailed,
};

// libpng must not print or abort: keep its reason and jump back to readPng.
[[noreturn]] void stopOnPngError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->pngProblem, sizeof reader->pngProblem, "%s",
                  message != nullptr ? message : "");
    png_longjmp(png, 1);
}

// libpng's own reader, but counting: surplus data after the image (libpng
// reads and checks it to the end chunk) could otherwise keep it busy for as
// long as the file goes on.
void readCounted(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    if (length > Texture::maxFileBytes - reader->bytesRead) {
        reader->tooManyFileBytes = true;
        png_error(png, "too much data");
    }
    if (reader->readingLastRow) {
        if (length > Texture::maxLastRowBytes - reader->lastRowBytes) {
            reader->tooManyLastRowBytes = true;
            png_error(png, "too much image data");
        }
        reader->lastRowBytes += length;
    }
    if (std::fread(data, 1, length, reader->stream) != length) {
        png_error(png, "Read Error");
    }
    reader->bytesRead += length;
}

// Warnings are about data libpng recovered from (a damaged ancillary chunk,
// surplus image data): the image is still good and the program stays quiet.
void ignorePngWarning(png_structp, png_const_charp) {}

std::string sizeText(std::uint32_t width, std::uint32_t height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// The failure line of an outcome, without the "Texture::loadPNG; " in front.
// width and height are the image's as far as they were read.
std::string failureLine(Outcome outcome, const PngReader& reader, std::uint32_t width,
                        std::uint32_t height, std::uint32_t maxDimension, const std::string& name) {
    switch (outcome) {
    case Outcome::decoded: break;
    case Outcome::noFile: return "Failed to open file: " + name;
    case Outcome::noReadStruct: return "png_create_read_struct failed!";
    case Outcome::noHeaderInfo: return "header alloc failed!";
    case Outcome::noEndInfo: return "footer alloc failed!";
    case Outcome::outOfMemory:
        return "not enough memory (" + sizeText(width, height) + ") in file: " + name;
    case Outcome::tooManyPerSide:
        return "image too large (" + sizeText(width, height) + ", at most " +
               std::to_string(maxDimension) + " per side) in file: " + name;
    case Outcome::tooManyBytes:
        return "image too large (" + sizeText(width, height) + ", more than " +
               std::to_string(Texture::maxPixelBytes >> 20) + " MiB) in file: " + name;
    case Outcome::unexpectedRowSize:
        return "unexpected row size (" + std::to_string(reader.pngRowBytes) + " bytes for " +
               std::to_string(width) + " pixels) in file: " + name;
    case Outcome::pngFailed:
        if (reader.tooManyFileBytes) {
            return "too much data (more than " + std::to_string(Texture::maxFileBytes >> 20) +
                   " MiB read) in file: " + name;
        }
        if (reader.tooManyLastRowBytes) {
            return "too much image data (more than " +
                   std::to_string(Texture::maxLastRowBytes >> 10) +
                   " KiB read for the last row) in file: " + name;
        }
        if (std::feof(reader.stream) != 0) {
            return "truncated PNG data in file: " + name;
        }
        if (std::ferror(reader.stream) != 0) {
            return "read error in file: " + name;
        }
        return "invalid PNG data (" + std::string(reader.pngProblem) + ") in file: " + name;
    }
    return "";
}

// Reads the image the reader's structures are set up for into texture. Only
// the reader and the texture change after the recovery point, and both live
// in the caller's frame; the failure line is put together afterwards, away
// from the jump.
Outcome readPng(PngReader& reader, std::uint32_t maxDimension, Texture& texture) {
    if (setjmp(png_jmpbuf(reader.png)) != 0) {
        return Outcome::pngFailed;
    }
    png_set_read_fn(reader.png, &reader, readCounted);
    // Only the image data is used, so every ancillary chunk is skipped unread.
    // That also keeps a damaged length in a text chunk from having libpng
    // allocate (and clear) however many bytes it claims: this libpng only
    // warns about oversized chunks.
    png_set_keep_unknown_chunks(reader.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(reader.png, reader.headerInfo);

    texture.width = png_get_image_width(reader.png, reader.headerInfo);
    texture.height = png_get_image_height(reader.png, reader.headerInfo);
    switch (png_get_color_type(reader.png, reader.headerInfo)) {
    case PNG_COLOR_TYPE_RGB: texture.colorType = ColorType::RGB; break;
    case PNG_COLOR_TYPE_RGB_ALPHA: texture.colorType = ColorType::RGBA; break;
    default:
        // Reported by whoever wants to show it; there is nothing to read.
        texture.colorType = ColorType::UNSUPPORTED;
        return Outcome::decoded;
    }
    const std::size_t bytesPerPixel = texture.colorType == ColorType::RGB ? 3 : 4;

    // Refuse what cannot be shown before allocating anything for it: the
    // header alone can claim a size no memory holds.
    if (texture.width > maxDimension || texture.height > maxDimension) {
        return Outcome::tooManyPerSide;
    }
    if (std::uint64_t{texture.width} * texture.height > Texture::maxPixelBytes / bytesPerPixel) {
        return Outcome::tooManyBytes;
    }

    // 16-bit channels are cut to their high bytes, so the buffer always holds
    // 8 bits per channel.
    if (png_get_bit_depth(reader.png, reader.headerInfo) == 16) {
        png_set_strip_16(reader.png);
    }
    const int passes = png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.headerInfo);

    // libpng writes rowbytes into every row; make sure that is what we hold.
    const std::size_t rowBytes = texture.width * bytesPerPixel;
    reader.pngRowBytes = png_get_rowbytes(reader.png, reader.headerInfo);
    if (reader.pngRowBytes != rowBytes) {
        return Outcome::unexpectedRowSize;
    }

    // libpng writes the rows straight into the pixel buffer, top row first,
    // each row once per pass of an interlaced image. The last call also
    // inflates all compressed data that follows the image: what it may read
    // is bounded.
    texture.pixels.resize(rowBytes * texture.height);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::uint32_t row = 0; row < texture.height; ++row) {
            reader.readingLastRow = pass + 1 == passes && row + 1 == texture.height;
            png_read_row(reader.png, texture.pixels.data() + row * rowBytes, nullptr);
        }
    }
    reader.readingLastRow = false;
    // An image cut short after its data is damaged too.
    png_read_end(reader.png, reader.endInfo);
    return Outcome::decoded;
}

void empty(Texture& texture) {
    texture.width = 0;
    texture.height = 0;
    std::vector<unsigned char>().swap(texture.pixels);
    texture.colorType = ColorType::UNSUPPORTED;
}

// Sets up libpng on the reader's stream and reads the image into texture.
Outcome readFile(PngReader& reader, std::uint32_t maxDimension, Texture& texture) {
    if (reader.stream == nullptr) {
        return Outcome::noFile;
    }
    reader.png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, stopOnPngError, ignorePngWarning);
    if (reader.png == nullptr) {
        return Outcome::noReadStruct;
    }
    reader.headerInfo = png_create_info_struct(reader.png);
    if (reader.headerInfo == nullptr) {
        return Outcome::noHeaderInfo;
    }
    reader.endInfo = png_create_info_struct(reader.png);
    if (reader.endInfo == nullptr) {
        return Outcome::noEndInfo;
    }
    try {
        return readPng(reader, maxDimension, texture);
    } catch (const std::bad_alloc&) {
        return Outcome::outOfMemory;
    }
}

}  // namespace

Texture::Texture(const char* fileName, std::uint32_t maxDimension) {
    if (fileName == nullptr) {
        width = 2;
        height = 2;
        colorType = ColorType::RGBA;
        pixels.assign(std::begin(builtInPixels), std::end(builtInPixels));
        return;
    }
    loadPNG(fileName, maxDimension);
}

void Texture::loadPNG(const char* fileName, std::uint32_t maxDimension) {
    const std::string name = fileName != nullptr ? fileName : "";
    // Opening a FIFO blocks until a writer comes, and reading a device may
    // never end: open without waiting and take regular files only.
#ifdef _WIN32
    // Windows has no FIFOs to wait on and starts no programs that could
    // inherit the file; O_BINARY keeps its C library from translating CRLF.
    const int flags = O_RDONLY | O_BINARY;
#else
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#endif
    const int fd = fileName != nullptr ? open(fileName, flags) : -1;
    if (fd == -1) {
        graphics::endWithError("Texture::loadPNG; Failed to open file: " + name);
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        graphics::endWithError("Texture::loadPNG; not a regular file: " + name);
    }
    std::FILE* stream = fdopen(fd, "rb");
    if (stream == nullptr) {
        close(fd);
        graphics::endWithError("Texture::loadPNG; Failed to open file: " + name);
    }
    std::string failure;
    const bool decoded = decode(stream, fileName, maxDimension, &failure);
    std::fclose(stream);
    if (!decoded) {
        graphics::endWithError(failure);
    }
}

bool Texture::decode(std::FILE* stream, const char* fileName, std::uint32_t maxDimension,
                     std::string* failure) {
    // Start from an empty image, so that nothing of an earlier one (the
    // built-in image, say) survives a decode that yields no pixels.
    empty(*this);
    PngReader reader;
    reader.stream = stream;
    const Outcome outcome = readFile(reader, maxDimension, *this);
    reader.destroy();
    if (outcome == Outcome::decoded) {
        return true;
    }
    if (failure != nullptr) {
        *failure = "Texture::loadPNG; " + failureLine(outcome, reader, width, height, maxDimension,
                                                      fileName != nullptr ? fileName : "");
    }
    empty(*this);
    return false;
}
