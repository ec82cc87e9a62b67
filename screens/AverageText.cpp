#include "screens/AverageText.h"

#include <cmath>
#include <cstdio>

std::string averageText(const PlayerRecord& record) {
    const double average =
        static_cast<double>(record.totalTries()) / static_cast<double>(record.games());
    // 0 / 0 before the first round. C libraries write a NaN as they like
    // ("nan", "-nan"), so the game writes its own.
    if (std::isnan(average)) {
        return "-nan";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", average);
    return text;
}
