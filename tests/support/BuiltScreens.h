#pragma once

#include <gtest/gtest.h>

#include "app/Frame.h"
#include "app/Program.h"
#include "game/PlayerRecord.h"
#include "gui/Focus.h"
#include "screens/GameScreen.h"
#include "screens/ScreenFlow.h"

// The four screens as start-up builds them, once per test, on the shared
// test window.
class BuiltScreensTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(existingRoot(), nullptr);
        redrawIfNeeded();
        // The record outlives the screens (see TearDown); each test starts
        // from an empty one.
        *playerRecord() = PlayerRecord();
        buildScreens();
    }
    void TearDown() override {
        setFocus(nullptr, nullptr);
        // The player's panel would delete the process-wide record with the
        // tree; it is kept so that the next test can build the screens again.
        gameScreen->playerPanel->record = nullptr;
        destroyRoot();
        mainMenu = nullptr;
        creditsScreen = nullptr;
        avatarScreen = nullptr;
        gameScreen = nullptr;
    }
};
