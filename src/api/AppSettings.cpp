#include "api/AppSettings.h"

#include "BuildConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <algorithm>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kDefaultReplyMiB = 512;
constexpr qint64 kLargestReplyMiB = 1024;

QString SettingsFilePath()
{
    const QString configured = qEnvironmentVariable("KELVRA_SETTINGS_FILE");
    return configured.isEmpty() ? QStringLiteral("KelvraQarn.ini") : configured;
}

QString Translate(const char* text)
{
    return QCoreApplication::translate("AppSettings", text);
}

} // namespace

AppSettings::Setting AppSettings::Lookup(const char* environmentName, const QString& settingsKey,
                                         const QString& fallback)
{
    if (qEnvironmentVariableIsSet(environmentName))
        return {qEnvironmentVariable(environmentName),
                Translate("%1 (environment)").arg(QLatin1String(environmentName))};
    const QString path = SettingsFilePath();
    if (QFileInfo::exists(path)) {
        QSettings settings(path, QSettings::IniFormat);
        if (settings.contains(settingsKey))
            return {settings.value(settingsKey).toString(), Translate("%1 in %2").arg(settingsKey, path)};
    }
    return {fallback, QString()};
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

AppSettings::Setting AppSettings::BaseUrlSetting(Setting* address)
{
    *address = Lookup("KELVRA_SERVER_ADDRESS", QStringLiteral("Server/Address"),
                      QStringLiteral(KELVRA_BUILD_SERVER_ADDRESS));
    if (address->origin.isEmpty())
        address->origin = Translate("the built-in server address");
    return Lookup("KELVRA_API_BASE_URL", QStringLiteral("Server/BaseUrl"), BaseUrlForAddress(address->value));
}

QString AppSettings::ServerBaseUrl()
{
    Setting address;
    return BaseUrlSetting(&address).value;
}

QString AppSettings::ServerSettingProblem()
{
    Setting address;
    const Setting url = BaseUrlSetting(&address);
    if (IsAcceptableBaseUrl(url.value))
        return QString();
    // No base URL given: the address made it, so the address is what the user has to mend.
    const Setting& culprit = url.origin.isEmpty() ? address : url;
    const QString expected =
        url.origin.isEmpty()
            ? Translate("a host name or an IP address")
            : Translate("an address of the form http://host:port/path or https://host:port/path");
    return Translate("The server address setting %1 holds \"%2\", which is not %3.")
        .arg(culprit.origin, culprit.value, expected);
}

QString AppSettings::ApiKey()
{
    return Lookup("KELVRA_API_KEY", QStringLiteral("Server/ApiKey"), QStringLiteral(KELVRA_BUILD_API_KEY))
        .value;
}

QString AppSettings::PlaceholderPassword()
{
    return Lookup("KELVRA_PLACEHOLDER_PASSWORD", QStringLiteral("Login/PlaceholderPassword"),
                  QStringLiteral(KELVRA_BUILD_PLACEHOLDER_PASSWORD))
        .value;
}

QString AppSettings::UserPlaceholderPassword()
{
    return Lookup("KELVRA_USER_PLACEHOLDER_PASSWORD", QStringLiteral("Users/PlaceholderPassword"),
                  QStringLiteral(KELVRA_BUILD_USER_PLACEHOLDER_PASSWORD))
        .value;
}

qint64 AppSettings::MaxReplyBytes()
{
    bool ok = false;
    const qint64 mib = Lookup("KELVRA_MAX_REPLY_MIB", QStringLiteral("Server/MaxReplyMiB"),
                              QString::number(kDefaultReplyMiB))
                           .value.trimmed()
                           .toLongLong(&ok);
    if (!ok || mib <= 0)
        return kDefaultReplyMiB * kMiB;
    return std::min(mib, kLargestReplyMiB) * kMiB;
}
