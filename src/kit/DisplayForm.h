#pragma once

#include "api/ResultTable.h"
#include "kit/DeleteBody.h"
#include "kit/ModelFilter.h"

#include <QBitArray>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class EditorPage;
class GetOrganisationsWorker;
class ManagementAPIWorker;
class QAbstractButton;
class QStandardItemModel;
class QTableView;

namespace Ui {
class DisplayForm;
}

// The generic list screen: a table of records with search, site filter, action buttons and a second
// page for a child window. Each list screen derives from it and supplies its workers, its actions and
// its texts; the form itself stays private to this class. A screen
//  - makes its workers in its constructor, connects its list worker to AllItemsReady, names it with
//    SetListWorker() (and its own site filter worker, if any, with SetFilterWorker()), and calls
//    WatchWorkers() for the workers whose errors it shows, and ShowActions() for its buttons;
//  - overrides the actions it offers (AddItem, EditItem, DeleteItems, ...);
//  - opens its editor with OpenChildPage(new AlterXWindow(this, ...));
//  - deletes with DeleteSelected() (all at once, counted) or a DeleteSequence (one after another).
class DisplayForm : public QWidget
{
    Q_OBJECT

public:
    // The action buttons of the right-hand column; a screen shows those it offers (ShowActions).
    enum class Action
    {
        Cancel = 0x01,
        ViewDetails = 0x02,
        EnableDisable = 0x04,
        Edit = 0x08,
        Delete = 0x10,
        NotificationReport = 0x20,
        DataExport = 0x40
    };
    Q_DECLARE_FLAGS(Actions, Action)

    DisplayForm(QWidget* parent, QString userEmail, QString jwt);
    ~DisplayForm() override;

    void Refresh();
    void EnableButtons();
    void ClearModels();
    // The critical box of a worker's transport or HTTP failure.
    void ShowWorkerError(QString error);
    // Shows every WorkerError of these workers with ShowWorkerError.
    void WatchWorkers(std::initializer_list<ManagementAPIWorker*> workers);

    const QString& UserEmail() const { return userEmail; }
    // The IDs (column 0, read through the filter model) of the selected rows, in selection order.
    QStringList SelectedIds() const;
    // The IDs of the selected rows that `readable` accepts, in selection order; the user is told which
    // rows are skipped.
    QStringList ReadableSelectedIds(const std::function<bool(const QString& id)>& readable);
    // The same for the IDs that `body` can read.
    QStringList ReadableSelectedIds(const DeleteBody& body);

    // What a confirmed action would have done to the rows.
    enum class Outcome
    {
        Deleted,
        Changed
    };
    // The IDs that `readable` accepts of the rows selected now, after a question put while `asked` rows
    // were selected. A reload while the question was open takes the selection away: the user is then told
    // that nothing was deleted (or changed) and to select the rows again.
    QStringList ConfirmedIds(int asked, const std::function<bool(const QString& id)>& readable,
                             Outcome outcome);
    // The same for a delete whose `body` says which IDs it can carry.
    QStringList ConfirmedIds(int asked, const DeleteBody& body);

    // Reached by tests and by the main window.
    QStandardItemModel* ListModel() const { return listModel; }
    QStandardItemModel* SiteModel() const { return siteModel; }
    ModelFilter* Filter() { return &filterModel; }

signals:
    void GoToHomeScreen();

protected:
    virtual void LoadAllItems();
    virtual void LoadOrganisationFilter();
    // Disables the action buttons and shows those ShowActions() chose.
    virtual void ResetButtons();
    virtual void AllItemsReady(bool status, ResultTable data);
    virtual void OrganisationFilterReady(bool status, ResultTable data);
    virtual void EnableDisableItems();
    virtual void ViewItemDetails();
    virtual void EditItem();
    virtual void DeleteItems();
    virtual void AddItem();
    virtual void EnableDisableComplete(bool status, ResultTable data);
    virtual void ItemDeleted(bool status, QString message);
    virtual void DataExport();
    virtual void NotificationReport();

    // The action buttons this screen offers; the others are hidden. Add is always shown.
    void ShowActions(Actions actions);
    // The workers that load the list and the site filter (by default, the list of all sites). Only the
    // answer to the latest request of each reaches the screen: a new request drops the one still out,
    // and Back drops both, so a slow answer never puts an older list over a newer one, nor refills a
    // screen the user has left.
    void SetListWorker(ManagementAPIWorker* worker) { listWorker = worker; }
    void SetFilterWorker(ManagementAPIWorker* worker) { filterWorker = worker; }

    // Stretches the list's columns over the view's width after every load of the list, a failed one too.
    void StretchColumnsOnLoad() { stretchColumns = true; }

    // The ID of the one selected row; shows `message` in an information box and returns an empty
    // text when not exactly one row is selected, and names the row and returns an empty text when its
    // ID could not be read (an empty cell).
    QString SingleSelectedId(const QString& message);
    // The same for an ID that must read as a 32-bit number; false after telling the user why not.
    bool SingleSelectedNumber(const QString& message, int* id);
    // The text of `column` of the first selected row, for a one-row action that needs more than the ID.
    QString SelectedText(int column) const;

