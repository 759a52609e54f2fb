#pragma once

#include "api/DetailWorker.h"
#include "solar/stOSTRANE_METADATA_OBJECT.h"

// The stored set-up of one solar system, for the set-up window.
class GetOstraneDetailsWorker : public DetailWorker
{
    Q_OBJECT

public:
    explicit GetOstraneDetailsWorker(QObject* parent);

    // The record held in a details payload ({"OstraneDetails": {...}}); missing parts read as empty.
    static stOSTRANE_METADATA_OBJECT ReadOstrane(const QJsonObject& info);

signals:
    void OstraneDetailsReady(bool Status, stOSTRANE_METADATA_OBJECT device, QString msg);

protected:
    void EmitDetails(bool status, const QJsonObject& info, const QString& message) override;
};
