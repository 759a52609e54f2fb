// Every editor and detail page against the stand-in server: a page that is leaving changes nothing, a save
// button stays off while its save is out, and a text too long to show is saved back whole.
#include "GuiFixture.h"
#include "StandinResponder.h"
#include "control/AlterControlBandsWindow.h"
#include "dashboards/AlterDashboardGroupWindow.h"
#include "devices/AlterDevicesWindow.h"
#include "devices/DeviceDataExportWindow.h"
#include "devices/ViewDeviceDetailsWindow.h"
#include "kit/ShownText.h"
#include "notifications/AlterNotificationsWindow.h"
#include "reports/AlterServiceWindow.h"
#include "sites/AlterOrganisationsWindow.h"
#include "solar/AlterOstraneWindow.h"
#include "solar/ViewOstraneDetailsWindow.h"
#include "users/AlterUsersWindow.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The same admin e-mail and token are passed to every page that takes them.
const QString kEmail = GuiFixture::Admin();
const QString kToken = GuiFixture::Token();

// One row of the page table: how to build the page, which request the tests hold, and which
// buttons leave and save it.
struct Page
{
    // Used as the data-row name and matched by text in longTextsSavedWhole_data.
    const char* name;
    // Returns a new parentless page; the test takes ownership through its unique_ptr.
    std::function<QWidget*()> make;
    // The request whose reply the test holds, and the reply when not the stand-in's own.
    QString held;
    // Empty means the held reply is whatever the responder would have answered.
    std::optional<FakeResponse> reply;
    // The button that leaves the page; empty for a dialog, which is rejected instead.
    QString back;
    // The save, for the editors: its path and its button.
    QString save;
    // Object name of the save button; empty, like save, for pages that cannot save, which
    // saveButtonOffWhileTheSaveIsOut_data skips.
    QString saveButton;
};

// Twelve pages. The first builds the site editor with false and 0 and answers its parent look-up
// with 500, so leaving is also tried on an error reply. The data export is the only entry with no
// back button, and its submit is the held request.
QList<Page> Pages()
{
    return {
        {"site editor, parent look-up fails",
         [] { return new AlterOrganisationsWindow(nullptr, kEmail, false, 0, kToken); },
         "/GetParents",
         FakeResponse::raw(500, "{}"),
         "btnOrganisationsBack",
         {},
         {}},
        {"site editor",
         [] { return new AlterOrganisationsWindow(nullptr, kEmail, true, 1, kToken); },
         "/GetOrganisationDetail",
         {},
         "btnOrganisationsBack",
         "/EditOrganisation",
         "btnOrganisationsCreateOrg"},
        {"user editor",
         [] { return new AlterUsersWindow(nullptr, kEmail, true, "1001", kToken); },
         "/GetUserDetail",
         {},
         "btnUsersBack",
         "/EditUser",
         "btnUsersCreateUser"},
        {"device editor",
         [] { return new AlterDevicesWindow(nullptr, kEmail, true, "FM-0001", true, kToken); },
         "/GetDeviceDetail",
         {},
         "btnDevicesBack",
         "/EditDevice",
         "btnDevicesCreateDevice"},
        {"device detail view",
         [] { return new ViewDeviceDetailsWindow(nullptr, "FM-0001"); },
         "/GetDeviceLatestPost",
         {},
         "btnDevicesBack",
         {},
         {}},
        {"device data export",
         [] { return new DeviceDataExportWindow(nullptr, "FM-0001", kEmail); },
         "/ReportingController/DeviceDataExport",
         FakeResponse::envelope(true, QString(), "Export queued."),
         {},
         {},
         {}},
        {"dashboard group editor",
         [] { return new AlterDashboardGroupWindow(nullptr, kEmail, true, 1, kToken); },
         "/GetDashboardGroupDetail",
         {},
         "btnDashGroupsBack",
         "/EditDashboardGroup",
         "btnDashGroupsCreateGroup"},
        {"notification band editor",
         [] { return new AlterNotificationsWindow(nullptr, kEmail, true, 1, kToken); },
         "/GetNotificationDetail",
         {},
         "btnNotificationsBack",
         "/EditNotification",
         "btnNotificationsCreateNotification"},
        {"control band editor",
         [] { return new AlterControlBandsWindow(nullptr, kEmail, true, 101, 1, kToken); },
         "/GetIOControlBandDetails",
         {},
         "btnControlBack",
         "/EditIOControlBand",
         "btnControlCreate"},
        {"report editor",
         [] { return new AlterServiceWindow(nullptr, kEmail, true, 1, kToken); },
         "/GetReportDetails",
         {},
         "btnServicesBack",
         "/EditReport",
         "btnServicesCreateServiceGroup"},
        {"solar set-up",
         [] { return new AlterOstraneWindow(nullptr, kEmail, true, "00451"); },
         "/OstraneController/GetOstraneDetails",
         {},
         "btnOstraneBack",
         "/OstraneController/UpdateOstraneMetaData",
         "btnOstraneDone"},
        {"solar detail view",
         [] { return new ViewOstraneDetailsWindow(nullptr, "00451"); },
         "/OstraneController/GetLatestSettingsPost",
         {},
         "btnOstraneDetailsBack",
         {},
         {}},
    };
}

