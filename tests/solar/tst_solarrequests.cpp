/*
 * Checks the JSON bodies the request objects build: each request is serialised with ToJson, parsed
 * back and compared key by key. FullRecord gives every metadata field a distinct value so each key
 * can be traced to its source. The create and update bodies differ only in the extra keys listed
 * in alterBody_data. The other tests pin down the defaults each object sends before any setter is
 * called, and which empty values are kept and which are left out. The run needs no widgets, hence
 * the GUI-less main.
 */
#include "solar/AlterOstraneObject.h"
#include "solar/DeleteOstraneObject.h"
#include "solar/EnableDisableOstraneObject.h"
#include "solar/GetOstraneDetailObject.h"
#include "solar/GetOstraneLatestPostObject.h"
#include "solar/LoadsheddingAreaSearchObject.h"
#include "solar/UpdateOstraneBatteryCapacityObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// On malformed text or a non-object document, a warning is logged and an empty object comes back,
// so the following comparison fails instead of the test crashing.
QJsonObject Parse(const QString& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        qWarning("not a JSON object: %s", qPrintable(body));
    return document.object();
}

// Sorted so it can be compared with the alphabetical key lists in the data rows.
QStringList Keys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// Builds one solar string; each argument lands in the body under its own key, which lets alterBody
// trace values.
stOSTRANE_SOLAR_STRING_ITEM String(int id, int direction, int rating, int angle)
{
    stOSTRANE_SOLAR_STRING_ITEM item;
    item.SolarStringID = id;
    item.StringDirection = direction;
    item.StringRating = rating;
    item.Angle = angle;
    return item;
}

// Sets the display names (SerialNumber, Name, OrganisationName and the like) as well as the ids.
// alterBody's key lists show that only the ids, the location and the strings are sent.
stOSTRANE_METADATA_OBJECT FullRecord()
{
    stOSTRANE_METADATA_OBJECT system;
    system.DeviceID = QStringLiteral("00451");
    system.SerialNumber = QStringLiteral("OST-2291");
    system.Name = QStringLiteral("Roof array");
    system.OrganisationID = 12;
    system.OrganisationName = QStringLiteral("Harbour Works");
    system.OstraneTypeID = 3;
    system.OstraneType = QStringLiteral("Hybrid 8 kW");
    system.BatteryTypeID = 4;
    system.BatteryType = QStringLiteral("LiFePO4 5 kWh");
    system.BatteryQTY = 2;
    system.OccupancyLevelID = 5;
    system.OccupancyLevel = QStringLiteral("Office hours");
    // The second string has a negative direction, -135, so the test shows signed values survive
    // serialisation.
    system.SolarStrings = {String(71, 45, 5000, 30), String(72, -135, 3200, 15)};
    system.LoadsheddingAreaID = QStringLiteral("1042");
    system.LoadsheddingArea = QStringLiteral("Cape Town Block 7");
    system.SolarWeatherSiteID = 88;
    system.Latitude = -33.9249;
    system.Longitude = 18.4241;
    return system;
}

} // namespace

class TestSolarRequests : public QObject
{
    Q_OBJECT

private slots:
    // A create body carries nine metadata keys. Update adds OccupancyLevelID and
    // SolarWeatherSiteID and is re-sorted to eleven. Strings gain SolarStringID only on update.
    void alterBody_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<QStringList>("systemKeys");
        QTest::addColumn<QStringList>("stringKeys");

