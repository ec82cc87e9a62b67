#include "graphics/Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace graphics {

void endWithError(const std::string& line) {
    const std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    std::exit(1);
}

}  // namespace graphics
