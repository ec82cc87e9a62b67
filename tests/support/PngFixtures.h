#pragma once

// Small PNG files made at run time with libpng's writer, and the byte surgery
// that damages them the way files in the wild get damaged.

#include <png.h>
#include <sys/types.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fixtures {

// An image as the file stores it: packed rows, top row first, in the PNG's
// own colour type and bit depth (16-bit samples big-endian).
struct PngImage {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<unsigned char> rows;
    std::vector<png_color> palette;  // palette images only
    // A tRNS chunk naming one colour transparent (truecolour images).
    bool transparentColor = false;
    png_color_16 transparent{};
};

inline void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline void flushNothing(png_structp) {}

// The PNG file's bytes; empty when libpng refused the image.
inline std::vector<unsigned char> encodePng(const PngImage& image) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rowPointers(image.height);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colorType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty()) {
        png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    }
    if (image.transparentColor) {
        png_set_tRNS(png, info, nullptr, 0, &image.transparent);
    }
    png_write_info(png, info);
    const std::size_t rowBytes = image.rows.size() / image.height;
    for (std::uint32_t row = 0; row < image.height; ++row) {
        rowPointers[row] = const_cast<png_bytep>(image.rows.data() + row * rowBytes);
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// An 8-bit image of one colour; channels 3 (RGB) or 4 (RGBA).
inline PngImage solidImage(std::uint32_t width, std::uint32_t height,
                           const std::vector<unsigned char>& pixel) {
    PngImage image;
    image.width = width;
    image.height = height;
    image.colorType = pixel.size() == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    // Sized once, then filled: growing the buffer pixel by pixel also draws a
    // false -Wstringop-overflow from GCC 12 when the size is known at compile time.
    const std::size_t pixels = std::size_t{width} * height;
    image.rows.resize(pixels * pixel.size());
    for (std::size_t i = 0; i < pixels; ++i) {
        std::copy(pixel.begin(), pixel.end(), image.rows.begin() + i * pixel.size());
    }
    return image;
}

// A 2 side x 2 side 8-bit image whose quarters are each one colour, so that a
// spot inside a quarter filters to exactly that colour however it is scaled.
inline PngImage quartersImage(std::uint32_t side, const std::vector<unsigned char>& topLeft,
                              const std::vector<unsigned char>& topRight,
                              const std::vector<unsigned char>& bottomLeft,
                              const std::vector<unsigned char>& bottomRight) {
    PngImage image;
    image.width = 2 * side;
    image.height = 2 * side;
    image.colorType = topLeft.size() == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    for (std::uint32_t y = 0; y < 2 * side; ++y) {
        for (std::uint32_t x = 0; x < 2 * side; ++x) {
            const std::vector<unsigned char>& pixel =
                y < side ? (x < side ? topLeft : topRight) : (x < side ? bottomLeft : bottomRight);
            image.rows.insert(image.rows.end(), pixel.begin(), pixel.end());
        }
    }
    return image;
}

// A grey, grey-with-alpha or palette image: the colour types the game does
// not show. The pixel bytes count only in that they must be there.
inline PngImage unsupportedImage(int colorType, std::uint32_t width, std::uint32_t height) {
    PngImage image;
    image.width = width;
    image.height = height;
    image.colorType = colorType;
    const std::size_t channels = colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2 : 1;
    image.rows.assign(std::size_t{width} * height * channels, 1);
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        image.palette.assign(2, png_color{10, 20, 30});
    }
    return image;
}

// The colour types the game does not show, named for test traces.
struct NamedColourType {
    const char* name;
    int colorType;
};
inline const NamedColourType unsupportedColourTypes[] = {
    {"grey", PNG_COLOR_TYPE_GRAY},
    {"grey_alpha", PNG_COLOR_TYPE_GRAY_ALPHA},
    {"palette", PNG_COLOR_TYPE_PALETTE},
};

inline std::uint32_t readBigEndian(const std::vector<unsigned char>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
}

inline void writeBigEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = static_cast<unsigned char>(value >> 24);
    bytes[at + 1] = static_cast<unsigned char>(value >> 16);
    bytes[at + 2] = static_cast<unsigned char>(value >> 8);
    bytes[at + 3] = static_cast<unsigned char>(value);
}

// Where the first chunk of that type starts (its length field); npos if none.
inline std::size_t findChunk(const std::vector<unsigned char>& png, const char* type) {
    std::size_t at = 8;
    while (at + 8 <= png.size()) {
        if (std::memcmp(png.data() + at + 4, type, 4) == 0) {
            return at;
        }
        at += 12 + readBigEndian(png, at);
    }
    return std::string::npos;
}

// Offset of the first data byte of the chunk starting at chunk.
inline std::size_t chunkData(std::size_t chunk) {
    return chunk + 8;
}

// Offset just past the chunk starting at chunk (after its CRC).
inline std::size_t chunkEnd(const std::vector<unsigned char>& png, std::size_t chunk) {
    return chunk + 12 + readBigEndian(png, chunk);
}

// Makes the CRC of the chunk starting at chunk right again after an edit.
inline void refreshCrc(std::vector<unsigned char>& png, std::size_t chunk) {
    const std::uint32_t length = readBigEndian(png, chunk);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + chunk + 4, length + 4);
    writeBigEndian(png, chunk + 8 + length, static_cast<std::uint32_t>(crc));
}

// The same file with the header claiming another size (CRC kept valid).
inline std::vector<unsigned char> withDeclaredSize(std::vector<unsigned char> png,
                                                   std::uint32_t width, std::uint32_t height) {
    const std::size_t ihdr = findChunk(png, "IHDR");
    writeBigEndian(png, chunkData(ihdr), width);
    writeBigEndian(png, chunkData(ihdr) + 4, height);
    refreshCrc(png, ihdr);
    return png;
}

