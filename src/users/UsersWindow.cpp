#include "users/UsersWindow.h"

UsersWindow::UsersWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
}
