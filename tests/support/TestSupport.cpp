/*
 * Keeps the current temporary working folder alive in a function-local static, so replacing it
 * removes the previous folder. It also finds the fake maintenance tool and puts its folder on
 * PATH.
 */
#include "TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir>& currentWorkDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

} // namespace

void EnterTemporaryWorkDir()
{
    // QTemporaryDir replaces the trailing XXXXXX with random characters, so each call gets a new
    // folder.
    auto next = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kelvra-test-XXXXXX"));
    if (!next->isValid())
        qFatal("cannot create a temporary working directory");
    if (!QDir::setCurrent(next->path()))
        qFatal("cannot enter the temporary working directory");
    // The old folder is removed only after the working directory has left it.
    currentWorkDir() = std::move(next);
}

QString TemporaryWorkDir()
{
    return currentWorkDir() ? currentWorkDir()->path() : QString();
}

QString FakeToolDir()
{
    const QString fromEnv = QString::fromLocal8Bit(qgetenv("KELVRA_FAKE_TOOL_DIR"));
    if (!fromEnv.isEmpty())
        return fromEnv;
    // The fallback is fixed at build time by the KELVRA_FAKE_TOOL_SOURCE_DIR define.
    return QStringLiteral(KELVRA_FAKE_TOOL_SOURCE_DIR);
}

void PutFakeToolOnPath()
{
    const QByteArray dir = QFile::encodeName(FakeToolDir());
    const QByteArray path = qgetenv("PATH");
    // Skips when the folder is already the first PATH entry, so repeated calls do not stack it.
    if (path == dir || path.startsWith(dir + ':'))
        return;
    qputenv("PATH", path.isEmpty() ? dir : dir + ':' + path);
}