// Inserts a tEXt chunk right after IHDR.
inline std::vector<unsigned char> withTextChunk(std::vector<unsigned char> png,
                                                const std::string& keywordAndText) {
    std::vector<unsigned char> chunk(12 + keywordAndText.size());
    writeBigEndian(chunk, 0, static_cast<std::uint32_t>(keywordAndText.size()));
    std::memcpy(chunk.data() + 4, "tEXt", 4);
    std::memcpy(chunk.data() + 8, keywordAndText.data(), keywordAndText.size());
    refreshCrc(chunk, 0);
    const std::size_t at = chunkEnd(png, findChunk(png, "IHDR"));
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
    return png;
}

// The same image with length more bytes in its compressed stream after the
// image's own rows: zeros, which compress about a thousandfold (a few
// megabytes of them inflate to gigabytes), or noise, which does not compress.
// The stream is written again whole, into the file's one IDAT chunk.
inline std::vector<unsigned char> withDataAfterImage(std::vector<unsigned char> png,
                                                     std::size_t length, bool noise) {
    const std::size_t idat = findChunk(png, "IDAT");
    std::vector<unsigned char> rows(std::size_t{1} << 20);
    uLongf rowsLength = static_cast<uLongf>(rows.size());
    if (uncompress(rows.data(), &rowsLength, png.data() + chunkData(idat),
                   readBigEndian(png, idat)) != Z_OK) {
        return {};
    }
    rows.resize(rowsLength);

    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE);
    std::vector<unsigned char> chunk(8);
    std::vector<unsigned char> out(std::size_t{1} << 16);
    auto feed = [&](const unsigned char* data, std::size_t size, int flush) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(size);
        int status = Z_OK;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            status = deflate(&stream, flush);
            chunk.insert(chunk.end(), out.data(), stream.next_out);
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    };
    feed(rows.data(), rows.size(), Z_NO_FLUSH);
    std::vector<unsigned char> block(std::size_t{1} << 16);
    std::uint32_t seed = 12345;
    for (std::size_t left = length; left > 0;) {
        const std::size_t size = std::min(left, block.size());
        for (std::size_t i = 0; noise && i < size; ++i) {
            seed = seed * 1103515245u + 12345u;
            block[i] = static_cast<unsigned char>(seed >> 24);
        }
        feed(block.data(), size, Z_NO_FLUSH);
        left -= size;
    }
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);

    writeBigEndian(chunk, 0, static_cast<std::uint32_t>(chunk.size() - 8));
    std::memcpy(chunk.data() + 4, "IDAT", 4);
    chunk.resize(chunk.size() + 4);
    refreshCrc(chunk, 0);
    png.erase(png.begin() + static_cast<std::ptrdiff_t>(idat),
              png.begin() + static_cast<std::ptrdiff_t>(chunkEnd(png, idat)));
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(idat), chunk.begin(), chunk.end());
    return png;
}

// Inserts before IEND an IDAT chunk of length zero bytes: surplus image data
// after the complete image, which libpng reads through without complaint.
inline std::vector<unsigned char> withSurplusImageData(std::vector<unsigned char> png,
                                                       std::uint32_t length) {
    std::vector<unsigned char> chunk(std::size_t{12} + length);
    writeBigEndian(chunk, 0, length);
    std::memcpy(chunk.data() + 4, "IDAT", 4);
    refreshCrc(chunk, 0);
    const std::size_t at = findChunk(png, "IEND");
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
    return png;
}

// Fixture folders made by this process and not yet removed. A death test's
// child that ends through exit() never runs the destructors of the test's
// locals, but it does run this one, so its own folders go too. A forked child
// leaves its parent's folders alone.
class FolderRegistry {
public:
    ~FolderRegistry() {
        for (const Entry& entry : entries_) {
            if (entry.owner == getpid()) {
                removeFolder(entry);
            }
        }
    }

    void add(const std::string& folder) { entries_.push_back(Entry{folder, {}, getpid()}); }

    void addFile(const std::string& folder, const std::string& file) {
        for (Entry& entry : entries_) {
            if (entry.folder == folder) {
                entry.files.push_back(file);
            }
        }
    }

    void remove(const std::string& folder) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->folder == folder) {
                removeFolder(*it);
                entries_.erase(it);
                return;
            }
        }
    }

private:
    struct Entry {
        std::string folder;
        std::vector<std::string> files;
        pid_t owner;
    };

    static void removeFolder(const Entry& entry) {
        for (const std::string& file : entry.files) {
            std::remove(file.c_str());
        }
        rmdir(entry.folder.c_str());
    }

    std::vector<Entry> entries_;
};

inline FolderRegistry& folderRegistry() {
    static FolderRegistry registry;
    return registry;
}

// A private folder for fixture files, removed with everything in it.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/tellwick-png-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) != nullptr) {
            path_ = buffer.data();
            folderRegistry().add(path_);
        }
    }
    ~TempDir() {
        if (!path_.empty()) {
            folderRegistry().remove(path_);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name) const { return path_ + "/" + name; }

    // Writes the bytes as name; returns the full path.
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::string full = path(name);
        std::FILE* file = std::fopen(full.c_str(), "wb");
        if (file != nullptr) {
            if (!bytes.empty()) {
                std::fwrite(bytes.data(), 1, bytes.size(), file);
            }
            std::fclose(file);
            folderRegistry().addFile(path_, full);
        }
        return full;
    }

private:
    std::string path_;
};

}  // namespace fixtures
