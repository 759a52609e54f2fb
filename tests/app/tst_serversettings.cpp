// A server address that makes no usable URL stops the program at start, with the setting named.
#include "DialogAnswerer.h"
#include "TestSupport.h"
#include "app/ServerSettingsCheck.h"

#include <QtTest>

class TestServerSettings : public QObject
{
    Q_OBJECT

private slots:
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

    void usableAddressGoesOn()
    {
        qputenv("KELVRA_API_BASE_URL", "https://api.example.net:5005/api");
        DialogAnswerer answerer;
        QVERIFY(ConfirmServerSettings(nullptr));
        QTest::qWait(20);
        QVERIFY(answerer.seen().isEmpty());
    }

    void malformedAddressStops()
    {
        qputenv("KELVRA_API_BASE_URL", "api.example.net/api");
        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        QVERIFY(!ConfirmServerSettings(nullptr));

        QCOMPARE(answerer.seen().size(), 1);
        const SeenDialog box = answerer.seen().first();
        QCOMPARE(box.title, QStringLiteral("Kelvra Qarn"));
        QCOMPARE(box.icon, int(QMessageBox::Critical));
        QCOMPARE(box.text,
                 QStringLiteral("The server address setting KELVRA_API_BASE_URL (environment) holds "
                                "\"api.example.net/api\", which is not an address of the form "
                                "http://host:port/path or https://host:port/path.\n\n"
                                "The program will now stop."));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }
};

QTEST_MAIN(TestServerSettings)
#include "tst_serversettings.moc"
