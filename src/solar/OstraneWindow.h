#pragma once

#include "app/DisplayForm.h"

class OstraneWindow : public DisplayForm
{
    Q_OBJECT

public:
    OstraneWindow(QWidget* parent, QString userEmail, QString jwt);
};
