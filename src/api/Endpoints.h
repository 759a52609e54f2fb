/*
 * Declares the endpoint list once as an X-macro. Here it expands into extern URL references and
 * the Endpoint enum; in Endpoints.cpp it expands into the info rows, the slot enum and the
 * reference definitions. So the position of each X line fixes its enum value, table slot and info
 * row together. The table's first four slots hold the header names, the API key and the base URL,
 * and the endpoint URLs follow from slot FirstEndpoint. Callers name an endpoint by Endpoint and
 * read its URL, method, path and token rule through the Endpoints functions or its API_ reference.
 */
#pragma once

#include "api/HttpRequest.h"

#include <QString>

// The endpoint table: header names, the API key, the base URL and one full URL per endpoint, with the
// method and whether the endpoint takes the login token. Nothing else spells a URL, path or header name.
//
// X(name, path, method, carries JWT)
#define KELVRA_ENDPOINTS(X)                                                                                  \
    X(USER_AUTHENTICATE, "/UserAuthenticate", HTTP_POST, false)                                              \
    X(GET_NOTIFICATIONS, "/GetNotifications", HTTP_GET, true)                                                \
    X(GET_DEVICES, "/GetDevices", HTTP_GET, true)                                                            \
    X(GET_ORGANISATIONS, "/GetOrganisations", HTTP_GET, true)                                                \
    X(GET_USERS, "/GetUsers", HTTP_GET, true)                                                                \
    X(GET_REPORTS, "/GetReports", HTTP_GET, true)                                                            \
    X(GET_DASHBOARD_GROUPS, "/GetDashboardGroups", HTTP_GET, true)                                           \
    X(GET_PARENTS, "/GetParents", HTTP_GET, true)                                                            \
    X(ENABLE_DISABLE_NOTIFICATIONS, "/EnableDisableNotifications", HTTP_POST, false)                         \
    X(ENABLE_DISABLE_REPORTS, "/EnableDisableReports", HTTP_POST, false)                                     \
    X(CREATE_ORGANISATION, "/CreateOrganisation", HTTP_POST, true)                                           \
    X(GET_ORGANISATION_DETAIL, "/GetOrganisationDetail", HTTP_POST, false)                                   \
    X(EDIT_ORGANISATION, "/EditOrganisation", HTTP_POST, true)                                               \
    X(GET_DEVICE_TYPES, "/GetDeviceTypes", HTTP_GET, false)                                                  \
    X(GET_UNITS_OF_MEASUREMENTS, "/GetUnitsOfMeasurements", HTTP_GET, false)                                 \
    X(GET_CONFIG_NUMBERS, "/GetConfigNumbers", HTTP_POST, false)                                             \
    X(GET_HARDWARE_VERSIONS, "/GetHardwareVersions", HTTP_POST, false)                                       \
    X(GET_SOFTWARE_VERSIONS, "/GetSoftwareVersions", HTTP_POST, false)                                       \
    X(GET_TEMPLATE_PARAMETERS, "/GetTemplateParameters", HTTP_POST, false)                                   \
    X(CREATE_DEVICE, "/CreateDevice", HTTP_POST, false)                                                      \
    X(EDIT_DEVICE, "/EditDevice", HTTP_POST, false)                                                          \
    X(GET_DEVICE_DETAIL, "/GetDeviceDetail", HTTP_POST, false)                                               \
    X(GET_NOTIFICATION_TYPES, "/GetNotificationTypes", HTTP_GET, false)                                      \
    X(GET_DEVICES_IN_ORGANISATION, "/GetDevicesInOrganisation", HTTP_POST, false)                            \
    X(GET_DEVICE_PARAMETERS, "/GetDeviceParameters", HTTP_POST, false)                                       \
    X(GET_USERS_IN_ORGANISATION, "/GetUsersInOrganisation", HTTP_POST, true)                                 \
    X(CREATE_NOTIFICATION, "/CreateNotification", HTTP_POST, false)                                          \
    X(EDIT_NOTIFICATION, "/EditNotification", HTTP_POST, false)                                              \
    X(GET_NOTIFICATION_DETAIL, "/GetNotificationDetail", HTTP_POST, false)                                   \
    X(GET_USER_ROLES, "/GetUserRoles", HTTP_GET, false)                                                      \
    X(CREATE_USER, "/CreateUser", HTTP_POST, false)                                                          \
    X(EDIT_USER, "/EditUser", HTTP_POST, false)                                                              \
    X(GET_USER_DETAIL, "/GetUserDetail", HTTP_POST, false)                                                   \
    X(GET_FREQUENCY_TYPES, "/GetFrequencyTypes", HTTP_GET, false)                                            \
    X(GET_BOT_CATEGORIES, "/GetBotCategories", HTTP_GET, false)                                              \
    X(GET_BOTS_IN_CATEGORY, "/GetBotsInCategory", HTTP_POST, false)                                          \
    X(GET_BOT_DEFAULT_PARAMETERS, "/GetBotDefaultParameters", HTTP_POST, false)                              \
    X(GET_BOT_TIME_PARAMETERS, "/GetBotTimeParameters", HTTP_POST, false)                                    \
    X(GET_BOT_OTHER_PARAMETERS, "/GetBotOtherParameters", HTTP_POST, false)                                  \
    X(CREATE_REPORT, "/CreateReport", HTTP_POST, false)                                                      \
    X(EDIT_REPORT, "/EditReport", HTTP_POST, false)                                                          \
    X(GET_REPORT_DETAILS, "/GetReportDetails", HTTP_POST, false)                                             \
    X(CREATE_DASHBOARD_GROUP, "/CreateDashboardGroup", HTTP_POST, false)                                     \
    X(EDIT_DASHBOARD_GROUP, "/EditDashboardGroup", HTTP_POST, false)                                         \
    X(GET_DASHBOARD_GROUP_DETAIL, "/GetDashboardGroupDetail", HTTP_POST, false)                              \
    X(DELETE_DASHBOARD_GROUP, "/DeleteDashboardGroup", HTTP_POST, false)                                     \
    X(DELETE_NOTIFICATION, "/DeleteNotification", HTTP_POST, false)                                          \
    X(DELETE_REPORT, "/DeleteReport", HTTP_POST, false)                                                      \
    X(DELETE_USER, "/DeleteUser", HTTP_POST, false)                                                          \
    X(DELETE_DATA_PLOT, "/DeleteDataPlot", HTTP_POST, false)                                                 \
    X(DELETE_ATTACHMENT, "/DeleteAttachment", HTTP_POST, false)                                              \
    X(DELETE_DEVICE, "/DeleteDevice", HTTP_POST, false)                                                      \
    X(DELETE_ORGANISATION, "/DeleteOrganisation", HTTP_POST, false)                                          \
    X(GET_DEVICE_LATEST_POST, "/GetDeviceLatestPost", HTTP_POST, false)                                      \
    X(GET_CONTROL_BANDS, "/GetControlBands", HTTP_GET, false)                                                \
    X(ENABLE_DISABLE_CONTROL_BAND, "/EnableDisableControlBand", HTTP_POST, false)                            \
    X(DELETE_CONTROL_BAND, "/DeleteControlBand", HTTP_POST, false)                                           \
    X(GET_ORGANISATION_NOTIFICATIONS, "/GetOrganisationNotifications", HTTP_POST, false)                     \
    X(GET_CONTROL_TARGETS, "/GetControlTargets", HTTP_GET, false)                                            \
    X(GET_CONTROL_TYPES, "/GetControlTypes", HTTP_GET, false)                                                \
    X(GET_TEMPLATE_COMMANDS, "/GetTemplateCommands", HTTP_POST, false)                                       \
    X(GET_CONTROL_GATEWAYS_IN_ORGANISATION, "/GetControlGatewaysInOrganisation", HTTP_POST, false)           \
    X(GET_CONTROL_DEVICES_IN_ORGANISATION, "/GetControlDevicesInOrganisation", HTTP_POST, false)             \
    X(GET_CONTROL_PERIPHERALS, "/GetControlPeripherals", HTTP_GET, false)                                    \
    X(CREATE_IO_CONTROL_BAND, "/CreateIOControlBand", HTTP_POST, false)                                      \
    X(EDIT_IO_CONTROL_BAND, "/EditIOControlBand", HTTP_POST, false)                                          \
    X(CREATE_CONFIG_CONTROL_BAND, "/CreateConfigControlBand", HTTP_POST, false)                              \
    X(EDIT_CONFIG_CONTROL_BAND, "/EditConfigControlBand", HTTP_POST, false)                                  \
    X(CREATE_TIME_CONTROL_BAND, "/CreateTimeControlBand", HTTP_POST, false)                                  \
    X(EDIT_TIME_CONTROL_BAND, "/EditTimeControlBand", HTTP_POST, false)                                      \
    X(CREATE_RF_CONTROL_BAND, "/CreateRFControlBand", HTTP_POST, false)                                      \
    X(EDIT_RF_CONTROL_BAND, "/EditRFControlBand", HTTP_POST, false)                                          \
    X(GET_CONTROL_TRIGGERS, "/GetControlTriggers", HTTP_GET, false)                                          \
    X(GET_CONTROL_SCHEDULE_TYPES, "/GetControlScheduleTypes", HTTP_GET, false)                               \
    X(GET_IO_CONTROL_BAND_DETAILS, "/GetIOControlBandDetails", HTTP_POST, false)                             \
    X(GET_CONF_CONTROL_BAND_DETAILS, "/GetConfControlBandDetails", HTTP_POST, false)                         \
    X(GET_RF_CONTROL_BAND_DETAILS, "/GetRFControlBandDetails", HTTP_POST, false)                             \
    X(GET_TIME_CONTROL_BAND_DETAILS, "/GetTimeControlBandDetails", HTTP_POST, false)                         \
    X(CREATE_SUNSYNK_CONTROL_BAND_DETAILS, "/SunSynkControl/CreateSunSynkControlBandDetails", HTTP_POST,     \
      false)                                                                                                 \
    X(EDIT_SUNSYNK_CONTROL_BAND_DETAILS, "/SunSynkControl/EditSunSynkControlBandDetails", HTTP_POST, false)  \
    X(GET_SUNSYNK_CONTROL_BAND_DETAILS, "/SunSynkControl/GetSunSynkControlBandDetails", HTTP_POST, false)    \
    X(GET_OSTRANE_DEVICES, "/OstraneController/GetOstraneDevices", HTTP_GET, true)                           \
    X(ENABLE_DISABLE_OSTRANE, "/OstraneController/EnableDisableOstrane", HTTP_POST, false)                   \
    X(DELETE_OSTRANE, "/OstraneController/DeleteOstrane", HTTP_POST, false)                                  \
    X(GET_LATEST_SETTINGS_POST, "/OstraneController/GetLatestSettingsPost", HTTP_POST, false)                \
    X(GET_INVERTER_TYPES, "/OstraneController/GetInverterTypes", HTTP_GET, false)                            \
    X(GET_OCCUPANCY_LEVELS, "/OstraneController/GetOccupancyLevels", HTTP_GET, false)                        \
    X(GET_BATTERY_TYPES, "/OstraneController/GetBatteryTypes", HTTP_GET, false)                              \
    X(GET_OSTRANE_SETUP_DEVICES, "/OstraneController/GetOstraneSetupDevices", HTTP_GET, false)               \
    X(SEARCH_LOADSHEDDING_AREAS, "/OstraneController/SearchLoadsheddingAreas", HTTP_POST, false)             \
    X(UPDATE_OSTRANE_META_DATA, "/OstraneController/UpdateOstraneMetaData", HTTP_POST, false)                \
    X(CREATE_OSTRANE_META_DATA, "/OstraneController/CreateOstraneMetaData", HTTP_POST, false)                \
    X(GET_OSTRANE_DETAILS, "/OstraneController/GetOstraneDetails", HTTP_POST, false)                         \
    X(SET_BAT_CAPACITY_SETTING, "/OstraneController/SetBatCapacitySetting", HTTP_POST, false)                \
    X(DEVICE_DATA_EXPORT, "/ReportingController/DeviceDataExport", HTTP_POST, false)                         \
    X(NOTIFICATION_SETUP_REPORT, "/ReportingController/NotificationSetupReport", HTTP_POST, false)

