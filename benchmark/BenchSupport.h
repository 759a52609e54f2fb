#pragma once

// What both benchmark programs time with and print through.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>

inline QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

inline double Milliseconds(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

// Runs what the screen posted and what the event loop has waiting, as a turn of the program's loop would.
inline void SettleEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Screens are measured offscreen unless a platform is asked for; called before the application object.
inline void OffscreenUnlessAsked()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
