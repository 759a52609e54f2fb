#pragma once

#include "app/DisplayForm.h"

class DashboardGroupsWindow : public DisplayForm
{
    Q_OBJECT

public:
    DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt);
};
