#pragma once

#include "kit/EditorPage.h"

// The report editor page: creates a report, or edits the one given by its ID.
class AlterServiceWindow : public EditorPage
{
    Q_OBJECT

public:
    AlterServiceWindow(QWidget* parent, QString userEmail, bool isUpdate, int serviceGroupID, QString jwt);

    bool IsUpdate() const { return isUpdate; }
    int ServiceGroupID() const { return serviceGroupID; }

private:
    QString userEmail;
    bool isUpdate;
    int serviceGroupID;
    QString jwt;
};
