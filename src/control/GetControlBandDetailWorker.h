#pragma once

#include "api/DetailWorker.h"
#include "control/stCTRL_OBJECT.h"

// Reads one control band's details. The server keeps one detail endpoint per command kind, so the
// worker is bound to a control type for its life: the type picks the endpoint, the details object read
// from the reply, the record filled and the signal emitted.
class GetControlBandDetailWorker : public DetailWorker
{
    Q_OBJECT

public:
    GetControlBandDetailWorker(QObject* parent, int controlTypeID);

    int ControlTypeID() const { return controlTypeID; }

    // A type outside the five kinds has no endpoint: nothing is sent and WorkerError says why.
    void SendRequest() override;

    // The common part of a details object.
    static stCTRL_OBJECT ParseControlBandDetails(const QJsonObject& details);

signals:
    void GetDetailsError(QString msg);
    void IOControlBandDetailsReady(bool Status, stCTRL_IO_OBJECT ioControlBand, QString msg);
    void ConfControlBandDetailsReady(bool Status, stCTRL_CONF_OBJECT confControlBand, QString msg);
    void RFControlBandDetailsReady(bool Status, stCTRL_RF_OBJECT rfControlBand, QString msg);
    void TimeControlBandDetailsReady(bool Status, stCTRL_TIME_OBJECT timeControlBand, QString msg);
    void SunSynkDeyeControlBandDetailsReady(bool Status, stCTRL_SUNSYNCDEYE_OBJECT sunsyncdeyeControlBand,
                                            QString msg);

protected:
    void EmitDetails(bool status, const QJsonObject& info, const QString& message) override;

private:
    int controlTypeID;
};
