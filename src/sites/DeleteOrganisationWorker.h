#pragma once

#include "api/ChangeWorker.h"

// Deletes one site; a list screen sends one request per selected site on the same worker.
class DeleteOrganisationWorker : public ChangeWorker
{
    Q_OBJECT

public:
    explicit DeleteOrganisationWorker(QObject* parent);

signals:
    void OrganisationDeleted(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit OrganisationDeleted(status, message); }
};
