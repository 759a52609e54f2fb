#pragma once

#include "api/EnableDisableWorker.h"

// Enables or disables reports; the answer names each report the server left unchanged.
class EnableDisableServiceWorker : public EnableDisableWorker
{
    Q_OBJECT

public:
    explicit EnableDisableServiceWorker(QObject* parent);

protected:
    // Report IDs come back as numbers or as texts; either must name the report.
    QString ItemIdText(const QJsonValue& id) const override;
};
