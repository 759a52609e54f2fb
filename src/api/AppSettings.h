#pragma once

#include <QString>

// Deployment settings: the environment first, then the settings file, then the build-time default.
// None of the values is ever logged or written anywhere.
class AppSettings
{
public:
    static QString ServerBaseUrl();
    static QString ApiKey();
    static QString PlaceholderPassword();
    // The initial password of a new user, shown (never sent) by the user editor.
    static QString UserPlaceholderPassword();

    // "http://" + address + ":5005/api"
    static QString BaseUrlForAddress(const QString& address);
    static bool IsAcceptableBaseUrl(const QString& url);

private:
    static QString Lookup(const char* environmentName, const QString& settingsKey, const QString& fallback);
};
