#pragma once

#include "api/EnvelopeChangeWorker.h"

// Deletes one solar system; the list screen sends one request per selected system on the same worker.
class DeleteOstraneWorker : public EnvelopeChangeWorker
{
    Q_OBJECT

public:
    explicit DeleteOstraneWorker(QObject* parent);

signals:
    void OstraneDeleted(bool Status, QString message);

protected:
    void EmitResult(bool status, QString message) override { emit OstraneDeleted(status, message); }
};
