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
};

enum class Outcome { decoded, pngFailed, tooManyPerSide, tooManyBytes, unexpectedRowSize };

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

// Reads the image the reader's structures are set up for into texture; rows
// is scratch space for the row pointers. Only the reader, the texture and
// rows change after the recovery point, and all of them live in the caller's
// frame; the failure text is put together there too, away from the jump.
Outcome readPng(PngReader& reader, std::uint32_t maxDimension, Texture& texture,
                std::vector<png_bytep>& rows) {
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
    png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.headerInfo);

    // libpng writes rowbytes into every row; make sure that is what we hold.
    const std::size_t rowBytes = texture.width * bytesPerPixel;
    reader.pngRowBytes = png_get_rowbytes(reader.png, reader.headerInfo);
    if (reader.pngRowBytes != rowBytes) {
        return Outcome::unexpectedRowSize;
    }

    // libpng writes the rows straight into the pixel buffer, top row first.
    texture.pixels.resize(rowBytes * texture.height);
    rows.resize(texture.height);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        rows[row] = texture.pixels.data() + row * rowBytes;
    }
    png_read_image(reader.png, rows.data());
    // An image cut short after its data is damaged too.
    png_read_end(reader.png, reader.endInfo);
    return Outcome::decoded;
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
    const int fd = fileName != nullptr ? open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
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
    const std::string name = fileName != nullptr ? fileName : "";
    // Start from an empty image, so that nothing of an earlier one (the
    // built-in image, say) survives a decode that yields no pixels.
    width = 0;
    height = 0;
    std::vector<unsigned char>().swap(pixels);
    colorType = ColorType::UNSUPPORTED;
    auto fail = [&](const std::string& line) {
        width = 0;
        height = 0;
        std::vector<unsigned char>().swap(pixels);
        colorType = ColorType::UNSUPPORTED;
        if (failure != nullptr) {
            *failure = "Texture::loadPNG; " + line;
        }
        return false;
    };
    if (stream == nullptr) {
        return fail("Failed to open file: " + name);
    }

    PngReader reader;
    reader.png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, stopOnPngError, ignorePngWarning);
    if (reader.png == nullptr) {
        return fail("png_create_read_struct failed!");
    }
    reader.headerInfo = png_create_info_struct(reader.png);
    if (reader.headerInfo == nullptr) {
        return fail("header alloc failed!");
    }
    reader.endInfo = png_create_info_struct(reader.png);
    if (reader.endInfo == nullptr) {
        return fail("footer alloc failed!");
    }

    std::vector<png_bytep> rows;
    Outcome outcome = Outcome::pngFailed;
    reader.stream = stream;
    try {
        outcome = readPng(reader, maxDimension, *this, rows);
    } catch (const std::bad_alloc&) {
        reader.destroy();
        return fail("not enough memory (" + sizeText(width, height) + ") in file: " + name);
    }
    reader.destroy();

    switch (outcome) {
    case Outcome::decoded: return true;
    case Outcome::tooManyPerSide:
        return fail("image too large (" + sizeText(width, height) + ", at most " +
                    std::to_string(maxDimension) + " per side) in file: " + name);
    case Outcome::tooManyBytes:
        return fail("image too large (" + sizeText(width, height) + ", more than " +
                    std::to_string(maxPixelBytes >> 20) + " MiB) in file: " + name);
    case Outcome::unexpectedRowSize:
        return fail("unexpected row size (" + std::to_string(reader.pngRowBytes) + " bytes for " +
                    std::to_string(width) + " pixels) in file: " + name);
    case Outcome::pngFailed: break;
    }
    if (reader.tooManyFileBytes) {
        return fail("too much data (more than " + std::to_string(maxFileBytes >> 20) +
                    " MiB read) in file: " + name);
    }
    if (std::feof(stream) != 0) {
        return fail("truncated PNG data in file: " + name);
    }
    if (std::ferror(stream) != 0) {
        return fail("read error in file: " + name);
    }
    return fail("invalid PNG data (" + std::string(reader.pngProblem) + ") in file: " + name);
}
