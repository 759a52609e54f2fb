#pragma once

#include "kit/DisplayForm.h"

class DeleteOrganisationWorker;
class GetOrganisationsWorker;
class GetParentsWorker;
class NotificationSetupReportWorker;

// The site list: sites filtered by parent site, the site editor, deletes with a reason and the
// notification setup report of one site.
class OrganisationsWindow : public DisplayForm
{
    Q_OBJECT

public:
    OrganisationsWindow(QWidget* parent, QString userEmail, QString jwt);

protected:
    void AddItem() override;
    void EditItem() override;
    void DeleteItems() override;
    void NotificationReport() override;

private:
    void ProcessNotificationSetupReport(bool status, QString message);

    GetOrganisationsWorker* sitesWorker;
    GetParentsWorker* parentsWorker;
    DeleteOrganisationWorker* deleteWorker;
    NotificationSetupReportWorker* reportWorker;
};
