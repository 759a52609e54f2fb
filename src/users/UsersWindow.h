#pragma once

#include "app/DisplayForm.h"

class UsersWindow : public DisplayForm
{
    Q_OBJECT

public:
    UsersWindow(QWidget* parent, QString userEmail, QString jwt);
};
