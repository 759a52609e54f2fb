#include "app/UserLogin.h"

#include "api/ResultTable.h"
#include "api/TextBytes.h"
#include "api/UserAuthenticate.h"
#include "app/MainWindow.h"
#include "app/Resources.h"
#include "app/WorkingFile.h"
#include "kit/MessageBoxes.h"
#include "ui_UserLogin.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

const int FirstUpdateCheckMs = 1000;
const int UpdateCheckIntervalMs = 3600000;

} // namespace

UserLogin::UserLogin(QWidget* parent) : QWidget(parent), ui(new Ui::UserLogin)
{
    // The form's icon and logo come from the compiled-in images.
    InitKelvraResources();
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Kelvra Qarn V4.00"));

    RegisterResultTableMetaTypes();

    userAuthenticate = new UserAuthenticate(nullptr);
    connect(userAuthenticate, &UserAuthenticate::AuthenticationComplete, this,
            &UserLogin::ProcessAuthentication);
    connect(userAuthenticate, &UserAuthenticate::AuthenticateError, this, &UserLogin::AuthenticateError);

    emailFileName = QStringLiteral("user.txt");
    loginEmail.clear();

    // Opened for writing too, so a first start leaves an empty file behind.
    QByteArray storedEmail;
    if (WorkingFile::ReadCreating(emailFileName, &storedEmail)) {
        ui->edtLoginUserEmail->setText(QString::fromUtf8(TextBytes::UpToZero(storedEmail)));
        ui->edtLoginUserEmail->setFocus();
    }

    updateTimer = new QTimer(this);
    connect(updateTimer, &QTimer::timeout, this, qOverload<>(&UserLogin::CheckForUpdates));
    updateTimer->start(FirstUpdateCheckMs);
}

UserLogin::~UserLogin()
{
    // A main window still open when the program ends goes with the window that made it.
    delete mainWindow;
    delete userAuthenticate;
    delete ui;
}

void UserLogin::CheckForUpdates(bool DisplayMessage)
{
    // The boxes below run nested event loops in which the update timer can tick (when the menu started
    // this check) and would start a further check on top of this one: one check at a time.
    if (checkingForUpdates)
        return;
    checkingForUpdates = true;

    AutoUpdater updater(nullptr);
    updater.SetCheckTimeout(updateCheckTimeout);
    const AutoUpdater::CheckResult result = updater.Check();
    if (result == AutoUpdater::CheckResult::UpdateAvailable) {
        if (MessageBoxes::Question(
                this, MessageBoxes::Title(),
                tr("A new version is available.\n\nWould you like to install the new version?"))) {
            MessageBoxes::Information(
                this, MessageBoxes::Title(),
                tr("The update will start soon.\n\nPlease follow the steps displayed on screen "
                   "and re-launch the application once all the updates are complete."));
            if (updater.StartUpdater()) {
                QCoreApplication::quit();
            } else {
                // Asking again every second would not help: say so and try again in an hour.
                MessageBoxes::Critical(this, MessageBoxes::Title(), tr("The updater could not be started."));
                updateTimer->start(UpdateCheckIntervalMs);
            }
        } else {
            MessageBoxes::Critical(
                this, MessageBoxes::Title(),
                tr("Please install the latest update.\n\nThe program will now be stopped."));
            QCoreApplication::quit();
        }
    } else {
        if (DisplayMessage)
            ReportNoUpdate(result);
        // Also after a check that did not happen: a missing or failing tool is seldom mended within
        // seconds, and the next hourly check tries again.
        updateTimer->start(UpdateCheckIntervalMs);
    }

    checkingForUpdates = false;
}

void UserLogin::CheckForUpdates()
{
    CheckForUpdates(false);
}

void UserLogin::ReportNoUpdate(AutoUpdater::CheckResult result)
{
    // Only a tool that answered may be taken for "no update"; otherwise the user learns why there is
    // no answer.
    QString failure;
    switch (result) {
    case AutoUpdater::CheckResult::NoUpdate:
        MessageBoxes::Information(this, MessageBoxes::Title(),
                                  tr("The latest version of the application is installed: ") +
                                      QStringLiteral("V4.00"));
        return;
    case AutoUpdater::CheckResult::UpdateAvailable:
        return;
    case AutoUpdater::CheckResult::NotStarted:
        failure = tr("Could not check for updates: the maintenance tool could not be started.");
        break;
    case AutoUpdater::CheckResult::NoAnswerInTime:
        failure = tr("Could not check for updates: the maintenance tool gave no answer in time.");
        break;
    case AutoUpdater::CheckResult::Failed:
        failure = tr("Could not check for updates: the maintenance tool failed.");
        break;
    }
    MessageBoxes::Critical(this, MessageBoxes::Title(), failure);
}

void UserLogin::ProcessAuthentication(QString UserName, QString JWT, bool IsKelvraAdmin)
{
    // A further reply (two logins sent before the first answer) must not open a second window.
    if (mainWindow)
        return;

    // The session belongs to the address that was authenticated, not to whatever the field holds now.
    const QString email = userAuthenticate->AttemptEmail();
    // A failed write is not reported, and it leaves the e-mail remembered before in place.
    WorkingFile::Replace(emailFileName, email.toUtf8());
    loginEmail = email;

    mainWindow = new MainWindow(nullptr, loginEmail, UserName, IsKelvraAdmin, JWT);
    connect(mainWindow, &MainWindow::Logout, this, &UserLogin::Logout);
    connect(mainWindow, &MainWindow::CheckUpdates, this, qOverload<bool>(&UserLogin::CheckForUpdates));
    // Hidden rather than closed: closing the only visible window would end the program.
    hide();
    mainWindow->showMaximized();
}

bool UserLogin::ValidateInput()
{
    if (ui->edtLoginUserEmail->text().isEmpty() || ui->edtLoginUserPass->text().isEmpty()) {
        MessageBoxes::Information(this, MessageBoxes::Title(), tr("Please add username and password."));
        return false;
    }
    return true;
}

void UserLogin::AuthenticateError(QString error)
{
    MessageBoxes::Critical(this, MessageBoxes::Title(), error);
}

void UserLogin::Login()
{
    if (!ValidateInput())
        return;
    userAuthenticate->SetCredentials(ui->edtLoginUserEmail->text(), ui->edtLoginUserPass->text());
    userAuthenticate->Authenticate();
}

void UserLogin::Logout()
{
    show();
    ui->edtLoginUserPass->clear();
    // The main window sent the signal that runs this slot: it goes once that signal has returned.
    if (mainWindow) {
        mainWindow->hide();
        mainWindow->deleteLater();
        mainWindow = nullptr;
    }
}

void UserLogin::on_btnLoginUserLogin_clicked()
{
    Login();
}

void UserLogin::on_edtLoginUserPass_returnPressed()
{
    Login();
}

void UserLogin::on_edtLoginUserEmail_returnPressed()
{
    Login();
}
