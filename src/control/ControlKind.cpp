/*
 * Holds the table of the five command kinds and the per-kind command keys. Find walks the table
 * for a control type. CommandKeys writes a band's command fields into a create or edit body, and
 * ReadCommand fills them from a detail reply's details object. IO and time bands share the
 * mask-and-state helpers, with time bands adding Timestamp; config, RF and inverter bands share
 * the command-data helpers.
 */
#include "control/ControlKind.h"

#include "api/JsonRead.h"

namespace {

// There is one row per kind. Find returns pointers into this array, which has static storage, so a
// pointer stays valid for the whole program and is never freed.
const ControlKind kKinds[] = {
    {CTRL_TYPE_IO, Endpoint::CREATE_IO_CONTROL_BAND, Endpoint::EDIT_IO_CONTROL_BAND,
     Endpoint::GET_IO_CONTROL_BAND_DETAILS, "IOControlObject", "IOControlBandDetails"},
    {CTRL_TYPE_CONFIG, Endpoint::CREATE_CONFIG_CONTROL_BAND, Endpoint::EDIT_CONFIG_CONTROL_BAND,
     Endpoint::GET_CONF_CONTROL_BAND_DETAILS, "ConfigControlObject", "ConfControlBandDetails"},
    {CTRL_TYPE_TIME, Endpoint::CREATE_TIME_CONTROL_BAND, Endpoint::EDIT_TIME_CONTROL_BAND,
     Endpoint::GET_TIME_CONTROL_BAND_DETAILS, "TimeControlObject", "TimeControlBandDetails"},
    {CTRL_TYPE_RF, Endpoint::CREATE_RF_CONTROL_BAND, Endpoint::EDIT_RF_CONTROL_BAND,
     Endpoint::GET_RF_CONTROL_BAND_DETAILS, "RFControlObject", "RFControlBandDetails"},
    {CTRL_TYPE_SUNSYNK_DEYE, Endpoint::CREATE_SUNSYNK_CONTROL_BAND_DETAILS,
     Endpoint::EDIT_SUNSYNK_CONTROL_BAND_DETAILS, Endpoint::GET_SUNSYNK_CONTROL_BAND_DETAILS,
     "SunSynkControlObject", "SunSynkControlBandDetails"},
};

const QString kControlCommandID = QStringLiteral("ControlCommandID");
const QString kControlCommand = QStringLiteral("ControlCommand");
const QString kIOMask = QStringLiteral("IOMask");
const QString kIOState = QStringLiteral("IOState");
const QString kCommandData = QStringLiteral("CommandData");
const QString kTimestamp = QStringLiteral("Timestamp");

// The IO and time commands switch outputs; the other three carry free command data.
QJsonObject IOKeys(const stCTRL_IO_COMMAND& command)
{
    return {{kControlCommandID, command.ControlCommandID},
            {kIOMask, command.IOMask},
            {kIOState, command.IOState}};
}

QJsonObject DataKeys(const stCTRL_DATA_COMMAND& command)
{
    return {{kControlCommandID, command.ControlCommandID}, {kCommandData, command.CommandData}};
}

// Reads ControlCommand as well, although IOKeys leaves it out of request bodies.
void ReadIO(const QJsonObject& details, stCTRL_IO_COMMAND* command)
{
    command->ControlCommandID = JsonRead::Int32(details.value(kControlCommandID));
    command->ControlCommand = JsonRead::Text(details.value(kControlCommand));
    command->IOMask = JsonRead::Int32(details.value(kIOMask));
    // IOState is read as a flag, so a missing or mistyped value gives false.
    command->IOState = JsonRead::Flag(details.value(kIOState));
}

// Reads ControlCommand as well, although DataKeys leaves it out of request bodies.
void ReadData(const QJsonObject& details, stCTRL_DATA_COMMAND* command)
{
    command->ControlCommandID = JsonRead::Int32(details.value(kControlCommandID));
    command->ControlCommand = JsonRead::Text(details.value(kControlCommand));
    command->CommandData = JsonRead::Text(details.value(kCommandData));
}

} // namespace

// A linear search over the five rows; a type that is not in the table, such as 0, gives null.
const ControlKind* ControlKind::Find(int controlTypeID)
{
    for (const ControlKind& kind : kKinds) {
        if (kind.controlTypeID == controlTypeID)
            return &kind;
    }
    return nullptr;
}

QJsonObject CommandKeys(const stCTRL_IO_OBJECT& band)
{
    return IOKeys(band);
}

// Time bands send the IO keys plus the Timestamp text, giving {ControlCommandID, IOMask, IOState,
// Timestamp}.
QJsonObject CommandKeys(const stCTRL_TIME_OBJECT& band)
{
    QJsonObject keys = IOKeys(band);
    keys.insert(kTimestamp, band.Timestamp);
    return keys;
}

QJsonObject CommandKeys(const stCTRL_CONF_OBJECT& band)
{
    return DataKeys(band);
}

QJsonObject CommandKeys(const stCTRL_RF_OBJECT& band)
{
    return DataKeys(band);
}

QJsonObject CommandKeys(const stCTRL_SUNSYNCDEYE_OBJECT& band)
{
    return DataKeys(band);
}

// Each overload hands the band over as its command base, so only the command fields are filled and
// the common fields keep their values.
void ReadCommand(const QJsonObject& details, stCTRL_IO_OBJECT* band)
{
    ReadIO(details, band);
}

void ReadCommand(const QJsonObject& details, stCTRL_TIME_OBJECT* band)
{
    ReadIO(details, band);
    band->Timestamp = JsonRead::Text(details.value(kTimestamp));
}

void ReadCommand(const QJsonObject& details, stCTRL_CONF_OBJECT* band)
{
    ReadData(details, band);
}

void ReadCommand(const QJsonObject& details, stCTRL_RF_OBJECT* band)
{
    ReadData(details, band);
}

void ReadCommand(const QJsonObject& details, stCTRL_SUNSYNCDEYE_OBJECT* band)
{
    ReadData(details, band);
}
