#pragma once

#include <QObject>

// The two commands of the installer's maintenance tool: asking whether an update exists, and
// starting the updater.
class AutoUpdater : public QObject
{
    Q_OBJECT

public:
    // What one check learnt. Only UpdateAvailable and NoUpdate come from a tool that answered; the
    // others mean the check did not happen.
    enum class CheckResult
    {
        UpdateAvailable,
        NoUpdate,
        NotStarted,
        NoAnswerInTime,
        Failed, // crashed, or ended with a non-zero exit code without naming an update
    };
    Q_ENUM(CheckResult)

    static constexpr int DefaultCheckTimeoutMs = 30000;

    explicit AutoUpdater(QObject* parent = nullptr);

    // Runs "maintenancetool.exe check-updates" and waits for it (blocking); true when its output
    // names an update, whatever its exit code. Every other result counts as no update.
    bool CheckForUpdates();
    // The same check, telling an answer without an update from a check that did not happen.
    CheckResult Check();
    // Starts "maintenancetool.exe --start-updater" detached; true when it started.
    bool StartUpdater();

    // How long a check waits for the tool; only tests shorten it.
    void SetCheckTimeout(int milliseconds) { checkTimeout = milliseconds; }

private:
    int checkTimeout = DefaultCheckTimeoutMs;
};
