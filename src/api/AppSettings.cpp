#include "api/AppSettings.h"

#include "BuildConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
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

// An IPv6 address as a URL host holds it, without a zone: a zone names an interface of one machine.
bool IsIPv6Literal(const QString& text)
{
    QHostAddress address;
    return !text.contains(QLatin1Char('%')) && address.setAddress(text) &&
           address.protocol() == QAbstractSocket::IPv6Protocol;
}

// A query or a fragment would take in the endpoint paths appended to the base URL, so every request
// would go to the base URL's own path.
bool HasQueryOrFragment(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.hasQuery() || parsed.hasFragment();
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
    const QString host = IsIPv6Literal(address) ? QLatin1Char('[') + address + QLatin1Char(']') : address;
    return QStringLiteral("http://") + host + QStringLiteral(":5005/api");
}

bool AppSettings::IsHostOrAddress(const QString& address)
{
    if (address.startsWith(QLatin1Char('[')) && address.endsWith(QLatin1Char(']')))
        return IsIPv6Literal(address.mid(1, address.size() - 2));
    if (IsIPv6Literal(address))
        return true;
    // A name in any script is checked in its ASCII form: labels of letters, digits, hyphens and (as some
    // networks name their hosts) underscores, joined by dots. Dotted IPv4 addresses are of this form too.
    static const QRegularExpression name(
        QStringLiteral(R"(^(?=.{1,253}$)[A-Za-z0-9_](?:[A-Za-z0-9_-]{0,61}[A-Za-z0-9_])?)"
                       R"((?:\.[A-Za-z0-9_](?:[A-Za-z0-9_-]{0,61}[A-Za-z0-9_])?)*\.?$)"));
    const QString ascii = QString::fromLatin1(QUrl::toAce(address));
    return !ascii.isEmpty() && name.match(ascii).hasMatch();
}

bool AppSettings::IsAcceptableBaseUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !HasQueryOrFragment(url);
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
    // No base URL given: the address makes it, so the address is what the user has to mend. Checked by
    // itself, since a path or a query in it can still make a URL, one that leads somewhere else.
    if (url.origin.isEmpty()) {
        if (IsHostOrAddress(address.value) && IsAcceptableBaseUrl(url.value))
            return QString();
        return Translate(
                   "The server address setting %1 holds \"%2\", which is not a host name or an IP address.")
            .arg(address.origin, address.value);
    }
    if (IsAcceptableBaseUrl(url.value))
        return QString();
    if (HasQueryOrFragment(url.value))
        return Translate(
                   "The server address setting %1 holds \"%2\", which has a query or a fragment; a base "
                   "URL ends with its path.")
            .arg(url.origin, url.value);
    return Translate("The server address setting %1 holds \"%2\", which is not an address of the form "
                     "http://host:port/path or https://host:port/path.")
        .arg(url.origin, url.value);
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
