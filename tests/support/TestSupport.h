#pragma once

#include <QObject>
#include <QString>

// Makes a fresh, empty temporary folder the working directory; the folder of the previous call is
// removed. Call it from init() so that each test case starts without files of the one before.
void EnterTemporaryWorkDir();
// The folder made by the last EnterTemporaryWorkDir(), empty before the first call.
QString TemporaryWorkDir();

// The folder of the fake maintenance tool (env KELVRA_FAKE_TOOL_DIR, else the one in the sources).
QString FakeToolDir();
// Puts FakeToolDir() first on PATH (once), so the program finds the fake "maintenancetool.exe".
void PutFakeToolOnPath();

// The child widget or object of that object name; warns and answers null when there is none, so the
// test that needs it fails at its first use.
template <typename T> T* Child(QObject* parent, const QString& name)
{
    T* child = parent->findChild<T*>(name);
    if (!child)
        qWarning("no child %s", qPrintable(name));
    return child;
}
