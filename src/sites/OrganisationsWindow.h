#pragma once

#include "app/DisplayForm.h"

class OrganisationsWindow : public DisplayForm
{
    Q_OBJECT

public:
    OrganisationsWindow(QWidget* parent, QString userEmail, QString jwt);
};
