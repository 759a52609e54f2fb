/*
 * Runs the site editor page. On construction it asks for the parent list and, when editing, for
 * the site's details, and it fills the form only once both are in hand. The parentList gate holds
 * details that arrive before the parent list is shown or has failed, so FillForm can pick the
 * stored parent row. The overrides CheckInput, SaveQuestion and SendSave serve EditorPage's Save.
 * SendSave builds the body from FormRecord, which in edit mode keeps the loaded tree flags and
 * parent unless the user picks a parent.
 */
#include "sites/AlterOrganisationsWindow.h"
#include "ui_AlterOrganisationsWindow.h"

#include "kit/LookupGate.h"
#include "kit/MessageBoxes.h"
#include "kit/ShownText.h"
#include "kit/TableFill.h"
#include "kit/TableHelpers.h"
#include "sites/AlterOrganisationObject.h"
#include "sites/AlterOrganisationWorker.h"
#include "sites/GetOrganisationDetailObject.h"
#include "sites/GetOrganisationDetailWorker.h"
#include "sites/GetParentsWorker.h"

#include <QDateTime>
#include <QLocale>

namespace {
// The delay in milliseconds, given both to EditorPage and to CloseSoon when Back is clicked.
constexpr int ReturnDelayMs = 100;
}

AlterOrganisationsWindow::AlterOrganisationsWindow(QWidget* parent, QString userEmail, bool isUpdate,
                                                   int organisationID, QString jwt)
    : EditorPage(parent, ReturnDelayMs), ui(new Ui::AlterOrganisationsWindow),
      parentsWorker(new GetParentsWorker(this, jwt)),
      alterWorker(new AlterOrganisationWorker(this, isUpdate, jwt)),
      detailWorker(new GetOrganisationDetailWorker(this)), parentList(new LookupGate(this, 1)),
      userEmail(std::move(userEmail)), isUpdate(isUpdate), organisationID(organisationID)
{
    ui->setupUi(this);

    connect(parentsWorker, &GetParentsWorker::AllParentsReady, this, &AlterOrganisationsWindow::ShowParents);
    connect(alterWorker, &AlterOrganisationWorker::OrganisationAltered, this,
            &AlterOrganisationsWindow::SaveAnswered);
    connect(detailWorker, &GetOrganisationDetailWorker::OrgainisationDetailsReady, this,
            &AlterOrganisationsWindow::ShowOrganisationDetails);
    // A parent list that never comes must not hold back the site's details.
    connect(parentsWorker, &ManagementAPIWorker::WorkerError, parentList, &LookupGate::Fail);
    // Either outcome of the parent list releases held details. A failed list still lets the form
    // fill, just with no parent row selected.
    connect(parentList, &LookupGate::Ready, this, &AlterOrganisationsWindow::ShowHeldDetails);
    connect(parentList, &LookupGate::Failed, this, &AlterOrganisationsWindow::ShowHeldDetails);
    WatchWorkers({parentsWorker, detailWorker});
    WatchSaveWorkers({alterWorker});
    SetSaveButton(ui->btnOrganisationsCreateOrg);

    // Only a parent the user picks replaces the stored parent of an edited site.
    connect(ui->cbOrganisationsOrgParent, QOverload<int>::of(&QComboBox::activated), this,
            [this] { parentChosenByUser = true; });

    // The combo shows column 1, the name, from GetParentsWorker's table. Column 0 holds the ID
    // that FillForm and CurrentParentId read.
    ui->cbOrganisationsOrgParent->setModelColumn(1);
    // The detail request below may still be answered before this one, which is why details pass
    // through the gate.
    parentsWorker->SendRequest();

    if (isUpdate) {
        ui->btnOrganisationsCreateOrg->setText(tr("Update"));
        // Both tree checkboxes are disabled when editing. FormRecord copies the loaded flags
        // anyway, so their shown state is not sent.
        ui->chbOrganisationsAddParent->setEnabled(false);
        ui->chbOrganisationsAddTopParent->setEnabled(false);

        GetOrganisationDetailObject request;
        request.SetOrganisationID(organisationID);
        detailWorker->Send(request);
    } else {
        ui->btnOrganisationsCreateOrg->setText(tr("Create"));
        // On create, the top-parent box starts disabled. on_chbOrganisationsAddParent_toggled
        // enables it only while the parent box is checked.
        ui->chbOrganisationsAddTopParent->setEnabled(false);
    }
}

