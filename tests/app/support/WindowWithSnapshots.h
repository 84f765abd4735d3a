#pragma once

// The program's windows as the real start-up creates them, connected as far as the picture
// commands care, with snapshots taken from a fixed picture in place of the camera and the
// library folders emptied; every window made goes again after the test.

#include "app/Globalvar.h"
#include "app/MainForm.h"
#include "app/StartUp.h"

#include "platform/ui/Application.h"
#include "platform/ui/Components.h"
#include "platform/ui/SplashTime.h"
#include "platform/ui/TTntImage.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class WindowWithSnapshots : public testing::Test {
protected:
    void SetUp() override
    {
        ui::setSplashDurationForTesting(0);
        testenv::installProgramFiles();
        QDir::setCurrent(workDir.path());
        before = ui::components(&app());
        startup::CreateWindows(app());
        ASSERT_NE(MainForm, nullptr);
        for (const QString& folder : LibraryFolders)
            for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(folder + "/" + name);
        form().IsConnected = true;
        form().Pictures().setSnapshotSource([this](TBitmap* picture, int, int) {
            picture->Assign(snapshot);
            return true;
        });
        snapshot = QImage(64, 48, QImage::Format_BGR888);
        snapshot.fill(QColor(10, 120, 200));
    }
    void TearDown() override
    {
        QList<QObject*> created = ui::components(&app());
        for (QObject* window : before)
            created.removeAll(window);
        while (!created.isEmpty()) {
            QObject* window = created.takeLast();
            if (auto* form = qobject_cast<TForm*>(window))
                form->Free();
            else
                delete window;
        }
        QDir::setCurrent(QDir::tempPath());
    }

    ui::Application& app() { return *static_cast<ui::Application*>(QCoreApplication::instance()); }
    TMainForm& form() { return *MainForm; }
    int editCount() { return form().Pictures().editCount(); }
    QImage viewPicture() { return form().Image1->Picture()->Bitmap()->image(); }

    QList<QObject*> before;
    QTemporaryDir workDir;
    QImage snapshot;
};
