/*
 * Reports a last line on standard error, then to the hook if set, and exits.
 */
#include "graphics/Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace graphics {

namespace {
FatalLineHook fatalLineHook = nullptr;
}  // namespace

void setFatalLineHook(FatalLineHook hook) {
    fatalLineHook = hook;
}

void endWithError(const std::string& line) {
    const std::string text = line + "\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), stderr) == text.size();
    // Buffered output can fail as late as the flush, so the hook hears both results.
    const bool flushed = std::fflush(stderr) == 0;
    if (fatalLineHook != nullptr) {
        fatalLineHook(line, written && flushed);
    }
    std::exit(1);
}

}  // namespace graphics
