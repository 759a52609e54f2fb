#include "sites/OrganisationsWindow.h"

OrganisationsWindow::OrganisationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
}
