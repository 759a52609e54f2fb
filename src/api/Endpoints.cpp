/*
 * Keeps the endpoint table as 100 QStrings in one function-local array and builds its parts from
 * the X-macro list: rows of path, method and token flag, a slot enum that mirrors the list after
 * four fixed slots, and one global reference per slot. Configure fills the slots in place, so
 * every API_ reference and Url result shows the latest call.
 */
#include "api/Endpoints.h"

#include "api/AppSettings.h"

#include <array>
#include <iterator>

namespace {

struct EndpointInfo
{
    const char* path;
    enHTTP_REQUEST_TYPES method;
    bool carriesJwt;
};

const EndpointInfo kEndpointInfo[] = {
#define KELVRA_ENDPOINT_INFO(name, path, method, jwt) {path, method, jwt},
    KELVRA_ENDPOINTS(KELVRA_ENDPOINT_INFO)
#undef KELVRA_ENDPOINT_INFO
};
static_assert(std::size(kEndpointInfo) + Endpoints::FirstEndpoint == Endpoints::TableSize,
              "the endpoint table holds 100 entries");

// A function-local static, so the array exists on first use even when another initialiser reaches
// it first.
std::array<QString, Endpoints::TableSize>& Table()
{
    static std::array<QString, Endpoints::TableSize> table;
    return table;
}

// The four fixed slots come first, so Index_name equals FirstEndpoint plus the Endpoint value, and
// the API_ references bind to the slots Url reads.
enum EndpointIndex
{
    IndexApiKeyId,
    IndexApiKey,
    IndexJwtId,
    IndexBaseUrl,
#define KELVRA_ENDPOINT_INDEX(name, path, method, jwt) Index_##name,
    KELVRA_ENDPOINTS(KELVRA_ENDPOINT_INDEX)
#undef KELVRA_ENDPOINT_INDEX
};

// Built during static initialisation, so the table is complete before main runs.
[[maybe_unused]] const bool kTableBuilt = [] {
    Endpoints::Configure(AppSettings::ServerBaseUrl(), AppSettings::ApiKey());
    return true;
}();

} // namespace

const QString& API_KEY_ID = Table()[IndexApiKeyId];
const QString& API_KEY = Table()[IndexApiKey];
const QString& API_JWT_ID = Table()[IndexJwtId];
const QString& API_BASE_URL = Table()[IndexBaseUrl];

#define KELVRA_DEFINE_ENDPOINT(name, path, method, jwt) const QString& API_##name = Table()[Index_##name];
KELVRA_ENDPOINTS(KELVRA_DEFINE_ENDPOINT)
#undef KELVRA_DEFINE_ENDPOINT

namespace Endpoints {

void Configure(const QString& baseUrl, const QString& apiKey)
{
    auto& table = Table();
    table[IndexApiKeyId] = QStringLiteral("ApiKey");
    table[IndexApiKey] = apiKey;
    table[IndexJwtId] = QStringLiteral("JWT");
    table[IndexBaseUrl] = baseUrl;
    // With baseUrl "B", slot 6 (GET_DEVICES, row 2) becomes "B/GetDevices".
    for (int i = FirstEndpoint; i < TableSize; ++i)
        table[i] = baseUrl + QLatin1String(kEndpointInfo[i - FirstEndpoint].path);
}

const QString& Entry(int index)
{
    // Takes a plain int, so at() checks it: outside 0 to 99 it throws std::out_of_range.
    return Table().at(index);
}

int Index(Endpoint endpoint)
{
    return FirstEndpoint + static_cast<int>(endpoint);
}

const QString& Url(Endpoint endpoint)
{
    return Table()[Index(endpoint)];
}

enHTTP_REQUEST_TYPES Method(Endpoint endpoint)
{
    // kEndpointInfo holds endpoint rows only, so it is indexed by the enum value without adding
    // FirstEndpoint.
    return kEndpointInfo[static_cast<int>(endpoint)].method;
}

const char* Path(Endpoint endpoint)
{
    return kEndpointInfo[static_cast<int>(endpoint)].path;
}

bool CarriesJwt(Endpoint endpoint)
{
    return kEndpointInfo[static_cast<int>(endpoint)].carriesJwt;
}

} // namespace Endpoints