// Slot 0, the header name the API key goes under, set to "ApiKey" by Configure. Like every API_
// name it is a reference into the table rather than a copy, so a later Configure shows through
// without rebinding.
extern const QString& API_KEY_ID;
// Slot 1, the apiKey argument of the last Configure call.
extern const QString& API_KEY;
// Slot 2, the header name for the login token, set to "JWT" by Configure.
extern const QString& API_JWT_ID;
// Slot 3. Configure writes it in the same call as every endpoint slot, so each endpoint URL is
// this value followed by its path.
extern const QString& API_BASE_URL;

// Declares a reference for each X line, named API_ followed by the line's name.
#define KELVRA_DECLARE_ENDPOINT(name, path, method, jwt) extern const QString& API_##name;
// For example API_GET_DEVICES refers to slot FirstEndpoint + 2, which holds the base URL followed
// by "/GetDevices".
KELVRA_ENDPOINTS(KELVRA_DECLARE_ENDPOINT)
#undef KELVRA_DECLARE_ENDPOINT

// The endpoints by name: a worker names its endpoint with one of these, so an endpoint outside the
// table cannot be named at all.
enum class Endpoint
{
// One value per X line in list order, starting at 0: USER_AUTHENTICATE is 0 and GET_NOTIFICATIONS
// is 1. Inserting a line anywhere but the end shifts every later value, along with its info row
// and table slot, since all three come from the same list.
#define KELVRA_ENDPOINT_ENUM(name, path, method, jwt) name,
    KELVRA_ENDPOINTS(KELVRA_ENDPOINT_ENUM)
#undef KELVRA_ENDPOINT_ENUM
};

