#pragma once

#include "FakeApiServer.h"
#include "GuiFixture.h"
#include "StandinStore.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

// The answers of the stand-in management API server, read from a sample data file: it checks the
// ApiKey header, logs in the sample users and answers every endpoint with sample records. Records of the
// kinds the data describes are kept as they are created, edited and deleted (StandinStore).
class StandinResponder
{
public:
    StandinResponder(const QString& apiKey, const QJsonObject& data);

    // Loads a sample data file; an empty object and an error text when it cannot be read.
    static QJsonObject LoadData(const QString& fileName, QString* error);

    // Preloads the server's answers and makes this object answer the rest.
    void InstallOn(FakeApiServer& server) const;

    // For screen tests on the sample data as shipped: starts the fixture and reads the data into `data`;
    // an empty text when both went well, else what went wrong.
    static QString StartWithSampleData(GuiFixture& gui, QJsonObject* data);
    // Resets the fixture; its server then answers from `data` as the stand-in does, with nothing kept
    // from an earlier test function.
    static void ResetWith(GuiFixture& gui, const QJsonObject& data);

    std::optional<FakeResponse> Respond(const RecordedRequest& request) const;

private:
    static FakeResponse AnswerFrom(const QJsonValue& answer);
    FakeResponse Login(const RecordedRequest& request) const;

    QString m_apiKey;
    QJsonObject m_data;
    // Shared by the copies the server's handler holds.
    std::shared_ptr<StandinStore> m_store;
};
