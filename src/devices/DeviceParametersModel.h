#pragma once

#include "api/ResultTable.h"
#include "devices/stDEVICE_OBJECT.h"

class QStandardItemModel;

// A device's stored parameters in the columns of the device editor's parameter table: Code, Name,
// UnitOfMeasurement, UnitOfMeasurementID, Formula, ParameterID. Row 0 holds the column names.
ResultTable DeviceParametersTable(const QList<stDEVICE_PARAM_ITEM>& parameters);

// The same as a new model without parent; the caller owns it.
QStandardItemModel* CreateDeviceParametersModel(const QList<stDEVICE_PARAM_ITEM>& parameters);
