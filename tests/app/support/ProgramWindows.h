#pragma once

// The program's windows as the real start-up creates them, over the shipped files of the
// test's program folder and without the splash's wait; the main window is freed after each
// test.

#include "app/MainForm.h"
#include "app/StartUp.h"

#include "platform/ui/Application.h"
#include "platform/ui/SplashTime.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

class ProgramWindows : public testing::Test {
protected:
    void SetUp() override
    {
        ui::setSplashDurationForTesting(0);
        testenv::installProgramFiles();
        QDir::setCurrent(QDir::tempPath());
    }
    void TearDown() override
    {
        if (MainForm)
            MainForm->Free();
    }
    void createWindows()
    {
        startup::CreateWindows(*static_cast<ui::Application*>(QCoreApplication::instance()));
        ASSERT_NE(MainForm, nullptr);
    }
};