        QStringList create{"BatteryQTY",     "BatteryTypeID",      "DeviceID",
                           "Latitude",       "LoadsheddingAreaID", "Longitude",
                           "OrganisationID", "OstraneTypeID",      "SolarStrings"};
        QStringList update = create;
        update << "OccupancyLevelID"
               << "SolarWeatherSiteID";
        update.sort();
        QTest::newRow("create") << false << create << QStringList{"Angle", "StringDirection", "StringRating"};
        QTest::newRow("update") << true << update
                                << QStringList{"Angle", "SolarStringID", "StringDirection", "StringRating"};
    }

    void alterBody()
    {
        QFETCH(bool, isUpdate);
        // The second argument selects update (true) or create (false), and with it the key set
        // checked below.
        AlterOstraneObject request(nullptr, isUpdate);
        request.SetUserEmail(QStringLiteral("admin@example.com"));
        request.SetReason(QString());
        request.SetOstraneMetaDataObject(FullRecord());

        const QJsonObject body = Parse(request.ToJson());
        // The reason goes out even when empty.
        QCOMPARE(Keys(body), (QStringList{"OstraneMetaDataObject", "Reason", "UserEmail"}));
        QCOMPARE(body.value("Reason"), QJsonValue(""));
        QCOMPARE(body.value("UserEmail"), QJsonValue("admin@example.com"));

        const QJsonObject system = body.value("OstraneMetaDataObject").toObject();
        QTEST(Keys(system), "systemKeys");
        QCOMPARE(system.value("DeviceID"), QJsonValue("00451"));
        QCOMPARE(system.value("LoadsheddingAreaID"), QJsonValue("1042")); // digits stay a string
        QCOMPARE(system.value("OrganisationID"), QJsonValue(12));
        QCOMPARE(system.value("OstraneTypeID"), QJsonValue(3));
        QCOMPARE(system.value("BatteryTypeID"), QJsonValue(4));
        QCOMPARE(system.value("BatteryQTY"), QJsonValue(2));
        // Compared exactly, since the same doubles are written to text and read back.
        QCOMPARE(system.value("Latitude"), QJsonValue(-33.9249));
        QCOMPARE(system.value("Longitude"), QJsonValue(18.4241));
        if (isUpdate) {
            QCOMPARE(system.value("SolarWeatherSiteID"), QJsonValue(88));
            QCOMPARE(system.value("OccupancyLevelID"), QJsonValue(5));
        }

        const QJsonArray strings = system.value("SolarStrings").toArray();
        QCOMPARE(strings.size(), 2);
        // Every string element must have exactly the data row's keys, not just the first element.
        for (const QJsonValue& string : strings)
            QTEST(Keys(string.toObject()), "stringKeys");
        const QJsonObject first = strings.at(0).toObject();
        QCOMPARE(first.value("StringDirection"), QJsonValue(45));
        QCOMPARE(first.value("StringRating"), QJsonValue(5000));
        QCOMPARE(first.value("Angle"), QJsonValue(30));
        QCOMPARE(strings.at(1).toObject().value("StringDirection"), QJsonValue(-135));
        if (isUpdate) {
            QCOMPARE(first.value("SolarStringID"), QJsonValue(71));
            QCOMPARE(strings.at(1).toObject().value("SolarStringID"), QJsonValue(72));
        }
    }

    void alterBodyOfFreshRecord_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::newRow("create") << false;
        QTest::newRow("update") << true;
    }

    void alterBodyOfFreshRecord()
    {
        // Untouched numbers are zero, never whatever was in memory; no strings is an empty array.
        QFETCH(bool, isUpdate);
        AlterOstraneObject request(nullptr, isUpdate);
        request.SetOstraneMetaDataObject(stOSTRANE_METADATA_OBJECT());
        const QJsonObject body = Parse(request.ToJson());
        // Without SetUserEmail the body carries RequestObject::PlaceholderEmail() rather than an
        // empty value.
        QCOMPARE(body.value("UserEmail"), QJsonValue(RequestObject::PlaceholderEmail()));

        QJsonObject expected{{"DeviceID", ""},     {"OrganisationID", 0}, {"OstraneTypeID", 0},
                             {"BatteryTypeID", 0}, {"BatteryQTY", 0},     {"LoadsheddingAreaID", ""},
                             {"Latitude", 0},      {"Longitude", 0},      {"SolarStrings", QJsonArray()}};
        if (isUpdate) {
            expected.insert("SolarWeatherSiteID", 0);
            expected.insert("OccupancyLevelID", 0);
        }
        QCOMPARE(body.value("OstraneMetaDataObject").toObject(), expected);
        // Two calls give identical text, so serialising does not change the request's state.
        QCOMPARE(request.ToJson(), request.ToJson());
    }

    // Unlike AlterOstraneObject, an empty reason leaves Reason out. Ids go out as text, so "0099"
    // keeps its leading zeros, and no ids still sends DeviceIDs as an empty array.
    void enableDisableBody_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QJsonObject>("expected");

        const QString email = QStringLiteral("admin@example.com");
        QTest::newRow("two ids, no reason")
            << QStringList{"0099", "17"} << QString()
            << QJsonObject{{"UserEmail", email}, {"DeviceIDs", QJsonArray{"0099", "17"}}};
        QTest::newRow("with reason") << QStringList{"17"} << "Season"
                                     << QJsonObject{{"UserEmail", email},
                                                    {"DeviceIDs", QJsonArray{"17"}},
                                                    {"Reason", "Season"}};
        QTest::newRow("no ids") << QStringList{} << QString()
                                << QJsonObject{{"UserEmail", email}, {"DeviceIDs", QJsonArray()}};
    }

    void enableDisableBody()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, reason);
        EnableDisableOstraneObject request;
        // Before any setter is called, UserEmail already holds the placeholder.
        QCOMPARE(Parse(request.ToJson()).value("UserEmail"), QJsonValue(RequestObject::PlaceholderEmail()));
        request.SetUserEmail(QStringLiteral("admin@example.com"));
        for (const QString& id : ids)
            request.AddDeviceID(id);
        request.SetReason(reason);
        QTEST(Parse(request.ToJson()), "expected");
    }

    // The delete request's defaults differ from the others: UserEmail is empty, DeviceID is "0"
    // and Reason is empty, and all three keys are always sent.
    void deleteBody()
    {
        DeleteOstraneObject request;
        QCOMPARE(Parse(request.ToJson()),
                 (QJsonObject{{"UserEmail", ""}, {"DeviceID", "0"}, {"Reason", ""}}));
        request.SetDeviceID(QStringLiteral("00451"));
        request.SetUserEmail(QStringLiteral("admin@example.com"));
        request.SetReason(QStringLiteral("Sold"));
        QCOMPARE(
            Parse(request.ToJson()),
            (QJsonObject{{"UserEmail", "admin@example.com"}, {"DeviceID", "00451"}, {"Reason", "Sold"}}));
    }

    // kind picks the request class. The two device requests send DeviceID, while the area search
    // sends a lowercase "area" key.
    void oneKeyBodies_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("kind");
        QTest::newRow("detail") << "DeviceID" << 0;
        QTest::newRow("latest post") << "DeviceID" << 1;
        QTest::newRow("area search") << "area" << 2;
    }

    void oneKeyBodies()
    {
        QFETCH(QString, key);
        QFETCH(int, kind);
        // The base-class pointer owns the object. The setter lambda captures the raw pointer,
        // which stays valid for as long as request does.
        std::unique_ptr<RequestObject> request;
        std::function<void(const QString&)> set;
        if (kind == 0) {
            auto* detail = new GetOstraneDetailObject;
            set = [detail](const QString& id) { detail->SetDeviceID(id); };
            request.reset(detail);
        } else if (kind == 1) {
            auto* post = new GetOstraneLatestPostObject;
            set = [post](const QString& id) { post->SetDeviceID(id); };
            request.reset(post);
        } else {
            auto* search = new LoadsheddingAreaSearchObject;
            set = [search](const QString& area) { search->SetArea(area); };
            request.reset(search);
        }
        // Unset, the key is still there as an empty string.
        QCOMPARE(Parse(request->ToJson()), (QJsonObject{{key, ""}}));
        set(QStringLiteral("1042"));
        QCOMPARE(Parse(request->ToJson()), (QJsonObject{{key, "1042"}}));
    }

    // By default DeviceID is empty and Capacity is the number 1. After the setters, Capacity is
    // still sent as a number, not as text.
    void batteryCapacityBody()
    {
        UpdateOstraneBatteryCapacityObject request;
        QCOMPARE(Parse(request.ToJson()), (QJsonObject{{"DeviceID", ""}, {"Capacity", 1}}));
        request.SetDeviceID(QStringLiteral("00451"));
        request.SetCapacity(250);
        QCOMPARE(Parse(request.ToJson()), (QJsonObject{{"DeviceID", "00451"}, {"Capacity", 250}}));
    }
};

// Only a core application is created, as none of these objects need widgets.
QTEST_GUILESS_MAIN(TestSolarRequests)
#include "tst_solarrequests.moc"
