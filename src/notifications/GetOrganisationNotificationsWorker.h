#pragma once

#include "api/ListWorker.h"

// The notification bands of one site. The caller sets the body from a GetOrganisationNotificationsObject
// before each send.
class GetOrganisationNotificationsWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit GetOrganisationNotificationsWorker(QObject* parent);

signals:
    void OrganisationNotificationsReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override
    {
        emit OrganisationNotificationsReady(status, table);
    }
};
