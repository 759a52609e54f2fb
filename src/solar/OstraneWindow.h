#pragma once

#include "kit/DisplayForm.h"

class OstraneWindow : public DisplayForm
{
    Q_OBJECT

public:
    OstraneWindow(QWidget* parent, QString userEmail, QString jwt);
};
