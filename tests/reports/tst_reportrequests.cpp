// The request bodies of reports: create and edit with their tree, enable/disable and the look-ups.
#include "reports/AlterServiceObject.h"
#include "reports/EnableDisableServiceObject.h"
#include "reports/GetBotInputParametersObject.h"
#include "reports/GetBotsInCategoryObject.h"
#include "reports/GetServiceDetailObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// Invalid text or a non-object document yields an empty QJsonObject, so a bad render shows up as a
// failed comparison instead of a crash.
QJsonObject Parse(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Only the ID varies. The first and last names are set, but the expected JSON carries only UserID,
// so the tests also show that names are not sent.
stSERV_USER_ITEM Recipient(const QString& id)
{
    return {id, QStringLiteral("Ana"), QStringLiteral("Lima")};
}

// Uses distinct IDs (4, 41, 21) so the expected JSON shows which are sent: BotID always,
// BotsInServiceID and ServiceID only on edit. The parameters' last field and IsEnabled never
// appear in the output.
stSERV_SERVICE_ITEM BotAttachment()
{
    stSERV_BOT_ITEM bot;
    bot.BotID = 4;
    bot.BotName = QStringLiteral("Daily usage");
    bot.BotsInServiceID = 41;
    bot.BotInputParameters = {{"ST", "Start time", "06:00", 2, "Time"},
                              {"ET", "End time", "18:00", 2, "Time"}};
    stSERV_SERVICE_ITEM service;
    service.ServiceID = 21;
    service.ServiceName = QStringLiteral("Usage");
    service.IsEnabled = true;
    service.Bots = {bot};
    return service;
}

// Unlike BotID, DataPlotID is expected only on edit. The parameter is reduced to its ParameterID
// (77), dropping the name and unit.
stSERV_SERVICE_ITEM PlotAttachment()
{
    stSERV_DATA_PLOT_ITEM plot;
    plot.DataPlotID = 31;
    plot.DataPlotName = QStringLiteral("Tank level");
    plot.DataPlotsInServiceID = 32;
    plot.DataPlotParameters = {{77, QStringLiteral("Level"), QStringLiteral("m")}};
    stSERV_SERVICE_ITEM service;
    service.ServiceID = 22;
    service.ServiceName = QStringLiteral("Plots");
    service.DataPlots = {plot};
    return service;
}

// Also fills FrequencyType, LastRunTime, Organisation, ServiceType and IsEnabled. ReportKeys
// leaves these out, so the comparison fails if any of them is serialised.
stSERV_OBJECT Report(QList<stSERV_USER_ITEM> users, QList<stSERV_SERVICE_ITEM> services)
{
    stSERV_OBJECT report;
    report.ServiceGroupID = 9;
    report.GroupName = QStringLiteral("Weekly water");
    report.FrequencyTypeID = 2;
    report.FrequencyType = QStringLiteral("Weekly");
    report.HourOfDayToRun = 8;
    report.IntervalInMinutes = 60;
    report.LastRunTime = QDateTime(QDate(2026, 1, 2), QTime(8, 0));
    report.OrganisationID = 5;
    report.Organisation = QStringLiteral("North Yard");
    report.ServiceTypeID = 1;
    report.ServiceType = QStringLiteral("Report");
    report.IsEnabled = true;
    report.UsersInServiceGroup = std::move(users);
    report.Services = std::move(services);
    return report;
}

// The expected ReportObject. ServiceGroupID 9 is added only for an edit; a create sends no group
// ID at all.
QJsonObject ReportKeys(bool isUpdate, QJsonArray users, QJsonArray services)
{
    QJsonObject report{{"GroupName", "Weekly water"},  {"FrequencyTypeID", 2}, {"HourOfDayToRun", 8},
                       {"IntervalInMinutes", 60},      {"OrganisationID", 5},  {"ServiceTypeID", 1},
                       {"UsersInServiceGroup", users}, {"Services", services}};
    if (isUpdate)
        report.insert("ServiceGroupID", 9);
    return report;
}

QJsonObject BotAttachmentJson(bool isUpdate)
{
    QJsonObject bot{{"BotName", "Daily usage"},
                    {"BotID", 4},
                    {"BotInputParameters", QJsonArray{QJsonObject{{"ParameterCode", "ST"},
                                                                  {"Parameter", "Start time"},
                                                                  {"Value", "06:00"},
                                                                  {"UnitOfMeasurementID", 2}},
                                                      QJsonObject{{"ParameterCode", "ET"},
                                                                  {"Parameter", "End time"},
                                                                  {"Value", "18:00"},
                                                                  {"UnitOfMeasurementID", 2}}}}};
    // Every service carries both arrays, with the unused one empty, whatever the attachment type.
    QJsonObject service{{"ServiceName", "Usage"}, {"DataPlots", QJsonArray()}};
    if (isUpdate) {
        bot.insert("BotsInServiceID", 41);
        service.insert("ServiceID", 21);
    }
    // QJsonObject keeps its keys sorted, so inserting Bots after the edit-only keys has no effect
    // on the comparison.
    service.insert("Bots", QJsonArray{bot});
    return service;
}

QJsonObject PlotAttachmentJson(bool isUpdate)
{
    QJsonObject plot{{"DataPlotName", "Tank level"},
                     {"DataPlotParameters", QJsonArray{QJsonObject{{"ParameterID", 77}}}}};
    QJsonObject service{{"ServiceName", "Plots"}, {"Bots", QJsonArray()}};
    if (isUpdate) {
        plot.insert("DataPlotID", 31);
        plot.insert("DataPlotsInServiceID", 32);
        service.insert("ServiceID", 22);
    }
    service.insert("DataPlots", QJsonArray{plot});
    return service;
}

} // namespace

