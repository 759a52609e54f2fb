#pragma once

#include <QObject>

class HttpWorker;

// The login request: posts e-mail and password and answers with the user's name, token and
// administrator flag. Its reply has no envelope, so it is not an API worker.
class UserAuthenticate : public QObject
{
    Q_OBJECT

public:
    explicit UserAuthenticate(QObject* parent = nullptr);
    ~UserAuthenticate() override;

    void SetCredentials(const QString& email, const QString& password);
    QByteArray ToJson() const;
    // Sends the login request. An attempt still outstanding is superseded: its outcome never comes.
    void Authenticate();
    // The e-mail of the latest attempt, the only one whose outcome is reported.
    QString AttemptEmail() const { return attemptEmail; }

    // A token fit to travel as a header value: visible ASCII from the characters of HTTP tokens and of
    // base64 (letters, digits and !#$%&'*+-./=^_`|~), nothing else.
    static bool IsPlainToken(const QString& token);

    // Reads a status-200 reply; public so the reply handling can be exercised on its own.
    void ProcessReply(const QString& reply);

    HttpWorker* Http() const { return httpWorker; }

signals:
    void AuthenticationComplete(QString UserName, QString JWT, bool IsKelvraAdmin);
    void AuthenticateError(QString error);

private:
    QString email;
    QString attemptEmail;
    QString fullName;
    QString password;
    QString token;
    bool isKelvraAdmin = false;
    HttpWorker* httpWorker;

    const QString emailKey = QStringLiteral("Email");
    const QString passwordKey = QStringLiteral("Password");
    const QString fullNameKey = QStringLiteral("FullName");
    const QString jwtKey = QStringLiteral("JWT");
    const QString isKelvraAdminKey = QStringLiteral("IsKelvraAdmin");
};
