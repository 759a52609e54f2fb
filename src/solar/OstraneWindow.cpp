#include "solar/OstraneWindow.h"

OstraneWindow::OstraneWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt))
{
}
