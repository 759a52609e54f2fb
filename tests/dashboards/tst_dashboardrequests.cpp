/*
 * Checks the JSON bodies built by the dashboard request objects for create, edit, delete and
 * detail calls, mostly by parsing them and comparing whole objects, and once text for text. Fields
 * that are not meant to travel are set on the sample group and must be absent from the output.
 */
#include "dashboards/AlterDashboardGroupObject.h"
#include "dashboards/DeleteDashboardGroupObject.h"
#include "dashboards/GetDashboardGroupDetailObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Unparseable text gives an empty object, so a malformed body fails the comparison.
QJsonObject Parse(const QString& body)
{
    return QJsonDocument::fromJson(body.toUtf8()).object();
}

// Fills every field, including the organisation name, IsMain, the user's names and the device
// names, none of which appear in the expected body; the second device has no name.
stDASH_OBJECT SampleGroup()
{
    stDASH_OBJECT group;
    group.DashboardGroupID = 12;
    group.GroupName = QStringLiteral("Pumps \"east\" \\ west");
    group.OrganisationID = 2;
    group.Organisation = QStringLiteral("North Yard"); // never travels
    group.IsMain = true;
    group.UsersInDashboardGroup = {{QStringLiteral("17"), QStringLiteral("Ann"), QStringLiteral("Lee")}};
    group.DevicesInDashboardGroup = {{QStringLiteral("0042"), 1, QStringLiteral("Pump")},
                                     {QStringLiteral("D-7"), 2, QString()}};
    return group;
}

} // namespace

class TestDashboardRequests : public QObject
{
    Q_OBJECT

private slots:
    void alterBody_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::newRow("create") << false;
        QTest::newRow("edit") << true;
    }

    // IDs of users and devices stay text, positions numbers; the group ID only in an edit.
    void alterBody()
    {
        QFETCH(bool, isUpdate);
        AlterDashboardGroupObject request(nullptr, isUpdate);
        request.SetUserEmail(QStringLiteral("admin@example.com"));
        request.SetReason(QStringLiteral("new pumps"));
        request.SetDashboardGroupObject(SampleGroup());

        QJsonObject group{
            {"GroupName", "Pumps \"east\" \\ west"},
            {"OrganisationID", 2},
            {"UsersInDashboardGroup", QJsonArray{QJsonObject{{"UserID", "17"}}}},
            {"DevicesInDashboardGroup", QJsonArray{QJsonObject{{"DeviceID", "0042"}, {"DevicePosition", 1}},
                                                   QJsonObject{{"DeviceID", "D-7"}, {"DevicePosition", 2}}}}};
        // The group ID is part of the body only in an edit.
        if (isUpdate)
            group.insert("DashboardGroupID", 12);
        QCOMPARE(Parse(request.ToJson()), (QJsonObject{{"DashboardGroupObject", group},
                                                       {"UserEmail", "admin@example.com"},
                                                       {"Reason", "new pumps"}}));
    }

    // A request never given a group still sends both lists as empty arrays and, in create mode, no
    // group ID.
    void emptyListsStayArrays()
    {
        AlterDashboardGroupObject request(nullptr, false);
        const QJsonObject group = Parse(request.ToJson()).value("DashboardGroupObject").toObject();
        QVERIFY(group.value("UsersInDashboardGroup").isArray());
        QVERIFY(group.value("DevicesInDashboardGroup").isArray());
        QVERIFY(group.value("UsersInDashboardGroup").toArray().isEmpty());
        QVERIFY(!group.contains("DashboardGroupID"));
    }

    // Pins the exact text: keys in alphabetical order, four-space indentation, an empty array
    // printed over two lines, a reason never set sent as an empty string, and a final newline.
    void exactBytesOfAnEdit()
    {
        stDASH_OBJECT group;
        group.DashboardGroupID = 3;
        group.GroupName = QStringLiteral("A");
        group.OrganisationID = 1;
        group.DevicesInDashboardGroup = {{QStringLiteral("9"), 1, QString()}};
        AlterDashboardGroupObject request(nullptr, true);
        request.SetUserEmail(QStringLiteral("a@b.c"));
        request.SetDashboardGroupObject(group);
        QCOMPARE(request.ToJson(), QStringLiteral("{\n"
                                                  "    \"DashboardGroupObject\": {\n"
                                                  "        \"DashboardGroupID\": 3,\n"
                                                  "        \"DevicesInDashboardGroup\": [\n"
                                                  "            {\n"
                                                  "                \"DeviceID\": \"9\",\n"
                                                  "                \"DevicePosition\": 1\n"
                                                  "            }\n"
                                                  "        ],\n"
                                                  "        \"GroupName\": \"A\",\n"
                                                  "        \"OrganisationID\": 1,\n"
                                                  "        \"UsersInDashboardGroup\": [\n"
                                                  "        ]\n"
                                                  "    },\n"
                                                  "    \"Reason\": \"\",\n"
                                                  "    \"UserEmail\": \"a@b.c\"\n"
                                                  "}\n"));
    }

    void deleteAndDetailBodies()
    {
        // The delete body is flat, with ID, email and reason all at the top level.
        DeleteDashboardGroupObject del;
        del.SetDashboardGroupID(8);
        del.SetUserEmail(QStringLiteral("a@b.c"));
        del.SetReason(QStringLiteral("gone"));
        QCOMPARE(Parse(del.ToJson()),
                 (QJsonObject{{"DashboardGroupID", 8}, {"UserEmail", "a@b.c"}, {"Reason", "gone"}}));

        // A detail request never given an ID sends 0.
        GetDashboardGroupDetailObject detail;
        QCOMPARE(Parse(detail.ToJson()), (QJsonObject{{"DashboardGroupID", 0}}));
        detail.SetDashboardGroupID(8);
        QCOMPARE(Parse(detail.ToJson()), (QJsonObject{{"DashboardGroupID", 8}}));
    }
};

QTEST_MAIN(TestDashboardRequests)
#include "tst_dashboardrequests.moc"