    // The counted parallel delete: asks for the reason with `question`, then sends one request per
    // selected row through `worker`, all at once. Connect the worker's result signal to ItemDeleted:
    // each refusal is shown as it comes (a transport failure, by WatchWorkers); when every reply of the
    // batch is in, the success box comes if all parts were done and the list is refreshed if any was,
    // whatever order the replies came in. A new batch drops the replies the previous one still waits
    // for, so they are never counted for it, and the list is refreshed when the new batch ends.
    void DeleteSelected(const QString& question, ManagementAPIWorker* worker, const DeleteBody& body);

    // The enable/disable of every selected row in one request. With rows selected, the reason dialog
    // asks `question(count)` first and Cancel sends nothing; with none, there is no dialog. `send` gets
    // the IDs that read as 32-bit numbers, in selection order, and the reason, and sends the body; the
    // reply goes to EnableDisableComplete.
    void EnableDisableSelected(const std::function<QString(int count)>& question,
                               const std::function<void(const QList<int>& ids, const QString& reason)>& send);
    // The same for records whose IDs are texts: `readable` says which IDs the body can carry.
    void
    EnableDisableSelected(const std::function<QString(int count)>& question,
                          const std::function<bool(const QString& id)>& readable,
                          const std::function<void(const QStringList& ids, const QString& reason)>& send);

    // Pushes a page (editor, detail view) over the list and closes it when it is done: the page is
    // removed, deleted later and the list refreshed, once.
    void OpenChildPage(EditorPage* page);
    // The same for a page that signals on its own; CloseChildPage() is then called by the screen.
    void ShowChildPage(QWidget* child);
    // Closes the open child page once: a second done signal, or one from a page that is no longer
    // open, does nothing. The page is deleted later, never inside its own signal.
    bool CloseChildPage(QWidget* child);
    QWidget* ChildPage() const { return childPage; }

    // The list's table view, for a screen's own header and column settings.
    QTableView* ListView() const;

    // Fits the row heights of the table to their contents. Rows get their height when they come into
    // view: measuring every row of a long list at once takes seconds.
    void ResizeRowsToContents();

    QString userEmail;
    QString jwt;

private slots:
    void on_btnDisplayFormBack_clicked();
    void on_btnDisplayFormSearch_clicked();
    void on_edtDisplayFormSearch_returnPressed();
    void on_cbDisplayFormFilterOrg_activated(const QString& text);
    void on_btnDisplayFormSearchClear_clicked();
    void on_tbDisplayFormAll_pressed(const QModelIndex& index);
    void on_btnDisplayFormCancelSelection_clicked();
    void on_btnDisplayFormViewDetails_clicked();
    void on_btnDisplayFormEnableDisable_clicked();
    void on_btnDisplayFormEdit_clicked();
    void on_btnDisplayFormDelete_clicked();
    void on_btnDisplayFormAdd_clicked();
    void on_btnDisplayFormRefresh_clicked();
    void on_btnDisplayFormNotificationReport_clicked();
    void on_btnDisplayFormDataExport_clicked();

private:
    void DeleteFailedInTransport();
    // One reply of the counted delete: a refusal is shown as it comes; once the batch is in, the success
    // box comes if every part was done, and the list is refreshed if any part was.
    void CountDeleteReply(bool status, const QString& message, bool showRefusal);
    void SizeRowsInView();
    // Sends the worker's request in place of any it still has out.
    static void SendLatest(ManagementAPIWorker* worker);
    QList<QAbstractButton*> ActionButtons() const;
    // The selected rows of the view's model (the filter model), in selection order.
    QList<int> SelectedRows() const;
    QString CellText(int row, int column) const;
    // How the user tells a row apart: its first shown column besides the ID, else its row number.
    QString RowName(int row) const;
    // The ID of the one selected row if `readable` accepts it; else empty, after telling the user why.
    QString SingleSelected(const QString& message, const std::function<bool(const QString& id)>& readable);
    void ApplyColumnStretch();

    ModelFilter filterModel;
    QStandardItemModel* listModel;
    QStandardItemModel* siteModel;
    Ui::DisplayForm* ui;
    GetOrganisationsWorker* organisationsWorker;
    ManagementAPIWorker* listWorker = nullptr;
    ManagementAPIWorker* filterWorker = nullptr;
    // The counted delete under way: its worker and its replies expected, received and succeeded.
    QPointer<ManagementAPIWorker> deleteWorker;
    int expected = 0;
    int received = 0;
    int succeeded = 0;
    // A batch was cut off by a newer one while requests were out: the server may have carried them out.
    bool refreshOwed = false;
    // Unset until a screen chooses: the form's own visibility stays.
    std::optional<Actions> shownActions;
    bool stretchColumns = false;

    QPointer<QWidget> childPage;
    // Per row of the view: already fitted since the last request or change of the rows.
    QBitArray sizedRows;
    bool sizingRows = false;
    QObject* rowSizer = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DisplayForm::Actions)
