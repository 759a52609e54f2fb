// A server address that makes no usable URL stops the program at start, with the setting named.
#include "DialogAnswerer.h"
#include "TestSupport.h"
#include "app/ServerSettingsCheck.h"

#include <QtTest>

// Each test sets one address variable, runs ConfirmServerSettings and reads what a DialogAnswerer
// saw of any message box it showed.
class TestServerSettings : public QObject
{
    Q_OBJECT

private slots:
    // Both variables are cleared before and after each test, so a value from the shell or an
    // earlier row cannot reach the check.
    void init()
    {
        EnterTemporaryWorkDir();
        qunsetenv("KELVRA_API_BASE_URL");
        qunsetenv("KELVRA_SERVER_ADDRESS");
    }

    void cleanup()
    {
        qunsetenv("KELVRA_API_BASE_URL");
        qunsetenv("KELVRA_SERVER_ADDRESS");
    }

    // A well-formed base URL passes with no dialog; the short wait lets a box shown later appear
    // before seen() is read.
    void usableAddressGoesOn()
    {
        qputenv("KELVRA_API_BASE_URL", "https://api.example.net:5005/api");
        DialogAnswerer answerer;
        QVERIFY(ConfirmServerSettings(nullptr));
        QTest::qWait(20);
        QVERIFY(answerer.seen().isEmpty());
    }

    void malformedAddressStops_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("problem");

        // Each row names the variable set, its value and the exact problem text, which names the
        // variable with "(environment)" as its source.
        QTest::newRow("base URL without scheme")
            << QByteArray("KELVRA_API_BASE_URL") << QByteArray("api.example.net/api")
            << "The server address setting KELVRA_API_BASE_URL (environment) holds \"api.example.net/api\", "
               "which is not an address of the form http://host:port/path or https://host:port/path.";
        // It would make http://example.com/evil?:5005/api: another path, and the port lost in the query.
        QTest::newRow("address with a path and a query")
            << QByteArray("KELVRA_SERVER_ADDRESS") << QByteArray("example.com/evil?")
            << "The server address setting KELVRA_SERVER_ADDRESS (environment) holds \"example.com/evil?\", "
               "which is not a host name or an IP address.";
        QTest::newRow("base URL with a query")
            << QByteArray("KELVRA_API_BASE_URL") << QByteArray("https://api.example.net/api?x=")
            << "The server address setting KELVRA_API_BASE_URL (environment) holds "
               "\"https://api.example.net/api?x=\", which has a query or a fragment; a base URL ends with "
               "its "
               "path.";
    }

    void malformedAddressStops()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QString, problem);
        qputenv(variable.constData(), value);
        DialogAnswerer answerer;
        // One OK press is queued for the critical box; the check must return false, show exactly
        // one dialog and meet none it was not told to answer.
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        QVERIFY(!ConfirmServerSettings(nullptr));

        QCOMPARE(answerer.seen().size(), 1);
        const SeenDialog box = answerer.seen().first();
        QCOMPARE(box.title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(box.icon, int(QMessageBox::Critical));
        // The shown text is the row's problem, a blank line, then the stop notice.
        QCOMPARE(box.text, problem + QStringLiteral("\n\nThe program will now stop."));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }
};

QTEST_MAIN(TestServerSettings)
#include "tst_serversettings.moc"
