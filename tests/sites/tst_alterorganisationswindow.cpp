/*
 * Drives the site editor window against a fake server and an automatic dialog answerer, and checks
 * both what the window shows and what it sends. The fixture is started once, and init restores
 * canned replies for the four endpoints before every test. Each test builds a fresh editor through
 * Open or OpenWithParents, and cleanup releases held replies, destroys the editor and runs the
 * fixture's dialog check. Save queues a reason and a confirmation, clicks the save button and
 * returns the JSON body the server received, so most assertions inspect requests rather than
 * widgets. Data-driven tests pair a _data method with its test through QTest columns.
 */
#include "GuiFixture.h"
#include "TestSupport.h"
#include "kit/ShownText.h"
#include "sites/AlterOrganisationsWindow.h"
#include "sites/GetOrganisationDetailWorker.h"
#include "sites/GetParentsWorker.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Given to every editor; the saved bodies must carry this as UserEmail, and every request must
// carry the token in its JWT header.
const QString kEmail = QStringLiteral("admin@example.com");
const QString kToken = QStringLiteral("jwt-1");
// Exact text of the information box the editor shows when a required field is empty.
const QString kRequired = QStringLiteral("Please fill in all the required fields indicated with *");

// Harbour Works (1) is deliberately not the first row: showing a list makes its first row current.
const QJsonArray kParents{QJsonObject{{"OrganisationID", 4}, {"Name", "Dunes Pump Station"}},
                          QJsonObject{{"OrganisationID", 1}, {"Name", "Harbour Works"}}};

// Object names of the line edits the editor treats as required; requiredFields builds one data row
// per name, and FillRequired fills all of them.
const char* const kRequiredFields[] = {
    "edtOrganisationsOrgName",   "edtOrganisationsOrgClientNum",  "edtOrganisationsOrgPhoneNumber",
    "edtOrganisationsOrgEmail",  "edtOrganisationsOrgVAT",        "edtOrganisationsOrgCity",
    "edtOrganisationsOrgPostal", "edtOrganisationsOrgStreetName", "edtOrganisationsOrgStreetNum"};

// Values that DetailsInfo puts into the detail reply; the defaults describe a child of parent 1,
// and tests change single fields to check that they come back unchanged.
struct StoredSite
{
    // 1 is Harbour Works in kParents, while the edit tests also use 77 and 0, which match no row
    // of the list.
    int parentId = 1;
    bool isParent = false;
    bool isTopLevelParent = false;
    QString country = QStringLiteral("South Africa");
    QString province = QStringLiteral("Western Cape");
    // Kept as text; the edit test expects the timezone combo to show it and the save to send it
    // back unchanged.
    QString timezone = QStringLiteral("2");
    QString name = QStringLiteral("North Yard");
};

// Builds the body of a GetOrganisationDetail reply; fields outside StoredSite are fixed, so tests
// can compare against them directly.
QJsonObject DetailsInfo(const StoredSite& site = StoredSite())
{
    // Website is stored empty and the end date carries milliseconds; the edit test expects Website
    // to be left out of the saved body and the end date to be read as 31 December 2026.
    return {{"OrganisationDetails",
             QJsonObject{{"IsParent", site.isParent},
                         {"IsTopLevelParent", site.isTopLevelParent},
                         {"ParentID", site.parentId},
                         {"Timezone", site.timezone},
                         {"Details", QJsonObject{{"Name", site.name},
                                                 {"ClientNumber", "ZPLKN-10002"},
                                                 {"Website", ""},
                                                 {"VATNumber", "4123456789"},
                                                 {"Email", "yard@example.com"},
                                                 {"ContactNumber", "0214001100"}}},
                         {"Address", QJsonObject{{"Country", site.country},
                                                 {"Province", site.province},
                                                 {"City", "Cape Town"},
                                                 {"PostalCode", "8005"},
                                                 {"StreetName", "Yard Street"},
                                                 {"StreetNumber", "3"},
                                                 {"BuildingNumber", "Unit 9"}}},
                         {"ContractDetails", QJsonObject{{"StartDate", "2024-01-01T00:00:00"},
                                                         {"EndDate", "2026-12-31T00:00:00.000"}}}}}};
}

} // namespace

