/*
 * Reads a report-details answer into a stSERV_OBJECT. The nested ReportDetails object supplies the
 * report's fields, its recipients and its attachments. Each attachment holds bots and data plots,
 * and each of those holds parameters. Small helpers fetch an array, an integer or a text by key,
 * while ReadService, ReadBot and ReadDataPlot each turn one JSON object into one item. EmitDetails
 * reads the payload only when the request succeeded.
 */
#include "reports/GetServiceDetailWorker.h"

#include "api/Endpoints.h"
#include "api/JsonRead.h"

#include <QJsonArray>

namespace {

using namespace JsonRead;

// A missing key or a non-array value gives an empty array, so the loops that use it add no items.
QJsonArray Array(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toArray();
}

int IntOf(const QJsonObject& object, const char* key)
{
    return Int32(object.value(QLatin1String(key)));
}

QString TextOf(const QJsonObject& object, const char* key)
{
    return Text(object.value(QLatin1String(key)));
}

// For example, a bot object with two entries in BotInputParameters yields a bot item holding two
// parameter items, in the same order.
stSERV_BOT_ITEM ReadBot(const QJsonObject& object)
{
    stSERV_BOT_ITEM bot;
    bot.BotID = IntOf(object, "BotID");
    bot.BotName = TextOf(object, "BotName");
    bot.BotsInServiceID = IntOf(object, "BotsInServiceID");
    for (const QJsonValue& element : Array(object, "BotInputParameters")) {
        const QJsonObject parameter = Object(element);
        stSERV_BOT_PARAM_ITEM item;
        item.ParameterCode = TextOf(parameter, "ParameterCode");
        item.Parameter = TextOf(parameter, "Parameter");
        item.Value = TextOf(parameter, "Value");
        item.UnitOfMeasurementID = IntOf(parameter, "UnitOfMeasurementID");
        item.UnitOfMeasurement = TextOf(parameter, "UnitOfMeasurement");
        bot.BotInputParameters.append(item);
    }
    return bot;
}

// Data plot parameters carry the id, the name and the unit text; unlike bot parameters, they carry
// no value and no unit id.
stSERV_DATA_PLOT_ITEM ReadDataPlot(const QJsonObject& object)
{
    stSERV_DATA_PLOT_ITEM plot;
    plot.DataPlotID = IntOf(object, "DataPlotID");
    plot.DataPlotName = TextOf(object, "DataPlotName");
    plot.DataPlotsInServiceID = IntOf(object, "DataPlotsInServiceID");
    for (const QJsonValue& element : Array(object, "DataPlotParameters")) {
        const QJsonObject parameter = Object(element);
        stSERV_DATA_PLOT_PARAM_ITEM item;
        item.ParameterID = IntOf(parameter, "ParameterID");
        item.Name = TextOf(parameter, "Name");
        item.UnitOfMeasurement = TextOf(parameter, "UnitOfMeasurement");
        plot.DataPlotParameters.append(item);
    }
    return plot;
}

// Bots are read before data plots, and each list keeps the server's order.
stSERV_SERVICE_ITEM ReadService(const QJsonObject& object)
{
    stSERV_SERVICE_ITEM service;
    service.ServiceID = IntOf(object, "ServiceID");
    service.ServiceName = TextOf(object, "ServiceName");
    for (const QJsonValue& element : Array(object, "Bots"))
        service.Bots.append(ReadBot(Object(element)));
    for (const QJsonValue& element : Array(object, "DataPlots"))
        service.DataPlots.append(ReadDataPlot(Object(element)));
    return service;
}

} // namespace

GetServiceDetailWorker::GetServiceDetailWorker(QObject* parent)
    : DetailWorker(parent, Endpoint::GET_REPORT_DETAILS)
{
}

stSERV_OBJECT GetServiceDetailWorker::ReadReport(const QJsonObject& info)
{
    const QJsonObject report = Object(info.value(QLatin1String("ReportDetails")));

    // The last run and the enabled flag belong to the list, not to what the editor changes.
    stSERV_OBJECT record;
    record.ServiceGroupID = IntOf(report, "ServiceGroupID");
    record.GroupName = TextOf(report, "GroupName");
    record.FrequencyTypeID = IntOf(report, "FrequencyTypeID");
    record.FrequencyType = TextOf(report, "FrequencyType");
    record.HourOfDayToRun = IntOf(report, "HourOfDayToRun");
    record.IntervalInMinutes = IntOf(report, "IntervalInMinutes");
    record.OrganisationID = IntOf(report, "OrganisationID");
    record.Organisation = TextOf(report, "Organisation");
    record.ServiceTypeID = IntOf(report, "ServiceTypeID");
    record.ServiceType = TextOf(report, "ServiceType");

    // Each recipient is built from three texts, in the order UserID, Firstname, Lastname, so the
    // user id stays text rather than a number.
    for (const QJsonValue& element : Array(report, "UsersInServiceGroup")) {
        const QJsonObject user = Object(element);
        record.UsersInServiceGroup.append(
            {TextOf(user, "UserID"), TextOf(user, "Firstname"), TextOf(user, "Lastname")});
    }
    // For example, two Services elements, the first holding one bot and one plot, give two service
    // items; the second has empty lists.
    for (const QJsonValue& element : Array(report, "Services"))
        record.Services.append(ReadService(Object(element)));
    return record;
}

void GetServiceDetailWorker::EmitDetails(bool status, const QJsonObject& info, const QString& message)
{
    // On failure the payload is left unread, and an empty record goes out with the message.
    emit ServcieDetailsReady(status, status ? ReadReport(info) : stSERV_OBJECT(), message);
}
