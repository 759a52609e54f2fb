// Times list screens whose cells hold texts of megabytes: the device list with a 1 MiB text in every cell
// (nine rows) and the site list with one site name of 200 MB. Each figure is a ratio to the bare parse of
// the same reply (QJsonDocument::fromJson on its bytes):
//   first screen    from the reply body handed over by the transport to the list painted on screen;
//   repaint         one paint of the whole shown screen;
//   sort            a click on a column header, until the sorted list is painted;
//   scroll          to the last row and back to the first, each until painted;
//   longest stall   the longest of repaint, sort and scroll.
// Usage: kelvra-bench-longtext [--list devices|sites] [--name-mb N]

#include "BenchSupport.h"
#include "devices/DevicesWindow.h"
#include "devices/GetDevicesWorker.h"
#include "sites/GetParentsWorker.h"
#include "sites/OrganisationsWindow.h"

#include "api/GetOrganisationsWorker.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QJsonDocument>
#include <QScrollBar>
#include <QTableView>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QString Member(const QString& key, const QString& value)
{
    return QLatin1Char('"') + key + QLatin1String("\":\"") + value + QLatin1Char('"');
}

// The device list with every text of every row `cell` long.
QString DevicesReply(int rows, int cell)
{
    const QStringList keys{"UID",
                           "SerialNumber",
                           "Name",
                           "Organisation",
                           "DeviceType",
                           "ConfigNumber",
                           "HardwareVersion",
                           "SoftwareVersion",
                           "NextPostingTime"};
    QString text = QStringLiteral("{\"Status\":true,\"Message\":\"\",\"Info\":[");
    for (int row = 0; row < rows; ++row) {
        text += row ? QLatin1String(",{") : QLatin1String("{");
        for (int column = 0; column < keys.size(); ++column) {
            // Texts of words, so that wrapping has places to break, each one a little different.
            QString value = QStringLiteral("%1 row %2 ").arg(keys.at(column)).arg(row);
            value += QStringLiteral("lorem ipsum dolor sit amet ").repeated(cell / 27 + 1);
            value.truncate(cell);
            text += (column ? QLatin1String(",") : QLatin1String("")) + Member(keys.at(column), value);
        }
        text += QLatin1Char('}');
    }
    return text + QLatin1String("]}");
}

// The site list: a few ordinary sites and one whose name is `nameBytes` long.
QString SitesReply(int nameBytes)
{
    QString text = QStringLiteral("{\"Status\":true,\"Message\":\"\",\"Info\":[");
    for (int row = 0; row < 20; ++row) {
        const QString name =
            row == 7 ? QString(nameBytes, QLatin1Char('n')) : QStringLiteral("Site %1").arg(row);
        text += row ? QLatin1String(",{") : QLatin1String("{");
        text += QStringLiteral("\"OrganisationID\":%1,").arg(row + 1) + Member(QStringLiteral("Name"), name) +
                QLatin1Char(',') + Member(QStringLiteral("Parent"), QStringLiteral("Head Office")) +
                QLatin1Char(',') + Member(QStringLiteral("ContactPerson"), QStringLiteral("Ann")) +
                QLatin1Char(',') +
                Member(QStringLiteral("ZPLKNNumber"), QStringLiteral("ZPLKN-%1").arg(row)) +
                QStringLiteral(",\"TotalDevices\":%1,\"TotalUsers\":%2}").arg(row).arg(row * 2);
    }
    return text + QLatin1String("]}");
}

QTableView* ListOf(QWidget* screen)
{
    return screen->findChild<QTableView*>(QStringLiteral("tbDisplayFormAll"));
}

void Print(const QString& label, double ms, double parseMs)
{
    Out() << QStringLiteral("  %1 %2 ms   %3 x the bare parse\n")
                 .arg(label, -34)
                 .arg(ms, 9, 'f', 1)
                 .arg(ms / parseMs, 6, 'f', 2);
    Out().flush();
}

