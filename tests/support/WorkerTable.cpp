/*
 * Builds one table for table-driven worker tests. Each row gives a test name, a factory that makes
 * the worker from a token, the endpoint it calls, its result signal as a SIGNAL() string, and the
 * kind of result that signal carries. The table is built once, on first use, and WorkerNamed picks
 * a row by name. RegisterWorkerTableTypes registers the value types those signals carry; tests
 * that spy on or queue the signals call it before using any row.
 */
#include "WorkerTable.h"

#include "api/GetOrganisationsWorker.h"
#include "api/ResultTable.h"
#include "control/AlterConfigControlBandWorker.h"
#include "control/AlterIOControlBandWorker.h"
#include "control/AlterRFControlBandWorker.h"
#include "control/AlterSunSynkDeyeControlBandWorker.h"
#include "control/AlterTimeControlBandWorker.h"
#include "control/DeleteControlBandWorker.h"
#include "control/EnableDisableControlBandWorker.h"
#include "control/GetControlBandsWorker.h"
#include "control/GetControlCommandsWorker.h"
#include "control/GetControlDevicesInOrganisationWorker.h"
#include "control/GetControlGatewaysInOrganisationWorker.h"
#include "control/GetControlPeripheralsWorker.h"
#include "control/GetControlScheduleTypesWorker.h"
#include "control/GetControlTargetsWorker.h"
#include "control/GetControlTriggersWorker.h"
#include "control/GetControlTypesWorker.h"
#include "dashboards/AlterDashboardGroupWorker.h"
#include "dashboards/DeleteDashboardGroupWorker.h"
#include "dashboards/GetDashboardGroupDetailWorker.h"
#include "dashboards/GetDashboardGroupsWorker.h"
#include "devices/AlterDeviceWorker.h"
#include "devices/DeleteDeviceWorker.h"
#include "devices/DeviceDataExportWorker.h"
#include "devices/GetConfigNumbersWorker.h"
#include "devices/GetDeviceDetailWorker.h"
#include "devices/GetDeviceLatestPostWorker.h"
#include "devices/GetDeviceParametersWorker.h"
#include "devices/GetDeviceTypesWorker.h"
#include "devices/GetDevicesInOrganisationWorker.h"
#include "devices/GetDevicesWorker.h"
#include "devices/GetHardwareVersionsWorker.h"
#include "devices/GetSoftwareVersionsWorker.h"
#include "devices/GetTemplateParametersWorker.h"
#include "devices/GetUnitsOfMeasurementsWorker.h"
#include "notifications/AlterNotificationWorker.h"
#include "notifications/DeleteNotificationWorker.h"
#include "notifications/EnableDisableNotificationWorker.h"
#include "notifications/GetNotificationDetailWorker.h"
#include "notifications/GetNotificationTypesWorker.h"
#include "notifications/GetNotificationsWorker.h"
#include "notifications/GetOrganisationNotificationsWorker.h"
#include "reports/AlterServiceWorker.h"
#include "reports/DeleteDataPlotWorker.h"
#include "reports/DeleteServiceGroupWorker.h"
#include "reports/DeleteServiceWorker.h"
#include "reports/EnableDisableServiceWorker.h"
#include "reports/GetBotCategoriesWorker.h"
#include "reports/GetBotInputParametersWorker.h"
#include "reports/GetBotsInCategoryWorker.h"
#include "reports/GetServiceDetailWorker.h"
#include "reports/GetServiceFrequencyTypesWorker.h"
#include "reports/GetServicesWorker.h"
#include "sites/AlterOrganisationWorker.h"
#include "sites/DeleteOrganisationWorker.h"
#include "sites/GetOrganisationDetailWorker.h"
#include "sites/GetParentsWorker.h"
#include "sites/NotificationSetupReportWorker.h"
#include "solar/AlterOstraneWorker.h"
#include "solar/DeleteOstraneWorker.h"
#include "solar/EnableDisableOstraneWorker.h"
#include "solar/GetOstraneBatteryTypesWorker.h"
#include "solar/GetOstraneDetailsSetupWorker.h"
#include "solar/GetOstraneDetailsWorker.h"
#include "solar/GetOstraneInverterTypesWorker.h"
#include "solar/GetOstraneLatestPostWorker.h"
#include "solar/GetOstraneOccupancyLevelsWorker.h"
#include "solar/GetOstraneWorker.h"
#include "solar/LoadsheddingAreaOstraneWorker.h"
#include "solar/UpdateOstraneBatteryCapWorker.h"
#include "users/AlterUserWorker.h"
#include "users/DeleteUserWorker.h"
#include "users/GetUserDetailWorker.h"
#include "users/GetUserRolesWorker.h"
#include "users/GetUsersInOrganisationWorker.h"
#include "users/GetUsersWorker.h"

