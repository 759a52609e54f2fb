#pragma once

#include "kit/EditorPage.h"

#include <QString>

// The page on which one control band is created or edited. The control list pushes it and removes it
// when it signals GoToMainScreen.
class AlterControlBandsWindow : public EditorPage
{
    Q_OBJECT

public:
    AlterControlBandsWindow(QWidget* parent, QString userEmail, bool isUpdate, int controlBandID,
                            int controlTypeID, QString jwt);

    bool IsUpdate() const { return isUpdate; }
    int ControlBandID() const { return controlBandID; }
    int ControlTypeID() const { return controlTypeID; }

private:
    QString userEmail;
    bool isUpdate;
    int controlBandID;
    int controlTypeID;
    QString jwt;
};