// Runs one list: `deliver` hands the reply to the screen's workers.
int Run(const QString& title, const QString& reply, const std::function<QWidget*()>& makeScreen,
        const std::function<void(QWidget*, const QByteArray&)>& deliver, int expectedRows, int repeats)
{
    const QByteArray bytes = reply.toUtf8();
    Out() << QStringLiteral("%1: %2 MB of JSON, fastest of %3 runs\n")
                 .arg(title)
                 .arg(bytes.size() / 1e6, 0, 'f', 1)
                 .arg(repeats);
    Out().flush();

    QVector<double> parses, first, repaint, sort, scroll;
    for (int run = 0; run < repeats; ++run) {
        parses << Milliseconds([&] { QJsonDocument document = QJsonDocument::fromJson(bytes); });

        std::unique_ptr<QWidget> screen(makeScreen());
        screen->resize(1386, 617);
        screen->show();
        SettleEvents();
        QTableView* view = ListOf(screen.get());
        first << Milliseconds([&] {
            deliver(screen.get(), bytes);
            SettleEvents();
            screen->repaint();
        });
        if (view->model()->rowCount() != expectedRows) {
            Out() << "  ERROR: the screen does not show every row\n";
            return 1;
        }
        repaint << Milliseconds([&] { screen->repaint(); });
        sort << Milliseconds([&] {
            view->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
            SettleEvents();
            screen->repaint();
        });
        const double down = Milliseconds([&] {
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            SettleEvents();
            screen->repaint();
        });
        const double up = Milliseconds([&] {
            view->verticalScrollBar()->setValue(0);
            SettleEvents();
            screen->repaint();
        });
        scroll << qMax(down, up);
    }
    auto fastest = [](const QVector<double>& values) {
        return *std::min_element(values.begin(), values.end());
    };
    const double parseMs = fastest(parses);
    Out() << QStringLiteral("  %1 %2 ms\n")
                 .arg(QStringLiteral("bare parse of the reply"), -34)
                 .arg(parseMs, 9, 'f', 1);
    Print(QStringLiteral("first screen"), fastest(first), parseMs);
    Print(QStringLiteral("repaint of the shown screen"), fastest(repaint), parseMs);
    Print(QStringLiteral("header sort"), fastest(sort), parseMs);
    Print(QStringLiteral("scroll to the end or back"), fastest(scroll), parseMs);
    Print(QStringLiteral("longest stall while shown"),
          std::max({fastest(repaint), fastest(sort), fastest(scroll)}), parseMs);
    return 0;
}

int RunDevices()
{
    {
        // The worker alone (parse, result table), without a screen: the part of the first screen that
        // is the reply's own road.
        const QByteArray reply = DevicesReply(9, 1024 * 1024).toUtf8();
        QVector<double> alone;
        for (int run = 0; run < 3; ++run) {
            GetDevicesWorker worker(nullptr, QString());
            alone << Milliseconds([&] { worker.ProcessReplyBody(reply); });
        }
        Out() << QStringLiteral("  %1 %2 ms\n")
                     .arg(QStringLiteral("the list worker alone"), -34)
                     .arg(*std::min_element(alone.begin(), alone.end()), 9, 'f', 1);
    }
    return Run(
        QStringLiteral("device list, 9 rows, 1 MiB in every cell"), DevicesReply(9, 1024 * 1024),
        [] { return new DevicesWindow(nullptr, QStringLiteral("admin@example.com"), true, QString()); },
        [](QWidget* screen, const QByteArray& reply) {
            for (GetDevicesWorker* worker : screen->findChildren<GetDevicesWorker*>())
                worker->ProcessReplyBody(reply);
        },
        9, 3);
}

int RunSites(int nameMb)
{
    // The list and the site filter both get the long name, as they do from the server.
    return Run(
        QStringLiteral("site list, 20 rows, one name of %1 MB").arg(nameMb), SitesReply(nameMb * 1000 * 1000),
        [] { return new OrganisationsWindow(nullptr, QStringLiteral("admin@example.com"), QString()); },
        [](QWidget* screen, const QByteArray& reply) {
            for (GetOrganisationsWorker* worker : screen->findChildren<GetOrganisationsWorker*>())
                worker->ProcessReplyBody(reply);
            for (GetParentsWorker* worker : screen->findChildren<GetParentsWorker*>())
                worker->ProcessReplyBody(reply);
        },
        20, 2);
}

} // namespace

int main(int argc, char* argv[])
{
    OffscreenUnlessAsked();
    QApplication app(argc, argv);
    RegisterResultTableMetaTypes();

    QCommandLineParser parser;
    const QCommandLineOption listOption(
        QStringLiteral("list"), QStringLiteral("devices or sites; both without it"), QStringLiteral("list"));
    const QCommandLineOption nameOption(QStringLiteral("name-mb"), QStringLiteral("the long site name in MB"),
                                        QStringLiteral("MB"), QStringLiteral("200"));
    parser.addOptions({listOption, nameOption});
    parser.process(app);
    const QString list = parser.value(listOption);
    const int nameMb = parser.value(nameOption).toInt();
    Out() << "Kelvra Qarn long-text list benchmark (Qt " << qVersion() << ", "
          << QGuiApplication::platformName() << ", " << QThread::idealThreadCount() << " logical cores)\n";
    int failed = 0;
    if (list.isEmpty() || list == QLatin1String("devices"))
        failed += RunDevices();
    if (list.isEmpty() || list == QLatin1String("sites"))
        failed += RunSites(nameMb);
    return failed ? 1 : 0;
}
