#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

// Base of the request objects: each holds the fields of one kind of request body and renders it.
class RequestObject : public QObject
{
    Q_OBJECT

public:
    explicit RequestObject(QObject* parent = nullptr);

    // The body: indented JSON, keys in ascending order, UTF-8, ending in a line feed.
    QString ToJson() const;

    static QByteArray RenderBody(const QJsonObject& body);
    // Stands in for the logged-in user's e-mail until the caller sets it; a reserved domain that
    // can never reach anyone.
    static QString PlaceholderEmail();

protected:
    virtual QJsonObject ToJsonObject() const = 0;
};

// A request object for a change made by the logged-in user, who must give a reason.
class AuditedRequestObject : public RequestObject
{
    Q_OBJECT

public:
    explicit AuditedRequestObject(QObject* parent = nullptr);

    void SetUserEmail(const QString& userEmail) { UserEmail = userEmail; }
    void SetReason(const QString& reason) { Reason = reason; }

protected:
    // The object's own members; UserEmail and Reason are added to them.
    virtual QJsonObject Fields() const = 0;
    QJsonObject ToJsonObject() const override;

    QString UserEmail;
    QString Reason;
};

// A body of one ID under a fixed key, such as a detail request.
class IdRequestObject : public RequestObject
{
    Q_OBJECT

protected:
    IdRequestObject(QString key, QObject* parent) : RequestObject(parent), key(std::move(key)) {}

    void SetId(const QJsonValue& value) { id = value; }
    QJsonObject ToJsonObject() const override { return {{key, id}}; }

private:
    QString key;
    QJsonValue id = 0;
};

// A change of one record, named by its ID under a fixed key, such as a delete.
class AuditedIdRequestObject : public AuditedRequestObject
{
    Q_OBJECT

protected:
    AuditedIdRequestObject(QString key, QObject* parent) : AuditedRequestObject(parent), key(std::move(key))
    {
    }

    void SetId(const QJsonValue& value) { id = value; }
    QJsonObject Fields() const override { return {{key, id}}; }

private:
    QString key;
    QJsonValue id = 0;
};

// A change of several records in one request, named by their IDs in a list under a fixed key, such as
// an enable/disable. The IDs keep the order they were added in, repeats included; an empty reason is
// left out.
class AuditedIdListRequestObject : public AuditedRequestObject
{
    Q_OBJECT

protected:
    AuditedIdListRequestObject(QString key, QObject* parent)
        : AuditedRequestObject(parent), key(std::move(key))
    {
    }

    void AddId(const QJsonValue& value) { ids.append(value); }
    QJsonObject Fields() const override { return {{key, ids}}; }
    QJsonObject ToJsonObject() const override;

private:
    QString key;
    QJsonArray ids;
};