// Each test gets its own editor, while the fixture persists for the whole run and is only reset
// between tests.
class TestAlterOrganisationsWindow : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Held by pointer so that cleanup and returnTimerBelongsToTheEditor can destroy the editor at
    // a chosen moment.
    std::unique_ptr<AlterOrganisationsWindow> editor;

    // Looks up a child of the current editor by object name; meaningful only after Open has
    // created an editor.
    template <class T> T* W(const char* name) { return Child<T>(editor.get(), name); }

    // Replaces any earlier editor; a new site passes organisation ID 0. The editor sends its
    // server look-ups itself, because tests only wait for the requests to arrive after this call.
    void Open(bool isUpdate, int organisationID = 0)
    {
        editor =
            std::make_unique<AlterOrganisationsWindow>(nullptr, kEmail, isUpdate, organisationID, kToken);
        editor->show();
    }

    // Waits until both kParents rows are in the parent combo box, so tests that read or pick a
    // parent don't race the reply; QTRY_COMPARE fails the test if the rows never arrive.
    void OpenWithParents(bool isUpdate, int organisationID = 0)
    {
        Open(isUpdate, organisationID);
        QTRY_COMPARE(W<QComboBox>("cbOrganisationsOrgParent")->count(), 2);
    }

    // Puts a placeholder in every required field, then gives the name a real value, because the
    // confirmation text quotes the name.
    void FillRequired()
    {
        for (const char* name : kRequiredFields)
            W<QLineEdit>(name)->setText(QStringLiteral("x"));
        W<QLineEdit>("edtOrganisationsOrgName")->setText(QStringLiteral("Acme Depot"));
    }

    // Saves with a reason and answers the result box; returns the body the server got.
    QJsonObject Save(const QString& path, int dialogsBefore = 0)
    {
        // Answers are consumed in order: the reason prompt takes the first one and the result box
        // takes the second.
        gui.answerer.enqueue(DialogAnswer::reason(QStringLiteral("Because")));
        gui.answerer.enqueue(DialogAnswer::accept());
        W<QPushButton>("btnOrganisationsCreateOrg")->click();
        // Returns an empty object when either dialog never appears or the endpoint was hit other
        // than once, so the caller's comparisons fail instead of reading a missing request;
        // dialogsBefore accounts for boxes shown earlier.
        if (!gui.answerer.waitForDialogs(dialogsBefore + 2) || gui.server.count(path) != 1)
            return QJsonObject();
        // Only one request to the endpoint exists at this point, so first() is that save.
        return gui.server.requests(path).first().json();
    }