namespace {

// A worker made with the token where its constructor takes one.
template <class Worker> std::unique_ptr<ManagementAPIWorker> WithToken(const QString& jwt)
{
    // The worker gets a null parent, so the returned unique_ptr alone owns it. The token goes in
    // as the second constructor argument. The result converts to a ManagementAPIWorker pointer, so
    // Worker must derive from that class.
    return std::make_unique<Worker>(nullptr, jwt);
}

// Takes the token only so that every factory in the table has the same signature, a QString in and
// a ManagementAPIWorker pointer out. The token is ignored, and the worker is made with just a null
// parent.
template <class Worker> std::unique_ptr<ManagementAPIWorker> WithoutToken(const QString&)
{
    return std::make_unique<Worker>(nullptr);
}

// The bot input-parameter worker set to one kind of parameters.
template <enSERV_BOT_PARAM_TYPES type> std::unique_ptr<ManagementAPIWorker> BotParameters(const QString&)
{
    // The parameter kind is a template argument rather than a captured value, so each
    // instantiation is a plain function the table can store as a factory. Three rows use it, one
    // per kind.
    auto worker = std::make_unique<GetBotInputParametersWorker>(nullptr);
    // Set before the worker is handed out, so the kind is fixed before any request. The rows'
    // result signal also carries an enSERV_BOT_PARAM_TYPES value.
    worker->SetParameterType(type);
    // The unique_ptr of the derived type converts to the base-class pointer on return.
    return worker;
}

} // namespace

// The table's signals carry these types as arguments. A signal spy or a queued connection can only
// handle argument types known to the meta-type system, so this runs before such signals are
// recorded.
void RegisterWorkerTableTypes()
{
    // ResultTable, carried by every List row's signal.
    RegisterResultTableMetaTypes();
    // The struct types below are the middle argument of the Detail rows' signals: one each for
    // sites, users, devices, reports, notifications, dashboard groups and solar systems.
    qRegisterMetaType<stORG_OBJECT>();
    qRegisterMetaType<stUSR_OBJECT>();
    qRegisterMetaType<stDEVICE_OBJECT>();
    qRegisterMetaType<stSERV_OBJECT>();
    // The third argument of the bot-parameter signal.
    qRegisterMetaType<enSERV_BOT_PARAM_TYPES>();
    qRegisterMetaType<stNOTIF_OBJECT>();
    qRegisterMetaType<stDASH_OBJECT>();
    qRegisterMetaType<stOSTRANE_METADATA_OBJECT>();
}

