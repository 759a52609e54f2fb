/*
 * Turns a device's parameter list into a header-first table, and into a table model built from
 * that table.
 */
#include "devices/DeviceParametersModel.h"

#include "kit/TableHelpers.h"

#include <QStandardItemModel>

ResultTable DeviceParametersTable(const QList<stDEVICE_PARAM_ITEM>& parameters)
{
    ResultTable table = MakeResultTable();
    // One row per parameter plus the header row, so an empty list gives a table that holds only
    // the header.
    table->reserve(parameters.size() + 1);
    table->append({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("UnitOfMeasurement"),
                   QStringLiteral("UnitOfMeasurementID"), QStringLiteral("Formula"),
                   QStringLiteral("ParameterID")});
    // Numeric IDs are stored as text, so a unit ID of 3 becomes "3".
    for (const stDEVICE_PARAM_ITEM& item : parameters)
        table->append({item.Code, item.Name, item.UnitOfMeasurement,
                       QString::number(item.UnitOfMeasurementID), item.Formula,
                       QString::number(item.ParameterID)});
    return table;
}

QStandardItemModel* CreateDeviceParametersModel(const QList<stDEVICE_PARAM_ITEM>& parameters)
{
    return CreateTableModel(DeviceParametersTable(parameters));
}
