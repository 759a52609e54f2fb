/*
 * Implements the screen-test fixture around one shared fake server and dialog answerer. Start,
 * Reset and Finish bracket the test program and each test. The static helpers find a screen's list
 * view and buttons by object name to read and drive it. DialogProblems and DialogMismatch turn the
 * answerer's record into a message that is empty when all is well, which is what the QVERIFY2
 * macros in the header expect.
 */
#include "GuiFixture.h"

#include "api/HttpWorker.h"
#include "api/ResultTable.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

bool GuiFixture::Start()
{
    // Registered before the server listens, so result-table types can already travel in queued
    // signals and be recorded by signal spies.
    RegisterResultTableMetaTypes();
    return server.start();
}

void GuiFixture::Reset()
{
    // Clearing first drops the previous test's answers and requests; the endpoints are then
    // pointed back at this server in case a test moved them.
    server.clear();
    server.useForEndpoints();
    answerer.clear();
}

void GuiFixture::Finish()
{
    // Sends every answer still held, so no request of one test stays open into the next.
    server.releaseAll();
}

QString GuiFixture::DialogProblems() const
{
    // Only unexpected dialogs count as problems; when there are some, every dialog seen is listed
    // after them for context.
    if (answerer.unexpectedCount() == 0)
        return QString();
    QStringList problems = answerer.problems();
    for (const SeenDialog& seen : answerer.seen())
        problems << QStringLiteral("seen: %1 \"%2\": %3").arg(seen.className, seen.title, seen.text);
    return problems.join(QLatin1Char('\n'));
}

QString GuiFixture::DialogMismatch(int index, const QString& className, const QString& text, int icon,
                                   const QString& title)
{
    // Index 0 needs one dialog seen, so this waits for index + 1.
    if (!answerer.waitForDialogs(index + 1))
        return QStringLiteral("dialog %1 never came").arg(index);
    const SeenDialog seen = answerer.seen().at(index);
    QStringList differences;
    if (seen.className != className)
        differences << QStringLiteral("class %1, expected %2").arg(seen.className, className);
    if (seen.title != title)
        differences << QStringLiteral("title \"%1\", expected \"%2\"").arg(seen.title, title);
    if (seen.text != text)
        differences << QStringLiteral("text \"%1\", expected \"%2\"").arg(seen.text, text);
    // An icon of 0 skips the icon check.
    if (icon && seen.icon != icon)
        differences << QStringLiteral("icon %1, expected %2").arg(seen.icon).arg(icon);
    return differences.join(QStringLiteral("; "));
}

QTableView* GuiFixture::ListView(QWidget* screen)
{
    return screen->findChild<QTableView*>(QStringLiteral("tbDisplayFormAll"));
}

void GuiFixture::SelectIds(QWidget* screen, const QStringList& ids)
{
    QTableView* view = ListView(screen);
    QAbstractItemModel* model = view->model();
    for (const QString& id : ids) {
        // Every row whose column 0 equals the ID is added to the selection; an ID with no row
        // selects nothing.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == id)
                view->selectionModel()->select(model->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
}

namespace {

QStringList ShownColumn(QWidget* screen, int column)
{
    QStringList texts;
    const QAbstractItemModel* model = GuiFixture::ListView(screen)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

} // namespace

QStringList GuiFixture::ShownIds(QWidget* screen)
{
    return ShownColumn(screen, 0);
}

QStringList GuiFixture::ShownNames(QWidget* screen)
{
    return ShownColumn(screen, 1);
}

int GuiFixture::RequestsOut(const QObject* owner)
{
    int out = 0;
    for (const HttpWorker* worker : owner->findChildren<HttpWorker*>())
        out += worker->PendingRequests();
    return out;
}

void GuiFixture::Press(QWidget* screen, const QString& buttonName)
{
    QAbstractButton* button = screen->findChild<QAbstractButton*>(buttonName);
    if (!button) {
        qWarning("no button %s", qPrintable(buttonName));
        return;
    }
    // A disabled button ignores click(), so it is enabled first.
    button->setEnabled(true);
    button->click();
}

QString GuiFixture::ReleaseOneAtATime(const QString& path, int count, const std::function<bool()>& running)
{
    for (int i = 0; i < count; ++i) {
        if (!server.waitForCount(path, i + 1))
            return QStringLiteral("request %1 to %2 never came").arg(i + 1).arg(path);
        // With a request held, a second one sent too early would raise the count above i + 1
        // during this pause.
        QTest::qWait(50); // a request sent before the previous reply would show here
        if (server.count(path) != i + 1)
            return QStringLiteral("%1 requests to %2 were out at once").arg(server.count(path)).arg(path);
        if (!running())
            return QStringLiteral("the sequence had ended before reply %1").arg(i + 1);
        server.releaseNext(path);
    }
    return QString();
}
