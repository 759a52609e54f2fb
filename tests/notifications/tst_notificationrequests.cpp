/*
 * Checks the JSON request bodies that the notification request objects build. Each test fills an
 * object through its setters, serialises it with ToJson, parses the text back and compares key
 * sets and values. Parse and Keys are shared helpers, and Band supplies one sample band. The alter
 * test runs once as a create and once as an edit, so the ID keys that only edits carry can be
 * checked. boundsOnTheWire reads the raw text instead, because parsing would hide how a float was
 * printed.
 */
#include "notifications/AlterNotificationsObject.h"
#include "notifications/DeleteNotificationObject.h"
#include "notifications/EnableDisableNotificationObject.h"
#include "notifications/GetNotificationDetailObject.h"
#include "notifications/GetOrganisationNotificationsObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Invalid JSON or a non-object gives an empty object and a warning rather than a failure, so the
// key comparisons that follow fail and show the difference.
QJsonObject Parse(const QString& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qWarning("not a JSON object: %s", qPrintable(body));
    return document.object();
}

// Sorted so the result can be compared against hand-sorted expected lists.
QStringList Keys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// A band as the editor saves it after loading one: one zone and one severity from the server, one of
// each added in the editor (ID 0).
stNOTIF_OBJECT Band()
{
    stNOTIF_OBJECT band;
    band.NotificationBandID = 41;
    band.Title = QStringLiteral("Kühlraum zu warm");
    band.Message = QStringLiteral("Cold room above limit");
    band.Hysteresis = 5;
    band.Ignore = 10;
    band.MaxNotifications = 3;
    band.NotificationTypeID = 2;
    band.OrganisationID = 7;
    band.Organisation = QStringLiteral("North Yard");
    band.NotificationType = QStringLiteral("E-mail");

    // Fields in order: zone ID 11, parameter 301, two display strings, then the two bounds. The
    // test reads 11 and 301 back as TriggerZoneID and ParameterID.
    stNOTIF_TRIGGER_ZONE_ITEM loaded{11,    301,  QStringLiteral("Temperature"), QStringLiteral("Logger 1"),
                                     12.3f, -1.5f};
    stNOTIF_TRIGGER_ZONE_ITEM added{0, 302, QString(), QString(), 20.0f, 0.0f};
    band.TriggerZones = {loaded, added};

    stNOTIF_SEVERITY_ITEM warning;
    warning.SeverityID = 21;
    warning.Level = 1;
    warning.Name = QStringLiteral("Warning");
    warning.NextSeverityID = 22;
    warning.CountBeforeNextSeverity = 2;
    warning.UsersInSeverity = {{QStringLiteral("u-1"), QStringLiteral("Ann"), QStringLiteral("Lee")},
                               {QStringLiteral("u-2"), QStringLiteral("Bo"), QStringLiteral("Ng")}};
    // SeverityID and user list are left unset, so on edit the ID must serialise as 0 and the users
    // as an empty array.
    stNOTIF_SEVERITY_ITEM final;
    final.Level = 2;
    final.Name = QStringLiteral("Critical");
    band.Severities = {warning, final};
    return band;
}

} // namespace

