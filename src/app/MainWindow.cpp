/*
 * Builds the window of a logged-in user. It adds the Help and Options menus and a stacked widget
 * whose page 0 is the home page of buttons, with the eight list screens after it, each given the
 * login e-mail and token. A home button refreshes its screen and then shows it, and each screen's
 * GoToHomeScreen returns to page 0. Logout and update checks only emit signals, which the receiver
 * acts on. Non-administrators never see the control button.
 */
#include "app/MainWindow.h"

#include "app/OptionsWindow.h"
#include "app/Resources.h"
#include "control/ControlWindow.h"
#include "dashboards/DashboardGroupsWindow.h"
#include "devices/DevicesWindow.h"
#include "notifications/NotificationsWindow.h"
#include "reports/ServicesWindow.h"
#include "sites/OrganisationsWindow.h"
#include "solar/OstraneWindow.h"
#include "ui_MainWindow.h"
#include "users/UsersWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

MainWindow::MainWindow(QWidget* parent, QString loginEmail, QString userName, bool isAdmin, QString jwt)
    : QMainWindow(parent), ui(new Ui::MainWindow), loginEmail(std::move(loginEmail)),
      userName(std::move(userName)), isAdmin(isAdmin), jwt(std::move(jwt))
{
    // The form's icon and logo come from the compiled-in images.
    InitKelvraResources();
    // setupUi must run before the code below, because it creates the stacked widget and the
    // buttons that code uses.
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Kelvra Qarn V4.00"));

    // The actions are children of the window and are freed with it.
    aboutAction = new QAction(tr("About &Qarn"), this);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::MenuAboutQarn);
    aboutQtAction = new QAction(tr("About &Qt"), this);
    connect(aboutQtAction, &QAction::triggered, this, &MainWindow::MenuAboutQt);
    helpMenu = menuBar()->addMenu(tr("&Help"));
    helpMenu->addAction(aboutAction);
    helpMenu->addAction(aboutQtAction);

    showOptionsAction = new QAction(tr("Show &Options"), this);
    connect(showOptionsAction, &QAction::triggered, this, &MainWindow::ShowOptions);
    checkForUpdatesAction = new QAction(tr("Check For &Updates"), this);
    connect(checkForUpdatesAction, &QAction::triggered, this, &MainWindow::CheckForUpdates);
    optionsMenu = menuBar()->addMenu(tr("&Options"));
    optionsMenu->addAction(showOptionsAction);
    optionsMenu->addAction(checkForUpdatesAction);

    // Pages 1 to 8, in the order of the home page's buttons.
    notificationsWindow = new NotificationsWindow(this, this->loginEmail, this->jwt);
    // The order of these addWidget calls fixes each screen's page index, so page 0 stays the home
    // page.
    ui->swMain->addWidget(notificationsWindow);
    controlWindow = new ControlWindow(this, this->loginEmail, this->jwt);
    ui->swMain->addWidget(controlWindow);
    usersWindow = new UsersWindow(this, this->loginEmail, this->jwt);
    ui->swMain->addWidget(usersWindow);
    organisationsWindow = new OrganisationsWindow(this, this->loginEmail, this->jwt);
    ui->swMain->addWidget(organisationsWindow);
    // The devices screen is the only one that is also told whether the user is an administrator.
    devicesWindow = new DevicesWindow(this, this->loginEmail, this->isAdmin, this->jwt);
    ui->swMain->addWidget(devicesWindow);
    servicesWindow = new ServicesWindow(this, this->loginEmail, this->jwt);
    ui->swMain->addWidget(servicesWindow);
    dashboardGroupsWindow = new DashboardGroupsWindow(this, this->loginEmail, this->jwt);
    ui->swMain->addWidget(dashboardGroupsWindow);
    ostraneWindow = new OstraneWindow(this, this->loginEmail, this->jwt);
    ui->swMain->addWidget(ostraneWindow);

    // Every screen is connected through the DisplayForm signal, so each one must be a DisplayForm.
    for (DisplayForm* screen : std::initializer_list<DisplayForm*>{
             notificationsWindow, controlWindow, usersWindow, organisationsWindow, devicesWindow,
             servicesWindow, dashboardGroupsWindow, ostraneWindow})
        connect(screen, &DisplayForm::GoToHomeScreen, this, &MainWindow::GoHome);

    // Control bands are for administrators only.
    if (!this->isAdmin)
        ui->btnMainControl->hide();
}

MainWindow::~MainWindow()
{
    // Only the generated form is deleted here. The screens were given this window as parent, and
    // the menus belong to the menu bar, so they are freed with the window.
    delete ui;
}

void MainWindow::MenuAboutQarn()
{
    // Plain lines: the user name comes from the server, and the first line decides that the box
    // shows no markup.
    const QString text = QStringLiteral("Kelvra Qarn V4.00\n") + tr("KQ-400") + QLatin1Char('\n') +
                         tr("Kelvra") + QLatin1Char('\n') + tr("All rights reserved.") + QLatin1Char('\n') +
                         tr("Logged in user: ") + userName;
    // The about box takes the user name as plain text, together with the fixed product lines.
    QMessageBox::about(this, QStringLiteral("About Qarn"), text);
}

void MainWindow::MenuAboutQt()
{
    QMessageBox::aboutQt(this, tr("About Qt"));
}

void MainWindow::ShowOptions()
{
    // The dialog lives on the stack and is modal, so it is destroyed once exec returns.
    OptionsWindow options(nullptr);
    options.exec();
}

void MainWindow::CheckForUpdates()
{
    // The menu check passes true for displayMessage, and the receiver decides what to do with it.
    emit CheckUpdates(true);
}

void MainWindow::ShowPage(DisplayForm* screen)
{
    screen->Refresh();
    ui->swMain->setCurrentWidget(screen);
}

void MainWindow::on_btnMainNotifications_clicked()
{
    ShowPage(notificationsWindow);
}

void MainWindow::on_btnMainUsers_clicked()
{
    ShowPage(usersWindow);
}

void MainWindow::on_btnMainOrganisations_clicked()
{
    ShowPage(organisationsWindow);
}

void MainWindow::on_btnMainDevices_clicked()
{
    ShowPage(devicesWindow);
}

void MainWindow::on_btnMainServices_clicked()
{
    ShowPage(servicesWindow);
}

void MainWindow::on_btnMainDashboard_clicked()
{
    ShowPage(dashboardGroupsWindow);
}

void MainWindow::on_btnMainLogout_clicked()
{
    // Only the signal is sent; the window does nothing else on logout.
    emit Logout();
}

void MainWindow::on_btnMainControl_clicked()
{
    // This page can be reached only through the button, which is hidden unless the user is an
    // administrator.
    ShowPage(controlWindow);
}

void MainWindow::on_btnMainOstrane_clicked()
{
    ShowPage(ostraneWindow);
}

void MainWindow::GoHome()
{
    // Index 0 is the home page built by the form, ahead of the eight screens added in the
    // constructor.
    ui->swMain->setCurrentIndex(0);
}
