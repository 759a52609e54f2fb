#pragma once

#include <QString>
#include <QWidget>

// The report editor page: creates a report, or edits the one given by its ID.
class AlterServiceWindow : public QWidget
{
    Q_OBJECT

public:
    AlterServiceWindow(QWidget* parent, QString userEmail, bool isUpdate, int serviceGroupID, QString jwt);

    bool IsUpdate() const { return isUpdate; }
    int ServiceGroupID() const { return serviceGroupID; }

signals:
    // Asks the list screen to close the page.
    void GoToMainScreen();

private:
    QString userEmail;
    bool isUpdate;
    int serviceGroupID;
    QString jwt;
};
