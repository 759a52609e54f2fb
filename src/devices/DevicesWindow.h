#pragma once

#include "kit/DisplayForm.h"

class DevicesWindow : public DisplayForm
{
    Q_OBJECT

public:
    DevicesWindow(QWidget* parent, QString userEmail, bool isAdmin, QString jwt);

private:
    bool isAdmin;
};
