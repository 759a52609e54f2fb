/*
 * Builds a seven-column table model of linked notification bands, one row per item in list order,
 * with every cell held as text; the caller owns the returned model.
 */
#include "control/ControlNotificationsModel.h"

#include <QStandardItemModel>

QStandardItemModel* CreateControlNotificationsModel(const QList<stCTRL_NOTIF_TRIGGER_ITEM>& items)
{
    // Rows are sized up front, so an empty list gives a model with headers and no rows.
    auto* model = new QStandardItemModel(items.size(), 7);
    model->setHorizontalHeaderLabels({QStringLiteral("NotificationBandID"), QStringLiteral("Title"),
                                      QStringLiteral("Organisation"), QStringLiteral("Hysteresis"),
                                      QStringLiteral("Ignore"), QStringLiteral("NotificationType"),
                                      QStringLiteral("IsEnabled")});
    for (int row = 0; row < items.size(); ++row) {
        const stCTRL_NOTIF_TRIGGER_ITEM& item = items.at(row);
        // Numbers become decimal text and IsEnabled becomes True or False; for example, enabled
        // band 12 gives "12" in the first column and "True" in the last.
        const QStringList cells{QString::number(item.NotificationBandID),
                                item.Title,
                                item.Organisation,
                                QString::number(item.Hysteresis),
                                QString::number(item.Ignore),
                                item.NotificationType,
                                item.IsEnabled ? QStringLiteral("True") : QStringLiteral("False")};
        for (int column = 0; column < cells.size(); ++column)
            model->setItem(row, column, new QStandardItem(cells.at(column)));
    }
    return model;
}
