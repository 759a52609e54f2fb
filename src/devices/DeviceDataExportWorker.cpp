/*
 * Sends the export request to its endpoint and reports the base class's reading of the reply as
 * one signal: the info text on success, otherwise the envelope message.
 */
#include "devices/DeviceDataExportWorker.h"

#include "api/JsonRead.h"

DeviceDataExportWorker::DeviceDataExportWorker(QObject* parent) : ManagementAPIWorker(parent) {}

void DeviceDataExportWorker::SendRequest()
{
    SendTo(Endpoint::DEVICE_DATA_EXPORT);
}

void DeviceDataExportWorker::ProcessReply(QString reply)
{
    ManagementAPIWorker::ProcessReply(reply);
    if (EnvelopeSucceeded())
        emit DeviceDataExported(true, JsonRead::Text(Info));
    else
        emit DeviceDataExported(false, EnvelopeMessage());
}