AlterOrganisationsWindow::~AlterOrganisationsWindow()
{
    delete ui;
}

QString AlterOrganisationsWindow::ContractDateText(const QDate& date)
{
    // The C locale keeps the English day and month names even on a machine set to another
    // language.
    return QLocale::c().toString(date, QStringLiteral("ddd MMM d yyyy"));
}

QDate AlterOrganisationsWindow::ServerDate(const QString& text)
{
    // Any time of day is dropped, so only the calendar day is kept.
    return QDateTime::fromString(text, Qt::ISODateWithMs).date();
}

int AlterOrganisationsWindow::ContractTermMonths(const QString& term)
{
    // Any other text, including an empty combo, gives 0, and callers then leave the dates alone.
    if (term == QLatin1String("Annual"))
        return 12;
    if (term == QLatin1String("Biannual"))
        return 6;
    if (term == QLatin1String("Monthly"))
        return 1;
    return 0;
}

void AlterOrganisationsWindow::on_btnOrganisationsBack_clicked()
{
    // Back leaves without a question or a save, after the same delay EditorPage is given.
    CloseSoon(ReturnDelayMs);
}

QString AlterOrganisationsWindow::CurrentContractTerm() const
{
    return ui->cbOrganisationsOrgContract->currentText();
}

void AlterOrganisationsWindow::on_cbOrganisationsOrgContract_currentIndexChanged(int index)
{
    // Reads the text at the new index. For example, choosing "Biannual" with a start of 31 Aug
    // 2026 sets the end to 28 Feb 2027, because QDate::addMonths clamps to the last valid day.
    const int months = ContractTermMonths(ui->cbOrganisationsOrgContract->itemText(index));
    if (months == 0)
        return;
    ui->cwOrganisationsContractEnd->setSelectedDate(
        ui->cwOrganisationsContractStart->selectedDate().addMonths(months));
}

void AlterOrganisationsWindow::on_cwOrganisationsContractStart_clicked(const QDate& date)
{
    const int months = ContractTermMonths(CurrentContractTerm());
    if (months == 0)
        return;
    // Setting the end date programmatically does not emit clicked, so the two calendars do not
    // keep updating each other.
    ui->cwOrganisationsContractEnd->setSelectedDate(date.addMonths(months));
}

void AlterOrganisationsWindow::on_cwOrganisationsContractEnd_clicked(const QDate& date)
{
    const int months = ContractTermMonths(CurrentContractTerm());
    if (months == 0)
        return;
    // Picking an end date moves the start back by the term. For example, an end of 30 Jun 2026
    // with "Monthly" gives a start of 30 May 2026.
    ui->cwOrganisationsContractStart->setSelectedDate(date.addMonths(-months));
}

void AlterOrganisationsWindow::on_chbOrganisationsAddParent_toggled(bool checked)
{
    // A new parent carries no contract of its own.
    ui->cbOrganisationsOrgContract->setEnabled(!checked);
    ui->cwOrganisationsContractStart->setEnabled(!checked);
    ui->cwOrganisationsContractEnd->setEnabled(!checked);
    // Unchecking parent also clears top-parent. The top-parent box can only be checked while
    // parent is checked.
    if (!checked)
        ui->chbOrganisationsAddTopParent->setChecked(false);
    ui->chbOrganisationsAddTopParent->setEnabled(checked);
}

void AlterOrganisationsWindow::on_chbOrganisationsAddTopParent_toggled(bool checked)
{
    // The parent choice is greyed out while top-parent is checked, but FormRecord still reads the
    // combo's current row.
    ui->cbOrganisationsOrgParent->setEnabled(!checked);
}

void AlterOrganisationsWindow::ShowParents(bool status, ResultTable data)
{
    // The gate is failed first so that held details are released, and then the error is shown.
    if (!status) {
        parentList->Fail();
        ShowCritical(MessageBoxes::Title(), GetTableText(data));
        return;
    }
    // Setting a non-empty model makes its first row current.
    TableFill::IntoComboBox(ui->cbOrganisationsOrgParent, data, 1, TableFill::Current::FirstRow);
    // The gate is settled only after the combo is filled, so held details find the parent rows
    // when ShowHeldDetails runs.
    parentList->Succeeded(0);
}

