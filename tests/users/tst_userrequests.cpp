/*
 * Checks the JSON bodies built by the user request objects without any window or server:
 * AlterUserObject for both create and edit, DeleteUserObject and GetUserDetailObject. Each test
 * fills a request through its setters, parses ToJson back into an object and compares it with the
 * structure expected. Key order and spacing therefore do not matter, except where smallBodies
 * compares the raw text.
 */
#include "users/AlterUserObject.h"
#include "users/DeleteUserObject.h"
#include "users/GetUserDetailObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

QJsonObject Parse(const QString& body)
{
    // An unparsable body gives an empty object, so a malformed ToJson shows up as a mismatch and
    // not as an error.
    return QJsonDocument::fromJson(body.toUtf8()).object();
}

stUSR_OBJECT SampleUser()
{
    // Site 7 has two named roles and site 9 has none. The expected bodies show that only IDs are
    // sent, and that a site without roles keeps an empty Roles array.
    stUSR_OBJECT user;
    user.UserID = QStringLiteral("u-42");
    user.FirstName = QStringLiteral("Ann");
    user.Lastname = QStringLiteral("Lee");
    user.Email = QStringLiteral("ann@example.com");
    user.Title = QStringLiteral("Dr");
    user.ContactNumber = QStringLiteral("0215550101");
    stUSR_ORG_ITEM north;
    north.OrganisationID = 7;
    north.Organisation = QStringLiteral("North Yard"); // names never travel
    north.Roles = {{2, QStringLiteral("Viewer")}, {5, QStringLiteral("Admin")}};
    stUSR_ORG_ITEM south;
    south.OrganisationID = 9;
    user.Organisations = {north, south};
    return user;
}

} // namespace

class TestUserRequests : public QObject
{
    Q_OBJECT

private slots:
    void alterBody_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::newRow("create") << false;
        QTest::newRow("edit") << true;
    }

    void alterBody()
    {
        QFETCH(bool, isUpdate);
        AlterUserObject request(nullptr, isUpdate);
        request.SetUserEmail(QStringLiteral("admin@example.com"));
        request.SetUserObject(SampleUser());
        // The reason is set to an empty string, and it is sent as "" instead of being left out.
        request.SetReason(QString());

        QJsonObject user{
            {"FirstName", "Ann"},
            {"Lastname", "Lee"},
            {"Email", "ann@example.com"},
            {"Title", "Dr"},
            {"ContactNumber", "0215550101"},
            {"Organisations", QJsonArray{QJsonObject{{"OrganisationID", 7},
                                                     {"Roles", QJsonArray{QJsonObject{{"RoleID", 2}},
                                                                          QJsonObject{{"RoleID", 5}}}}},
                                         QJsonObject{{"OrganisationID", 9}, {"Roles", QJsonArray()}}}}};
        // The UserID key is added only for an edit, so a create body has none.
        if (isUpdate)
            user.insert("UserID", "u-42");
        const QJsonObject expected{{"UserEmail", "admin@example.com"}, {"Reason", ""}, {"UserObject", user}};
        QCOMPARE(Parse(request.ToJson()), expected);
    }

    void editBodyCarriesEmptyUserId()
    {
        // Nothing is set on this request. An edit body still carries UserID as a string and
        // Organisations as an empty array, and UserEmail falls back to the default checked below.
        AlterUserObject request(nullptr, true);
        const QJsonObject user = Parse(request.ToJson()).value("UserObject").toObject();
        QVERIFY(user.value("UserID").isString());
        QCOMPARE(user.value("Organisations"), QJsonValue(QJsonArray()));
        QCOMPARE(Parse(request.ToJson()).value("UserEmail").toString(),
                 QStringLiteral("placeholder@kelvra.invalid"));
    }

    void smallBodies()
    {
        DeleteUserObject remove;
        remove.SetUserID(QStringLiteral("17"));
        remove.SetUserEmail(QStringLiteral("admin@example.com"));
        QCOMPARE(Parse(remove.ToJson()),
                 (QJsonObject{{"UserID", "17"}, {"UserEmail", "admin@example.com"}, {"Reason", ""}}));
        // Rendered indented with the keys in order.
        QCOMPARE(remove.ToJson(),
                 QStringLiteral("{\n    \"Reason\": \"\",\n    \"UserEmail\": \"admin@example.com\",\n"
                                "    \"UserID\": \"17\"\n}\n"));

        GetUserDetailObject detail;
        // Before SetUserID is called, the ID is sent as an empty string instead of being left out.
        QCOMPARE(Parse(detail.ToJson()), (QJsonObject{{"UserID", ""}}));
        detail.SetUserID(QStringLiteral("u-42"));
        QCOMPARE(Parse(detail.ToJson()), (QJsonObject{{"UserID", "u-42"}}));
    }
};

QTEST_MAIN(TestUserRequests)
#include "tst_userrequests.moc"
