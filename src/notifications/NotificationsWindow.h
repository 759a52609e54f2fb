#pragma once

#include "kit/DisplayForm.h"

class NotificationsWindow : public DisplayForm
{
    Q_OBJECT

public:
    NotificationsWindow(QWidget* parent, QString userEmail, QString jwt);
};
