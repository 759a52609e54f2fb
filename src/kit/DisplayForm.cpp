#include "kit/DisplayForm.h"

#include "api/GetOrganisationsWorker.h"
#include "api/HttpWorker.h"
#include "kit/EditorPage.h"
#include "kit/MessageBoxes.h"
#include "kit/ModelDisposer.h"
#include "kit/ShownText.h"
#include "kit/TableHelpers.h"
#include "ui_DisplayForm.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRegExp>
#include <QStandardItemModel>

#include <functional>
#include <utility>

namespace {

// Runs a callback before a watched widget is painted or changes its size.
class EventHook : public QObject
{
public:
    EventHook(QObject* parent, std::function<void()> callback)
        : QObject(parent), callback(std::move(callback))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::Resize)
            callback();
        return false;
    }

private:
    std::function<void()> callback;
};

// The IDs a delete body can carry.
std::function<bool(const QString&)> ReadableBy(const DeleteBody& body)
{
    return [&body](const QString& id) { return body(id) != nullptr; };
}

} // namespace

DisplayForm::DisplayForm(QWidget* parent, QString userEmail, QString jwt)
    : QWidget(parent), userEmail(std::move(userEmail)), jwt(std::move(jwt)), filterModel(nullptr),
      listModel(nullptr), siteModel(nullptr), ui(new Ui::DisplayForm), organisationsWorker(nullptr)
{
    ui->setupUi(this);

    listModel = new QStandardItemModel;
    siteModel = new QStandardItemModel;
    filterModel.setSourceModel(listModel);
    ui->tbDisplayFormAll->setModel(&filterModel);
    // Cells show their texts capped; the model keeps them whole for the search filter and the actions.
    ShownText::CapCells(ui->tbDisplayFormAll);
    // The list comes in the server's order until the user clicks a column (the device list shows its first
    // column).
    ShowArrivalOrder(ui->tbDisplayFormAll);

    // Rows are fitted as they are painted; any change of the rows makes them all due again.
    rowSizer = new EventHook(this, [this] { SizeRowsInView(); });
    ui->tbDisplayFormAll->viewport()->installEventFilter(rowSizer);
    ui->tbDisplayFormAll->verticalHeader()->viewport()->installEventFilter(rowSizer);
    auto rowsChanged = [this] { sizedRows.clear(); };
    connect(&filterModel, &QAbstractItemModel::layoutChanged, this, rowsChanged);
    connect(&filterModel, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(&filterModel, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(&filterModel, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(&filterModel, &QAbstractItemModel::rowsMoved, this, rowsChanged);
    // Wrapped text takes another height when its column changes width (a screen's stretched header, the
    // user dragging a column).
    connect(ui->tbDisplayFormAll->horizontalHeader(), &QHeaderView::sectionResized, this, rowsChanged);

    organisationsWorker = new GetOrganisationsWorker(this, this->jwt);
    connect(organisationsWorker, &GetOrganisationsWorker::AllOrganisationsReady, this,
            &DisplayForm::OrganisationFilterReady);
    connect(organisationsWorker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::ShowWorkerError);
    filterWorker = organisationsWorker;
}

DisplayForm::~DisplayForm()
{
    // The widgets outlive this body; nothing may call back into the screen while they go.
    delete rowSizer;
    filterModel.disconnect(this);
    // The view and the combo box must let go of the models before they are deleted.
    ui->tbDisplayFormAll->setModel(nullptr);
    filterModel.setSourceModel(nullptr);
    delete ui;
    ui = nullptr;
    delete listModel;
    delete siteModel;
}

void DisplayForm::Refresh()
{
    ResetButtons();
    LoadAllItems();
    LoadOrganisationFilter();
}

void DisplayForm::EnableButtons()
{
    for (QAbstractButton* button : ActionButtons())
        button->setEnabled(true);
}

void DisplayForm::ClearModels()
{
    // Emptying a long list in place would hold up the way back; an empty model takes its place instead.
    QStandardItemModel* emptied = listModel;
    listModel = new QStandardItemModel;
    filterModel.setSourceModel(listModel);
    ModelDisposer::DisposeFor(this, emptied);
    siteModel->clear();
    filterModel.invalidate();
}

void DisplayForm::ShowWorkerError(QString error)
{
    MessageBoxes::WorkerError(this, error);
}

void DisplayForm::WatchWorkers(std::initializer_list<ManagementAPIWorker*> workers)
{
    for (ManagementAPIWorker* worker : workers)
        connect(worker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::ShowWorkerError);
}

QList<QAbstractButton*> DisplayForm::ActionButtons() const
{
    // In the order of the Action values.
    return {ui->btnDisplayFormCancelSelection, ui->btnDisplayFormViewDetails,
            ui->btnDisplayFormEnableDisable,   ui->btnDisplayFormEdit,
            ui->btnDisplayFormDelete,          ui->btnDisplayFormNotificationReport,
            ui->btnDisplayFormDataExport};
}

void DisplayForm::ShowActions(Actions actions)
{
    shownActions = actions;
    const QList<QAbstractButton*> buttons = ActionButtons();
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setVisible(actions.testFlag(static_cast<Action>(1 << i)));
}

QTableView* DisplayForm::ListView() const
{
    return ui->tbDisplayFormAll;
}

void DisplayForm::LoadAllItems()
{
    SendLatest(listWorker);
}

void DisplayForm::LoadOrganisationFilter()
{
    SendLatest(filterWorker);
}

void DisplayForm::SendLatest(ManagementAPIWorker* worker)
{
    if (!worker)
        return;
    // The server may answer out of order: an answer to an earlier request, coming after this one's,
    // would put an older list back on screen.
    worker->Http()->DropAll();
    worker->SendRequest();
}

void DisplayForm::ResetButtons()
{
    for (QAbstractButton* button : ActionButtons())
        button->setEnabled(false);
    if (shownActions)
        ShowActions(*shownActions);
}

void DisplayForm::AllItemsReady(bool status, ResultTable data)
{
    if (!status) {
        MessageBoxes::Critical(this, tr("Kelvra Qarn Error"), GetTableText(data));
        ApplyColumnStretch();
        return;
    }
    QStandardItemModel* replaced = listModel;
    listModel = CreateTableModel(data);
    filterModel.setSourceModel(listModel);
    ui->tbDisplayFormAll->setModel(&filterModel);
    // Nothing refers to the old model any more once the filter reads the new one; a long list is freed
    // a slice at a time after the new one is on screen, and so is the table it was made from (its texts
    // stay with the items).
    ModelDisposer::DisposeFor(this, replaced);
    ModelDisposer::DisposeFor(this, std::move(data));

    ui->tbDisplayFormAll->setWordWrap(true);
    ResizeRowsToContents();
    ui->tbDisplayFormAll->hideColumn(0);
    ApplyColumnStretch();
}

void DisplayForm::ApplyColumnStretch()
{
    if (stretchColumns)
        ui->tbDisplayFormAll->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
}

void DisplayForm::OrganisationFilterReady(bool status, ResultTable data)
{
    if (!status) {
        MessageBoxes::Critical(this, MessageBoxes::Title(), GetTableText(data));
        return;
    }
    QStandardItemModel* replaced = siteModel;
    siteModel = CreateTableModel(data);
    ShownText::CapColumn(siteModel, 1);
    ui->cbDisplayFormFilterOrg->setModel(siteModel);
    ui->cbDisplayFormFilterOrg->setModelColumn(1);
    ui->cbDisplayFormFilterOrg->setCurrentIndex(-1);
    delete replaced;
}

void DisplayForm::EnableDisableItems() {}

void DisplayForm::ViewItemDetails() {}

void DisplayForm::EditItem() {}

void DisplayForm::DeleteItems() {}

void DisplayForm::AddItem() {}

void DisplayForm::EnableDisableComplete(bool status, ResultTable data)
{
    if (!status) {
        MessageBoxes::Critical(this, MessageBoxes::Title(), GetTableText(data));
        return;
    }
    // A success can still list items that the server did not change; those must not read as done.
    bool unchanged = false;
    for (const QVector<QString>& row : *data) {
        for (const QString& text : row)
            unchanged = unchanged || !text.isEmpty();
    }
    if (unchanged)
        MessageBoxes::Critical(this, MessageBoxes::Title(), GetTableText(data));
    else
        MessageBoxes::Information(this, MessageBoxes::Title(), tr("Enable/Disable successful."));
    Refresh();
}

void DisplayForm::ItemDeleted(bool status, QString message)
{
    CountDeleteReply(status, message, true);
}

void DisplayForm::DeleteFailedInTransport()
{
    // Its box came from WatchWorkers; here it only counts as a refused part of the batch.
    CountDeleteReply(false, QString(), false);
}

void DisplayForm::CountDeleteReply(bool status, const QString& message, bool showRefusal)
{
    // No batch waits for it: nothing to count it for.
    if (received >= expected)
        return;
    ++received;
    if (status)
        ++succeeded;
    // Decided before any box: a box runs the event loop, in which the batch's other replies are counted.
    const bool last = received == expected;
    const bool everyPartDone = last && succeeded == expected;
    const bool changed = last && (succeeded > 0 || refreshOwed);
    if (!status && showRefusal)
        MessageBoxes::Critical(this, MessageBoxes::Title(), message);
    else if (everyPartDone)
        MessageBoxes::Information(this, MessageBoxes::Title(), message);
    // Whatever order the replies came in, the list shows what the server holds once the batch is in.
    if (changed) {
        refreshOwed = false;
        Refresh();
    }
}

void DisplayForm::DataExport() {}

void DisplayForm::NotificationReport() {}

QList<int> DisplayForm::SelectedRows() const
{
    QList<int> rows;
    if (const QItemSelectionModel* selection = ui->tbDisplayFormAll->selectionModel()) {
        for (const QModelIndex& row : selection->selectedRows(0))
            rows.append(row.row());
    }
    return rows;
}

QString DisplayForm::CellText(int row, int column) const
{
    const QAbstractItemModel* model = ui->tbDisplayFormAll->model();
    return model ? model->index(row, column).data(Qt::DisplayRole).toString() : QString();
}

QStringList DisplayForm::SelectedIds() const
{
    QStringList ids;
    for (int row : SelectedRows())
        ids.append(CellText(row, 0));
    return ids;
}

QString DisplayForm::RowName(int row) const
{
    const QTableView* view = ui->tbDisplayFormAll;
    const QHeaderView* header = view->horizontalHeader();
    QString shown;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        // The ID is what could not be read; a hidden column says nothing to the user.
        if (column != 0 && !view->isColumnHidden(column)) {
            shown = CellText(row, column);
            break;
        }
    }
    if (shown.isEmpty()) {
        // The number the row's header shows, which stays with the row when the list is sorted.
        shown = view->model()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
        shown = tr("Row %1").arg(shown.isEmpty() ? QString::number(row + 1) : shown);
    }
    constexpr int longest = 80;
    if (shown.size() > longest)
        shown = shown.left(longest) + QChar(0x2026);
    return shown;
}

QStringList DisplayForm::ReadableSelectedIds(const std::function<bool(const QString&)>& readable)
{
    QStringList ids;
    QStringList skipped;
    for (int row : SelectedRows()) {
        const QString id = CellText(row, 0);
        if (readable(id))
            ids.append(id);
        else
            skipped.append(RowName(row));
    }
    if (!skipped.isEmpty())
        MessageBoxes::Information(this, MessageBoxes::Title(),
                                  tr("These rows were skipped, because their IDs could not be read:\n") +
                                      skipped.join(QLatin1Char('\n')));
    return ids;
}

QStringList DisplayForm::ReadableSelectedIds(const DeleteBody& body)
{
    return ReadableSelectedIds(ReadableBy(body));
}

QStringList DisplayForm::ConfirmedIds(int asked, const std::function<bool(const QString&)>& readable,
                                      Outcome outcome)
{
    if (asked > 0 && SelectedRows().isEmpty()) {
        MessageBoxes::Information(
            this, MessageBoxes::Title(),
            outcome == Outcome::Deleted
                ? tr("Nothing was deleted, because the list changed meanwhile. Select the rows again.")
                : tr("Nothing was changed, because the list changed meanwhile. Select the rows again."));
        return {};
    }
    return ReadableSelectedIds(readable);
}

QStringList DisplayForm::ConfirmedIds(int asked, const DeleteBody& body)
{
    return ConfirmedIds(asked, ReadableBy(body), Outcome::Deleted);
}

QString DisplayForm::SingleSelected(const QString& message,
                                    const std::function<bool(const QString&)>& readable)
{
    if (SelectedRows().size() != 1) {
        MessageBoxes::Information(this, MessageBoxes::Title(), message);
        return QString();
    }
    return ReadableSelectedIds(readable).value(0);
}

QString DisplayForm::SingleSelectedId(const QString& message)
{
    return SingleSelected(message, DeleteIds::ReadText);
}

bool DisplayForm::SingleSelectedNumber(const QString& message, int* id)
{
    const QString text = SingleSelected(message, DeleteIds::IsInt32);
    return !text.isEmpty() && DeleteIds::ReadInt32(text, id);
}

QString DisplayForm::SelectedText(int column) const
{
    const QList<int> rows = SelectedRows();
    return rows.isEmpty() ? QString() : CellText(rows.first(), column);
}

void DisplayForm::DeleteSelected(const QString& question, ManagementAPIWorker* worker, const DeleteBody& body)
{
    const int asked = SelectedRows().size();
    QString reason;
    if (!MessageBoxes::AskReason(this, question, &reason))
        return;
    // Read only now: the selection may have changed while the dialog was open.
    const QStringList ids = ConfirmedIds(asked, body);
    if (ids.isEmpty())
        return;
    // The replies the previous batch still waits for would be taken for this batch's: they go unanswered.
    // The server may have carried out any request still out, so the list is reloaded when this batch ends.
    if (deleteWorker && received < expected) {
        deleteWorker->Http()->DropAll();
        refreshOwed = true;
    }
    deleteWorker = worker;
    // A request that fails in transport is a refused part of the batch: without it the batch never ends.
    connect(worker, &ManagementAPIWorker::WorkerError, this, &DisplayForm::DeleteFailedInTransport,
            Qt::UniqueConnection);
    expected = ids.size();
    received = 0;
    succeeded = 0;
    for (const QString& id : ids) {
        const std::unique_ptr<AuditedRequestObject> request = body(id);
        request->SetUserEmail(userEmail);
        request->SetReason(reason);
        worker->Send(*request);
    }
}

void DisplayForm::EnableDisableSelected(const std::function<QString(int)>& question,
                                        const std::function<void(const QList<int>&, const QString&)>& send)
{
    EnableDisableSelected(question, DeleteIds::IsInt32,
                          [&send](const QStringList& readable, const QString& reason) {
                              QList<int> ids;
                              for (const QString& id : readable)
                                  ids.append(id.toInt());
                              send(ids, reason);
                          });
}

void DisplayForm::EnableDisableSelected(const std::function<QString(int)>& question,
                                        const std::function<bool(const QString&)>& readable,
                                        const std::function<void(const QStringList&, const QString&)>& send)
{
    const int count = SelectedRows().size();
    QString reason;
    if (count > 0 && !MessageBoxes::AskReason(this, question(count), &reason))
        return;
    // Read only now: the list may have been reloaded while the question was open.
    const QStringList ids = ConfirmedIds(count, readable, Outcome::Changed);
    if (count > 0 && ids.isEmpty())
        return;
    send(ids, reason);
}

void DisplayForm::OpenChildPage(EditorPage* page)
{
    if (!page)
        return;
    connect(page, &EditorPage::GoToMainScreen, this, [this, page] { CloseChildPage(page); });
    ShowChildPage(page);
}

void DisplayForm::ShowChildPage(QWidget* child)
{
    if (!child)
        return;
    childPage = child;
    // The page's own tables too: its form is complete once it is pushed.
    ShowArrivalOrder(child);
    ui->swDisplayForm->addWidget(child);
    ui->swDisplayForm->setCurrentWidget(child);
}

bool DisplayForm::CloseChildPage(QWidget* child)
{
    if (!child || child != childPage)
        return false;
    childPage = nullptr;
    ui->swDisplayForm->removeWidget(child);
    ui->swDisplayForm->setCurrentIndex(0);
    // The page may be inside its own done signal: delete it once that has returned.
    child->deleteLater();
    Refresh();
    return true;
}

void DisplayForm::ResizeRowsToContents()
{
    sizedRows.clear();
    SizeRowsInView();
    ui->tbDisplayFormAll->viewport()->update();
}

void DisplayForm::SizeRowsInView()
{
    if (sizingRows || !ui)
        return;
    QTableView* view = ui->tbDisplayFormAll;
    QHeaderView* rows = view->verticalHeader();
    const int count = rows->count();
    if (count == 0)
        return;
    if (sizedRows.size() != count)
        sizedRows.fill(false, count);
    sizingRows = true;

    const int height = view->viewport()->height();
    auto fit = [&](int visual) {
        const int logical = rows->logicalIndex(visual);
        if (logical < 0 || rows->isSectionHidden(logical))
            return 0;
        // Fitting a row can lay out the columns of a new list (or bring the scroll bar, which narrows
        // stretched columns): every row is due again then, the ones fitted so far in this pass too.
        if (sizedRows.size() != count)
            sizedRows.fill(false, count);
        if (!sizedRows.testBit(logical)) {
            sizedRows.setBit(logical);
            view->resizeRowToContents(logical);
        }
        return rows->sectionSize(logical);
    };
    // The rows on screen, from the top one down.
    int used = 0;
    for (int visual = qMax(0, rows->visualIndexAt(0)); visual < count && used <= height; ++visual)
        used += fit(visual);
    // The rows of the last screen: their heights set how far the view scrolls.
    used = 0;
    for (int visual = count - 1; visual >= 0 && used <= height; --visual)
        used += fit(visual);

    sizingRows = false;
}

void DisplayForm::on_btnDisplayFormBack_clicked()
{
    // The user has left the list: nothing still on its way may fill it again.
    for (ManagementAPIWorker* worker : {listWorker, filterWorker}) {
        if (worker)
            worker->Http()->DropAll();
    }
    ClearModels();
    emit GoToHomeScreen();
}

void DisplayForm::on_btnDisplayFormSearch_clicked()
{
    filterModel.SetFilter(ui->edtDisplayFormSearch->text());
    ResizeRowsToContents();
}

void DisplayForm::on_edtDisplayFormSearch_returnPressed()
{
    on_btnDisplayFormSearch_clicked();
}

void DisplayForm::on_cbDisplayFormFilterOrg_activated(const QString& text)
{
    // The box may show a long name cut; the rows hold the whole name.
    const int row = ui->cbDisplayFormFilterOrg->currentIndex();
    const QString name = row < 0 ? text : ShownText::Full(siteModel->index(row, 1));
    // A site name is matched literally: names such as "Acme (Pty) Ltd" hold pattern characters.
    filterModel.SetFilter(QRegExp::escape(name));
    ResizeRowsToContents();
}

void DisplayForm::on_btnDisplayFormSearchClear_clicked()
{
    filterModel.SetFilter(QString());
    ui->edtDisplayFormSearch->clear();
    ui->cbDisplayFormFilterOrg->setCurrentIndex(-1);
    ResizeRowsToContents();
}

void DisplayForm::on_tbDisplayFormAll_pressed(const QModelIndex&)
{
    EnableButtons();
}

void DisplayForm::on_btnDisplayFormCancelSelection_clicked()
{
    ResetButtons();
    ui->tbDisplayFormAll->clearSelection();
}

void DisplayForm::on_btnDisplayFormViewDetails_clicked()
{
    ViewItemDetails();
}

void DisplayForm::on_btnDisplayFormEnableDisable_clicked()
{
    EnableDisableItems();
}

void DisplayForm::on_btnDisplayFormEdit_clicked()
{
    EditItem();
}

void DisplayForm::on_btnDisplayFormDelete_clicked()
{
    DeleteItems();
}

void DisplayForm::on_btnDisplayFormAdd_clicked()
{
    AddItem();
}

void DisplayForm::on_btnDisplayFormRefresh_clicked()
{
    Refresh();
}

void DisplayForm::on_btnDisplayFormNotificationReport_clicked()
{
    NotificationReport();
}

void DisplayForm::on_btnDisplayFormDataExport_clicked()
{
    DataExport();
}
