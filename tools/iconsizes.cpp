// Makes a smaller copy of the square desktop icon, for the sizes desktops ask
// for: each output pixel is the average of a FACTOR x FACTOR block of input
// pixels, rounded, so the same input always gives the same bytes.
//
//     iconsizes INPUT.png FACTOR OUTPUT.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: iconsizes INPUT.png FACTOR OUTPUT.png\n");
        return 2;
    }
    // Text that is not a number gives 0, and a small negative number wraps to a huge value that no
    // ordinary image size is a multiple of. Both are turned down below, once the input has been
    // read.
    const unsigned factor = static_cast<unsigned>(std::atoi(argv[2]));
    png_image input{};
    input.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&input, argv[1]) == 0) {
        std::fprintf(stderr, "iconsizes: %s: %s\n", argv[1], input.message);
        return 1;
    }
    // Set between the two read calls, this makes libpng convert the file to three bytes a pixel,
    // which the buffer size and the index arithmetic below count on.
    input.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(input));
    if (png_image_finish_read(&input, nullptr, pixels.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "iconsizes: %s: %s\n", argv[1], input.message);
        return 1;
    }
    // The test for 0 comes first, as it keeps the remainders from dividing by zero.
    if (factor < 1 || input.width % factor != 0 || input.height % factor != 0) {
        std::fprintf(stderr, "iconsizes: %s is %u x %u, which %s does not divide\n", argv[1],
                     input.width, input.height, argv[2]);
        return 1;
    }

    png_image output{};
    output.version = PNG_IMAGE_VERSION;
    output.width = input.width / factor;
    output.height = input.height / factor;
    output.format = PNG_FORMAT_RGB;
    std::vector<png_byte> smaller(PNG_IMAGE_SIZE(output));
    const unsigned block = factor * factor;
    for (unsigned y = 0; y < output.height; ++y) {
        for (unsigned x = 0; x < output.width; ++x) {
            for (unsigned channel = 0; channel < 3; ++channel) {
                unsigned sum = 0;
                for (unsigned dy = 0; dy < factor; ++dy) {
                    for (unsigned dx = 0; dx < factor; ++dx) {
                        // Rows are packed without padding. With factor 2 and an input 512 wide,
                        // output pixel (3, 1) starts its block at column 6 of row 2, byte (2 * 512
                        // + 6) * 3 = 3090.
                        const std::size_t at =
                            (std::size_t{y * factor + dy} * input.width + x * factor + dx) * 3;
                        sum += pixels[at + channel];
                    }
                }
                // Adding half the block before dividing rounds to the nearest value: with factor
                // 2, a sum of 11 gives (11 + 2) / 4 = 3, where plain division would give 2.
                smaller[(std::size_t{y} * output.width + x) * 3 + channel] =
                    static_cast<png_byte>((sum + block / 2) / block);
            }
        }
    }
    if (png_image_write_to_file(&output, argv[3], 0, smaller.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "iconsizes: %s: %s\n", argv[3], output.message);
        return 1;
    }
    return 0;
}