// Built on the first call as a function-local static, which C++ initialises exactly once. It is
// returned by const reference, so rows and their names stay valid for the rest of the program.
const QVector<WorkerRow>& WorkerTable()
{
    // Rows whose worker constructor takes a token use WithToken, and the rest use WithoutToken.
    // Alter workers are made through a lambda that passes false for a create row and true for an
    // edit or update row; site create and edit also pass the token. Kinds follow the signal's
    // shape: List rows carry a ResultTable, Detail rows a struct and a text, Change and Text rows
    // a text, and the one Flag row only a bool. Enable/disable rows are List rows because their
    // signal carries a ResultTable.
    static const QVector<WorkerRow> table{
        // Sites
        {"site list", WithToken<GetOrganisationsWorker>, Endpoint::GET_ORGANISATIONS,
         SIGNAL(AllOrganisationsReady(bool, ResultTable)), WorkerRow::List},
        {"parent sites", WithToken<GetParentsWorker>, Endpoint::GET_PARENTS,
         SIGNAL(AllParentsReady(bool, ResultTable)), WorkerRow::List},
        {"site create",
         [](const QString& jwt) { return std::make_unique<AlterOrganisationWorker>(nullptr, false, jwt); },
         Endpoint::CREATE_ORGANISATION, SIGNAL(OrganisationAltered(bool, QString)), WorkerRow::Change},
        {"site edit",
         [](const QString& jwt) { return std::make_unique<AlterOrganisationWorker>(nullptr, true, jwt); },
         Endpoint::EDIT_ORGANISATION, SIGNAL(OrganisationAltered(bool, QString)), WorkerRow::Change},
        {"site delete", WithoutToken<DeleteOrganisationWorker>, Endpoint::DELETE_ORGANISATION,
         SIGNAL(OrganisationDeleted(bool, QString)), WorkerRow::Change},
        {"site detail", WithoutToken<GetOrganisationDetailWorker>, Endpoint::GET_ORGANISATION_DETAIL,
         SIGNAL(OrgainisationDetailsReady(bool, stORG_OBJECT, QString)), WorkerRow::Detail},
        {"notification setup report", WithoutToken<NotificationSetupReportWorker>,
         Endpoint::NOTIFICATION_SETUP_REPORT, SIGNAL(NotificationSetupReport(bool, QString)),
         WorkerRow::Text},
        // Users
        {"user list", WithToken<GetUsersWorker>, Endpoint::GET_USERS,
         SIGNAL(AllUsersReady(bool, ResultTable)), WorkerRow::List},
        {"user roles", WithoutToken<GetUserRolesWorker>, Endpoint::GET_USER_ROLES,
         SIGNAL(AllUserRolesReady(bool, ResultTable)), WorkerRow::List},
        {"users of a site", WithToken<GetUsersInOrganisationWorker>, Endpoint::GET_USERS_IN_ORGANISATION,
         SIGNAL(AllUsersInOrgReady(bool, ResultTable)), WorkerRow::List},
        {"user create", [](const QString&) { return std::make_unique<AlterUserWorker>(nullptr, false); },
         Endpoint::CREATE_USER, SIGNAL(UserAltered(bool, QString)), WorkerRow::Change},
        {"user edit", [](const QString&) { return std::make_unique<AlterUserWorker>(nullptr, true); },
         Endpoint::EDIT_USER, SIGNAL(UserAltered(bool, QString)), WorkerRow::Change},
        {"user delete", WithoutToken<DeleteUserWorker>, Endpoint::DELETE_USER,
         SIGNAL(UserDeleted(bool, QString)), WorkerRow::Change},
        {"user detail", WithoutToken<GetUserDetailWorker>, Endpoint::GET_USER_DETAIL,
         SIGNAL(UserDetailsReady(bool, stUSR_OBJECT, QString)), WorkerRow::Detail},
        // Devices
        {"device list", WithToken<GetDevicesWorker>, Endpoint::GET_DEVICES,
         SIGNAL(AllDevicesReady(bool, ResultTable)), WorkerRow::List},
        {"device delete", WithoutToken<DeleteDeviceWorker>, Endpoint::DELETE_DEVICE,
         SIGNAL(DeviceDeleted(bool, QString)), WorkerRow::Change},
        {"device detail", WithoutToken<GetDeviceDetailWorker>, Endpoint::GET_DEVICE_DETAIL,
         SIGNAL(DeviceDetailsReady(bool, stDEVICE_OBJECT, QString)), WorkerRow::Detail},
        {"device create", [](const QString&) { return std::make_unique<AlterDeviceWorker>(nullptr, false); },
         Endpoint::CREATE_DEVICE, SIGNAL(DeviceAltered(bool, QString)), WorkerRow::Change},
        {"device edit", [](const QString&) { return std::make_unique<AlterDeviceWorker>(nullptr, true); },
         Endpoint::EDIT_DEVICE, SIGNAL(DeviceAltered(bool, QString)), WorkerRow::Change},
        {"device types", WithoutToken<GetDeviceTypesWorker>, Endpoint::GET_DEVICE_TYPES,
         SIGNAL(AllDeviceTypesReady(bool, ResultTable)), WorkerRow::List},
        {"config numbers", WithoutToken<GetConfigNumbersWorker>, Endpoint::GET_CONFIG_NUMBERS,
         SIGNAL(AllConfigNumbersReady(bool, ResultTable)), WorkerRow::List},
        {"hardware versions", WithoutToken<GetHardwareVersionsWorker>, Endpoint::GET_HARDWARE_VERSIONS,
         SIGNAL(AllHardwareVerReady(bool, ResultTable)), WorkerRow::List},
        {"software versions", WithoutToken<GetSoftwareVersionsWorker>, Endpoint::GET_SOFTWARE_VERSIONS,
         SIGNAL(AllSoftwareVerReady(bool, ResultTable)), WorkerRow::List},
        {"template parameters", WithoutToken<GetTemplateParametersWorker>, Endpoint::GET_TEMPLATE_PARAMETERS,
         SIGNAL(AllTemplateParamsReady(bool, ResultTable)), WorkerRow::List},
        {"units", WithoutToken<GetUnitsOfMeasurementsWorker>, Endpoint::GET_UNITS_OF_MEASUREMENTS,
         SIGNAL(AllUnitsReady(bool, ResultTable)), WorkerRow::List},
        {"devices of a site", WithoutToken<GetDevicesInOrganisationWorker>,
         Endpoint::GET_DEVICES_IN_ORGANISATION, SIGNAL(AllDevicesInOrgReady(bool, ResultTable)),
         WorkerRow::List},
        {"device parameters", WithoutToken<GetDeviceParametersWorker>, Endpoint::GET_DEVICE_PARAMETERS,
         SIGNAL(AllDeviceParametersReady(bool, ResultTable)), WorkerRow::List},
        {"device latest post", WithoutToken<GetDeviceLatestPostWorker>, Endpoint::GET_DEVICE_LATEST_POST,
         SIGNAL(LatestPostReady(bool, ResultTable)), WorkerRow::List},
        {"device data export", WithoutToken<DeviceDataExportWorker>, Endpoint::DEVICE_DATA_EXPORT,
         SIGNAL(DeviceDataExported(bool, QString)), WorkerRow::Text},
        // Dashboard groups
        {"dashboard group list", WithToken<GetDashboardGroupsWorker>, Endpoint::GET_DASHBOARD_GROUPS,
         SIGNAL(AllDashboardGroupsReady(bool, ResultTable)), WorkerRow::List},
        {"dashboard group detail", WithoutToken<GetDashboardGroupDetailWorker>,
         Endpoint::GET_DASHBOARD_GROUP_DETAIL,
         SIGNAL(DashboardGroupDetailsReady(bool, stDASH_OBJECT, QString)), WorkerRow::Detail},
        {"dashboard group create",
         [](const QString&) { return std::make_unique<AlterDashboardGroupWorker>(nullptr, false); },
         Endpoint::CREATE_DASHBOARD_GROUP, SIGNAL(DashboardGroupAltered(bool, QString)), WorkerRow::Change},
        {"dashboard group edit",
         [](const QString&) { return std::make_unique<AlterDashboardGroupWorker>(nullptr, true); },
         Endpoint::EDIT_DASHBOARD_GROUP, SIGNAL(DashboardGroupAltered(bool, QString)), WorkerRow::Change},
        {"dashboard group delete", WithoutToken<DeleteDashboardGroupWorker>, Endpoint::DELETE_DASHBOARD_GROUP,
         SIGNAL(DashboardGroupDeleted(bool, QString)), WorkerRow::Change},
        // Notification bands
        {"notification list", WithToken<GetNotificationsWorker>, Endpoint::GET_NOTIFICATIONS,
         SIGNAL(AllNotificationsReady(bool, ResultTable)), WorkerRow::List},
        {"notification types", WithoutToken<GetNotificationTypesWorker>, Endpoint::GET_NOTIFICATION_TYPES,
         SIGNAL(AllNotificationTypesReady(bool, ResultTable)), WorkerRow::List},
        {"notifications of a site", WithoutToken<GetOrganisationNotificationsWorker>,
         Endpoint::GET_ORGANISATION_NOTIFICATIONS, SIGNAL(OrganisationNotificationsReady(bool, ResultTable)),
         WorkerRow::List},
        {"notification detail", WithoutToken<GetNotificationDetailWorker>, Endpoint::GET_NOTIFICATION_DETAIL,
         SIGNAL(NotificationDetailsReady(bool, stNOTIF_OBJECT, QString)), WorkerRow::Detail},
        {"notification create",
         [](const QString&) { return std::make_unique<AlterNotificationWorker>(nullptr, false); },
         Endpoint::CREATE_NOTIFICATION, SIGNAL(NotificationAltered(bool, QString)), WorkerRow::Change},
        {"notification edit",
         [](const QString&) { return std::make_unique<AlterNotificationWorker>(nullptr, true); },
         Endpoint::EDIT_NOTIFICATION, SIGNAL(NotificationAltered(bool, QString)), WorkerRow::Change},
        {"notification delete", WithoutToken<DeleteNotificationWorker>, Endpoint::DELETE_NOTIFICATION,
         SIGNAL(NotificationDeleted(bool, QString)), WorkerRow::Change},
        {"notification enable/disable", WithoutToken<EnableDisableNotificationWorker>,
         Endpoint::ENABLE_DISABLE_NOTIFICATIONS, SIGNAL(EnableDisableDone(bool, ResultTable)),
         WorkerRow::List},
        // Control bands. Their change workers answer by the envelope alone, as a text worker does; the
        // detail worker, whose refusal has a signal of its own, is covered by the control tests.
        {"control band list", WithoutToken<GetControlBandsWorker>, Endpoint::GET_CONTROL_BANDS,
         SIGNAL(AllControlBandsReady(bool, ResultTable)), WorkerRow::List},
        {"control targets", WithoutToken<GetControlTargetsWorker>, Endpoint::GET_CONTROL_TARGETS,
         SIGNAL(AllControlTargetsReady(bool, ResultTable)), WorkerRow::List},
        {"control triggers", WithoutToken<GetControlTriggersWorker>, Endpoint::GET_CONTROL_TRIGGERS,
         SIGNAL(AllControlTriggersReady(bool, ResultTable)), WorkerRow::List},
        {"control types", WithoutToken<GetControlTypesWorker>, Endpoint::GET_CONTROL_TYPES,
         SIGNAL(AllControlTypesReady(bool, ResultTable)), WorkerRow::List},
        {"control schedule types", WithoutToken<GetControlScheduleTypesWorker>,
         Endpoint::GET_CONTROL_SCHEDULE_TYPES, SIGNAL(AllControlScheduleTypesReady(bool, ResultTable)),
         WorkerRow::List},
        {"control peripherals", WithoutToken<GetControlPeripheralsWorker>, Endpoint::GET_CONTROL_PERIPHERALS,
         SIGNAL(AllControlPeriphReady(bool, ResultTable)), WorkerRow::List},
        {"control command templates", WithoutToken<GetControlCommandsWorker>, Endpoint::GET_TEMPLATE_COMMANDS,
         SIGNAL(AllControlCommandsReady(bool, ResultTable)), WorkerRow::List},
        {"control gateways of a site", WithoutToken<GetControlGatewaysInOrganisationWorker>,
         Endpoint::GET_CONTROL_GATEWAYS_IN_ORGANISATION,
         SIGNAL(AllControlGatewaysInOrgReady(bool, ResultTable)), WorkerRow::List},
        {"control devices of a site", WithoutToken<GetControlDevicesInOrganisationWorker>,
         Endpoint::GET_CONTROL_DEVICES_IN_ORGANISATION,
         SIGNAL(AllControlDevicesInOrgReady(bool, ResultTable)), WorkerRow::List},
        {"control band enable/disable", WithoutToken<EnableDisableControlBandWorker>,
         Endpoint::ENABLE_DISABLE_CONTROL_BAND, SIGNAL(EnableDisableDone(bool, ResultTable)),
         WorkerRow::List},
        {"control band delete", WithoutToken<DeleteControlBandWorker>, Endpoint::DELETE_CONTROL_BAND,
         SIGNAL(ControlBandDeleted(bool, QString)), WorkerRow::Text},
        {"IO control band create",
         [](const QString&) { return std::make_unique<AlterIOControlBandWorker>(nullptr, false); },
         Endpoint::CREATE_IO_CONTROL_BAND, SIGNAL(IOControlBandAltered(bool, QString)), WorkerRow::Text},
        {"IO control band edit",
         [](const QString&) { return std::make_unique<AlterIOControlBandWorker>(nullptr, true); },
         Endpoint::EDIT_IO_CONTROL_BAND, SIGNAL(IOControlBandAltered(bool, QString)), WorkerRow::Text},
        {"config control band create",
         [](const QString&) { return std::make_unique<AlterConfigControlBandWorker>(nullptr, false); },
         Endpoint::CREATE_CONFIG_CONTROL_BAND, SIGNAL(ConfControlBandAltered(bool, QString)),
         WorkerRow::Text},
        {"config control band edit",
         [](const QString&) { return std::make_unique<AlterConfigControlBandWorker>(nullptr, true); },
         Endpoint::EDIT_CONFIG_CONTROL_BAND, SIGNAL(ConfControlBandAltered(bool, QString)), WorkerRow::Text},
        {"time control band create",
         [](const QString&) { return std::make_unique<AlterTimeControlBandWorker>(nullptr, false); },
         Endpoint::CREATE_TIME_CONTROL_BAND, SIGNAL(TimeControlBandAltered(bool, QString)), WorkerRow::Text},
        {"time control band edit",
         [](const QString&) { return std::make_unique<AlterTimeControlBandWorker>(nullptr, true); },
         Endpoint::EDIT_TIME_CONTROL_BAND, SIGNAL(TimeControlBandAltered(bool, QString)), WorkerRow::Text},
        {"RF control band create",
         [](const QString&) { return std::make_unique<AlterRFControlBandWorker>(nullptr, false); },
         Endpoint::CREATE_RF_CONTROL_BAND, SIGNAL(RFControlBandAltered(bool, QString)), WorkerRow::Text},
        {"RF control band edit",
         [](const QString&) { return std::make_unique<AlterRFControlBandWorker>(nullptr, true); },
         Endpoint::EDIT_RF_CONTROL_BAND, SIGNAL(RFControlBandAltered(bool, QString)), WorkerRow::Text},
        {"inverter control band create",
         [](const QString&) { return std::make_unique<AlterSunSynkDeyeControlBandWorker>(nullptr, false); },
         Endpoint::CREATE_SUNSYNK_CONTROL_BAND_DETAILS, SIGNAL(SunSynkDeyeControlBandAltered(bool, QString)),
         WorkerRow::Text},
        {"inverter control band edit",
         [](const QString&) { return std::make_unique<AlterSunSynkDeyeControlBandWorker>(nullptr, true); },
         Endpoint::EDIT_SUNSYNK_CONTROL_BAND_DETAILS, SIGNAL(SunSynkDeyeControlBandAltered(bool, QString)),
         WorkerRow::Text},
        // Reports
        {"report delete", WithoutToken<DeleteServiceGroupWorker>, Endpoint::DELETE_REPORT,
         SIGNAL(ServiceGroupDeleted(bool, QString)), WorkerRow::Change},
        {"attachment delete", WithoutToken<DeleteServiceWorker>, Endpoint::DELETE_ATTACHMENT,
         SIGNAL(ServiceDeleted(bool, QString)), WorkerRow::Change},
        {"data plot delete", WithoutToken<DeleteDataPlotWorker>, Endpoint::DELETE_DATA_PLOT,
         SIGNAL(DataPlotDeleted(bool, QString)), WorkerRow::Change},
        // Solar systems. Their change workers answer by the envelope alone, as a text worker does.
        {"solar system list", WithToken<GetOstraneWorker>, Endpoint::GET_OSTRANE_DEVICES,
         SIGNAL(AllOstraneReady(bool, ResultTable)), WorkerRow::List},
        {"inverter types", WithoutToken<GetOstraneInverterTypesWorker>, Endpoint::GET_INVERTER_TYPES,
         SIGNAL(AllInverterTypesReady(bool, ResultTable)), WorkerRow::List},
        {"occupancy levels", WithoutToken<GetOstraneOccupancyLevelsWorker>, Endpoint::GET_OCCUPANCY_LEVELS,
         SIGNAL(AllOccupancyLevelsReady(bool, ResultTable)), WorkerRow::List},
        {"battery types", WithoutToken<GetOstraneBatteryTypesWorker>, Endpoint::GET_BATTERY_TYPES,
         SIGNAL(AllBatteryTypesReady(bool, ResultTable)), WorkerRow::List},
        {"solar set-up devices", WithoutToken<GetOstraneDetailsSetupWorker>,
         Endpoint::GET_OSTRANE_SETUP_DEVICES, SIGNAL(DetailsSetupReady(bool, ResultTable)), WorkerRow::List},
        {"load-shedding area search", WithoutToken<LoadsheddingAreaOstraneWorker>,
         Endpoint::SEARCH_LOADSHEDDING_AREAS, SIGNAL(Loadsheddingarearetrieved(bool, ResultTable)),
         WorkerRow::List},
        {"latest settings post", WithoutToken<GetOstraneLatestPostWorker>, Endpoint::GET_LATEST_SETTINGS_POST,
         SIGNAL(LatestPostReady(bool, ResultTable)), WorkerRow::List},
        {"solar system detail", WithoutToken<GetOstraneDetailsWorker>, Endpoint::GET_OSTRANE_DETAILS,
         SIGNAL(OstraneDetailsReady(bool, stOSTRANE_METADATA_OBJECT, QString)), WorkerRow::Detail},
        {"solar system create",
         [](const QString&) { return std::make_unique<AlterOstraneWorker>(nullptr, false); },
         Endpoint::CREATE_OSTRANE_META_DATA, SIGNAL(OstraneAlter(bool, QString)), WorkerRow::Text},
        {"solar system update",
         [](const QString&) { return std::make_unique<AlterOstraneWorker>(nullptr, true); },
         Endpoint::UPDATE_OSTRANE_META_DATA, SIGNAL(OstraneAlter(bool, QString)), WorkerRow::Text},
        {"solar system delete", WithoutToken<DeleteOstraneWorker>, Endpoint::DELETE_OSTRANE,
         SIGNAL(OstraneDeleted(bool, QString)), WorkerRow::Text},
        {"solar system enable/disable", WithoutToken<EnableDisableOstraneWorker>,
         Endpoint::ENABLE_DISABLE_OSTRANE, SIGNAL(EnableDisableDone(bool, ResultTable)), WorkerRow::List},
        {"battery capacity", WithoutToken<UpdateOstraneBatteryCapWorker>, Endpoint::SET_BAT_CAPACITY_SETTING,
         SIGNAL(BatteryCapacityReady(bool)), WorkerRow::Flag},
        {"report list", WithToken<GetServicesWorker>, Endpoint::GET_REPORTS,
         SIGNAL(AllServicesReady(bool, ResultTable)), WorkerRow::List},
        {"report run schedules", WithoutToken<GetServiceFrequencyTypesWorker>, Endpoint::GET_FREQUENCY_TYPES,
         SIGNAL(AllServiceFrequencyTypesReady(bool, ResultTable)), WorkerRow::List},
        {"bot categories", WithoutToken<GetBotCategoriesWorker>, Endpoint::GET_BOT_CATEGORIES,
         SIGNAL(AllBotCategoriesReady(bool, ResultTable)), WorkerRow::List},
        {"bots of a category", WithoutToken<GetBotsInCategoryWorker>, Endpoint::GET_BOTS_IN_CATEGORY,
         SIGNAL(AllBotsInCategoryReady(bool, ResultTable)), WorkerRow::List},
        {"bot default parameters", BotParameters<SERV_BOT_PARAM_DEFAULT>,
         Endpoint::GET_BOT_DEFAULT_PARAMETERS,
         SIGNAL(AllBotsInputParametersReady(bool, ResultTable, enSERV_BOT_PARAM_TYPES)), WorkerRow::List},
        {"bot time parameters", BotParameters<SERV_BOT_PARAM_TIME>, Endpoint::GET_BOT_TIME_PARAMETERS,
         SIGNAL(AllBotsInputParametersReady(bool, ResultTable, enSERV_BOT_PARAM_TYPES)), WorkerRow::List},
        {"bot other parameters", BotParameters<SERV_BOT_PARAM_OTHER>, Endpoint::GET_BOT_OTHER_PARAMETERS,
         SIGNAL(AllBotsInputParametersReady(bool, ResultTable, enSERV_BOT_PARAM_TYPES)), WorkerRow::List},
        {"report create", [](const QString&) { return std::make_unique<AlterServiceWorker>(nullptr, false); },
         Endpoint::CREATE_REPORT, SIGNAL(ServiceAltered(bool, QString)), WorkerRow::Change},
        {"report edit", [](const QString&) { return std::make_unique<AlterServiceWorker>(nullptr, true); },
         Endpoint::EDIT_REPORT, SIGNAL(ServiceAltered(bool, QString)), WorkerRow::Change},
        {"report enable/disable", WithoutToken<EnableDisableServiceWorker>, Endpoint::ENABLE_DISABLE_REPORTS,
         SIGNAL(EnableDisableDone(bool, ResultTable)), WorkerRow::List},
        {"report detail", WithoutToken<GetServiceDetailWorker>, Endpoint::GET_REPORT_DETAILS,
         SIGNAL(ServcieDetailsReady(bool, stSERV_OBJECT, QString)), WorkerRow::Detail},
    };
    // A reference to the static table, never a copy.
    return table;
}

// Searches the table in order and returns the first row whose name matches, so a test can run one
// row's checks by name.
const WorkerRow& WorkerNamed(const QString& name)
{
    // A linear scan is enough for a table of this size, and it is only run from tests.
    for (const WorkerRow& row : WorkerTable()) {
        if (row.name == name)
            return row;
    }
    // An unknown name ends the test program, and qFatal does not return, so the function never
    // needs to return a row after the loop.
    qFatal("no worker row named %s", qPrintable(name));
}
