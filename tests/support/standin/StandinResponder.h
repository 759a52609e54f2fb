#pragma once

#include "FakeApiServer.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The answers of the stand-in management API server, read from a sample data file: it checks the
// ApiKey header, logs in the sample users and answers every endpoint with sample records.
class StandinResponder
{
public:
    StandinResponder(const QString& apiKey, const QJsonObject& data);

    // Loads a sample data file; an empty object and an error text when it cannot be read.
    static QJsonObject LoadData(const QString& fileName, QString* error);

    // Preloads the server's answers and makes this object answer the rest.
    void InstallOn(FakeApiServer& server) const;

    std::optional<FakeResponse> Respond(const RecordedRequest& request) const;

private:
    static FakeResponse AnswerFrom(const QJsonValue& answer);
    FakeResponse Login(const RecordedRequest& request) const;

    QString m_apiKey;
    QJsonObject m_data;
};
