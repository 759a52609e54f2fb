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
    QProcess tool;
    tool.start(ToolName(), {QStringLiteral("check-updates")});
    // Blocks the GUI thread: the answer decides whether this run may continue.
    if (!tool.waitForFinished(checkTimeout)) {
        if (tool.state() != QProcess::NotRunning) {
            tool.kill();
            tool.waitForFinished();
        }
        return false;
    }
    // Ran to its end: the exit code says nothing about the output; a crash leaves it unusable.
    if (tool.exitStatus() != QProcess::NormalExit)
        return false;

    const QByteArray output = tool.readAllStandardOutput();
    if (output.isEmpty())
        return false;
    const QString text = QString::fromUtf8(TextBytes::UpToZero(output));
    return text.contains(QStringLiteral("<updates>"), Qt::CaseInsensitive) &&
           text.contains(QStringLiteral("</updates>"), Qt::CaseInsensitive);
}

bool AutoUpdater::StartUpdater()
{
    return QProcess::startDetached(ToolName(), {QStringLiteral("--start-updater")});
}
