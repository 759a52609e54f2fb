#include "devices/DevicesWindow.h"

DevicesWindow::DevicesWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)), isAdmin(isAdmin)
{
}
