#include "app/AutoUpdater.h"
#include "api/TextBytes.h"

#include <QProcess>

namespace {

// Found through the platform's program search, like any command typed without a directory.
QString ToolName()
{
    return QStringLiteral("maintenancetool.exe");
}

} // namespace

AutoUpdater::AutoUpdater(QObject* parent) : QObject(parent) {}

bool AutoUpdater::CheckForUpdates()
{
    return Check() == CheckResult::UpdateAvailable;
}

AutoUpdater::CheckResult AutoUpdater::Check()
{
    QProcess tool;
    tool.start(ToolName(), {QStringLiteral("check-updates")});
    // Blocks the GUI thread: the answer decides whether this run may continue.
    if (!tool.waitForFinished(checkTimeout)) {
        if (tool.state() != QProcess::NotRunning) {
            tool.kill();
            tool.waitForFinished();
            return CheckResult::NoAnswerInTime;
        }
        return tool.error() == QProcess::FailedToStart ? CheckResult::NotStarted : CheckResult::Failed;
    }
    // A crash leaves the output unusable, whatever it holds so far.
    if (tool.exitStatus() != QProcess::NormalExit)
        return CheckResult::Failed;

    // The markers count whatever the exit code; without them only a clean exit is an answer.
    const CheckResult withoutUpdate = tool.exitCode() == 0 ? CheckResult::NoUpdate : CheckResult::Failed;
    const QByteArray output = tool.readAllStandardOutput();
    if (output.isEmpty())
        return withoutUpdate;
    const QString text = QString::fromUtf8(TextBytes::UpToZero(output));
    const bool update = text.contains(QStringLiteral("<updates>"), Qt::CaseInsensitive) &&
                        text.contains(QStringLiteral("</updates>"), Qt::CaseInsensitive);
    return update ? CheckResult::UpdateAvailable : withoutUpdate;
}

bool AutoUpdater::StartUpdater()
{
    return QProcess::startDetached(ToolName(), {QStringLiteral("--start-updater")});
}
