// The site screens against the stand-in server, as a newcomer tries them: what is deleted or created is
// what the list shows next, and what is saved is what the editor shows when the site is opened again.
#include "GuiFixture.h"
#include "StandinResponder.h"
#include "sites/AlterOrganisationsWindow.h"
#include "sites/OrganisationsWindow.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>
#include <optional>

// Each test runs on a fresh OrganisationsWindow over the same server state. init resets the server
// to the sample data and builds the list, and cleanup checks the dialogs and drops the window
// before the fixture finishes.
class TestStandinScreens : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    // Filled once by initTestCase and handed to ResetWith before every test, so a delete or create
    // in one test never reaches the next.
    QJsonObject data;
    // Owns the list window, so an editor it opens is found with findChild. It is reset in cleanup
    // before gui.Finish runs.
    std::unique_ptr<OrganisationsWindow> screen;

    // Reads the names the list shows at this moment through the fixture, so a caller waits with
    // QTRY_* while a load is still out.
    QStringList Names() const { return GuiFixture::ShownNames(screen.get()); }

    // The site editor for a new site (0) or the site with that ID, opened from the list once it shows
    // the site.
    AlterOrganisationsWindow* OpenEditor(int site)
    {
        // The list's shown IDs are text, so the number is turned into text to match them.
        const QString id = QString::number(site);
        if (site == 0) {
            // A new site has no row to select, so the Add button is pressed at once.
            GuiFixture::Press(screen.get(), "btnDisplayFormAdd");
        } else {
            // The list loads asynchronously, so this waits for the row first. If it never appears,
            // nullptr goes back and the caller's QVERIFY fails.
            if (!QTest::qWaitFor([&] { return GuiFixture::ShownIds(screen.get()).contains(id); }))
                return nullptr;
            GuiFixture::SelectIds(screen.get(), {id});
            GuiFixture::Press(screen.get(), "btnDisplayFormEdit");
        }
        // Null when the press opened no editor. The search finds the editor under the list window,
        // which is why Save waits for it to vanish before the next open.
        return screen->findChild<AlterOrganisationsWindow*>();
    }

    // Saves with a reason and waits until the editor is gone; empty when the save reported `done`, else
    // what went wrong.
    QString Save(AlterOrganisationsWindow* editor, const QString& done)
    {
        // Counted before the click, so the dialog check can count from the dialogs this save
        // raises and not from earlier ones.
        const int seen = gui.answerer.seen().size();
        // The reason prompt and the following message box are answered in the order they are
        // queued. Both are queued before the click, because the click raises them in turn.
        gui.answerer.enqueue(DialogAnswer::reason("dates"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        editor->findChild<QPushButton*>("btnOrganisationsCreateOrg")->click();
        // The check returns empty when it matches, so an empty mismatch means the expected message
        // appeared.
        const QString mismatch = gui.DialogMismatch(seen + 1, "QMessageBox", done);
        if (!mismatch.isEmpty())
            return mismatch;
        // The editor is gone only once the save has finished. Without this wait, a reopen could
        // find the old editor still open.
        if (!QTest::qWaitFor([&] { return !screen->findChild<AlterOrganisationsWindow*>(); }))
            return QStringLiteral("the editor stayed open");
        return QString();
    }

    // Returns null when the editor has no calendar of that name.
    static QCalendarWidget* Calendar(QWidget* editor, const char* name)
    {
        return editor->findChild<QCalendarWidget*>(name);
    }

private slots:
    void initTestCase()
    {
        // Starts the server on the sample data and copies that data into data. A non-empty problem
        // stops the whole case.
        const QString problem = StandinResponder::StartWithSampleData(gui, &data);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init()
    {
        // Puts the server back to the sample records before each test builds its window.
        StandinResponder::ResetWith(gui, data);
        screen = std::make_unique<OrganisationsWindow>(nullptr, GuiFixture::Admin(), GuiFixture::Token());
        screen->Refresh();
        // All four sample sites are awaited here, so a later count of 3 or 5 means exactly one
        // delete or one create.
        QTRY_COMPARE(Names().size(), 4);
    }

    void cleanup()
    {
        // The dialogs are checked while the window still exists. Only after that is the window
        // destroyed and the fixture finished.
        GUI_CHECK_DIALOGS(gui);
        screen.reset();
        gui.Finish();
    }

    void deletedSiteLeavesTheList()
    {
        // Selecting one of the four sites and deleting it must leave three.
        GuiFixture::SelectIds(screen.get(), {"3"});
        // The delete asks for a reason first and then confirms with a message box, hence two
        // answers in this order.
        gui.answerer.enqueue(DialogAnswer::reason("closed"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox",
                          "The request to delete the site(s) was submitted successfully.");
        QTRY_COMPARE(Names().size(), 3);
        QVERIFY(!Names().contains("Riverside Clinic"));
    }

    // The user leaves the list while a delete is out: its reply still tells the outcome, over the page the
    // user went to, and the list left behind is loaded again.
    void deleteAnsweredAfterBackStillTells()
    {
        // A second responder is built on the same data, so the held delete is still answered from
        // the sample records.
        const StandinResponder standin(QStringLiteral("test-api-key"), data);
        standin.InstallOn(gui.server);
        // Every request gets the answer the responder gives. Only the delete reply is held back
        // until releaseAll, and a missing answer becomes a default FakeResponse.
        gui.server.setHandler([standin](const RecordedRequest& request) {
            std::optional<FakeResponse> answer = standin.Respond(request);
            if (request.apiPath() != QLatin1String("/DeleteOrganisation"))
                return answer;
            return std::optional<FakeResponse>(FakeResponse::held(answer.value_or(FakeResponse())));
        });
        // Counts GoToHomeScreen emissions, so the test can show that Back was acted on while the
        // delete was still out.
        QSignalSpy home(screen.get(), &DisplayForm::GoToHomeScreen);
        GuiFixture::SelectIds(screen.get(), {"3"});
        gui.answerer.enqueue(DialogAnswer::reason("closed"));
        GuiFixture::Press(screen.get(), "btnDisplayFormDelete");
        // Waits until the delete has reached the server, so Back is pressed while its reply is
        // held.
        QVERIFY(gui.server.waitForCount("/DeleteOrganisation", 1));
        GuiFixture::Press(screen.get(), "btnDisplayFormBack");
        QCOMPARE(home.count(), 1);
        // After Back the list shows no names.
        QCOMPARE(Names(), QStringList());
        // Taken before the release, so the later wait proves that the reply itself caused a fresh
        // load of the list.
        const int loads = gui.server.count("/GetOrganisations");

        // Only the Ok is queued now. The reason was used before the press, and the success box
        // comes only after the release.
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        gui.server.releaseAll();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox",
                          "The request to delete the site(s) was submitted successfully.");
        QTRY_VERIFY(gui.server.count("/GetOrganisations") > loads);
        QTRY_COMPARE(Names().size(), 3);
        QVERIFY(!Names().contains("Riverside Clinic"));
    }

    void createdSiteJoinsTheList()
    {
        GuiFixture::Press(screen.get(), "btnDisplayFormAdd");
        auto* editor = screen->findChild<AlterOrganisationsWindow*>();
        QVERIFY(editor);
        // Every text field the editor checks. The first gets the site name and the others get "1".
        const QStringList fields{
            "edtOrganisationsOrgName",   "edtOrganisationsOrgClientNum",  "edtOrganisationsOrgPhoneNumber",
            "edtOrganisationsOrgEmail",  "edtOrganisationsOrgVAT",        "edtOrganisationsOrgCity",
            "edtOrganisationsOrgPostal", "edtOrganisationsOrgStreetName", "edtOrganisationsOrgStreetNum"};
        for (const QString& field : fields)
            editor->findChild<QLineEdit*>(field)->setText(field == fields.first() ? "Quarry Office" : "1");
        gui.answerer.enqueue(DialogAnswer::reason("new"));
        gui.answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        editor->findChild<QPushButton*>("btnOrganisationsCreateOrg")->click();
        GUI_EXPECT_DIALOG(gui, 1, "QMessageBox", "Site created successfully.");
        // Five is the four sample sites plus the new one, and the new site is shown last.
        QTRY_COMPARE(Names().size(), 5);
        QCOMPARE(Names().last(), QStringLiteral("Quarry Office"));
    }

    // Row 0 takes the Add path. Row 2 opens sample site 2, whose start date is 2024-01-01.
    void savedDatesComeBack_data()
    {
        QTest::addColumn<int>("site");
        QTest::newRow("new site") << 0;
        QTest::newRow("edited site") << 2;
    }

    // The editor sends its contract dates as date text and reads them back as the server's ISO 8601:
    // saved, reopened and saved again unchanged, the site keeps them.
    void savedDatesComeBack()
    {
        QFETCH(int, site);
        // Both dates differ from site 2's sample contract dates, so a save that kept the old
        // values would fail the checks below.
        const QDate start(2025, 3, 4);
        const QDate end(2026, 9, 30);
        AlterOrganisationsWindow* editor = OpenEditor(site);
        QVERIFY(editor);
        if (site == 0) {
            for (const char* field :
                 {"edtOrganisationsOrgName", "edtOrganisationsOrgClientNum", "edtOrganisationsOrgPhoneNumber",
                  "edtOrganisationsOrgEmail", "edtOrganisationsOrgVAT", "edtOrganisationsOrgCity",
                  "edtOrganisationsOrgPostal", "edtOrganisationsOrgStreetName",
                  "edtOrganisationsOrgStreetNum"})
                editor->findChild<QLineEdit*>(field)->setText("1");
        } else {
            // Waits until site 2's detail has filled the calendar. Dates set before that load
            // could be overwritten by it.
            QTRY_COMPARE(Calendar(editor, "cwOrganisationsContractStart")->selectedDate(), QDate(2024, 1, 1));
        }
        Calendar(editor, "cwOrganisationsContractStart")->setSelectedDate(start);
        Calendar(editor, "cwOrganisationsContractEnd")->setSelectedDate(end);
        const QString saved =
            Save(editor, site == 0 ? "Site created successfully." : "Site updated successfully.");
        QVERIFY2(saved.isEmpty(), qPrintable(saved));

        // The four sample sites hold IDs 1 to 4, so the created site is opened as ID 5.
        const int id = site == 0 ? 5 : site;
        // The first reopen checks the dates as saved. The second checks that saving what the
        // editor read back, the server's ISO text, keeps them.
        for (int reopened = 1; reopened <= 2; ++reopened) {
            editor = OpenEditor(id);
            QVERIFY(editor);
            QTRY_COMPARE(Calendar(editor, "cwOrganisationsContractStart")->selectedDate(), start);
            QCOMPARE(Calendar(editor, "cwOrganisationsContractEnd")->selectedDate(), end);
            const QString again = Save(editor, "Site updated successfully.");
            QVERIFY2(again.isEmpty(), qPrintable(again));
        }
    }
};

QTEST_MAIN(TestStandinScreens)
#include "tst_standinscreens.moc"