class TestReportRequests : public QObject
{
    Q_OBJECT

private slots:
    void alterBodies_data()
    {
        QTest::addColumn<bool>("isUpdate");
        QTest::addColumn<stSERV_OBJECT>("report");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QJsonObject>("expected");

        const QJsonArray twoUsers{QJsonObject{{"UserID", "u-1"}}, QJsonObject{{"UserID", "u-2"}}};
        const auto body = [](QJsonObject report, const QString& reason) {
            return QJsonObject{
                {"UserEmail", "admin@example.com"}, {"ReportObject", report}, {"Reason", reason}};
        };
        // Each case is generated once for create and once for edit, giving rows such as "create,
        // bot attachment" and "edit, bot attachment".
        for (bool isUpdate : {false, true}) {
            const char* mode = isUpdate ? "edit" : "create";
            QTest::addRow("%s, bot attachment", mode)
                << isUpdate << Report({Recipient("u-1"), Recipient("u-2")}, {BotAttachment()}) << "Changed"
                << body(ReportKeys(isUpdate, twoUsers, {BotAttachmentJson(isUpdate)}), "Changed");
            QTest::addRow("%s, data plot attachment", mode)
                << isUpdate << Report({Recipient("u-2")}, {PlotAttachment()}) << ""
                << body(
                       ReportKeys(isUpdate, {QJsonObject{{"UserID", "u-2"}}}, {PlotAttachmentJson(isUpdate)}),
                       "");
            // JSON arrays compare element by element, so plot-then-bot order must survive
            // serialisation.
            QTest::addRow("%s, both attachments in order", mode)
                << isUpdate << Report({}, {PlotAttachment(), BotAttachment()}) << "x"
                << body(ReportKeys(isUpdate, {}, {PlotAttachmentJson(isUpdate), BotAttachmentJson(isUpdate)}),
                        "x");
            // Empty lists still produce empty arrays rather than missing keys.
            QTest::addRow("%s, nothing in the lists", mode)
                << isUpdate << Report({}, {}) << "" << body(ReportKeys(isUpdate, {}, {}), "");
        }
        // Parts added while editing still carry their IDs, as 0.
        stSERV_OBJECT added = Report({}, {BotAttachment(), PlotAttachment()});
        added.Services[0].ServiceID = 0;
        added.Services[0].Bots[0].BotsInServiceID = 0;
        added.Services[1].DataPlots[0].DataPlotID = 0;
        added.Services[1].DataPlots[0].DataPlotsInServiceID = 0;
        QJsonObject bots = BotAttachmentJson(true);
        bots["ServiceID"] = 0;
        // QJsonObject values are copies, so each nested object is taken out, changed and written
        // back through its parent.
        QJsonObject bot = bots["Bots"].toArray().at(0).toObject();
        bot["BotsInServiceID"] = 0;
        bots["Bots"] = QJsonArray{bot};
        QJsonObject plots = PlotAttachmentJson(true);
        QJsonObject plot = plots["DataPlots"].toArray().at(0).toObject();
        plot["DataPlotID"] = 0;
        plot["DataPlotsInServiceID"] = 0;
        plots["DataPlots"] = QJsonArray{plot};
        QTest::newRow("edit, parts added")
            << true << added << "" << body(ReportKeys(true, {}, {bots, plots}), "");
    }

    void alterBodies()
    {
        QFETCH(bool, isUpdate);
        QFETCH(stSERV_OBJECT, report);
        QFETCH(QString, reason);
        QFETCH(QJsonObject, expected);

        // The second argument picks the edit shape, which adds the ID keys. The second QCOMPARE
        // below checks that rendering the same object twice gives identical text.
        AlterServiceObject request(nullptr, isUpdate);
        request.SetUserEmail("admin@example.com");
        request.SetReportObject(report);
        request.SetReason(reason);
        QCOMPARE(Parse(request.ToJson()), expected);
        // Asking again gives the same text.
        QCOMPARE(request.ToJson(), request.ToJson());
    }

