/*
 * Checks how AppSettings layers its values: built-in constants first, then an ini file found from
 * the working directory or named by KELVRA_SETTINGS_FILE, then environment variables on top.
 * Before every case the variables in kVariables are removed and the working directory is switched
 * by EnterTemporaryWorkDir, and cleanup removes the variables again. The data-driven tests set
 * only the non-empty inputs of a row. They then compare either the derived base URL or the exact
 * problem text AppSettings gives for a malformed server setting.
 */
#include "BuildConfig.h"
#include "TestSupport.h"
#include "api/AppSettings.h"

#include <QSettings>
#include <QtTest>

namespace {

// KELVRA_MAX_REPLY_MIB is not in this list, so replyLimit unsets it itself at the end of its case.
const char* const kVariables[] = {"KELVRA_SERVER_ADDRESS", "KELVRA_API_BASE_URL", "KELVRA_API_KEY",
                                  "KELVRA_PLACEHOLDER_PASSWORD", "KELVRA_SETTINGS_FILE"};

void ClearEnvironment()
{
    for (const char* name : kVariables)
        qunsetenv(name);
}

// Writes "key=value" pairs (QSettings keys such as "Server/Address") into an ini file.
void WriteSettings(const QString& path, const QStringList& pairs)
{
    QSettings settings(path, QSettings::IniFormat);
    for (const QString& pair : pairs) {
        // Splits at the first '=', so a value may hold further '=' signs; "Server/Address=" gives
        // the key Server/Address with an empty value.
        const int equals = pair.indexOf(QLatin1Char('='));
        settings.setValue(pair.left(equals), pair.mid(equals + 1));
    }
    // sync writes the file at once, so it is on disk before AppSettings is called.
    settings.sync();
    QCOMPARE(settings.status(), QSettings::NoError);
}

} // namespace

