/*
 * Tests the user workers against a local FakeApiServer, one worker and one canned reply per case.
 * Each case stores a reply for an endpoint path, or as the fallback for every path, then builds a
 * worker and calls SendRequest. It waits until the worker emits its result signal once and checks
 * the arguments. The server lives for the whole run, and init resets it before every case so
 * replies from one case never reach the next. Data-driven cases pair a _data function that builds
 * the rows with a test function that fetches each column by name.
 */
#include "FakeApiServer.h"
#include "WorkerReply.h"
#include "WorkerTable.h"
#include "users/AlterUserWorker.h"
#include "users/DeleteUserWorker.h"
#include "users/GetUserDetailWorker.h"
#include "users/GetUserRolesWorker.h"
#include "users/GetUsersInOrganisationObject.h"
#include "users/GetUsersInOrganisationWorker.h"
#include "users/GetUsersWorker.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Rows = QVector<QVector<QString>>;

// The test cases share one server member, so any reply a case sets lasts until the next init call
// clears it.
class TestUserWorkers : public QObject
{
    Q_OBJECT

    FakeApiServer server;

private slots:
    // The metatypes are registered before any spy exists, so that QSignalSpy can store ResultTable
    // and stUSR_OBJECT signal arguments in QVariant and the cases can qvariant_cast them back. A
    // server that fails to start stops the whole run here.
    void initTestCase()
    {
        RegisterResultTableMetaTypes();
        qRegisterMetaType<stUSR_OBJECT>();
        QVERIFY(server.start());
    }

    // Any request whose path has no reply of its own gets a result code 0 response from the
    // fallback, so a case only has to set the endpoint it checks.
    void init()
    {
        server.clear();
        server.useForEndpoints();
        server.setFallback(FakeResponse::resultCode(0));
    }

    // Comparing parsed JSON objects rather than strings makes key order and spacing irrelevant. An
    // untouched request still sends OrganisationID 0, and the setter replaces that value rather
    // than adding a key.
    void usersInOrganisationBody()
    {
        GetUsersInOrganisationObject request;
        QCOMPARE(QJsonDocument::fromJson(request.ToJson().toUtf8()).object(),
                 (QJsonObject{{"OrganisationID", 0}}));
        request.SetOrganisationID(12);
        QCOMPARE(QJsonDocument::fromJson(request.ToJson().toUtf8()).object(),
                 (QJsonObject{{"OrganisationID", 12}}));
    }

    // Columns and conversions of the three list workers.
    void lists_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<Rows>("rows");

