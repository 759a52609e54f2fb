#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// One report (on the wire a service group) as it travels between the detail reply, the report editor and
// the create/edit request, with its recipients and its attachments ("services") of bots and data plots.

// Which input parameters of a bot are asked for; each kind has an endpoint of its own.
enum enSERV_BOT_PARAM_TYPES : int
{
    SERV_BOT_PARAM_DEFAULT = 0,
    SERV_BOT_PARAM_TIME = 1,
    SERV_BOT_PARAM_OTHER = 2
};

struct stSERV_USER_ITEM
{
    QString UserID;
    QString Firstname;
    QString Lastname;
};

struct stSERV_BOT_PARAM_ITEM
{
    QString ParameterCode;
    QString Parameter;
    QString Value;
    int UnitOfMeasurementID = 0;
    QString UnitOfMeasurement;
};

struct stSERV_BOT_ITEM
{
    int BotID = 0;
    QString BotName;
    int BotsInServiceID = 0;
    QList<stSERV_BOT_PARAM_ITEM> BotInputParameters;
};

struct stSERV_DATA_PLOT_PARAM_ITEM
{
    int ParameterID = 0;
    QString Name;
    QString UnitOfMeasurement;
};

struct stSERV_DATA_PLOT_ITEM
{
    int DataPlotID = 0;
    QString DataPlotName;
    int DataPlotsInServiceID = 0;
    QList<stSERV_DATA_PLOT_PARAM_ITEM> DataPlotParameters;
};

struct stSERV_SERVICE_ITEM
{
    int ServiceID = 0;
    QString ServiceName;
    bool IsEnabled = false;
    QList<stSERV_BOT_ITEM> Bots;
    QList<stSERV_DATA_PLOT_ITEM> DataPlots;
};

struct stSERV_OBJECT
{
    int ServiceGroupID = 0;
    QString GroupName;
    int FrequencyTypeID = 0;
    QString FrequencyType;
    int HourOfDayToRun = 0;
    int IntervalInMinutes = 0;
    QDateTime LastRunTime;
    int OrganisationID = 0;
    QString Organisation;
    int ServiceTypeID = 0;
    QString ServiceType;
    bool IsEnabled = false;
    QList<stSERV_USER_ITEM> UsersInServiceGroup;
    QList<stSERV_SERVICE_ITEM> Services;
};

Q_DECLARE_METATYPE(stSERV_OBJECT)
Q_DECLARE_METATYPE(enSERV_BOT_PARAM_TYPES)
