#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// The numbers the client and the server share for control bands. Values outside these lists are carried
// unchanged; each reader decides what they mean to it.
enum enCTRL_TYPES
{
    CTRL_TYPE_IO = 1,
    CTRL_TYPE_CONFIG = 2,
    CTRL_TYPE_TIME = 3,
    CTRL_TYPE_RF = 4,
    CTRL_TYPE_SUNSYNK_DEYE = 5
};

enum enCTRL_TRIGGER_TYPES
{
    CTRL_TRIGGER_NONE = 1,
    CTRL_TRIGGER_NOTIFICATION = 2,
    CTRL_TRIGGER_SCHEDULE = 3
};

enum enCTRL_SCHEDULE_TYPES
{
    CTRL_SCHEDULE_ONCE_OFF = 1,
    CTRL_SCHEDULE_DAILY = 2,
    CTRL_SCHEDULE_WEEKLY = 3
};

enum enCTRL_TARGETS
{
    CTRL_TARGET_GATEWAY = 1,
    CTRL_TARGET_PERIPHERAL = 2,
    CTRL_TARGET_WSN_DEVICE = 4
};

// One notification band that fires a control band; only its ID is ever sent back.
struct stCTRL_NOTIF_TRIGGER_ITEM
{
    int NotificationBandID = 0;
    QString Title;
    QString Organisation;
    int Hysteresis = 0;
    int Ignore = 0;
    QString NotificationType;
    bool IsEnabled = false;
};

struct stCTRL_ONCEOFF_SCHEDULE_ITEM
{
    QString Timestamp; // "yyyy-MM-dd hh:mm" when the editor writes it
    bool IsEnabled = false;
    int OnceOffScheduleID = 0;
};

struct stCTRL_DAILY_SCHEDULE_ITEM
{
    QString TimeOfDay; // "hh:mm" when the editor writes it
    bool IsEnabled = false;
    int DailyScheduleID = 0;
};

struct stCTRL_WEEKLY_SCHEDULE_ITEM
{
    int Day = 0; // 1 Sunday ... 7 Saturday
    QString TimeOfDay;
    bool IsEnabled = false;
    int WeeklyScheduleID = 0;
};

// The schedules of one schedule type; ScheduleTypeID decides which of the three lists is used.
struct stCTRL_SCHEDULE_TRIGGER_ITEM
{
    int ScheduleTypeID = 0;
    QString Type;
    int ControlScheduleID = 0;
    QList<stCTRL_ONCEOFF_SCHEDULE_ITEM> OnceOffSchedules;
    QList<stCTRL_DAILY_SCHEDULE_ITEM> DailySchedules;
    QList<stCTRL_WEEKLY_SCHEDULE_ITEM> WeeklySchedules;
};

// What every control band has, whatever its command.
struct stCTRL_OBJECT
{
    int ControlBandID = 0;
    int TriggerTypeID = 0;
    QString TriggerType;
    QString ControlBand;
    int OrganisationID = 0;
    QString Organisation;
    QString GatewayID;
    QString GatewayName;
    int ControlTargetID = 0;
    QString ControlTarget;
    int ControlTypeID = 0;
    QString ControlType;
    QList<stCTRL_NOTIF_TRIGGER_ITEM> NotificationTriggers;
    QList<stCTRL_SCHEDULE_TRIGGER_ITEM> ScheduleTriggers;
    int PeripheralID = 0;
    QString Peripheral;
    QString DeviceID;
    QString Name;
};

// The command fields shared by the IO and time commands.
struct stCTRL_IO_COMMAND
{
    int ControlCommandID = 0;
    QString ControlCommand;
    int IOMask = 0;
    bool IOState = false;
};

// The command fields shared by the configuration, RF and inverter commands.
struct stCTRL_DATA_COMMAND
{
    int ControlCommandID = 0;
    QString ControlCommand;
    QString CommandData;
};

// A command record is the common part followed by its command fields. Assigning a stCTRL_OBJECT to it
// replaces the common part only; copying it into a stCTRL_OBJECT takes the common part.
struct stCTRL_IO_OBJECT : stCTRL_OBJECT, stCTRL_IO_COMMAND
{
    using stCTRL_OBJECT::operator=;
};

struct stCTRL_TIME_OBJECT : stCTRL_OBJECT, stCTRL_IO_COMMAND
{
    using stCTRL_OBJECT::operator=;
    QString Timestamp; // the time of day of the command, "HH:mm:ss"
};

struct stCTRL_CONF_OBJECT : stCTRL_OBJECT, stCTRL_DATA_COMMAND
{
    using stCTRL_OBJECT::operator=;
};

struct stCTRL_RF_OBJECT : stCTRL_OBJECT, stCTRL_DATA_COMMAND
{
    using stCTRL_OBJECT::operator=;
};

struct stCTRL_SUNSYNCDEYE_OBJECT : stCTRL_OBJECT, stCTRL_DATA_COMMAND
{
    using stCTRL_OBJECT::operator=;
};

Q_DECLARE_METATYPE(stCTRL_OBJECT)
Q_DECLARE_METATYPE(stCTRL_IO_OBJECT)
Q_DECLARE_METATYPE(stCTRL_TIME_OBJECT)
Q_DECLARE_METATYPE(stCTRL_CONF_OBJECT)
Q_DECLARE_METATYPE(stCTRL_RF_OBJECT)
Q_DECLARE_METATYPE(stCTRL_SUNSYNCDEYE_OBJECT)
