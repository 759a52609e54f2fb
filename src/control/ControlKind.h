#pragma once

#include "api/Endpoints.h"
#include "control/stCTRL_OBJECT.h"

#include <QJsonObject>
#include <QString>

// What differs between the five command kinds of control bands: the endpoints that serve the kind, the
// key under which a create/edit body carries the band, the key of the details object in a detail reply,
// and the command keys of the kind. This is the one place that knows them.
struct ControlKind
{
    int controlTypeID;
    Endpoint createEndpoint;
    Endpoint editEndpoint;
    Endpoint detailEndpoint;
    const char* bodyKey;
    const char* detailsKey;

    // The kind of a control type; null for a type outside 1 to 5.
    static const ControlKind* Find(int controlTypeID);
};

// The command keys a create/edit body adds to the common object. ControlCommand is never sent.
QJsonObject CommandKeys(const stCTRL_IO_OBJECT& band);
QJsonObject CommandKeys(const stCTRL_TIME_OBJECT& band);
QJsonObject CommandKeys(const stCTRL_CONF_OBJECT& band);
QJsonObject CommandKeys(const stCTRL_RF_OBJECT& band);
QJsonObject CommandKeys(const stCTRL_SUNSYNCDEYE_OBJECT& band);

// The command fields of a details object of a detail reply; missing or mistyped keys read as 0, empty
// or false.
void ReadCommand(const QJsonObject& details, stCTRL_IO_OBJECT* band);
void ReadCommand(const QJsonObject& details, stCTRL_TIME_OBJECT* band);
void ReadCommand(const QJsonObject& details, stCTRL_CONF_OBJECT* band);
void ReadCommand(const QJsonObject& details, stCTRL_RF_OBJECT* band);
void ReadCommand(const QJsonObject& details, stCTRL_SUNSYNCDEYE_OBJECT* band);
