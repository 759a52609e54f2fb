/*
 * Shows the list of sites and its actions. The constructor builds four workers and ties each to
 * one handler: the site list fills the table, the parent list fills the filter, and the delete and
 * report workers answer the actions. All four are watched. Add and Edit open the site editor,
 * Delete asks for a reason before it sends, and the report asks the server about one selected
 * site.
 */
#include "sites/OrganisationsWindow.h"

#include "api/GetOrganisationsWorker.h"
#include "kit/MessageBoxes.h"
#include "sites/AlterOrganisationsWindow.h"
#include "sites/DeleteOrganisationObject.h"
#include "sites/DeleteOrganisationWorker.h"
#include "sites/GetParentsWorker.h"
#include "sites/NotificationSetupReportObject.h"
#include "sites/NotificationSetupReportWorker.h"

OrganisationsWindow::OrganisationsWindow(QWidget* parent, QString userEmail, QString jwt)
    : DisplayForm(parent, std::move(userEmail), std::move(jwt)),
      sitesWorker(new GetOrganisationsWorker(this, this->jwt)),
      parentsWorker(new GetParentsWorker(this, this->jwt)), deleteWorker(new DeleteOrganisationWorker(this)),
      reportWorker(new NotificationSetupReportWorker(this))
{
    connect(sitesWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &OrganisationsWindow::AllItemsReady);
    // The filter lists parent sites: choosing one keeps the parent and the sites under it.
    connect(parentsWorker, &GetParentsWorker::AllParentsReady, this,
            &OrganisationsWindow::OrganisationFilterReady);
    connect(deleteWorker, &DeleteOrganisationWorker::OrganisationDeleted, this,
            &OrganisationsWindow::ItemDeleted);
    connect(reportWorker, &NotificationSetupReportWorker::NotificationSetupReport, this,
            &OrganisationsWindow::ProcessNotificationSetupReport);
    SetListWorker(sitesWorker);
    SetFilterWorker(parentsWorker);
    WatchWorkers({sitesWorker, parentsWorker, deleteWorker, reportWorker});
    ShowActions(Action::Cancel | Action::Delete | Action::Edit | Action::NotificationReport);
    StretchColumnsOnLoad();
}

void OrganisationsWindow::AddItem()
{
    // false and 0 open the editor for a new site.
    OpenChildPage(new AlterOrganisationsWindow(this, userEmail, false, 0, jwt));
}

void OrganisationsWindow::EditItem()
{
    int id = 0;
    // The editor opens only when SingleSelectedNumber yields one ID.
    if (SingleSelectedNumber(tr("Select a single item to edit."), &id))
        OpenChildPage(new AlterOrganisationsWindow(this, userEmail, true, id, jwt));
}

void OrganisationsWindow::DeleteItems()
{
    DeleteSelected(tr("Are you sure you want to delete the selected site(s)?\r\nReason:"), deleteWorker,
                   MakeDeleteBody(&DeleteOrganisationObject::SetOrganisationID));
}

void OrganisationsWindow::NotificationReport()
{
    int id = 0;
    if (!SingleSelectedNumber(tr("Select a single site to export notifications."), &id))
        return;
    NotificationSetupReportObject request;
    // The request names the site and the email of the user this window was opened for.
    request.SetReportDetails(id, userEmail);
    reportWorker->Send(request);
}

void OrganisationsWindow::ProcessNotificationSetupReport(bool status, QString message)
{
    // On failure the list is not reloaded.
    if (!status) {
        MessageBoxes::Critical(this, MessageBoxes::Title(), message);
        return;
    }
    MessageBoxes::Information(this, MessageBoxes::Title(), message);
    // A success also reloads the list.
    Refresh();
}