// The value under `key` in `object`; a dot in the key leads into an object.
QJsonValue ValueAt(const QJsonObject& object, const QString& key)
{
    // For Info.UserDetails.FirstName, first is Info and UserDetails.FirstName is looked up inside
    // it; a missing level turns into an empty object, so the result is undefined.
    const QString first = key.section(QLatin1Char('.'), 0, 0);
    // section gives the whole key back when it has no dot, which ends the recursion.
    if (first == key)
        return object.value(key);
    return ValueAt(object.value(first).toObject(), key.section(QLatin1Char('.'), 1));
}

// `object` with `value` under `key`, as ValueAt reads it.
QJsonObject WithValueAt(QJsonObject object, const QString& key, const QJsonValue& value)
{
    // Missing levels are made as empty objects; each level is rebuilt and inserted again because
    // QJsonObject holds values, not references.
    const QString first = key.section(QLatin1Char('.'), 0, 0);
    object.insert(first, first == key ? value
                                      : WithValueAt(object.value(first).toObject(),
                                                    key.section(QLatin1Char('.'), 1), value));
    return object;
}

} // namespace

// Data-driven over the page table: each test installs its own handler over the responder and
// builds one page. cleanup finishes the fixture, deletes the page and flushes deferred deletes
// before it checks dialogs.
class TestEditorPages : public QObject
{
    Q_OBJECT

    GuiFixture gui;
    QJsonObject data;
    // The page under test; each test replaces it and cleanup resets it.
    std::unique_ptr<QWidget> page;

