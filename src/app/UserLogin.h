#pragma once

#include "app/AutoUpdater.h"

#include <QString>
#include <QWidget>

class MainWindow;
class QTimer;
class UserAuthenticate;

namespace Ui {
class UserLogin;
}

// The first and last window of every run: asks for e-mail and password, remembers the last e-mail in
// "user.txt", hands a successful login over to the main window and takes over again at logout. It also
// carries the update timer and the update check.
class UserLogin : public QWidget
{
    Q_OBJECT

public:
    explicit UserLogin(QWidget* parent = nullptr);
    ~UserLogin() override;

    // The repeating timer of the update checks.
    QTimer* UpdateTimer() const { return updateTimer; }
    // How long an update check waits for the maintenance tool; only tests shorten it.
    void SetUpdateCheckTimeout(int milliseconds) { updateCheckTimeout = milliseconds; }

public slots:
    void CheckForUpdates(bool DisplayMessage);
    void CheckForUpdates();
    void ProcessAuthentication(QString UserName, QString JWT, bool IsKelvraAdmin);

private slots:
    bool ValidateInput();
    void AuthenticateError(QString error);
    void Login();
    void Logout();
    void on_btnLoginUserLogin_clicked();
    void on_edtLoginUserPass_returnPressed();
    void on_edtLoginUserEmail_returnPressed();

private:
    void ReportNoUpdate(AutoUpdater::CheckResult result);

    Ui::UserLogin* ui;
    MainWindow* mainWindow = nullptr;
    UserAuthenticate* userAuthenticate;
    QString loginEmail;
    QString emailFileName;
    QTimer* updateTimer;
    int updateCheckTimeout = AutoUpdater::DefaultCheckTimeoutMs;

    // Set while a check runs or its boxes are open, so timer ticks do not stack further checks.
    bool checkingForUpdates = false;
};
