#pragma once

#include <string>

#include "game/PlayerRecord.h"

// A record's average tries as the scoreboard and the panels show it:
// totalTries / games under "%.2f", and "-nan" for a record with no games,
// on every platform.
std::string averageText(const PlayerRecord& record);
