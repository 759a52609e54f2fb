#pragma once

#include "api/RequestObject.h"
#include "solar/stOSTRANE_METADATA_OBJECT.h"

// The body of a solar system create or update. Only an update names the stored weather site, occupancy
// level and panel strings; names of linked records are never sent.
class AlterOstraneObject : public AuditedRequestObject
{
    Q_OBJECT

public:
    AlterOstraneObject(QObject* parent, bool isUpdate);

    void SetOstraneMetaDataObject(const stOSTRANE_METADATA_OBJECT& system) { System = system; }

protected:
    QJsonObject Fields() const override;

private:
    bool isUpdate;
    stOSTRANE_METADATA_OBJECT System;
};
