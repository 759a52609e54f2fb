/*
 * Builds the body that creates or updates a service group: one ReportObject holding the group's
 * settings, its users and its services, each service with its bots and data plots. Both cases
 * write the same tree. isUpdate is fixed at construction and only adds the stored IDs at each
 * level: group, service, bot link, and data plot with its link.
 */
#include "reports/AlterServiceObject.h"

#include <QJsonArray>

AlterServiceObject::AlterServiceObject(QObject* parent, bool isUpdate)
    : AuditedRequestObject(parent), isUpdate(isUpdate)
{
}

QJsonObject AlterServiceObject::Fields() const
{
    return {{QStringLiteral("ReportObject"), ReportObject()}};
}

QJsonObject AlterServiceObject::ReportObject() const
{
    QJsonArray users;
    // Only the UserID of each user is written into the body.
    for (const stSERV_USER_ITEM& user : report.UsersInServiceGroup)
        users.append(QJsonObject{{QStringLiteral("UserID"), user.UserID}});
    QJsonArray services;
    for (const stSERV_SERVICE_ITEM& service : report.Services)
        services.append(ServiceObject(service));

    QJsonObject object{{QStringLiteral("GroupName"), report.GroupName},
                       {QStringLiteral("FrequencyTypeID"), report.FrequencyTypeID},
                       {QStringLiteral("HourOfDayToRun"), report.HourOfDayToRun},
                       {QStringLiteral("IntervalInMinutes"), report.IntervalInMinutes},
                       {QStringLiteral("OrganisationID"), report.OrganisationID},
                       {QStringLiteral("ServiceTypeID"), report.ServiceTypeID},
                       {QStringLiteral("UsersInServiceGroup"), users},
                       {QStringLiteral("Services"), services}};
    // For a new group the ServiceGroupID key is left out entirely, not sent as 0.
    if (isUpdate)
        object.insert(QStringLiteral("ServiceGroupID"), report.ServiceGroupID);
    return object;
}

QJsonObject AlterServiceObject::ServiceObject(const stSERV_SERVICE_ITEM& service) const
{
    QJsonArray bots;
    for (const stSERV_BOT_ITEM& bot : service.Bots)
        bots.append(BotObject(bot));
    QJsonArray plots;
    for (const stSERV_DATA_PLOT_ITEM& plot : service.DataPlots)
        plots.append(DataPlotObject(plot));

    QJsonObject object{{QStringLiteral("ServiceName"), service.ServiceName},
                       {QStringLiteral("Bots"), bots},
                       {QStringLiteral("DataPlots"), plots}};
    // ServiceID follows the same rule one level down and is written only when updating.
    if (isUpdate)
        object.insert(QStringLiteral("ServiceID"), service.ServiceID);
    return object;
}

QJsonObject AlterServiceObject::BotObject(const stSERV_BOT_ITEM& bot) const
{
    QJsonArray parameters;
    // Each bot parameter is sent with its code, name, value and unit ID, whether or not this is an
    // update.
    for (const stSERV_BOT_PARAM_ITEM& parameter : bot.BotInputParameters)
        parameters.append(
            QJsonObject{{QStringLiteral("ParameterCode"), parameter.ParameterCode},
                        {QStringLiteral("Parameter"), parameter.Parameter},
                        {QStringLiteral("Value"), parameter.Value},
                        {QStringLiteral("UnitOfMeasurementID"), parameter.UnitOfMeasurementID}});

    QJsonObject object{{QStringLiteral("BotName"), bot.BotName},
                       {QStringLiteral("BotID"), bot.BotID},
                       {QStringLiteral("BotInputParameters"), parameters}};
    // On update, BotsInServiceID is added; BotID goes out in both cases.
    if (isUpdate)
        object.insert(QStringLiteral("BotsInServiceID"), bot.BotsInServiceID);
    return object;
}

QJsonObject AlterServiceObject::DataPlotObject(const stSERV_DATA_PLOT_ITEM& plot) const
{
    QJsonArray parameters;
    for (const stSERV_DATA_PLOT_PARAM_ITEM& parameter : plot.DataPlotParameters)
        parameters.append(QJsonObject{{QStringLiteral("ParameterID"), parameter.ParameterID}});

    QJsonObject object{{QStringLiteral("DataPlotName"), plot.DataPlotName},
                       {QStringLiteral("DataPlotParameters"), parameters}};
    // On update a plot carries two IDs, DataPlotID and DataPlotsInServiceID. A new plot sends
    // neither, only its name and its parameter IDs.
    if (isUpdate) {
        object.insert(QStringLiteral("DataPlotID"), plot.DataPlotID);
        object.insert(QStringLiteral("DataPlotsInServiceID"), plot.DataPlotsInServiceID);
    }
    return object;
}
