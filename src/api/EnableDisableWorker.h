#pragma once

#include "api/ManagementAPIWorker.h"

// Base of the enable/disable workers: one request for all chosen items; the answer lists, per item,
// whether the server changed it. EnableDisableDone carries one row with a text per unchanged item.
class EnableDisableWorker : public ManagementAPIWorker
{
    Q_OBJECT

public:
    void SendRequest() override;
    void ProcessReply(QString reply) override;

protected:
    // Failure text of an item: kindWord + " " + the item's idKey member (as a JSON string) + ending.
    // A worker that does not inspect items reports an empty table on success.
    EnableDisableWorker(QObject* parent, Endpoint endpoint, QString kindWord, QString idKey, QString ending,
                        bool inspectItems = true);

    // The ID of an unchanged item as its failure text shows it; the base takes JSON strings only.
    virtual QString ItemIdText(const QJsonValue& id) const;

    Endpoint endpoint;
    QString kindWord;
    QString idKey;
    QString ending;
    bool inspectItems;
};
