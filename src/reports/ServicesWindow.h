#pragma once

#include "kit/DisplayForm.h"

class ServicesWindow : public DisplayForm
{
    Q_OBJECT

public:
    ServicesWindow(QWidget* parent, QString userEmail, QString jwt);
};