    // Pins the exact text for one edit body: four-space indentation, keys in alphabetical order,
    // an empty array split over two lines, a trailing newline, and the non-ASCII UserID written as
    // the raw character rather than escaped.
    void alterBodyBytes()
    {
        AlterServiceObject request(nullptr, true);
        request.SetUserEmail("admin@example.com");
        stSERV_OBJECT report = Report({Recipient("u-1")}, {PlotAttachment()});
        // The UTF-8 bytes here appear as "u-é" in the expected text below.
        report.UsersInServiceGroup[0].UserID = QString::fromUtf8("u-\xc3\xa9");
        request.SetReportObject(report);
        request.SetReason("Monthly");
        const QString expected = QString::fromUtf8(R"({
    "Reason": "Monthly",
    "ReportObject": {
        "FrequencyTypeID": 2,
        "GroupName": "Weekly water",
        "HourOfDayToRun": 8,
        "IntervalInMinutes": 60,
        "OrganisationID": 5,
        "ServiceGroupID": 9,
        "ServiceTypeID": 1,
        "Services": [
            {
                "Bots": [
                ],
                "DataPlots": [
                    {
                        "DataPlotID": 31,
                        "DataPlotName": "Tank level",
                        "DataPlotParameters": [
                            {
                                "ParameterID": 77
                            }
                        ],
                        "DataPlotsInServiceID": 32
                    }
                ],
                "ServiceID": 22,
                "ServiceName": "Plots"
            }
        ],
        "UsersInServiceGroup": [
            {
                "UserID": "u-é"
            }
        ]
    },
    "UserEmail": "admin@example.com"
}
)");
        QCOMPARE(request.ToJson(), expected);
    }

    void untouchedAlterBody()
    {
        // With no setters called, the defaults still render, including an empty Services array.
        const QJsonObject body = Parse(AlterServiceObject(nullptr, false).ToJson());
        QCOMPARE(body.value("UserEmail"), QJsonValue("placeholder@kelvra.invalid"));
        QCOMPARE(body.value("Reason"), QJsonValue(""));
        QCOMPARE(body.value("ReportObject").toObject().value("Services"), QJsonValue(QJsonArray()));
    }

    void enableDisableBodies_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QJsonObject>("expected");

        // IDs keep their order and duplicates, so AddServiceGroupID only appends.
        QTest::newRow("duplicates kept in order") << QList<int>{7, 3, 7} << "Paused"
                                                  << QJsonObject{{"UserEmail", "admin@example.com"},
                                                                 {"ServiceGroupIDs", QJsonArray{7, 3, 7}},
                                                                 {"Reason", "Paused"}};
        // An empty reason drops the Reason key entirely, unlike the delete and alter bodies, which
        // send "".
        QTest::newRow("no reason, no key")
            << QList<int>{4} << ""
            << QJsonObject{{"UserEmail", "admin@example.com"}, {"ServiceGroupIDs", QJsonArray{4}}};
        // With no IDs, ServiceGroupIDs is still sent, as an empty array.
        QTest::newRow("no IDs") << QList<int>{} << ""
                                << QJsonObject{{"UserEmail", "admin@example.com"},
                                               {"ServiceGroupIDs", QJsonArray()}};
    }

    void enableDisableBodies()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QString, reason);
        QFETCH(QJsonObject, expected);

        EnableDisableServiceObject request;
        request.SetUserEmail("admin@example.com");
        for (int id : ids)
            request.AddServiceGroupID(id);
        request.SetReason(reason);
        QCOMPARE(Parse(request.ToJson()), expected);
    }

    void lookUpBodies()
    {
        GetServiceDetailObject detail;
        GetBotsInCategoryObject bots;
        GetBotInputParametersObject parameters;
        // All three look-up bodies default their single ID to 0.
        QCOMPARE(Parse(detail.ToJson()), (QJsonObject{{"ServiceGroupID", 0}}));
        QCOMPARE(Parse(bots.ToJson()), (QJsonObject{{"CategoryID", 0}}));
        QCOMPARE(Parse(parameters.ToJson()), (QJsonObject{{"BotID", 0}}));
        detail.SetServiceGroupID(12);
        bots.SetCategoryID(3);
        parameters.SetBotID(8);
        // Exact text for one look-up fixes the formatting; the other two are compared by content
        // only.
        QCOMPARE(detail.ToJson(), QStringLiteral("{\n    \"ServiceGroupID\": 12\n}\n"));
        QCOMPARE(Parse(bots.ToJson()), (QJsonObject{{"CategoryID", 3}}));
        QCOMPARE(Parse(parameters.ToJson()), (QJsonObject{{"BotID", 8}}));
    }
};

QTEST_MAIN(TestReportRequests)
#include "tst_reportrequests.moc"
