#pragma once

#include "DialogAnswerer.h"
#include "FakeApiServer.h"

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QObject;
class QTableView;
class QWidget;

// What every screen test needs: the fake server the endpoints point at, the dialog answerer, and
// helpers to select rows, press buttons and check the dialogs seen. The test owns the screen itself.
//   initTestCase: QVERIFY(gui.Start());   init: gui.Reset();   cleanup: GUI_CHECK_DIALOGS(gui);
class GuiFixture
{
public:
    static QString Admin() { return QStringLiteral("admin@example.com"); }
    static QString Token() { return QStringLiteral("jwt-1"); }
    // What an editor tells when some requests of its save were done and others refused.
    static QString PartlySaved()
    {
        return QStringLiteral("Only part of this save was done; the server refused the rest.\n\n"
                              "The list shows what was saved.");
    }

    // Once per test program: result-table types registered, server listening.
    bool Start();
    // Before each test: no answers, no recorded requests, no dialogs seen, endpoints on this server.
    void Reset();
    // After each test: answers what is still held.
    void Finish();
    // Empty when every dialog was expected; else what went wrong.
    QString DialogProblems() const;
    // Empty when dialog `index` (0 = first seen) comes and matches; else what differs.
    QString DialogMismatch(int index, const QString& className, const QString& text, int icon = 0,
                           const QString& title = QStringLiteral("Kelvra Qarn"));

    // The list of a list screen, its rows selected by ID (column 0 of the view's model).
    static QTableView* ListView(QWidget* screen);
    static void SelectIds(QWidget* screen, const QStringList& ids);
    // The IDs shown in the list, in view order.
    static QStringList ShownIds(QWidget* screen);
    // The names shown in the list (column 1), in view order.
    static QStringList ShownNames(QWidget* screen);
    // Requests that the HTTP workers below `owner` have made and whose outcome is not signalled yet: 0 once
    // every reply, and whatever its handler sent at once, has been told.
    static int RequestsOut(const QObject* owner);
    // Clicks a button of the screen, enabling it first as a press on a row would.
    static void Press(QWidget* screen, const QString& buttonName);

    // Lets `count` held replies to `path` go one by one, each once its request is the only one out and
    // `running` still holds (a one-at-a-time delete). Empty when so; else what went wrong.
    QString ReleaseOneAtATime(const QString& path, int count, const std::function<bool()>& running);

    FakeApiServer server;
    DialogAnswerer answerer;
};

#define GUI_CHECK_DIALOGS(fixture)                                                                           \
    do {                                                                                                     \
        const QString problems = (fixture).DialogProblems();                                                 \
        QVERIFY2(problems.isEmpty(), qPrintable(problems));                                                  \
    } while (false)

#define GUI_EXPECT_DIALOG(fixture, ...)                                                                      \
    do {                                                                                                     \
        const QString mismatch = (fixture).DialogMismatch(__VA_ARGS__);                                      \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));                                                  \
    } while (false)