        // The first row of the table is the header and each later row is one record. In the second
        // record UserID is a number and every other field is missing, so all eight cells are
        // empty. The Organisations array shows as an empty cell even when it has content.
        QTest::newRow("users")
            << "user list"
            << "/GetUsers"
            << InfoReply(R"([{"UserID":"u-1","Email":"ann@example.com","Title":"Dr",)"
                         R"("Firstname":"Ann","Lastname":"Lee","Ignore":"No","Phone":"0215550101",)"
                         R"("Organisations":[{"Name":"North"}]},{"UserID":5}])")
            << true
            << Rows{{"UserID", "Email", "Title", "Firstname", "Lastname", "Ignore", "Phone", "Organisations"},
                    {"u-1", "ann@example.com", "Dr", "Ann", "Lee", "No", "0215550101", ""},
                    {"", "", "", "", "", "", "", ""}};
        // UserRoleID is read as a number. The value 2 becomes "2", but the text "5" becomes "0"
        // instead of being parsed, while Role stays text.
        QTest::newRow("roles")
            << "user roles"
            << "/GetUserRoles"
            << InfoReply(R"([{"UserRoleID":2,"Role":"Viewer"},{"UserRoleID":"5","Role":"Admin"}])") << true
            << Rows{{"UserRoleID", "Role"}, {"2", "Viewer"}, {"0", "Admin"}};
        // Keys are matched case by case. The second record spells Lastname with a small n, so its
        // LastName cell is empty, and its numeric UserID also gives an empty cell.
        QTest::newRow("users of a site")
            << "users of a site"
            << "/GetUsersInOrganisation"
            << InfoReply(R"([{"UserID":"u-1","FirstName":"Ann","LastName":"Lee"},)"
                         R"({"UserID":9,"FirstName":"Bo","Lastname":"Ng"}])")
            << true << Rows{{"UserID", "FirstName", "LastName"}, {"u-1", "Ann", "Lee"}, {"", "Bo", ""}};
        // An empty list still reports success but gives no rows at all, not even the header row.
        QTest::newRow("site without users") << "users of a site"
                                            << "/GetUsersInOrganisation" << InfoReply("[]") << true << Rows{};
        // An object where a list is expected is handled the same way as an empty list: status true
        // and an empty table.
        QTest::newRow("payload not a list")
            << "users of a site"
            << "/GetUsersInOrganisation" << InfoReply(R"({"UserID":"u-1"})") << true << Rows{};
    }

    void lists()
    {
        QFETCH(QString, worker);
        QFETCH(QString, path);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(Rows, rows);
        // The reply is bound to this path only, so a worker that posts to any other path gets the
        // result code 0 fallback instead.
        server.setResponse(path, FakeResponse::raw(200, reply));

        // The worker is looked up by its display name in the shared worker table. That row
        // supplies both the factory and the result signal to spy on, so one test body covers every
        // list worker.
        const WorkerRow& row = WorkerNamed(worker);
        const std::unique_ptr<ManagementAPIWorker> lister = row.make(QStringLiteral("token-7"));
        QSignalSpy ready(lister.get(), row.resultSignal);
        QVERIFY(ready.isValid());
        lister->SendRequest();
        // QTRY_COMPARE keeps the event loop running until the network reply arrives and the signal
        // fires, and fails after its timeout if no signal comes.
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toBool(), status);
        // The second signal argument holds a ResultTable that must be dereferenced to compare its
        // rows with the expected Rows.
        QCOMPARE(*qvariant_cast<ResultTable>(ready.at(0).at(1)), rows);
    }

    // The isUpdate flag only changes the wording for codes 0 and 1. Every other code gives the
    // same message whichever mode the worker runs in.
    void alterCodes_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");

        QTest::newRow("created") << false << InfoReply(R"({"Status":0})") << true
                                 << "User created successfully.";
        QTest::newRow("updated") << true << InfoReply(R"({"Status":0})") << true
                                 << "User updated successfully.";
        QTest::newRow("1 create") << false << InfoReply(R"({"Status":1})") << false
                                  << "Something went wrong creating the user.";
        QTest::newRow("1 edit") << true << InfoReply(R"({"Status":1})") << false
                                << "Something went wrong updating the user.";
        QTest::newRow("2") << false << InfoReply(R"({"Status":2})") << false
                           << "Not all required fields were recevied by the ManagementAPI..";
        QTest::newRow("3") << false << InfoReply(R"({"Status":3})") << false
                           << "No special characters are allowed.";
        QTest::newRow("4") << false << InfoReply(R"({"Status":4})") << false
                           << "Enter a valid email address.";
        QTest::newRow("5") << false << InfoReply(R"({"Status":5})") << false
                           << "Enter the phone number in format the format starting with 0xx.";
        QTest::newRow("6") << false << InfoReply(R"({"Status":6})") << false
                           << "Organisation(s) does not exist.";
        QTest::newRow("7") << false << InfoReply(R"({"Status":7})") << false
                           << "User role(s) does not exist.";
        QTest::newRow("8") << false << InfoReply(R"({"Status":8})") << false << "The user allready exist.";
        QTest::newRow("9") << true << InfoReply(R"({"Status":9})") << false << "The user does not exist.";
        QTest::newRow("10") << true << InfoReply(R"({"Status":10})") << false << "Nothing to be updated.";
    }

    void alterCodes()
    {
        QFETCH(bool, isUpdate);
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        // The second constructor argument selects update mode. It picks between the "created" and
        // "updated" texts for the same Status value.
        AlterUserWorker worker(nullptr, isUpdate);
        const QList<QVariant> result = ResultOf(server, worker, &AlterUserWorker::UserAltered, reply);
        // Using value() instead of at() means a missing argument compares as false or an empty
        // string rather than failing an index assertion.
        QCOMPARE(result.value(0).toBool(), status);
        QCOMPARE(result.value(1).toString(), message);
    }

    // Codes 4 and 5 name the record of which the user is the only recipient, and delete nothing.
    void deleteCodes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("status");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("message");

        // For codes 0 to 3 the worker emits UserDeleted with a status flag, and the id column is
        // unused. Only code 0 counts as success.
        QTest::newRow("0") << InfoReply(R"({"Status":0})") << "UserDeleted" << true << 0
                           << "User(s) deleted successfully.";
        QTest::newRow("1") << InfoReply(R"({"Status":1})") << "UserDeleted" << false << 0
                           << "Something went wrong deleting the user.";
        QTest::newRow("2") << InfoReply(R"({"Status":2})") << "UserDeleted" << false << 0
                           << "Not all required fields were recevied by the ManagementAPI.";
        QTest::newRow("3") << InfoReply(R"({"Status":3})") << "UserDeleted" << false << 0
                           << "The user does not exist.";
        // The message is ItemDescription, then "\n\r", then a question naming the record type.
        // Here that gives "Band A" followed by the notification question, and ItemID 17 is passed
        // as the first argument.
        QTest::newRow("4 notification")
            << InfoReply(R"({"Status":4,"ItemID":17,"ItemDescription":"Band A"})") << "SoleUserInNotification"
            << false << 17 << "Band A\n\rDo you want to also want to delete this notification?";
        // Without ItemID or ItemDescription the id falls back to 0 and the message starts directly
        // with "\n\r".
        QTest::newRow("4 without ItemID") << InfoReply(R"({"Status":4})") << "SoleUserInNotification" << false
                                          << 0 << "\n\rDo you want to also want to delete this notification?";
        QTest::newRow("5 report") << InfoReply(R"({"Status":5,"ItemID":23,"ItemDescription":"Weekly"})")
                                  << "SoleUserInService" << false << 23
                                  << "Weekly\n\rDo you want to also want to delete this report?";
        // 4294967296 is 2 to the power 32, one more than the largest 32-bit unsigned value, so it
        // fits in no int. The worker sends 0 rather than a truncated value.
        QTest::newRow("ItemID beyond 32 bits")
            << InfoReply(R"({"Status":5,"ItemID":4294967296})") << "SoleUserInService" << false << 0
            << "\n\rDo you want to also want to delete this report?";
    }

    void deleteCodes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, signal);
        QFETCH(bool, status);
        QFETCH(int, id);
        QFETCH(QString, message);
        // The reply is set as the fallback instead of for one path, so it reaches whatever
        // endpoint the delete worker posts to.
        server.setFallback(FakeResponse::raw(200, reply));

        DeleteUserWorker worker(nullptr);
        QSignalSpy deleted(&worker, &DeleteUserWorker::UserDeleted);
        QSignalSpy notification(&worker, &DeleteUserWorker::SoleUserInNotification);
        QSignalSpy service(&worker, &DeleteUserWorker::SoleUserInService);
        worker.SendRequest();
        // All three signals are summed, so the wait checks that exactly one signal of any kind
        // fires for each reply.
        QTRY_COMPARE(deleted.count() + notification.count() + service.count(), 1);

        // Any name other than the first two selects the notification spy.
        QSignalSpy& emitted = signal == "UserDeleted"         ? deleted
                              : signal == "SoleUserInService" ? service
                                                              : notification;
        QCOMPARE(emitted.count(), 1);
        // The first argument of UserDeleted is the success flag, but for the two sole-recipient
        // signals it is the ItemID. The status column is therefore checked only for UserDeleted
        // rows.
        if (signal == "UserDeleted")
            QCOMPARE(emitted.at(0).at(0).toBool(), status);
        else
            QCOMPARE(emitted.at(0).at(0).toInt(), id);
        QCOMPARE(emitted.at(0).at(1).toString(), message);
    }

    void detail()
    {
        // The reply nests organisations and their roles inside UserDetails. The second
        // organisation has a text ID and no Roles key, so the test can check how missing and
        // wrongly typed values are handled.
        server.setResponse(
            "/GetUserDetail",
            FakeResponse::raw(
                200, InfoReply(R"({"UserDetails":{"UserID":"u-4","FirstName":"Ann","Lastname":"Lee",)"
                               R"("Email":"ann@example.com","Title":"Dr","ContactNumber":"0215550101",)"
                               R"("Organisations":[{"OrganisationID":7,"Organisation":"North",)"
                               R"("Roles":[{"RoleID":3,"Name":"Viewer"},{"RoleID":4,"Name":"Admin"}]},)"
                               R"({"OrganisationID":"9","Organisation":"South"}]}})")));
        GetUserDetailWorker worker(nullptr);
        QSignalSpy ready(&worker, &GetUserDetailWorker::UserDetailsReady);
        worker.SendRequest();
        QTRY_COMPARE(ready.count(), 1);

        // UserDetailsReady carries a status flag, then the parsed user, then a message that is
        // "Success" for a good reply.
        QCOMPARE(ready.at(0).at(0).toBool(), true);
        QCOMPARE(ready.at(0).at(2).toString(), QStringLiteral("Success"));
        const stUSR_OBJECT user = qvariant_cast<stUSR_OBJECT>(ready.at(0).at(1));
        QCOMPARE(QStringList({user.UserID, user.FirstName, user.Lastname, user.Email, user.Title,
                              user.ContactNumber}),
                 QStringList({"u-4", "Ann", "Lee", "ann@example.com", "Dr", "0215550101"}));
        QCOMPARE(user.Organisations.size(), 2);
        QCOMPARE(user.Organisations.at(0).OrganisationID, 7);
        QCOMPARE(user.Organisations.at(0).Organisation, QStringLiteral("North"));
        QCOMPARE(user.Organisations.at(0).Roles.size(), 2);
        QCOMPARE(user.Organisations.at(0).Roles.at(1).RoleID, 4);
        QCOMPARE(user.Organisations.at(0).Roles.at(1).Name, QStringLiteral("Admin"));
        // An identifier sent as text is not a number.
        QCOMPARE(user.Organisations.at(1).OrganisationID, 0);
        // A missing Roles key gives an empty role list rather than a failure.
        QVERIFY(user.Organisations.at(1).Roles.isEmpty());
    }

    void detailEmptyAndRefused_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("message");
        // An empty UserDetails object, or one that is not an object at all, still reports success.
        // Both give a user whose fields are all empty.
        QTest::newRow("empty details") << InfoReply(R"({"UserDetails":{}})") << true << "Success";
        QTest::newRow("details not an object") << InfoReply(R"({"UserDetails":[1]})") << true << "Success";
        // This reply is sent as is, without InfoReply. Its Status false and Message are passed
        // through as the signal's status and text.
        QTest::newRow("refused") << QByteArray(R"({"Status":false,"Message":"No such user."})") << false
                                 << "No such user.";
    }

    void detailEmptyAndRefused()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, status);
        QFETCH(QString, message);
        server.setResponse("/GetUserDetail", FakeResponse::raw(200, reply));
        GetUserDetailWorker worker(nullptr);
        QSignalSpy ready(&worker, &GetUserDetailWorker::UserDetailsReady);
        worker.SendRequest();
        QTRY_COMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toBool(), status);
        QCOMPARE(ready.at(0).at(2).toString(), message);
        const stUSR_OBJECT user = qvariant_cast<stUSR_OBJECT>(ready.at(0).at(1));
        // Whether the reply is refused or has no details, the emitted user carries no ID, name or
        // organisations.
        QVERIFY(user.UserID.isEmpty() && user.FirstName.isEmpty() && user.Organisations.isEmpty());
    }
};

// QTEST_MAIN supplies main for this test class. The class is declared in this source file, so the
// generated moc file must be included after it for Q_OBJECT and the slots to link.
QTEST_MAIN(TestUserWorkers)
#include "tst_userworkers.moc"
