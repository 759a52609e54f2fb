#pragma once

#include <QString>
#include <QWidget>

// The page on which one control band is created or edited. The control list pushes it and removes it
// when it signals GoToMainScreen.
class AlterControlBandsWindow : public QWidget
{
    Q_OBJECT

public:
    AlterControlBandsWindow(QWidget* parent, QString userEmail, bool isUpdate, int controlBandID,
                            int controlTypeID, QString jwt);

    bool IsUpdate() const { return isUpdate; }
    int ControlBandID() const { return controlBandID; }
    int ControlTypeID() const { return controlTypeID; }

signals:
    void GoToMainScreen();

private:
    QString userEmail;
    bool isUpdate;
    int controlBandID;
    int controlTypeID;
    QString jwt;
};
