/*
 * Builds a band worker whose endpoint and success text are fixed at construction, from the edit
 * flag and the control type's ControlKind entry.
 */
#include "control/AlterControlBandWorker.h"

#include "control/ControlKind.h"

namespace {

Endpoint EndpointOf(bool isUpdate, int controlTypeID)
{
    const ControlKind* kind = ControlKind::Find(controlTypeID);
    Q_ASSERT(kind);
    // Edit and create each take their own endpoint from the kind's entry.
    return isUpdate ? kind->editEndpoint : kind->createEndpoint;
}

} // namespace

AlterControlBandWorker::AlterControlBandWorker(QObject* parent, bool isUpdate, int controlTypeID)
    : EnvelopeChangeWorker(parent, EndpointOf(isUpdate, controlTypeID),
                           isUpdate ? QStringLiteral("Control band updated successfully.")
                                    : QStringLiteral("Control band created successfully.")),
      isUpdate(isUpdate), controlTypeID(controlTypeID)
{
}
