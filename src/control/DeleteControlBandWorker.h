#pragma once

#include "api/EnvelopeChangeWorker.h"

// Deletes one control band; the list screen sends one request per selected band on the same worker.
class DeleteControlBandWorker : public EnvelopeChangeWorker
{
    Q_OBJECT

public:
    explicit DeleteControlBandWorker(QObject* parent)
        : EnvelopeChangeWorker(parent, Endpoint::DELETE_CONTROL_BAND,
                               QStringLiteral("Control Band(s) deleted successfully."))
    {
    }

signals:
    void ControlBandDeleted(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit ControlBandDeleted(status, message); }
};
