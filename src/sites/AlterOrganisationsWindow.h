#pragma once

#include "api/ResultTable.h"
#include "kit/EditorPage.h"
#include "sites/stORG_OBJECT.h"

#include <QDate>

#include <optional>

class AlterOrganisationWorker;
class GetOrganisationDetailWorker;
class GetParentsWorker;
class LookupGate;
class QComboBox;

namespace Ui {
class AlterOrganisationsWindow;
}

// The page on which one site is created or edited: details, address, contract and its place in the
// site tree. The site list pushes it and removes it when it signals GoToMainScreen.
class AlterOrganisationsWindow : public EditorPage
{
    Q_OBJECT

public:
    AlterOrganisationsWindow(QWidget* parent, QString userEmail, bool isUpdate, int organisationID,
                             QString jwt);
    ~AlterOrganisationsWindow() override;

    // The text of a contract date as the server expects it ("Fri Dec 11 2026"), whatever the
    // machine's language.
    static QString ContractDateText(const QDate& date);
    // The date of a server date-time ("2026-12-11T00:00:00", with or without milliseconds, or a date
    // alone); invalid when the text is none of these.
    static QDate ServerDate(const QString& text);
    // Months of a contract term; 0 for a term without a fixed length ("Custom").
    static int ContractTermMonths(const QString& term);

protected:
    bool CheckInput() override;
    QString SaveQuestion() const override;
    int SendSave(const QString& reason) override;

private slots:
    void on_btnOrganisationsBack_clicked();
    void on_cbOrganisationsOrgContract_currentIndexChanged(int index);
    void on_cwOrganisationsContractStart_clicked(const QDate& date);
    void on_cwOrganisationsContractEnd_clicked(const QDate& date);
    void on_chbOrganisationsAddParent_toggled(bool checked);
    void on_chbOrganisationsAddTopParent_toggled(bool checked);
    void on_btnOrganisationsCreateOrg_clicked();

private:
    void ShowParents(bool status, ResultTable data);
    void ShowOrganisationDetails(bool status, stORG_OBJECT organisation, QString msg);
    void ShowHeldDetails();
    void FillForm(const stORG_OBJECT& organisation);

    QString CurrentContractTerm() const;
    qint32 CurrentParentId() const;
    stORG_OBJECT FormRecord() const;
    // Makes the item with exactly this text current, adding it when the list lacks it, so that what is
    // shown is what a save sends back.
    static void ShowStoredText(QComboBox* comboBox, const QString& text);

    Ui::AlterOrganisationsWindow* ui;
    GetParentsWorker* parentsWorker;
    AlterOrganisationWorker* alterWorker;
    GetOrganisationDetailWorker* detailWorker;
    // The parent list, shown or failed: details that arrive before it are held until then.
    LookupGate* parentList;

    QString userEmail;
    bool isUpdate;
    qint32 organisationID;

    // Details that arrived before the parent list was shown.
    std::optional<stORG_OBJECT> heldDetails;
    // The site as loaded, in edit mode: a save keeps what the form does not let the user change.
    std::optional<stORG_OBJECT> loadedDetails;
    bool parentChosenByUser = false;
};
