#pragma once

#include "api/ResultTable.h"
#include "kit/ModelFilter.h"

#include <QBitArray>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class GetOrganisationsWorker;
class QStandardItemModel;

namespace Ui {
class DisplayForm;
}

// The generic list screen: a table of records with search, site filter, action buttons and a second
// page for a child window. Each list screen derives from it and supplies its workers and actions.
class DisplayForm : public QWidget
{
    Q_OBJECT

public:
    DisplayForm(QWidget* parent, QString userEmail, QString jwt);
    ~DisplayForm() override;

    void Refresh();
    void EnableButtons();
    void ClearModels();
    void ShowWorkerError(QString error);

    // Reached by tests and by the main window.
    QStandardItemModel* ListModel() const { return listModel; }
    QStandardItemModel* SiteModel() const { return siteModel; }
    ModelFilter* Filter() { return &filterModel; }

signals:
    void GoToHomeScreen();

protected:
    virtual void LoadAllItems();
    virtual void LoadOrganisationFilter();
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

    // The IDs (column 0, read through the filter model) of the selected rows, in selection order.
    QStringList SelectedIds() const;
    // The ID of the one selected row; shows `message` in an information box and returns an empty
    // text when not exactly one row is selected.
    QString SingleSelectedId(const QString& message);

    // Starts a batch of counted deletes: a reply lost from an earlier batch must not silence this one.
    void BeginDeleteBatch();

    // Child windows (editors, detail views) live on page 1 while open.
    void ShowChildPage(QWidget* child);
    // Closes the open child page once: a second done signal, or one from a page that is no longer
    // open, does nothing. The page is deleted later, never inside its own signal.
    bool CloseChildPage(QWidget* child);
    QWidget* OpenChildPage() const { return childPage; }

    // Fits the row heights of the table to their contents. Rows get their height when they come into
    // view: measuring every row of a long list at once takes seconds.
    void ResizeRowsToContents();

    ModelFilter filterModel;
    QStandardItemModel* listModel;
    QStandardItemModel* siteModel;
    QString userEmail;
    QString jwt;
    Ui::DisplayForm* ui;
    GetOrganisationsWorker* organisationsWorker;
    int expected = 0;
    int received = 0;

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
    void SizeRowsInView();

    QPointer<QWidget> childPage;
    // Per row of the view: already fitted since the last request or change of the rows.
    QBitArray sizedRows;
    bool sizingRows = false;
    QObject* rowSizer = nullptr;
};