    // The stand-in answers; the replies to `path` are held, as `reply` when given.
    void HoldReplies(const QString& path, const std::optional<FakeResponse>& reply)
    {
        const StandinResponder standin(QStringLiteral("test-api-key"), data);
        standin.InstallOn(gui.server);
        // The handler captures the responder and its arguments by value, so they outlive this
        // call.
        gui.server.setHandler([standin, path, reply](const RecordedRequest& request) {
            std::optional<FakeResponse> answer = standin.Respond(request);
            // Other paths get the responder's normal answer at once.
            if (request.apiPath() != path)
                return answer;
            // A held reply waits for releaseAll; `reply` wins over the responder's answer, and a
            // path the responder does not answer is held as a default FakeResponse.
            return std::optional<FakeResponse>(
                FakeResponse::held(reply ? *reply : answer.value_or(FakeResponse())));
        });
    }

private slots:
    void initTestCase()
    {
        const QString problem = StandinResponder::StartWithSampleData(gui, &data);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void init() { gui.Reset(); }

    void cleanup()
    {
        gui.Finish();
        page.reset();
        // Flushes deleteLater calls so objects queued for deletion are gone before the dialog
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GUI_CHECK_DIALOGS(gui);
    }

    void leavingPageChangesNothing_data()
    {
        QTest::addColumn<int>("row");
        const QList<Page> pages = Pages();
        // One row per page, named after it and carrying its index into Pages().
        for (int row = 0; row < pages.size(); ++row)
            QTest::newRow(pages.at(row).name) << row;
    }

    // Back while the page's detail or look-up reply is held, then the reply: nothing is sent, nothing is
    // shown, and the page is done once.
    void leavingPageChangesNothing()
    {
        QFETCH(int, row);
        const Page entry = Pages().at(row);
        HoldReplies(entry.held, entry.reply);
        page.reset(entry.make());
        // Editors signal leaving with GoToMainScreen; any other page is cast to QDialog and
        // watched for finished.
        std::unique_ptr<QSignalSpy> done;
        if (auto* editor = qobject_cast<EditorPage*>(page.get()))
            done = std::make_unique<QSignalSpy>(editor, &EditorPage::GoToMainScreen);
        else
            done = std::make_unique<QSignalSpy>(qobject_cast<QDialog*>(page.get()), &QDialog::finished);
        // For the export dialog the held request is its submit, so the submit is pressed first.
        if (entry.back.isEmpty())
            page->findChild<QPushButton*>("btnDataExportSubmit")->click();

        // Waits until the held request has reached the server.
        QVERIFY(gui.server.waitForCount(entry.held, 1));
        // Everything else the page asked for has been answered: only the held reply is still to come.
        QTRY_COMPARE(GuiFixture::RequestsOut(page.get()), 1);
        // Requests so far; leaving must add none.
        const int sent = gui.server.total();
        if (entry.back.isEmpty())
            qobject_cast<QDialog*>(page.get())->reject();
        else
            page->findChild<QPushButton*>(entry.back)->click();
        // Released after leaving, so the late reply reaches a page that is already done.
        gui.server.releaseAll();

        QTRY_COMPARE(done->count(), 1);
        // A pause lets late work run, then the done count is checked again: one signal, no new
        // request, no dialog and nothing left in flight.
        QTest::qWait(300);
        QCOMPARE(done->count(), 1);
        QCOMPARE(gui.server.total(), sent);
        QCOMPARE(gui.answerer.seen().size(), 0);
        QCOMPARE(GuiFixture::RequestsOut(page.get()), 0);
    }

    void saveButtonOffWhileTheSaveIsOut_data()
    {
        QTest::addColumn<int>("row");
        const QList<Page> pages = Pages();
        for (int row = 0; row < pages.size(); ++row) {
            // Only pages with a save path get a row.
            if (!pages.at(row).save.isEmpty())
                QTest::newRow(pages.at(row).name) << row;
        }
    }

    // An edited record, loaded and saved unchanged; the save fails and the button comes back.
    void saveButtonOffWhileTheSaveIsOut()
    {
        QFETCH(int, row);
        const Page entry = Pages().at(row);
        // Here the save is held, not the detail, and it fails with 500.
        HoldReplies(entry.save, FakeResponse::raw(500, "{}"));
        page.reset(entry.make());
        auto* editor = qobject_cast<EditorPage*>(page.get());
        QSignalSpy done(editor, &EditorPage::GoToMainScreen);
        // Waits for the detail load to finish with nothing left out before saving.
        QTRY_VERIFY(gui.server.count(entry.held) == 1 && !GuiFixture::RequestsOut(page.get()));

        auto* button = page->findChild<QPushButton*>(entry.saveButton);
        // Answers follow the order of the dialogs: the reason prompt, the solar reminder where it
        // applies, then the error box.
        gui.answerer.enqueue(DialogAnswer::reason("kept"));
        // The solar set-up reminds of the loadshedding area before it sends.
        if (entry.saveButton == "btnOstraneDone")
            gui.answerer.enqueue(DialogAnswer::accept());
        gui.answerer.enqueue(DialogAnswer::accept());
        // Queued, so the click runs from the event loop while waitForCount spins it rather than
        // inside this call.
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        QVERIFY(gui.server.waitForCount(entry.save, 1));
        // While the save is held the button is off and IsSaving reports true.
        QVERIFY(!button->isEnabled());
        QVERIFY(editor->IsSaving());

        gui.server.releaseAll();
        QTRY_VERIFY(button->isEnabled());
        QVERIFY(!editor->IsSaving());
        // The error box is the last dialog seen, whether or not the solar reminder came before it.
        GUI_EXPECT_DIALOG(gui, gui.answerer.seen().size() - 1, "QMessageBox",
                          "Status: Internal server error.", int(QMessageBox::Critical));
        // Exactly one save was sent, and the page did not leave.
        QCOMPARE(gui.server.count(entry.save), 1);
        QCOMPARE(done.count(), 0);
    }

    // A text longer than a field shows, held by the server: the editor shows it capped, and a save that
    // leaves it alone sends it back whole.
    void longTextsSavedWhole_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("detailKey"); // where the detail reply holds the text; a dot leads inwards
        QTest::addColumn<QString>("saveKey");   // where the save's body holds it
        const QList<Page> pages = Pages();
        // Adds a row for each page whose name matches `page` exactly; a misspelt name adds no row.
        const auto add = [&pages](const char* page, const char* field, const char* detailKey,
                                  const char* saveKey) {
            for (int row = 0; row < pages.size(); ++row) {
                if (qstrcmp(pages.at(row).name, page) == 0)
                    QTest::addRow("%s: %s", page, field) << row << field << detailKey << saveKey;
            }
        };
        add("site editor", "edtOrganisationsOrgCity", "Info.OrganisationDetails.Address.City",
            "OrganisationObject.Address.City");
        add("user editor", "edtUsersUserFirstname", "Info.UserDetails.FirstName", "UserObject.FirstName");
        add("user editor", "edtUsersUserLastname", "Info.UserDetails.Lastname", "UserObject.Lastname");
        add("device editor", "edtDevicesDeviceName", "Info.DeviceDetails.Name", "DeviceObject.Name");
        add("dashboard group editor", "edtDashGroupsGroupName", "Info.DashboardGroupDetails.GroupName",
            "DashboardGroupObject.GroupName");
        add("notification band editor", "edtNotificationsNotifTitle", "Info.NotificationDetails.Title",
            "NotificationObject.Title");
        add("notification band editor", "edtNotificationsNotifMessage", "Info.NotificationDetails.Message",
            "NotificationObject.Message");
        add("control band editor", "edtControlTitle", "Info.IOControlBandDetails.ControlBand",
            "IOControlObject.ControlBand");
    }

