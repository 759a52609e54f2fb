#include "kit/WorkerSilence.h"

#include "api/HttpWorker.h"
#include "api/ManagementAPIWorker.h"

void SilenceWorkers(QObject* owner)
{
    for (ManagementAPIWorker* worker : owner->findChildren<ManagementAPIWorker*>()) {
        // Blocked as well as dropped: a failure the worker has already queued (a reply cut short) would
        // otherwise still come.
        worker->blockSignals(true);
        worker->Http()->DropAll();
    }
}
