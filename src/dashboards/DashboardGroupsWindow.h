#pragma once

#include "kit/DisplayForm.h"

class DashboardGroupsWindow : public DisplayForm
{
    Q_OBJECT

public:
    DashboardGroupsWindow(QWidget* parent, QString userEmail, QString jwt);
};
