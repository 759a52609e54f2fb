#include "app/Resources.h"
#include "app/ServerSettingsCheck.h"
#include "app/ThemeManager.h"
#include "app/UserLogin.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    InitKelvraResources();
    if (!ConfirmServerSettings(nullptr))
        return 1;

    // The chosen look applies to every window, the login window included.
    {
        ThemeManager themeManager(nullptr);
        themeManager.ApplyTheme();
    }

    UserLogin login(nullptr);
    login.show();
    return application.exec();
}
