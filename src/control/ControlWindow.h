#pragma once

#include "kit/DisplayForm.h"

class ControlWindow : public DisplayForm
{
    Q_OBJECT

public:
    ControlWindow(QWidget* parent, QString userEmail, QString jwt);
};