class TestNotificationRequests : public QObject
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
        // The second argument is the row's isUpdate flag. The expectations differ only in the ID
        // keys.
        AlterNotificationsObject object(nullptr, isUpdate);
        object.SetUserEmail(QStringLiteral("ann@example.com"));
        // An empty reason must still be sent as a string, which is checked below.
        object.SetReason(QString());
        object.SetNotificationObject(Band());
        const QJsonObject body = Parse(object.ToJson());

        // Exactly these three top-level keys, so nothing else on the object leaks into the body.
        QCOMPARE(Keys(body), (QStringList{"NotificationObject", "Reason", "UserEmail"}));
        QCOMPARE(body.value("UserEmail").toString(), QStringLiteral("ann@example.com"));
        QVERIFY(body.value("Reason").isString());

        const QJsonObject band = body.value("NotificationObject").toObject();
        // Organisation, OrganisationID and NotificationType are set in Band() but must not be
        // sent.
        QStringList bandKeys{"Hysteresis", "Ignore", "MaxNotifications", "Message", "NotificationTypeID",
                             "Severities", "Title",  "TriggerZones"};
        // The band ID is expected only on edit, so a create that carried it would fail the key
        // comparison.
        if (isUpdate)
            bandKeys.append("NotificationBandID");
        bandKeys.sort();
        QCOMPARE(Keys(band), bandKeys);
        QCOMPARE(band.value("Title").toString(), QStringLiteral("Kühlraum zu warm"));
        QCOMPARE(band.value("Hysteresis"), QJsonValue(5));
        QCOMPARE(band.value("Ignore"), QJsonValue(10));
        QCOMPARE(band.value("MaxNotifications"), QJsonValue(3));
        QCOMPARE(band.value("NotificationTypeID"), QJsonValue(2));
        if (isUpdate)
            QCOMPARE(band.value("NotificationBandID"), QJsonValue(41));

        const QJsonArray zones = band.value("TriggerZones").toArray();
        QCOMPARE(zones.size(), 2);
        // The zone's display strings are never sent, only the parameter and the bounds.
        QStringList zoneKeys{"ParameterID", "TriggerAbove", "TriggerBelow"};
        if (isUpdate)
            zoneKeys.append("TriggerZoneID");
        zoneKeys.sort();
        QCOMPARE(Keys(zones[0].toObject()), zoneKeys);
        QCOMPARE(zones[0].toObject().value("ParameterID"), QJsonValue(301));
        if (isUpdate) {
            QCOMPARE(zones[0].toObject().value("TriggerZoneID"), QJsonValue(11));
            // The zone added in the editor keeps ID 0 on edit.
            QCOMPARE(zones[1].toObject().value("TriggerZoneID"), QJsonValue(0));
        }

        const QJsonArray severities = band.value("Severities").toArray();
        QCOMPARE(severities.size(), 2);
        // NextSeverityID is set on the warning but is not among the expected keys.
        QStringList severityKeys{"CountBeforeNextSeverity", "Level", "Name", "UsersInSeverity"};
        if (isUpdate)
            severityKeys.append("SeverityID");
        severityKeys.sort();
        const QJsonObject warning = severities[0].toObject();
        QCOMPARE(Keys(warning), severityKeys);
        QCOMPARE(warning.value("Level"), QJsonValue(1));
        QCOMPARE(warning.value("Name"), QJsonValue("Warning"));
        QCOMPARE(warning.value("CountBeforeNextSeverity"), QJsonValue(2));
        // Users are reduced to their UserID; the two name fields are dropped.
        QCOMPARE(warning.value("UsersInSeverity").toArray(),
                 (QJsonArray{QJsonObject{{"UserID", "u-1"}}, QJsonObject{{"UserID", "u-2"}}}));
        // A severity without users still names the list.
        QCOMPARE(severities[1].toObject().value("UsersInSeverity").toArray(), QJsonArray());
        if (isUpdate) {
            QCOMPARE(warning.value("SeverityID"), QJsonValue(21));
            QCOMPARE(severities[1].toObject().value("SeverityID"), QJsonValue(0));
        }
    }

    // The wire carries the decimal the user saw, not the float's binary value widened to double.
    void boundsOnTheWire_data()
    {
        QTest::addColumn<float>("bound");
        QTest::addColumn<QByteArray>("text");
        // Each row pairs a float with the shortest decimal that reads back as that float. For
        // example, 12.3f widened to double would print as 12.300000190734863.
        QTest::newRow("12.3") << 12.3f << QByteArray("12.3");
        QTest::newRow("-1.5") << -1.5f << QByteArray("-1.5");
        QTest::newRow("20") << 20.0f << QByteArray("20");
        QTest::newRow("0.01") << 0.01f << QByteArray("0.01");
        QTest::newRow("-999.99") << -999.99f << QByteArray("-999.99");
        // Widened to double, this float prints as 0.3333333432674408; the float's own shortest
        // form is 0.33333334.
        QTest::newRow("1/3") << 1.0f / 3.0f << QByteArray("0.33333334");
    }

    void boundsOnTheWire()
    {
        QFETCH(float, bound);
        QFETCH(QByteArray, text);
        stNOTIF_OBJECT band;
        // Both bounds get the same value, so one expected text serves both keys.
        band.TriggerZones = {{0, 1, QString(), QString(), bound, bound}};
        AlterNotificationsObject object(nullptr, false);
        object.SetNotificationObject(band);
        const QByteArray body = object.ToJson().toUtf8();
        // The match assumes indented output with keys in sorted order. A create has no
        // TriggerZoneID, so TriggerBelow is the zone's last key and ends without a comma.
        QVERIFY2(body.contains("\"TriggerAbove\": " + text + ",\n"), body.constData());
        QVERIFY2(body.contains("\"TriggerBelow\": " + text + "\n"), body.constData());
    }

    void enableDisableBody_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QJsonObject>("expected");

        // An empty ID list is still sent as an empty array. An empty reason leaves the Reason key
        // out, unlike the alter and delete bodies.
        QTest::newRow("none, no reason")
            << QList<int>{} << QString()
            << QJsonObject{{"UserEmail", "ann@example.com"}, {"NotificationBandIDs", QJsonArray()}};
        // The duplicate 4 is kept, and the IDs stay in the order they were added.
        QTest::newRow("three, reason") << QList<int>{4, 9, 4} << QStringLiteral("Süd maintenance")
                                       << QJsonObject{{"UserEmail", "ann@example.com"},
                                                      {"NotificationBandIDs", QJsonArray{4, 9, 4}},
                                                      {"Reason", "Süd maintenance"}};
    }

    void enableDisableBody()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QString, reason);
        EnableDisableNotificationObject object;
        object.SetUserEmail(QStringLiteral("ann@example.com"));
        for (int id : ids)
            object.AddNotificationBandID(id);
        object.SetReason(reason);
        // QTEST compares against the row's "expected" column.
        QTEST(Parse(object.ToJson()), "expected");
    }

    void deleteAndLookUpBodies()
    {
        DeleteNotificationObject remove;
        // Even with nothing set, the delete body carries all three keys.
        QCOMPARE(Keys(Parse(remove.ToJson())), (QStringList{"NotificationBandID", "Reason", "UserEmail"}));
        remove.SetNotificationBandID(31);
        remove.SetUserEmail(QStringLiteral("ann@example.com"));
        // An unset reason goes out as an empty string.
        QCOMPARE(Parse(remove.ToJson()),
                 (QJsonObject{{"NotificationBandID", 31}, {"UserEmail", "ann@example.com"}, {"Reason", ""}}));

        GetNotificationDetailObject detail;
        detail.SetNotificationBandID(41);
        // Each lookup body holds only its one ID.
        QCOMPARE(Parse(detail.ToJson()), (QJsonObject{{"NotificationBandID", 41}}));

        GetOrganisationNotificationsObject site;
        site.SetOrganisationID(7);
        QCOMPARE(Parse(site.ToJson()), (QJsonObject{{"OrganisationID", 7}}));
    }
};

QTEST_MAIN(TestNotificationRequests)
#include "tst_notificationrequests.moc"