class TestAppSettings : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        EnterTemporaryWorkDir();
        // Clearing here as well as in cleanup means a case is unaffected by variables set outside
        // the test run.
        ClearEnvironment();
    }

    void cleanup() { ClearEnvironment(); }

    void baseUrl_data()
    {
        QTest::addColumn<QString>("envAddress");
        QTest::addColumn<QString>("envBaseUrl");
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QString>("expected");

        // The built-in address is wrapped like a file or environment address: scheme http, port
        // 5005, path /api.
        const QString buildDefault = QStringLiteral("http://") + QStringLiteral(KELVRA_BUILD_SERVER_ADDRESS) +
                                     QStringLiteral(":5005/api");
        QTest::newRow("build default") << ""
                                       << "" << QStringList() << buildDefault;
        QTest::newRow("file address")
            << ""
            << "" << QStringList{"Server/Address=10.0.0.5"} << "http://10.0.0.5:5005/api";
        QTest::newRow("environment address over file")
            << "env.example"
            << "" << QStringList{"Server/Address=10.0.0.5"} << "http://env.example:5005/api";
        QTest::newRow("file base URL") << ""
                                       << "" << QStringList{"Server/BaseUrl=http://files.example:8080/api"}
                                       << "http://files.example:8080/api";
        QTest::newRow("environment base URL over file")
            << ""
            << "http://env.example/api" << QStringList{"Server/BaseUrl=http://files.example/api"}
            << "http://env.example/api";
        // A base URL, when present, is taken whole and any address is ignored, even one from the
        // same layer.
        QTest::newRow("base URL over address")
            << "10.1.1.1"
            << "http://named.example:5005/api" << QStringList() << "http://named.example:5005/api";
        QTest::newRow("https accepted")
            << ""
            << "https://secure.example:8443/api" << QStringList() << "https://secure.example:8443/api";
        QTest::newRow("IPv4 address") << "192.168.20.7"
                                      << "" << QStringList() << "http://192.168.20.7:5005/api";
        // A bare IPv6 address is put in brackets so its colons are not read as a port; one already
        // in brackets is kept as it is.
        QTest::newRow("IPv6 address") << "fd00::5"
                                      << "" << QStringList() << "http://[fd00::5]:5005/api";
        QTest::newRow("IPv6 address in brackets") << "[::1]"
                                                  << "" << QStringList() << "http://[::1]:5005/api";
        QTest::newRow("name ending in a dot") << "api.example.net."
                                              << "" << QStringList() << "http://api.example.net.:5005/api";
        QTest::newRow("name with underscore and hyphen")
            << "api_2-east.example"
            << "" << QStringList() << "http://api_2-east.example:5005/api";
        // A host name outside ASCII is expected back exactly as given, not turned into another
        // form.
        QTest::newRow("name not in ASCII")
            << QString::fromUtf8("z\xc3\xbcrich.example") << "" << QStringList()
            << QString::fromUtf8("http://z\xc3\xbcrich.example:5005/api");
    }

    void baseUrl()
    {
        QFETCH(QString, envAddress);
        QFETCH(QString, envBaseUrl);
        QFETCH(QStringList, file);
        QFETCH(QString, expected);
        // An empty cell means the variable stays unset, so these rows can't express a variable set
        // to the empty string.
        if (!envAddress.isEmpty())
            qputenv("KELVRA_SERVER_ADDRESS", envAddress.toUtf8());
        if (!envBaseUrl.isEmpty())
            qputenv("KELVRA_API_BASE_URL", envBaseUrl.toUtf8());
        if (!file.isEmpty())
            WriteSettings(QStringLiteral("KelvraQarn.ini"), file);

        QCOMPARE(AppSettings::ServerBaseUrl(), expected);
        // Every accepted setting must also leave the problem text empty.
        QCOMPARE(AppSettings::ServerSettingProblem(), QString());
    }

    // A malformed address is named with what it holds; the program never falls back to another one.
    void malformedServerSetting_data()
    {
        QTest::addColumn<QString>("envAddress");
        QTest::addColumn<QString>("envBaseUrl");
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QString>("problem");

        // The ending shared by every base URL problem below.
        const QString url = QStringLiteral(
            "which is not an address of the form http://host:port/path or https://host:port/path.");
        // The address fine.example is valid, yet the broken base URL is the setting named; the
        // base URL is not skipped in favour of the address.
        QTest::newRow("no scheme") << "fine.example"
                                   << "http//broken" << QStringList()
                                   << "The server address setting KELVRA_API_BASE_URL (environment) holds "
                                      "\"http//broken\", " +
                                          url;
        QTest::newRow("blank in host") << ""
                                       << "http://bad host/api" << QStringList()
                                       << "The server address setting KELVRA_API_BASE_URL (environment) "
                                          "holds \"http://bad host/api\", " +
                                              url;
        // Likewise, a valid file address does not hide a bad environment base URL.
        QTest::newRow("no host") << ""
                                 << "http:///api" << QStringList{"Server/Address=10.0.0.6"}
                                 << "The server address setting KELVRA_API_BASE_URL (environment) holds "
                                    "\"http:///api\", " +
                                        url;
        QTest::newRow("other scheme") << ""
                                      << "ftp://files.example/api" << QStringList()
                                      << "The server address setting KELVRA_API_BASE_URL (environment) holds "
                                         "\"ftp://files.example/api\", " +
                                             url;
        // A problem in the file is named by its key and the file name instead of by a variable
        // name.
        QTest::newRow("file base URL") << ""
                                       << "" << QStringList{"Server/BaseUrl=javascript:alert(1)"}
                                       << "The server address setting Server/BaseUrl in KelvraQarn.ini holds "
                                          "\"javascript:alert(1)\", " +
                                              url;
        QTest::newRow("address with a path")
            << "host.example/x y"
            << "" << QStringList()
            << "The server address setting KELVRA_SERVER_ADDRESS (environment) holds \"host.example/x y\", "
               "which is not a host name or an IP address.";
        // Builds the text for a bad environment value: the variable, the value in quotes, and the
        // reason.
        const auto fromEnvironment = [](const char* variable, const QString& value, const char* which) {
            return QStringLiteral("The server address setting %1 (environment) holds \"%2\", which %3.")
                .arg(QLatin1String(variable), value, QLatin1String(which));
        };
        // Each of these still makes a URL, one that leads to another host, port or path.
        for (const char* address :
             {"example.com/evil?", "example.com/api", "example.com?x=1", "example.com:8080",
              "example.com#top", "user@example.com", "user:pw@example.com", "http://example.com",
              " example.com", "example.com ", "exa mple.com", "example.com\t", "example..com", "-example.com",
              "fe80::1%eth0", "[example.com]", "[::1]:80", "example.com\\x"})
            QTest::addRow("address \"%s\"", address)
                << address << "" << QStringList()
                << fromEnvironment("KELVRA_SERVER_ADDRESS", address, "is not a host name or an IP address");
        // The file layer is held to the same address rules as the environment layer.
        QTest::newRow("file address with a query") << ""
                                                   << "" << QStringList{"Server/Address=example.com?"}
                                                   << "The server address setting Server/Address in "
                                                      "KelvraQarn.ini holds \"example.com?\", which is not "
                                                      "a host name or an IP address.";
        // A query or fragment is refused even when empty, as with a trailing '?' or '#'.
        for (const char* url : {"http://example.com/api?", "http://example.com/api?to=evil",
                                "http://example.com/api#", "https://example.com:5005/api#part"})
            QTest::addRow("base URL \"%s\"", url)
                << "" << url << QStringList()
                << fromEnvironment("KELVRA_API_BASE_URL", url,
                                   "has a query or a fragment; a base URL ends with its path");
        // An empty address in the file is a problem, not a fall back to the built-in address.
        QTest::newRow("empty file address")
            << ""
            << "" << QStringList{"Server/Address="}
            << "The server address setting Server/Address in KelvraQarn.ini holds \"\", which is not a host "
               "name or an IP address.";
    }

    void malformedServerSetting()
    {
        QFETCH(QString, envAddress);
        QFETCH(QString, envBaseUrl);
        QFETCH(QStringList, file);
        QFETCH(QString, problem);
        if (!envAddress.isEmpty())
            qputenv("KELVRA_SERVER_ADDRESS", envAddress.toUtf8());
        if (!envBaseUrl.isEmpty())
            qputenv("KELVRA_API_BASE_URL", envBaseUrl.toUtf8());
        if (!file.isEmpty())
            WriteSettings(QStringLiteral("KelvraQarn.ini"), file);

        // Only the problem text is compared here; these cases make no claim about ServerBaseUrl.
        QCOMPARE(AppSettings::ServerSettingProblem(), problem);
    }

    void replyLimit_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("bytes");

        const qint64 mib = 1024 * 1024;
        // With no value, the limit is 512 MiB.
        QTest::newRow("unset") << QString() << 512 * mib;
        QTest::newRow("set") << "16" << 16 * mib;
        // A value above 1024 MiB is cut down to 1024 MiB, so 4096 gives 1,073,741,824 bytes.
        QTest::newRow("capped") << "4096" << 1024 * mib;
        // Zero and text that is not a number both give the 512 MiB default, never a limit of zero.
        QTest::newRow("zero") << "0" << 512 * mib;
        QTest::newRow("not a number") << "lots" << 512 * mib;
    }

    void replyLimit()
    {
        QFETCH(QString, value);
        QFETCH(qint64, bytes);
        // The unset row uses a null QString, so only that row leaves the variable unset; the
        // others set it, even to "0".
        if (!value.isNull())
            qputenv("KELVRA_MAX_REPLY_MIB", value.toUtf8());
        QCOMPARE(AppSettings::MaxReplyBytes(), bytes);
        // Removed here because ClearEnvironment does not cover this variable.
        qunsetenv("KELVRA_MAX_REPLY_MIB");
    }

    // The steps add one layer at a time, so their order matters: built-in values, then the file
    // overriding them, then the environment overriding the file.
    void keyAndPasswordLayers()
    {
        QCOMPARE(AppSettings::ApiKey(), QStringLiteral(KELVRA_BUILD_API_KEY));
        QCOMPARE(AppSettings::PlaceholderPassword(), QStringLiteral(KELVRA_BUILD_PLACEHOLDER_PASSWORD));

        WriteSettings(QStringLiteral("KelvraQarn.ini"),
                      {"Server/ApiKey=key-from-file", "Login/PlaceholderPassword=word-from-file"});
        QCOMPARE(AppSettings::ApiKey(), QStringLiteral("key-from-file"));
        QCOMPARE(AppSettings::PlaceholderPassword(), QStringLiteral("word-from-file"));

        qputenv("KELVRA_API_KEY", "key-from-env");
        qputenv("KELVRA_PLACEHOLDER_PASSWORD", "word-from-env");
        QCOMPARE(AppSettings::ApiKey(), QStringLiteral("key-from-env"));
        QCOMPARE(AppSettings::PlaceholderPassword(), QStringLiteral("word-from-env"));
    }

    void settingsFileNamedByEnvironment()
    {
        // Both files exist, so the key that is read shows the named file replaced KelvraQarn.ini,
        // not merely that a lone file was found.
        WriteSettings(QStringLiteral("KelvraQarn.ini"), {"Server/ApiKey=key-default-file"});
        WriteSettings(QStringLiteral("other.ini"), {"Server/ApiKey=key-other-file"});
        qputenv("KELVRA_SETTINGS_FILE", "other.ini");
        QCOMPARE(AppSettings::ApiKey(), QStringLiteral("key-other-file"));
    }
};

// QTEST_MAIN supplies main; the .moc include is needed because this Q_OBJECT class is declared in
// a .cpp file.
QTEST_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