void AlterOrganisationsWindow::ShowHeldDetails()
{
    // Nothing is held when the details came after the list, or when the page is creating a site.
    if (!heldDetails)
        return;
    // The held copy is taken and reset before filling, so a later Ready or Failed finds nothing
    // and the form is not filled twice.
    const stORG_OBJECT organisation = *heldDetails;
    heldDetails.reset();
    FillForm(organisation);
}

void AlterOrganisationsWindow::ShowOrganisationDetails(bool status, stORG_OBJECT organisation, QString msg)
{
    if (!status) {
        ShowCritical(MessageBoxes::Title(), msg);
        return;
    }
    // The loaded record is kept even when filling is deferred, so FormRecord has the tree flags
    // before the form shows them.
    loadedDetails = organisation;
    // Choosing the parent row needs the parent list, and showing that list selects its first row.
    if (!parentList->IsSettled()) {
        heldDetails = organisation;
        return;
    }
    FillForm(organisation);
}

void AlterOrganisationsWindow::FillForm(const stORG_OBJECT& organisation)
{
    QComboBox* parents = ui->cbOrganisationsOrgParent;
    // Column 0 text is read as a number, and non-numeric text reads as 0. For example, ParentID 7
    // with row IDs 3 and 7 gives row 1, and an absent ID leaves the row at -1.
    int parentRow = -1;
    if (QAbstractItemModel* model = parents->model()) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(Qt::DisplayRole).toString().toInt() == organisation.ParentID) {
                parentRow = row;
                break;
            }
        }
    }
    // A stored parent missing from the list is kept on save; showing another parent would mislead.
    parents->setCurrentIndex(parentRow);

    ShownText::Show(ui->edtOrganisationsOrgName, organisation.Name);
    ShownText::Show(ui->edtOrganisationsOrgClientNum, organisation.ClientNumber);
    ShownText::Show(ui->edtOrganisationsOrgWebsite, organisation.Website);
    ShownText::Show(ui->edtOrganisationsOrgPhoneNumber, organisation.ContactNumber);
    ShownText::Show(ui->edtOrganisationsOrgEmail, organisation.Email);
    ShownText::Show(ui->edtOrganisationsOrgVAT, organisation.VATNumber);

    // A stored country, province or timezone that is missing from the combo's list is added rather
    // than lost.
    ShowStoredText(ui->cbOrganisationsOrgCountry, organisation.Country);
    ShowStoredText(ui->cbOrganisationsOrgProvince, organisation.Province);
    ShowStoredText(ui->cbOrganisationsOrgTimeZone, organisation.Timezone);

    ShownText::Show(ui->edtOrganisationsOrgCity, organisation.City);
    ShownText::Show(ui->edtOrganisationsOrgPostal, organisation.PostalCode);
    ShownText::Show(ui->edtOrganisationsOrgStreetName, organisation.StreetName);
    ShownText::Show(ui->edtOrganisationsOrgStreetNum, organisation.StreetNumber);
    ShownText::Show(ui->edtOrganisationsOrgBuilding, organisation.BuildingNumber);

    // An invalid date leaves the calendar as it is.
    ui->cwOrganisationsContractStart->setSelectedDate(ServerDate(organisation.StartDate));
    ui->cwOrganisationsContractEnd->setSelectedDate(ServerDate(organisation.EndDate));
}

void AlterOrganisationsWindow::ShowStoredText(QComboBox* comboBox, const QString& text)
{
    // Empty stored text clears the selection instead of adding an empty item.
    if (text.isEmpty()) {
        comboBox->setCurrentIndex(-1);
        return;
    }
    // The match is exact and case-sensitive, so "abc" does not match an item "Abc" and is added as
    // an item of its own.
    int index = comboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        ShownText::AddItem(comboBox, text);
        index = comboBox->count() - 1;
    }
    comboBox->setCurrentIndex(index);
}

qint32 AlterOrganisationsWindow::CurrentParentId() const
{
    const QComboBox* parents = ui->cbOrganisationsOrgParent;
    // No current row, or no model, gives 0 as the parent ID.
    const int row = parents->currentIndex();
    if (row < 0 || !parents->model())
        return 0;
    return parents->model()->index(row, 0).data(Qt::DisplayRole).toString().toInt();
}

