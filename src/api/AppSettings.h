#pragma once

#include <QString>

// Deployment settings: the environment first, then the settings file, then the build-time default.
// None of the values is ever logged or written anywhere.
class AppSettings
{
public:
    // The configured base URL as it stands; ServerSettingProblem() says whether it can be used.
    static QString ServerBaseUrl();
    // Empty when the server address settings give a usable base URL; otherwise a text that names the
    // setting at fault and what it holds.
    static QString ServerSettingProblem();
    static QString ApiKey();
    static QString PlaceholderPassword();
    // The initial password of a new user, shown (never sent) by the user editor.
    static QString UserPlaceholderPassword();
    // The largest reply body accepted, in bytes (the setting is in MiB; 512 by default, 1024 at most).
    static qint64 MaxReplyBytes();

    // "http://" + address + ":5005/api"; an IPv6 address goes in brackets.
    static QString BaseUrlForAddress(const QString& address);
    // A host name or an IP address and nothing else: no scheme, port, path, query, fragment, user or
    // blank. An IPv6 address may stand with or without brackets.
    static bool IsHostOrAddress(const QString& address);
    static bool IsAcceptableBaseUrl(const QString& url);

private:
    struct Setting
    {
        QString value;
        QString origin; // where the value came from, as the user would look for it
    };
    static Setting Lookup(const char* environmentName, const QString& settingsKey, const QString& fallback);
    static Setting BaseUrlSetting(Setting* address);
};
