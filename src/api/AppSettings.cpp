#include "api/AppSettings.h"

#include "BuildConfig.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

namespace {

QString SettingsFilePath()
{
    const QString configured = qEnvironmentVariable("KELVRA_SETTINGS_FILE");
    return configured.isEmpty() ? QStringLiteral("KelvraQarn.ini") : configured;
}

} // namespace

QString AppSettings::Lookup(const char* environmentName, const QString& settingsKey, const QString& fallback)
{
    if (qEnvironmentVariableIsSet(environmentName))
        return qEnvironmentVariable(environmentName);
    const QString path = SettingsFilePath();
    if (QFileInfo::exists(path)) {
        QSettings settings(path, QSettings::IniFormat);
        if (settings.contains(settingsKey))
            return settings.value(settingsKey).toString();
    }
    return fallback;
}

QString AppSettings::BaseUrlForAddress(const QString& address)
{
    return QStringLiteral("http://") + address + QStringLiteral(":5005/api");
}

bool AppSettings::IsAcceptableBaseUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString AppSettings::ServerBaseUrl()
{
    const QString address = Lookup("KELVRA_SERVER_ADDRESS", QStringLiteral("Server/Address"),
                                   QStringLiteral(KELVRA_BUILD_SERVER_ADDRESS));
    const QString url =
        Lookup("KELVRA_API_BASE_URL", QStringLiteral("Server/BaseUrl"), BaseUrlForAddress(address));
    // A malformed URL falls back to the address form rather than sending requests to an unintended place.
    return IsAcceptableBaseUrl(url) ? url : BaseUrlForAddress(address);
}

QString AppSettings::ApiKey()
{
    return Lookup("KELVRA_API_KEY", QStringLiteral("Server/ApiKey"), QStringLiteral(KELVRA_BUILD_API_KEY));
}

QString AppSettings::PlaceholderPassword()
{
    return Lookup("KELVRA_PLACEHOLDER_PASSWORD", QStringLiteral("Login/PlaceholderPassword"),
                  QStringLiteral(KELVRA_BUILD_PLACEHOLDER_PASSWORD));
}

QString AppSettings::UserPlaceholderPassword()
{
    return Lookup("KELVRA_USER_PLACEHOLDER_PASSWORD", QStringLiteral("Users/PlaceholderPassword"),
                  QStringLiteral(KELVRA_BUILD_USER_PLACEHOLDER_PASSWORD));
}
