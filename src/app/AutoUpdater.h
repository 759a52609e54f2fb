#pragma once

#include <QObject>

// The two commands of the installer's maintenance tool: asking whether an update exists, and
// starting the updater.
class AutoUpdater : public QObject
{
    Q_OBJECT

public:
    explicit AutoUpdater(QObject* parent = nullptr);

    // Runs "maintenancetool.exe check-updates" and waits for it (blocking); true when its output
    // names an update. A tool that cannot start, crashes or outlasts the wait means no update.
    bool CheckForUpdates();
    // Starts "maintenancetool.exe --start-updater" detached; true when it started.
    bool StartUpdater();

    // How long CheckForUpdates waits for the tool; only tests shorten it.
    void SetCheckTimeout(int milliseconds) { checkTimeout = milliseconds; }

private:
    int checkTimeout = 30000;
};