    void longTextsSavedWhole()
    {
        QFETCH(int, row);
        QFETCH(QString, field);
        QFETCH(QString, detailKey);
        QFETCH(QString, saveKey);
        const Page entry = Pages().at(row);
        // MaxCharacters + 1000 'w' characters followed by " end", so the tail exists only in the
        // full value and not in what the field shows.
        const QString text =
            QString(ShownText::MaxCharacters + 1000, QLatin1Char('w')) + QStringLiteral(" end");
        const StandinResponder standin(QStringLiteral("test-api-key"), data);
        standin.InstallOn(gui.server);
        // Only the detail reply is rewritten to carry the long text; other replies pass through.
        gui.server.setHandler([standin, entry, detailKey, text](const RecordedRequest& request) {
            std::optional<FakeResponse> answer = standin.Respond(request);
            // answer is checked first because the responder may give no answer to a request.
            if (answer && request.apiPath() == entry.held) {
                const QJsonObject detail = QJsonDocument::fromJson(answer->body).object();
                answer->body = QJsonDocument(WithValueAt(detail, detailKey, text)).toJson();
            }
            return answer;
        });

        page.reset(entry.make());
        auto* editor = qobject_cast<EditorPage*>(page.get());
        QSignalSpy done(editor, &EditorPage::GoToMainScreen);
        QTRY_VERIFY(gui.server.count(entry.held) == 1 && !GuiFixture::RequestsOut(page.get()));
        // Shown capped: the first MaxCharacters characters followed by an ellipsis.
        QCOMPARE(page->findChild<QLineEdit*>(field)->text(),
                 text.left(ShownText::MaxCharacters) + QChar(0x2026));

        gui.answerer.enqueue(DialogAnswer::reason("kept"));
        gui.answerer.enqueue(DialogAnswer::accept());
        // Queued as in the save test; the reason prompt and the success box take the two answers
        // in turn.
        QMetaObject::invokeMethod(page->findChild<QPushButton*>(entry.saveButton), "click",
                                  Qt::QueuedConnection);
        // A long timeout, because this save runs to its end and the page then leaves.
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 15000);
        // The last save body carries the whole text with its end, not the capped text shown.
        QCOMPARE(ValueAt(gui.server.requests(entry.save).last().json(), saveKey), QJsonValue(text));
        // Every dialog that came had a queued answer.
        QCOMPARE(gui.answerer.unexpectedCount(), 0);
    }
};

QTEST_MAIN(TestEditorPages)
#include "tst_editorpages.moc"