private slots:
    void initTestCase()
    {
        // Registers the type with the meta-type system, which signal spies and queued connections
        // need for signal arguments of that type.
        qRegisterMetaType<stORG_OBJECT>();
        // Stops the whole run if the fixture cannot start.
        QVERIFY(gui.Start());
    }

    void init()
    {
        // Clears what the previous test left in the fixture before new default replies are set.
        gui.Reset();
        // The two rows of kParents are what OpenWithParents waits for.
        gui.server.setResponse("/GetParents", FakeResponse::envelope(true, "", kParents));
        gui.server.setResponse("/GetOrganisationDetail", FakeResponse::envelope(true, "", DetailsInfo()));
        // Result code 0 is the reply the create and edit tests expect to end in a success box;
        // refusedSaveKeepsThePage overrides it.
        gui.server.setResponse("/CreateOrganisation", FakeResponse::resultCode(0));
        gui.server.setResponse("/EditOrganisation", FakeResponse::resultCode(0));
    }

    void cleanup()
    {
        // Held replies are let go before the editor is destroyed, so no request is still waiting
        // when the page goes.
        gui.server.releaseAll();
        editor.reset();
        GUI_CHECK_DIALOGS(gui);
    }

    // A new site shows Create with the parent box enabled; an existing site shows Update with it
    // disabled.
    void openingState_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<QString>("saveText");
        QTest::addColumn<bool>("parentEnabled");

        QTest::newRow("new site") << false << "Create" << true;
        QTest::newRow("existing site") << true << "Update" << false;
    }

    void openingState()
    {
        QFETCH(bool, isUpdate);
        // Both rows pass organisation ID 2, yet only the update row may look the site up.
        OpenWithParents(isUpdate, 2);
        QTEST(W<QPushButton>("btnOrganisationsCreateOrg")->text(), "saveText");
        QTEST(W<QCheckBox>("chbOrganisationsAddParent")->isEnabled(), "parentEnabled");
        QVERIFY(!W<QCheckBox>("chbOrganisationsAddTopParent")->isEnabled());
        QVERIFY(!W<QCheckBox>("chbOrganisationsAddParent")->isChecked());
        QVERIFY(!W<QCheckBox>("chbOrganisationsAddTopParent")->isChecked());
        // The parent list request must carry the token the editor was given.
        QCOMPARE(gui.server.requests("/GetParents").first().header("JWT"), kToken.toUtf8());
        // The two look-ups travel on two connections: the details may arrive after the parent list.
        if (isUpdate)
            QVERIFY(gui.server.waitForCount("/GetOrganisationDetail", 1));
        // Once the update row's request has arrived, this also proves that a new site sends no
        // detail request at all.
        QCOMPARE(gui.server.count("/GetOrganisationDetail"), isUpdate ? 1 : 0);
        // Any editable combo box must refuse to add typed text as a new item.
        for (QComboBox* combo : editor->findChildren<QComboBox*>())
            QVERIFY(!combo->isEditable() || combo->insertPolicy() == QComboBox::NoInsert);
    }

    // Marking a parent disables the contract fields and enables the top-level box, marking
    // top-level disables the parent choice, and unmarking parent restores all of these and clears
    // the top-level box.
    void parentOptions()
    {
        OpenWithParents(false);
        auto* parent = W<QCheckBox>("chbOrganisationsAddParent");
        auto* top = W<QCheckBox>("chbOrganisationsAddTopParent");
        // True only while the term box and both calendars are enabled.
        auto contractEnabled = [this] {
            return W<QComboBox>("cbOrganisationsOrgContract")->isEnabled() &&
                   W<QCalendarWidget>("cwOrganisationsContractStart")->isEnabled() &&
                   W<QCalendarWidget>("cwOrganisationsContractEnd")->isEnabled();
        };

        parent->click();
        QVERIFY(!W<QComboBox>("cbOrganisationsOrgContract")->isEnabled());
        QVERIFY(!W<QCalendarWidget>("cwOrganisationsContractStart")->isEnabled());
        QVERIFY(!W<QCalendarWidget>("cwOrganisationsContractEnd")->isEnabled());
        QVERIFY(top->isEnabled());

        // Top-level is clickable here only because the parent box was checked first.
        top->click();
        QVERIFY(!W<QComboBox>("cbOrganisationsOrgParent")->isEnabled());

        parent->click();
        QVERIFY(contractEnabled());
        QVERIFY(!top->isChecked());
        QVERIFY(!top->isEnabled());
        QVERIFY(W<QComboBox>("cbOrganisationsOrgParent")->isEnabled());
    }

    // In a term row the start date is set and then the term changes; in other rows the named
    // calendar is clicked. Month steps clamp to the last day: 31 August plus six months gives 28
    // February 2026, or 29 February 2024; 29 February 2024 plus a year gives 28 February 2025; 31
    // January plus a month gives 28 February. An annual end click counts back instead, so 15 March
    // 2025 puts the start on 15 March 2024.
    void contractDates_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QDate>("date"); // the start date, or the clicked date
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");

        // The end date set before each action; Custom rows expect it to stay, which shows that
        // Custom computes nothing.
        const QDate untouched(2030, 1, 1);
        QTest::newRow("biannual from 31 August")
            << "Biannual"
            << "term" << QDate(2025, 8, 31) << QDate(2025, 8, 31) << QDate(2026, 2, 28);
        QTest::newRow("biannual into a leap year")
            << "Biannual"
            << "term" << QDate(2023, 8, 31) << QDate(2023, 8, 31) << QDate(2024, 2, 29);
        QTest::newRow("annual from a start click")
            << "Annual"
            << "start" << QDate(2024, 2, 29) << QDate(2024, 2, 29) << QDate(2025, 2, 28);
        QTest::newRow("monthly from a start click")
            << "Monthly"
            << "start" << QDate(2025, 1, 31) << QDate(2025, 1, 31) << QDate(2025, 2, 28);
        QTest::newRow("annual back from an end click")
            << "Annual"
            << "end" << QDate(2025, 3, 15) << QDate(2024, 3, 15) << QDate(2025, 3, 15);
        QTest::newRow("custom term") << "Custom"
                                     << "term" << QDate(2025, 8, 31) << QDate(2025, 8, 31) << untouched;
        QTest::newRow("custom start click")
            << "Custom"
            << "start" << QDate(2025, 8, 31) << QDate(2025, 8, 31) << untouched;
        // A custom end click leaves the start at the 5 May 2020 it was given first.
        QTest::newRow("custom end click")
            << "Custom"
            << "end" << QDate(2025, 8, 31) << QDate(2020, 5, 5) << QDate(2025, 8, 31);
    }

    void contractDates()
    {
        QFETCH(QString, term);
        QFETCH(QString, action);
        QFETCH(QDate, date);
        OpenWithParents(false);
        auto* contract = W<QComboBox>("cbOrganisationsOrgContract");
        auto* start = W<QCalendarWidget>("cwOrganisationsContractStart");
        auto* end = W<QCalendarWidget>("cwOrganisationsContractEnd");
        // A known start, so rows that expect the start untouched have a value to compare against.
        start->setSelectedDate(QDate(2020, 5, 5));

        if (action == QLatin1String("term")) {
            start->setSelectedDate(date);
            // Switching through Custom makes the final switch to the row's term a real index
            // change, since setting the index that is already current emits no change, and setting
            // the end in between gives that switch a value to replace.
            contract->setCurrentIndex(contract->findText(QStringLiteral("Custom")));
            end->setSelectedDate(QDate(2030, 1, 1));
            contract->setCurrentIndex(contract->findText(term));
        } else {
            contract->setCurrentIndex(contract->findText(term));
            end->setSelectedDate(QDate(2030, 1, 1));
            QCalendarWidget* clicked = action == QLatin1String("start") ? start : end;
            clicked->setSelectedDate(date);
            // setSelectedDate does not emit clicked, so the signal is raised by hand, as a mouse
            // click would raise it.
            emit clicked->clicked(date);
        }
        QTEST(start->selectedDate(), "start");
        QTEST(end->selectedDate(), "end");
    }

    // Date-time text with or without milliseconds and a bare ISO date must parse; any other form
    // and empty text must give an invalid QDate.
    void dateTexts_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QDate>("date");

        QTest::newRow("date-time") << "2024-01-01T00:00:00" << QDate(2024, 1, 1);
        QTest::newRow("with milliseconds") << "2026-12-31T23:59:59.123" << QDate(2026, 12, 31);
        QTest::newRow("date alone") << "2025-08-31" << QDate(2025, 8, 31);
        QTest::newRow("not a date") << "31/08/2025" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }

    void dateTexts()
    {
        QFETCH(QString, server);
        QTEST(AlterOrganisationsWindow::ServerDate(server), "date");
    }

    // Runs in two processes: this one, expected to use an English locale, and a child copy of the
    // test binary started under a German locale, which runs only this test and reports through its
    // exit code.
    void contractDatesIgnoreTheSystemLanguage()
    {
        const QDate date(2026, 12, 11);
        const QString english = QStringLiteral("Fri Dec 11 2026");
        // Set only in the environment of the child started below.
        if (qEnvironmentVariableIsSet("KELVRA_GERMAN_CHILD")) {
            // The toolkit's own text form follows the system language here; the text for the server must not.
            QCOMPARE(QLocale::system().language(), QLocale::German);
            // Proves that the German locale took effect, so the next comparison shows that the
            // text sent to the server ignores it.
            QVERIFY(date.toString(Qt::TextDate) != english);
            QCOMPARE(AlterOrganisationsWindow::ContractDateText(date), english);
            return;
        }
        // On an English (here: C) system the text is exactly the toolkit's text form of a date.
        QCOMPARE(AlterOrganisationsWindow::ContractDateText(date), english);
        // Ties the English form to the toolkit's own text form of a date on this system.
        QCOMPARE(AlterOrganisationsWindow::ContractDateText(date), date.toString(Qt::TextDate));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL takes precedence over the other locale variables, so the child's system locale
        // becomes German.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("KELVRA_GERMAN_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Naming the test function makes the child run only this test, which then takes the early
        // branch above.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("contractDatesIgnoreTheSystemLanguage")});
        // Allows the child two minutes, and shows its merged output if it fails or exits with a
        // nonzero code.
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());
    }

    // One row per required field, each named after the field it leaves empty.
    void requiredFields_data()
    {
        QTest::addColumn<QByteArray>("emptyField");
        for (const char* name : kRequiredFields)
            QTest::newRow(name) << QByteArray(name);
    }

    // With any single required field empty, saving shows only the information box, and no create
    // request follows.
    void requiredFields()
    {
        QFETCH(QByteArray, emptyField);
        OpenWithParents(false);
        FillRequired();
        W<QLineEdit>(emptyField.constData())->clear();
        gui.answerer.enqueue(DialogAnswer::accept());
        // One answer is queued because only the information box is expected, and no reason prompt.
        W<QPushButton>("btnOrganisationsCreateOrg")->click();

        QVERIFY(gui.answerer.waitForDialogs(1));
        // The first and only box is a message box, not the reason prompt.
        QCOMPARE(gui.answerer.seen().at(0).className, QStringLiteral("QMessageBox"));
        QCOMPARE(gui.answerer.seen().at(0).title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Information));
        QCOMPARE(gui.answerer.seen().at(0).text, kRequired);
        QTest::qWait(200); // room for a request that must not come
        QCOMPARE(gui.server.count("/CreateOrganisation"), 0);
    }

    // A name made only of spaces passes the required check, and cancelling the reason prompt stops
    // the save before any request.
    void cancelledReasonSendsNothing()
    {
        OpenWithParents(false);
        FillRequired();
        W<QLineEdit>("edtOrganisationsOrgName")->setText(QStringLiteral("   ")); // blanks count as content
        gui.answerer.enqueue(DialogAnswer::cancel());
        W<QPushButton>("btnOrganisationsCreateOrg")->click();

        QVERIFY(gui.answerer.waitForDialogs(1));
        QCOMPARE(gui.answerer.seen().at(0).className, QStringLiteral("QInputDialog"));
        // The prompt quotes the name as typed, so its three spaces sit between the words.
        QCOMPARE(gui.answerer.seen().at(0).text,
                 QStringLiteral("Are you sure you want to create     organisation?\r\nReason:"));
        QTest::qWait(200); // room for a request that must not come
        QCOMPARE(gui.server.count("/CreateOrganisation"), 0);
    }

    // Checks the whole create body: its three top-level keys, the flags, the parent, the timezone,
    // the details, the address and the contract dates as English text.
    void createSendsTheForm()
    {
        OpenWithParents(false);
        // The spy is attached before saving, so the single page change can be counted.
        QSignalSpy done(editor.get(), &AlterOrganisationsWindow::GoToMainScreen);
        FillRequired();
        W<QLineEdit>("edtOrganisationsOrgEmail")->setText(QStringLiteral("depot@example.com"));
        W<QLineEdit>("edtOrganisationsOrgPhoneNumber")->setText(QStringLiteral("0115550000"));
        // The expected Province in the body below is the text at this row of the list.
        W<QComboBox>("cbOrganisationsOrgProvince")->setCurrentIndex(3);
        W<QCalendarWidget>("cwOrganisationsContractStart")->setSelectedDate(QDate(2025, 1, 1));
        W<QCalendarWidget>("cwOrganisationsContractEnd")->setSelectedDate(QDate(2026, 1, 1));
        // A new top-level parent: the disabled parent box still gives the chosen parent.
        W<QComboBox>("cbOrganisationsOrgParent")->setCurrentIndex(1);
        // The parent box goes first, because the top-level box is enabled only after it is
        // checked.
        W<QCheckBox>("chbOrganisationsAddParent")->click();
        W<QCheckBox>("chbOrganisationsAddTopParent")->click();

        // No dialogs come before the save here, so Save waits for exactly two.
        const QJsonObject body = Save("/CreateOrganisation");
        QCOMPARE(gui.answerer.seen().at(0).title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(gui.answerer.seen().at(0).text,
                 QStringLiteral("Are you sure you want to create Acme Depot organisation?\r\nReason:"));
        QCOMPARE(gui.answerer.seen().at(1).icon, int(QMessageBox::Information));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Site created successfully."));
        QCOMPARE(gui.server.requests("/CreateOrganisation").first().header("JWT"), kToken.toUtf8());

        // QJsonObject keeps its keys sorted, so this matches the exact set of keys with nothing
        // extra.
        QCOMPARE(body.keys(), (QStringList{"OrganisationObject", "Reason", "UserEmail"}));
        QCOMPARE(body.value("UserEmail"), QJsonValue(kEmail));
        QCOMPARE(body.value("Reason"), QJsonValue("Because"));
        const QJsonObject organisation = body.value("OrganisationObject").toObject();
        QCOMPARE(organisation.value("IsParent"), QJsonValue(true));
        QCOMPARE(organisation.value("IsTopLevelParent"), QJsonValue(true));
        // 1 is Harbour Works, the row picked above while the parent box was still enabled.
        QCOMPARE(organisation.value("ParentID"), QJsonValue(1));
        QCOMPARE(organisation.value("Timezone"), QJsonValue("2"));
        // Website and BuildingNumber were left empty, and the expected object has no entry for
        // them.
        QCOMPARE(organisation.value("Details").toObject(), (QJsonObject{{"Name", "Acme Depot"},
                                                                        {"ClientNumber", "x"},
                                                                        {"VATNumber", "x"},
                                                                        {"Email", "depot@example.com"},
                                                                        {"ContactNumber", "0115550000"}}));
        QCOMPARE(organisation.value("Address").toObject(), (QJsonObject{{"Country", "South Africa"},
                                                                        {"Province", "Northen Cape"},
                                                                        {"City", "x"},
                                                                        {"PostalCode", "x"},
                                                                        {"StreetName", "x"},
                                                                        {"StreetNumber", "x"}}));
        // Dates are sent as English weekday, month, day and year text.
        QCOMPARE(organisation.value("ContractDetails").toObject(),
                 (QJsonObject{{"StartDate", "Wed Jan 1 2025"}, {"EndDate", "Thu Jan 1 2026"}}));

        // The page closes shortly after the box, once.
        QTRY_COMPARE(done.count(), 1);
        // Waits longer to prove that GoToMainScreen is not emitted a second time.
        QTest::qWait(200);
        QCOMPARE(done.count(), 1);
    }

    // Result code 3 must give a critical box with the email error, and the page must stay open
    // with the typed name intact.
    void refusedSaveKeepsThePage()
    {
        gui.server.setResponse("/CreateOrganisation", FakeResponse::resultCode(3));
        OpenWithParents(false);
        QSignalSpy done(editor.get(), &AlterOrganisationsWindow::GoToMainScreen);
        FillRequired();
        Save("/CreateOrganisation");
        QCOMPARE(gui.answerer.seen().at(1).icon, int(QMessageBox::Critical));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Enter a valid email address."));
        QTest::qWait(300); // longer than the return delay
        QCOMPARE(done.count(), 0);
        QCOMPARE(W<QLineEdit>("edtOrganisationsOrgName")->text(), QStringLiteral("Acme Depot"));
    }

    // Each row holds back one reply so that the other arrives first; the form must fill either
    // way, and a refused or failed parent list must show its error while the details still appear.
    void detailsAndParentListInEitherOrder_data()
    {
        QTest::addColumn<bool>("detailsFirst");
        QTest::addColumn<QByteArray>("parents"); // "ok", "refused", "http500"
        QTest::addColumn<QString>("parentShown");
        QTest::addColumn<QString>("error");

        QTest::newRow("parents, then details") << false << QByteArray("ok") << "Harbour Works"
                                               << "";
        QTest::newRow("details, then parents") << true << QByteArray("ok") << "Harbour Works"
                                               << "";
        // A refused reply shows its message followed by a line break.
        QTest::newRow("details, then refused parents") << true << QByteArray("refused") << ""
                                                       << "Parents unavailable.\r\n";
        // An HTTP 500 shows a status text, not the reply body.
        QTest::newRow("details, then failed parents") << true << QByteArray("http500") << ""
                                                      << "Status: Internal server error.";
        QTest::newRow("refused parents, then details") << false << QByteArray("refused") << ""
                                                       << "Parents unavailable.\r\n";
    }

    void detailsAndParentListInEitherOrder()
    {
        QFETCH(bool, detailsFirst);
        QFETCH(QByteArray, parents);
        QFETCH(QString, error);

        // Queued replies serve one request each; hold keeps one back until releaseNext lets it go.
        FakeResponse parentReply = FakeResponse::envelope(true, "", kParents);
        if (parents == "refused")
            parentReply = FakeResponse::envelope(false, "Parents unavailable.", QJsonValue());
        else if (parents == "http500")
            parentReply = FakeResponse::raw(500, "trace");
        FakeResponse detailReply = FakeResponse::envelope(true, "", DetailsInfo());
        (detailsFirst ? parentReply : detailReply).hold = true;
        gui.server.enqueueResponse("/GetParents", parentReply);
        gui.server.enqueueResponse("/GetOrganisationDetail", detailReply);
        // Only error rows expect a box, so only they queue an answer.
        if (!error.isEmpty())
            gui.answerer.enqueue(DialogAnswer::accept());

        Open(true, 2);
        // Looks up the workers the editor created, so their result and error signals can be
        // counted.
        auto* detailWorker = editor->findChild<GetOrganisationDetailWorker*>();
        auto* parentsWorker = editor->findChild<GetParentsWorker*>();
        QSignalSpy details(detailWorker, &GetOrganisationDetailWorker::OrgainisationDetailsReady);
        QSignalSpy parentLists(parentsWorker, &GetParentsWorker::AllParentsReady);
        QSignalSpy parentErrors(parentsWorker, &ManagementAPIWorker::WorkerError);
        // Both requests must be sent before either held reply is released.
        QVERIFY(gui.server.waitForCount("/GetParents", 1));
        QVERIFY(gui.server.waitForCount("/GetOrganisationDetail", 1));

        if (detailsFirst) {
            QTRY_COMPARE(details.count(), 1);
            QCOMPARE(W<QLineEdit>("edtOrganisationsOrgName")->text(), QString()); // held for the list
            // The list now arrives second, and it must fill the waiting form.
            QVERIFY(gui.server.releaseNext("/GetParents"));
        } else {
            // Either the list or its error counts as the parent reply having been handled.
            QTRY_COMPARE(parentLists.count() + parentErrors.count(), 1);
            QVERIFY(gui.server.releaseNext("/GetOrganisationDetail"));
        }

        // The form shows the details only once both replies have been handled.
        QTRY_COMPARE(W<QLineEdit>("edtOrganisationsOrgName")->text(), QStringLiteral("North Yard"));
        // On error rows the combo is empty, so no parent is shown.
        QTEST(W<QComboBox>("cbOrganisationsOrgParent")->currentText(), "parentShown");
        QCOMPARE(W<QLineEdit>("edtOrganisationsOrgBuilding")->text(), QStringLiteral("Unit 9"));
        // The stored start date carries no milliseconds and the end date does; both must land on
        // the right day.
        QCOMPARE(W<QCalendarWidget>("cwOrganisationsContractStart")->selectedDate(), QDate(2024, 1, 1));
        QCOMPARE(W<QCalendarWidget>("cwOrganisationsContractEnd")->selectedDate(), QDate(2026, 12, 31));
        if (!error.isEmpty()) {
            QVERIFY(gui.answerer.waitForDialogs(1));
            QCOMPARE(gui.answerer.seen().at(0).title, QStringLiteral("Kelvra Qarn"));
            QCOMPARE(gui.answerer.seen().at(0).icon, int(QMessageBox::Critical));
            QCOMPARE(gui.answerer.seen().at(0).text, error);
        }
        // The province comes from the details in every row, whatever happened to the parent list.
        QCOMPARE(W<QComboBox>("cbOrganisationsOrgProvince")->currentText(), QStringLiteral("Western Cape"));
    }

    // Stored parent 1 is in the list and shows; 77 is not and 0 matches no row, so nothing shows,
    // yet the save sends the stored value. Picking row 0 sends 4, and picking row 1 sends 1 even
    // when the stored parent was 77. Province texts must show and save unchanged.
    void editKeepsWhatTheFormCannotShow_data()
    {
        QTest::addColumn<int>("storedParent");
        QTest::addColumn<int>("pickRow"); // -1: the user leaves the parent alone
        QTest::addColumn<QString>("province");
        QTest::addColumn<int>("sentParent");
        QTest::addColumn<QString>("parentShown");

        QTest::newRow("parent in the list") << 1 << -1 << "Western Cape" << 1 << "Harbour Works";
        QTest::newRow("parent not in the list") << 77 << -1 << "Northern Cape" << 77 << "";
        QTest::newRow("no parent, unknown province") << 0 << -1 << "Gauteng North" << 0 << "";
        QTest::newRow("user picks another parent") << 1 << 0 << "Western Cape" << 4 << "Dunes Pump Station";
        QTest::newRow("user picks the parent of a site outside the list")
            << 77 << 1 << "Western Cape" << 1 << "Harbour Works";
    }

    void editKeepsWhatTheFormCannotShow()
    {
        QFETCH(int, storedParent);
        QFETCH(int, pickRow);
        QFETCH(QString, province);
        // The stored site is a top-level parent in another country and timezone; these values must
        // come back unchanged in the edit body.
        StoredSite stored;
        stored.parentId = storedParent;
        stored.isParent = true;
        stored.isTopLevelParent = true;
        stored.province = province;
        stored.country = QStringLiteral("Namibia");
        stored.timezone = QStringLiteral("1");
        gui.server.setResponse("/GetOrganisationDetail",
                               FakeResponse::envelope(true, "", DetailsInfo(stored)));

        OpenWithParents(true, 2);
        QTRY_COMPARE(W<QLineEdit>("edtOrganisationsOrgName")->text(), QStringLiteral("North Yard"));
        auto* parents = W<QComboBox>("cbOrganisationsOrgParent");
        QCOMPARE(W<QComboBox>("cbOrganisationsOrgProvince")->currentText(), province);
        QCOMPARE(W<QComboBox>("cbOrganisationsOrgCountry")->currentText(), QStringLiteral("Namibia"));
        QCOMPARE(W<QComboBox>("cbOrganisationsOrgTimeZone")->currentText(), QStringLiteral("1"));
        // The stored site is a parent, yet the parent box stays unchecked when editing.
        QVERIFY(!W<QCheckBox>("chbOrganisationsAddParent")->isChecked());
        if (pickRow >= 0) {
            parents->setCurrentIndex(pickRow);
            // setCurrentIndex does not emit activated, so the signal a user's pick raises is
            // emitted by hand.
            emit parents->activated(pickRow); // as a user's choice does
        }
        QTEST(parents->currentText(), "parentShown");

        // Only the phone number changes.
        W<QLineEdit>("edtOrganisationsOrgPhoneNumber")->setText(QStringLiteral("0219999999"));
        const QJsonObject body = Save("/EditOrganisation");
        QCOMPARE(gui.answerer.seen().at(0).text,
                 QStringLiteral("Are you sure you want to update North Yard organisation?\r\nReason:"));
        QCOMPARE(gui.answerer.seen().at(1).text, QStringLiteral("Site updated successfully."));
        QCOMPARE(gui.server.requests("/EditOrganisation").first().header("JWT"), kToken.toUtf8());

        // OrganisationID sits at the top level of the body beside the object, and never inside it.
        QCOMPARE(body.keys(), (QStringList{"OrganisationID", "OrganisationObject", "Reason", "UserEmail"}));
        QCOMPARE(body.value("OrganisationID"), QJsonValue(2));
        const QJsonObject organisation = body.value("OrganisationObject").toObject();
        QVERIFY(!organisation.contains("OrganisationID"));
        QCOMPARE(organisation.value("IsParent"), QJsonValue(true));
        QCOMPARE(organisation.value("IsTopLevelParent"), QJsonValue(true));
        QTEST(organisation.value("ParentID").toInt(), "sentParent");
        // ParentID must be a JSON number, not text.
        QVERIFY(organisation.value("ParentID").isDouble());
        QCOMPARE(organisation.value("Timezone"), QJsonValue("1"));
        const QJsonObject address = organisation.value("Address").toObject();
        QCOMPARE(address.value("Province"), QJsonValue(province));
        QCOMPARE(address.value("Country"), QJsonValue("Namibia"));
        QCOMPARE(address.value("BuildingNumber"), QJsonValue("Unit 9"));
        const QJsonObject details = organisation.value("Details").toObject();
        QCOMPARE(details.value("ContactNumber"), QJsonValue("0219999999"));
        QVERIFY(!details.contains("Website")); // stored empty, so left out
        // The milliseconds of the stored end date are dropped, and both dates go back as English
        // text.
        QCOMPARE(organisation.value("ContractDetails").toObject(),
                 (QJsonObject{{"StartDate", "Mon Jan 1 2024"}, {"EndDate", "Thu Dec 31 2026"}}));
    }

    // Texts of megabytes are shown capped and saved whole, unless the user changed them.
    void longTextsAreShownCappedAndSavedWhole_data()
    {
        QTest::addColumn<QString>("typedName"); // empty: the user leaves the name alone

        QTest::newRow("left alone") << QString();
        QTest::newRow("changed by the user") << QStringLiteral("Acme Depot");
    }

    // The stored name, the province and one parent's name each run over a megabyte; they must show
    // capped, yet save whole unless the user types over them.
    void longTextsAreShownCappedAndSavedWhole()
    {
        QFETCH(QString, typedName);
        const QString megabyte(1024 * 1024, QLatin1Char('y'));
        StoredSite stored;
        stored.name = megabyte + QStringLiteral(" Yard");
        stored.province = megabyte + QStringLiteral(" Cape");
        gui.server.setResponse("/GetOrganisationDetail",
                               FakeResponse::envelope(true, "", DetailsInfo(stored)));
        gui.server.setResponse(
            "/GetParents",
            FakeResponse::envelope(
                true, "",
                QJsonArray{kParents.at(0), QJsonObject{{"OrganisationID", 1}, {"Name", megabyte}}}));

        OpenWithParents(true, 2);
        auto* name = W<QLineEdit>("edtOrganisationsOrgName");
        // The cut falls within the run of y characters, so the name, the province and the parent
        // name all show this same capped text.
        const QString capped = megabyte.left(ShownText::MaxCharacters) + QChar(0x2026);
        QTRY_COMPARE(name->text(), capped);
        QCOMPARE(W<QComboBox>("cbOrganisationsOrgProvince")->currentText(), capped);
        QCOMPARE(W<QComboBox>("cbOrganisationsOrgParent")->itemText(1), capped);
        if (!typedName.isEmpty())
            name->setText(typedName);

        // The name saves whole unless it was typed over, and the province saves whole in both
        // rows.
        const QJsonObject body = Save("/EditOrganisation");
        const QJsonObject organisation = body.value("OrganisationObject").toObject();
        QCOMPARE(organisation.value("Details").toObject().value("Name").toString(),
                 typedName.isEmpty() ? stored.name : typedName);
        QCOMPARE(organisation.value("Address").toObject().value("Province").toString(), stored.province);
        // The capped row still maps back to its ID, 1.
        QCOMPARE(organisation.value("ParentID"), QJsonValue(1));
    }

    // The back button emits GoToMainScreen after a delay, not at once.
    void returnTimerBelongsToTheEditor()
    {
        OpenWithParents(false);
        QSignalSpy done(editor.get(), &AlterOrganisationsWindow::GoToMainScreen);
        W<QPushButton>("btnOrganisationsBack")->click();
        QCOMPARE(done.count(), 0); // closes a moment later, not at once
        // wait() returns true once the delayed signal arrives.
        QVERIFY(done.wait());
        QCOMPARE(done.count(), 1);

        // Gone before its timer fires: the timer goes with it and nothing is left to fire.
        W<QPushButton>("btnOrganisationsBack")->click();
        // Destroying the editor before its delay runs out must leave nothing to fire; the wait
        // gives any stray timer time to act while the test still runs.
        editor.reset();
        QTest::qWait(300);
    }
};

// Supplies main, which creates the application object and runs every test function, or only the
// ones named on the command line, as the child process started by the locale test does.
QTEST_MAIN(TestAlterOrganisationsWindow)
#include "tst_alterorganisationswindow.moc"
