#include "BuildConfig.h"
#include "TestSupport.h"
#include "api/AppSettings.h"

#include <QSettings>
#include <QtTest>

namespace {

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
        const int equals = pair.indexOf(QLatin1Char('='));
        settings.setValue(pair.left(equals), pair.mid(equals + 1));
    }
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
        ClearEnvironment();
    }

    void cleanup() { ClearEnvironment(); }

    void baseUrl_data()
    {
        QTest::addColumn<QString>("envAddress");
        QTest::addColumn<QString>("envBaseUrl");
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QString>("expected");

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
        QTest::newRow("base URL over address")
            << "10.1.1.1"
            << "http://named.example:5005/api" << QStringList() << "http://named.example:5005/api";
        QTest::newRow("https accepted")
            << ""
            << "https://secure.example:8443/api" << QStringList() << "https://secure.example:8443/api";
        QTest::newRow("malformed base URL falls back")
            << "fallback.example"
            << "http//broken" << QStringList() << "http://fallback.example:5005/api";
        QTest::newRow("base URL with blank falls back")
            << "fallback.example"
            << "http://bad host/api" << QStringList() << "http://fallback.example:5005/api";
        QTest::newRow("base URL without host falls back")
            << ""
            << "http:///api" << QStringList{"Server/Address=10.0.0.6"} << "http://10.0.0.6:5005/api";
        QTest::newRow("other scheme falls back")
            << "fallback.example"
            << "ftp://files.example/api" << QStringList() << "http://fallback.example:5005/api";
        QTest::newRow("malformed file base URL falls back")
            << ""
            << "" << QStringList{"Server/BaseUrl=javascript:alert(1)"} << buildDefault;
    }

    void baseUrl()
    {
        QFETCH(QString, envAddress);
        QFETCH(QString, envBaseUrl);
        QFETCH(QStringList, file);
        QFETCH(QString, expected);
        if (!envAddress.isEmpty())
            qputenv("KELVRA_SERVER_ADDRESS", envAddress.toUtf8());
        if (!envBaseUrl.isEmpty())
            qputenv("KELVRA_API_BASE_URL", envBaseUrl.toUtf8());
        if (!file.isEmpty())
            WriteSettings(QStringLiteral("KelvraQarn.ini"), file);

        QCOMPARE(AppSettings::ServerBaseUrl(), expected);
    }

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
        WriteSettings(QStringLiteral("KelvraQarn.ini"), {"Server/ApiKey=key-default-file"});
        WriteSettings(QStringLiteral("other.ini"), {"Server/ApiKey=key-other-file"});
        qputenv("KELVRA_SETTINGS_FILE", "other.ini");
        QCOMPARE(AppSettings::ApiKey(), QStringLiteral("key-other-file"));
    }
};

QTEST_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
