#pragma once

#include "api/ChangeWorker.h"

// Creates a site, or edits one when made for editing; the edit flag picks the endpoint and the texts.
class AlterOrganisationWorker : public ChangeWorker
{
    Q_OBJECT

public:
    AlterOrganisationWorker(QObject* parent, bool isUpdate, QString jwt);

signals:
    void OrganisationAltered(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit OrganisationAltered(status, message); }
};
