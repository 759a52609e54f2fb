#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// For a look-up whose request follows the user's latest choice (the roles of the site just chosen, the
// devices of a site): each request goes through a fresh worker and the previous one is dropped with
// whatever it still waits for, so an answer to an older choice is never applied, however late it comes.
//   devices = new LatestLookup<GetDevicesInOrganisationWorker>(this, [this](QObject* owner) {
//       auto* worker = new GetDevicesInOrganisationWorker(owner);
//       connect(worker, &GetDevicesInOrganisationWorker::AllDevicesReady, this, &X::ShowDevices);
//       return worker; });
//   devices->Next()->Send(request);
template <class Worker> class LatestLookup
{
public:
    // `make` creates a worker with the given owner as parent and connects its signals.
    LatestLookup(QObject* owner, std::function<Worker*(QObject* owner)> make)
        : owner(owner), make(std::move(make))
    {
    }

    // The worker for the next request; the previous one no longer reports.
    Worker* Next()
    {
        if (current) {
            current->disconnect();
            current->deleteLater();
        }
        current = make(owner);
        return current;
    }

    Worker* Current() const { return current; }

private:
    QObject* owner;
    std::function<Worker*(QObject*)> make;
    QPointer<Worker> current;
};
