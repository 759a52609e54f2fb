#pragma once

#include "control/stCTRL_OBJECT.h"

#include <QList>

class QStandardItemModel;

// The linked notification bands of a loaded control band as the editor's table shows them: band ID,
// title, site, hysteresis, ignore period, notification type and "True"/"False". A new model without
// parent; the caller owns it.
QStandardItemModel* CreateControlNotificationsModel(const QList<stCTRL_NOTIF_TRIGGER_ITEM>& items);
