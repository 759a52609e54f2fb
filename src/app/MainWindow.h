#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QMenu;
class DisplayForm;
class NotificationsWindow;
class ControlWindow;
class UsersWindow;
class OrganisationsWindow;
class DevicesWindow;
class ServicesWindow;
class DashboardGroupsWindow;
class OstraneWindow;

namespace Ui {
class MainWindow;
}

// The window of a logged-in user: a home page of buttons in front of the eight list screens, with
// the Help and Options menus. Logout and update checks are handed back to the login window.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(QWidget* parent, QString loginEmail, QString userName, bool isAdmin, QString jwt);
    ~MainWindow() override;

signals:
    void Logout();
    void CheckUpdates(bool displayMessage);

private slots:
    void MenuAboutQarn();
    void MenuAboutQt();
    void ShowOptions();
    void CheckForUpdates();
    void on_btnMainNotifications_clicked();
    void on_btnMainUsers_clicked();
    void on_btnMainOrganisations_clicked();
    void on_btnMainDevices_clicked();
    void on_btnMainServices_clicked();
    void on_btnMainDashboard_clicked();
    void on_btnMainLogout_clicked();
    void on_btnMainControl_clicked();
    void on_btnMainOstrane_clicked();

public slots:
    void GoHome();

private:
    // Loads the screen's list afresh, then shows its page.
    void ShowPage(DisplayForm* screen);

    Ui::MainWindow* ui;
    QString loginEmail;
    QString userName;
    bool isAdmin;
    QString jwt;

    QMenu* helpMenu;
    QAction* aboutQtAction;
    QAction* aboutAction;

    QMenu* optionsMenu;
    QAction* showOptionsAction;
    QAction* checkForUpdatesAction;

    NotificationsWindow* notificationsWindow;
    ControlWindow* controlWindow;
    UsersWindow* usersWindow;
    OrganisationsWindow* organisationsWindow;
    DevicesWindow* devicesWindow;
    ServicesWindow* servicesWindow;
    DashboardGroupsWindow* dashboardGroupsWindow;
    OstraneWindow* ostraneWindow;
};
