/*
 * Turns the settings' problem text into a go-or-stop answer: empty means go on, and any other text
 * is reported before false is returned.
 */
#include "app/ServerSettingsCheck.h"

#include "api/AppSettings.h"
#include "kit/MessageBoxes.h"

#include <QCoreApplication>

#include <cstdio>

bool ConfirmServerSettings(QWidget* parent)
{
    const QString problem = AppSettings::ServerSettingProblem();
    if (problem.isEmpty())
        return true;
    // Written to standard error too, before the modal box blocks.
    std::fprintf(stderr, "%s\n", qUtf8Printable(problem));
    MessageBoxes::Critical(
        parent, MessageBoxes::Title(),
        problem + QStringLiteral("\n\n") +
            QCoreApplication::translate("ServerSettingsCheck", "The program will now stop."));
    return false;
}
