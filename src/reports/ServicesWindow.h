#pragma once

#include "kit/DisplayForm.h"

class DeleteServiceGroupWorker;
class EnableDisableServiceWorker;
class GetServicesWorker;

// The report list: reports enabled or disabled with a reason, deleted one request per report, and the
// report editor for a new or the selected report.
class ServicesWindow : public DisplayForm
{
    Q_OBJECT

public:
    ServicesWindow(QWidget* parent, QString userEmail, QString jwt);

protected:
    void EnableDisableItems() override;
    void EditItem() override;
    void DeleteItems() override;
    void AddItem() override;

private:
    GetServicesWorker* servicesWorker;
    EnableDisableServiceWorker* enableDisableWorker;
    DeleteServiceGroupWorker* deleteWorker;
};