namespace Endpoints {

// Four fixed slots plus one per endpoint. Endpoints.cpp does not build unless its info rows plus
// FirstEndpoint equal this number, so adding or removing an X line means changing this number too.
constexpr int TableSize = 100;
// Must equal the number of fixed slots before the endpoints: key header name, key, token header
// name and base URL. Index, Url, Configure and the slot enum in Endpoints.cpp all rely on endpoint
// n sitting at slot n + 4.
constexpr int FirstEndpoint = 4;
// 100 - 4 = 96, the number of X lines the static_assert in Endpoints.cpp accepts.
constexpr int EndpointCount = TableSize - FirstEndpoint;

// Re-points the whole table at another server; the table is built from the deployment settings at start.
void Configure(const QString& baseUrl, const QString& apiKey);

// The table entry at an index, 0 to 99.
const QString& Entry(int index);

// The full URL, method, path and token rule of an endpoint.
const QString& Url(Endpoint endpoint);
// The X line's third argument. The name does not imply the method: GET_ORGANISATION_DETAIL and
// GET_CONFIG_NUMBERS are HTTP_POST, while GET_DEVICES is HTTP_GET.
enHTTP_REQUEST_TYPES Method(Endpoint endpoint);
// The X line's second argument alone, without the base URL, as a string literal that lives for the
// whole run. Some paths carry a controller prefix, such as "/OstraneController/GetOstraneDevices".
const char* Path(Endpoint endpoint);
// The X line's fourth argument: true for GET_ORGANISATIONS, CREATE_ORGANISATION and
// EDIT_ORGANISATION, false for USER_AUTHENTICATE and most create, edit and delete endpoints.
bool CarriesJwt(Endpoint endpoint);
// The table index of an endpoint, FirstEndpoint to 99.
int Index(Endpoint endpoint);

} // namespace Endpoints
