#pragma once

// Reading the simulated camera's stage micrometer off a picture, and keeping what the screen
// showed for a person to look at.

#include "platform/ui/TBitmap.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <vector>

// Left edges of the dark runs along one row of a picture.
inline std::vector<int> darkRunStarts(const TBitmap& picture, int row)
{
    std::vector<int> starts;
    bool dark = false;
    for (int x = 0; x < picture.Width(); ++x) {
        const bool isDark = qGray(picture.image().pixel(x, row)) < 100;
        if (isDark && !dark)
            starts.push_back(x);
        dark = isDark;
    }
    return starts;
}

// What the screen shows, saved where the environment variable names (run under Xvfb for a
// real screen; offscreen, the window draws itself).
inline void saveScreenshotIfAsked(const char* variable, QWidget& window)
{
    const char* file = std::getenv(variable);
    if (!file || !*file)
        return;
    const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    const QPixmap shot = offscreen ? window.grab() : QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(shot.save(QString::fromLocal8Bit(file))) << file;
}