stORG_OBJECT AlterOrganisationsWindow::FormRecord() const
{
    stORG_OBJECT organisation;
    organisation.IsParent = ui->chbOrganisationsAddParent->isChecked();
    organisation.IsTopLevelParent = ui->chbOrganisationsAddTopParent->isChecked();
    organisation.ParentID = CurrentParentId();
    // Without loaded details, for example when the detail request failed, the checkboxes and combo
    // are sent as they stand.
    if (isUpdate && loadedDetails) {
        // The form cannot change a site's place in the tree, apart from a parent the user picks.
        organisation.IsParent = loadedDetails->IsParent;
        organisation.IsTopLevelParent = loadedDetails->IsTopLevelParent;
        // parentChosenByUser is set only by activated, which only a user's choice emits. The model
        // fill and FillForm's setCurrentIndex do not count.
        if (!parentChosenByUser)
            organisation.ParentID = loadedDetails->ParentID;
    }

    organisation.Name = ShownText::Kept(ui->edtOrganisationsOrgName);
    organisation.ClientNumber = ShownText::Kept(ui->edtOrganisationsOrgClientNum);
    organisation.Website = ShownText::Kept(ui->edtOrganisationsOrgWebsite);
    organisation.VATNumber = ShownText::Kept(ui->edtOrganisationsOrgVAT);
    organisation.Email = ShownText::Kept(ui->edtOrganisationsOrgEmail);
    organisation.ContactNumber = ShownText::Kept(ui->edtOrganisationsOrgPhoneNumber);
    organisation.City = ShownText::Kept(ui->edtOrganisationsOrgCity);
    organisation.PostalCode = ShownText::Kept(ui->edtOrganisationsOrgPostal);
    organisation.StreetName = ShownText::Kept(ui->edtOrganisationsOrgStreetName);
    organisation.StreetNumber = ShownText::Kept(ui->edtOrganisationsOrgStreetNum);
    organisation.BuildingNumber = ShownText::Kept(ui->edtOrganisationsOrgBuilding);

    organisation.Country = ShownText::Kept(ui->cbOrganisationsOrgCountry);
    organisation.Province = ShownText::Kept(ui->cbOrganisationsOrgProvince);
    organisation.Timezone = ShownText::Kept(ui->cbOrganisationsOrgTimeZone);

    // Dates always come from the calendars, even when a new parent has them disabled.
    organisation.StartDate = ContractDateText(ui->cwOrganisationsContractStart->selectedDate());
    organisation.EndDate = ContractDateText(ui->cwOrganisationsContractEnd->selectedDate());
    return organisation;
}

bool AlterOrganisationsWindow::CheckInput()
{
    // Website, building number and the three combos are optional here. Only empty text fails, so a
    // field of spaces passes.
    const QLineEdit* required[] = {
        ui->edtOrganisationsOrgName,   ui->edtOrganisationsOrgClientNum,  ui->edtOrganisationsOrgPhoneNumber,
        ui->edtOrganisationsOrgEmail,  ui->edtOrganisationsOrgVAT,        ui->edtOrganisationsOrgCity,
        ui->edtOrganisationsOrgPostal, ui->edtOrganisationsOrgStreetName, ui->edtOrganisationsOrgStreetNum};
    for (const QLineEdit* field : required) {
        if (field->text().isEmpty()) {
            // One message covers every empty field, and the check stops at the first one found.
            ShowInformation(MessageBoxes::Title(),
                            tr("Please fill in all the required fields indicated with *"));
            return false;
        }
    }
    return true;
}

QString AlterOrganisationsWindow::SaveQuestion() const
{
    // For a site named "North" being edited, this gives "Are you sure you want to update North
    // organisation?\r\nReason:". The words "update" and "create" are not passed through tr.
    return tr("Are you sure you want to ") +
           (isUpdate ? QStringLiteral("update") : QStringLiteral("create")) + QLatin1Char(' ') +
           ui->edtOrganisationsOrgName->text() + tr(" organisation?\r\nReason:");
}

int AlterOrganisationsWindow::SendSave(const QString& reason)
{
    // The reason given in answer to the question is set on the body, and AlterOrganisationObject
    // drops it when empty.
    AlterOrganisationObject request(nullptr, isUpdate);
    request.SetUserEmail(userEmail);
    request.SetOrganisationObject(FormRecord());
    request.SetReason(reason);
    // The site ID is set only when editing, which matches the body writing it only for an edit.
    if (isUpdate)
        request.SetOrganisationID(organisationID);
    alterWorker->Send(request);
    return 1;
}

void AlterOrganisationsWindow::on_btnOrganisationsCreateOrg_clicked()
{
    // The button only starts EditorPage's Save. The checks and the request are in the overrides
    // above.
    Save();
}
