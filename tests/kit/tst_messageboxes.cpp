// Message boxes show server texts; a text of megabytes must not freeze the window that shows it.
#include "DialogAnswerer.h"
#include "kit/MessageBoxes.h"
#include "kit/ShownText.h"

#include <QtTest>

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void longTextsAreCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        const int most = ShownText::MaxCharacters;
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("short") << QStringLiteral("Device deleted.") << QStringLiteral("Device deleted.");
        QTest::newRow("exactly the most") << QString(most, 'a') << QString(most, 'a');
        QTest::newRow("one more") << QString(most + 1, 'a') << QString(most, 'a') + ellipsis;
        QTest::newRow("one MiB") << QString(1024 * 1024, 'm') << QString(most, 'm') + ellipsis;
        // A character outside the basic plane is never cut in two.
        const QString pair = QString::fromUtf8("\xf0\x9f\x98\x80");
        QTest::newRow("surrogate pair at the cut")
            << QString(most - 1, 'a') + pair + QStringLiteral("tail") << QString(most - 1, 'a') + ellipsis;
    }

    void longTextsAreCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ShownText::Capped(text), shown);
    }

    void boxesShowTheCutText()
    {
        const QString huge(2 * 1024 * 1024, 'x');
        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Yes));
        MessageBoxes::Critical(nullptr, MessageBoxes::Title(), huge);
        MessageBoxes::Information(nullptr, MessageBoxes::Title(), huge);
        QVERIFY(MessageBoxes::Question(nullptr, MessageBoxes::Title(), huge));

        QCOMPARE(answerer.seen().size(), 3);
        for (const SeenDialog& box : answerer.seen()) {
            QCOMPARE(box.text.size(), ShownText::MaxCharacters + 1);
            QVERIFY(box.text.endsWith(QChar(0x2026)));
            QCOMPARE(box.textFormat, int(Qt::PlainText));
        }
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // A reply that lands while a box is open opens the next box on top of it. The tests read the boxes in
    // the order they came, however late they look, and answer each with its own answer.
    void boxOverAnotherIsSeenSecond()
    {
        DialogAnswerer answerer;
        answerer.enqueue(DialogAnswer::press(QMessageBox::No));
        answerer.enqueue(DialogAnswer::press(QMessageBox::Ok));
        QTimer::singleShot(0, [] { MessageBoxes::Information(nullptr, MessageBoxes::Title(), "second"); });
        QVERIFY(!MessageBoxes::Question(nullptr, MessageBoxes::Title(), "first"));
        QCOMPARE(answerer.seenTexts(), (QStringList{"first", "second"}));
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems().join('\n')));
    }
};

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
