// Times the road of a long list reply through the client: reply text -> envelope -> result table ->
// item model -> search filter -> table view, then one search keystroke over every row, against two
// floors: QJsonDocument::fromJson on the same bytes, and the stock QSortFilterProxyModel filter.
//
// Without arguments it runs, per list size, one child process for the times ("--rows N") and one for the
// memory of a single road ("--rows N --memory"), so that each peak is its own.

#include "api/Endpoints.h"
#include "api/ListWorker.h"
#include "kit/DisplayForm.h"
#include "kit/ModelFilter.h"
#include "kit/TableHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>

namespace {

const int kRepeats = 5;
const char* const kKeys[] = {"UserID", "FirstName", "LastName", "Email", "Title",
                             "Site",   "City",      "Phone",    "Role"};
const int kColumns = 9;
// Matches about one row in fifty, in a middle column, so nearly every row is searched in full.
const char* const kKeystroke = "ndlovu";

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

qint64 ProcStatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

double Milliseconds(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

double Median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// A list reply as the server sends it: the envelope with one object of nine text members per row.
QString MakeReply(int rows)
{
    static const char* const first[] = {"Thabo", "Anna",   "Pieter", "Lerato", "Johan",  "Sipho", "Maria",
                                        "David", "Naledi", "Chris",  "Fatima", "Willem", "Zanele"};
    static const char* const last[] = {
        "Nkosi",      "van der Merwe", "Botha",    "Dlamini",   "Naidoo",  "Smith",  "Mokoena",   "Pretorius",
        "Khumalo",    "Jacobs",        "Mahlangu", "Coetzee",   "Ndlovu",  "Adams",  "Venter",    "Molefe",
        "Pillay",     "Nel",           "Zulu",     "Kruger",    "Sithole", "Louw",   "Mabaso",    "Fourie",
        "Govender",   "Steyn",         "Baloyi",   "Visser",    "Radebe",  "Swart",  "Maseko",    "Olivier",
        "Tshabalala", "du Plessis",    "Ngcobo",   "Hendricks", "Moloi",   "Marais", "Shabalala", "Erasmus",
        "Mthembu",    "Joubert",       "Cele",     "Smit",      "Nxumalo", "Bester", "Mkhize",    "Vermeulen",
        "Mahlaba",    "Booysen"};
    static const char* const titles[] = {"Site manager", "Technician", "Operator",
                                         "Engineer",     "Supervisor", "Analyst"};
    static const char* const cities[] = {"Durban",    "Cape Town", "Pretoria", "Johannesburg", "Bloemfontein",
                                         "Kimberley", "Polokwane", "Mbombela", "George",       "Gqeberha"};
    static const char* const roles[] = {"Administrator", "Viewer", "Editor", "Reporter"};

    QString text;
    text.reserve(rows * 230 + 64);
    text += QLatin1String("{\"Status\":true,\"Message\":\"\",\"Info\":[");
    quint32 seed = 12345;
    auto next = [&seed](quint32 bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int row = 0; row < rows; ++row) {
        const QString firstName = QLatin1String(first[next(13)]);
        const QString lastName = QLatin1String(last[next(50)]);
        const QString cells[kColumns] = {
            QString::number(100000 + row),
            firstName,
            lastName,
            QStringLiteral("%1.%2%3@example.com")
                .arg(firstName.toLower(), lastName.toLower().remove(QLatin1Char(' ')))
                .arg(row),
            QLatin1String(titles[next(6)]),
            QStringLiteral("Site %1").arg(next(400)),
            QLatin1String(cities[next(10)]),
            QStringLiteral("+27 %1 %2 %3").arg(10 + next(80)).arg(100 + next(900)).arg(1000 + next(9000)),
            QLatin1String(roles[next(4)])};
        if (row > 0)
            text += QLatin1Char(',');
        text += QLatin1Char('{');
        for (int column = 0; column < kColumns; ++column) {
            if (column > 0)
                text += QLatin1Char(',');
            text += QLatin1Char('"') + QLatin1String(kKeys[column]) + QLatin1String("\":\"") + cells[column] +
                    QLatin1Char('"');
        }
        text += QLatin1Char('}');
    }
    text += QLatin1String("]}");
    return text;
}

ListColumns Columns()
{
    ListColumns columns;
    for (const char* key : kKeys)
        columns.append({QLatin1String(key), ListColumn::Text});
    return columns;
}

// A list worker whose stages can be timed one by one; it is never sent.
class BenchListWorker : public ListWorker
{
    Q_OBJECT

public:
    explicit BenchListWorker(QObject* parent) : ListWorker(parent, Endpoint::GET_USERS, Columns()) {}

    void Envelope(const QString& reply) { ManagementAPIWorker::ProcessReply(reply); }
    ResultTable Table() const { return BuildTable(ListPayload(), columns); }

signals:
    void ListReady(bool status, ResultTable data);

protected:
    void EmitList(bool status, ResultTable table) override { emit ListReady(status, table); }
};

// The list screen as every list page is: the base's AllItemsReady shows the worker's list.
class BenchScreen : public DisplayForm
{
    Q_OBJECT

public:
    BenchScreen() : DisplayForm(nullptr, QString(), QString()), worker(new BenchListWorker(this))
    {
        connect(worker, &BenchListWorker::ListReady, this, &BenchScreen::AllItemsReady);
    }
    using DisplayForm::AllItemsReady;
    BenchListWorker* worker;
};

void SettleEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

int RunOneSize(int rows)
{
    Out() << QStringLiteral("rows %1 x %2 text columns\n").arg(rows).arg(kColumns);

    QString reply;
    const double makeMs = Milliseconds([&] { reply = MakeReply(rows); });
    const QByteArray bytes = reply.toUtf8();
    Out() << QStringLiteral("  reply text: %1 MB of JSON, built in %2 ms (not part of the road)\n")
                 .arg(bytes.size() / 1048576.0, 0, 'f', 2)
                 .arg(makeMs, 0, 'f', 1);

    // fromJson alone: the document is destroyed after the clock stops.
    auto parse = [&] {
        QJsonDocument document;
        const double ms = Milliseconds([&] { document = QJsonDocument::fromJson(bytes); });
        return ms;
    };
    auto roadOnNewScreen = [&](double* keystrokeMs, int* shown) {
        BenchScreen screen;
        screen.resize(1386, 617);
        screen.show();
        SettleEvents();
        const double ms = Milliseconds([&] {
            screen.worker->ProcessReply(reply);
            SettleEvents();
        });
        if (screen.ListModel()->rowCount() != rows)
            return -1.0;
        if (keystrokeMs) {
            // A search typed into the screen and confirmed: filter, view update and row heights.
            screen.findChild<QLineEdit*>(QStringLiteral("edtDisplayFormSearch"))
                ->setText(QLatin1String(kKeystroke));
            auto* search = screen.findChild<QAbstractButton*>(QStringLiteral("btnDisplayFormSearch"));
            *keystrokeMs = Milliseconds([&] {
                search->click();
                SettleEvents();
            });
            *shown = screen.findChild<QTableView*>(QStringLiteral("tbDisplayFormAll"))->model()->rowCount();
        }
        return ms;
    };

    // The first run of this process pays for fresh memory pages; the figures after it are the work itself.
    const double coldParseMs = parse();
    const double coldRoadMs = roadOnNewScreen(nullptr, nullptr);
    if (coldRoadMs < 0) {
        Out() << "  ERROR: the screen does not show every row\n";
        return 1;
    }

    QVector<double> parseRuns, envelope, table, model, filter, screenStage, road, reload;
    double screenKeystrokeMs = 0;
    int shownOnScreen = 0;
    for (int i = 0; i < kRepeats; ++i) {
        parseRuns << parse();

        // The road stage by stage, each stage on the previous stage's output.
        BenchListWorker worker(nullptr);
        ResultTable result;
        envelope << Milliseconds([&] { worker.Envelope(reply); });
        table << Milliseconds([&] { result = worker.Table(); });
        {
            std::unique_ptr<QStandardItemModel> items;
            model << Milliseconds([&] { items.reset(CreateTableModel(result)); });
            ModelFilter filterModel;
            filter << Milliseconds([&] {
                filterModel.setSourceModel(items.get());
                filterModel.rowCount();
            });
        }
        {
            BenchScreen screen;
            screen.resize(1386, 617);
            screen.show();
            SettleEvents();
            screenStage << Milliseconds([&] {
                screen.AllItemsReady(true, result);
                SettleEvents();
            });
            // A refresh: the new list replaces (and deletes) the shown one.
            reload << Milliseconds([&] {
                screen.worker->ProcessReply(reply);
                SettleEvents();
            });
        }

        road << roadOnNewScreen(i == 0 ? &screenKeystrokeMs : nullptr, &shownOnScreen);
    }
    const double parseMs = Median(parseRuns);
    const double roadMs = Median(road);

    // One keystroke over all rows: the search filter and the stock proxy on the same model, from the
    // unfiltered state each time.
    std::unique_ptr<QStandardItemModel> items(CreateTableModel(BenchListWorker::BuildTable(
        QJsonDocument::fromJson(bytes).object().value(QLatin1String("Info")), Columns())));
    // Each keystroke is timed until the filter knows its rows (ModelFilter maps them when first asked).
    auto keystroke = [&](const QString& text, double* oursMs, double* stockMs, int* shown) {
        QVector<double> ours, stock;
        int oursShown = 0, stockShown = 0;
        for (int i = 0; i < kRepeats; ++i) {
            ModelFilter filterModel;
            filterModel.setSourceModel(items.get());
            filterModel.rowCount();
            ours << Milliseconds([&] {
                filterModel.SetFilter(text);
                oursShown = filterModel.rowCount();
            });

            QSortFilterProxyModel stockModel;
            stockModel.setSourceModel(items.get());
            stockModel.setFilterKeyColumn(-1);
            stockModel.setFilterCaseSensitivity(Qt::CaseInsensitive);
            stockModel.rowCount();
            stock << Milliseconds([&] {
                stockModel.setFilterRegExp(text);
                stockShown = stockModel.rowCount();
            });
        }
        *oursMs = Median(ours);
        *stockMs = Median(stock);
        *shown = oursShown;
        return oursShown == stockShown;
    };
    double oursMs = 0, stockMs = 0, regexOursMs = 0, regexStockMs = 0;
    int oursShown = 0, regexShown = 0;
    const QString regexKeystroke = QLatin1String(kKeystroke) + QLatin1String("|zulu$");
    if (!keystroke(QLatin1String(kKeystroke), &oursMs, &stockMs, &oursShown) || oursShown != shownOnScreen ||
        !keystroke(regexKeystroke, &regexOursMs, &regexStockMs, &regexShown)) {
        Out() << "  ERROR: the search filter and the stock filter disagree\n";
        return 1;
    }
    items.reset();

    auto line = [](const QString& label, double ms, const QString& note = QString()) {
        Out() << QStringLiteral("  %1 %2 ms%3\n")
                     .arg(label, -50)
                     .arg(ms, 8, 'f', 1)
                     .arg(note.isEmpty() ? QString() : QStringLiteral("   ") + note);
    };
    const double stages = Median(envelope) + Median(table) + Median(screenStage);
    Out() << QStringLiteral("  medians of %1 runs after a first run:\n").arg(kRepeats);
    line(QStringLiteral("bare QJsonDocument::fromJson (the floor)"), parseMs);
    line(QStringLiteral("  envelope (ManagementAPIWorker::ProcessReply)"), Median(envelope));
    line(QStringLiteral("  result table (ListWorker::BuildTable)"), Median(table));
    line(QStringLiteral("  model + filter + view (DisplayForm::AllItemsReady)"), Median(screenStage));
    line(QStringLiteral("    of which item model (CreateTableModel)"), Median(model));
    line(QStringLiteral("    of which search filter over all rows (ModelFilter)"), Median(filter));
    line(QStringLiteral("    of which table view set up, offscreen (the rest)"),
         Median(screenStage) - Median(model) - Median(filter));
    line(QStringLiteral("  sum of the stages"), stages,
         QStringLiteral("%1 x the bare parse").arg(stages / parseMs, 0, 'f', 2));
    line(QStringLiteral("road in one go (reply text to shown table)"), roadMs,
         QStringLiteral("%1 x the bare parse (target <= 3)").arg(roadMs / parseMs, 0, 'f', 2));
    line(QStringLiteral("  the same road as a refresh over a shown list"), Median(reload),
         QStringLiteral("%1 x (also deletes the old model)").arg(Median(reload) / parseMs, 0, 'f', 2));
    Out() << QStringLiteral("  search keystroke \"%1\" over all rows (%2 rows match):\n")
                 .arg(kKeystroke)
                 .arg(oursShown);
    line(QStringLiteral("  ModelFilter::SetFilter"), oursMs,
         QStringLiteral("%1 x the stock filter (target <= 0.5)").arg(oursMs / stockMs, 0, 'f', 2));
    line(QStringLiteral("  stock QSortFilterProxyModel, regexp, all columns"), stockMs);
    line(QStringLiteral("  on the screen (Search: filter, view, row heights)"), screenKeystrokeMs);
    Out() << QStringLiteral("  search with an expression \"%1\" (%2 rows match):\n")
                 .arg(regexKeystroke)
                 .arg(regexShown);
    line(QStringLiteral("  ModelFilter::SetFilter"), regexOursMs,
         QStringLiteral("%1 x the stock filter").arg(regexOursMs / regexStockMs, 0, 'f', 2));
    line(QStringLiteral("  stock QSortFilterProxyModel, regexp, all columns"), regexStockMs);
    Out() << QStringLiteral("  first run in this process (fresh memory pages):\n");
    line(QStringLiteral("  bare parse"), coldParseMs);
    line(QStringLiteral("  road in one go"), coldRoadMs,
         QStringLiteral("%1 x the first bare parse").arg(coldRoadMs / coldParseMs, 0, 'f', 2));

    Out().flush();
    return 0;
}

// The memory of one road in a process of its own: the peak above the point where the reply text exists.
int MeasureMemory(int rows)
{
    const QString reply = MakeReply(rows);
    BenchScreen screen;
    screen.resize(1386, 617);
    screen.show();
    SettleEvents();
    const qint64 beforeKb = ProcStatusKb("VmHWM");
    const qint64 residentKb = ProcStatusKb("VmRSS");
    screen.worker->ProcessReply(reply);
    SettleEvents();
    if (screen.ListModel()->rowCount() != rows)
        return 1;
    const qint64 peakKb = ProcStatusKb("VmHWM");
    // The high-water mark may stem from building the reply; the road adds to what was resident then.
    const qint64 roadKb = peakKb - qMax(residentKb, qMin(beforeKb, residentKb));
    Out() << QStringLiteral("memory %1 %2 %3\n").arg(rows).arg(peakKb).arg(roadKb);
    Out().flush();
    return 0;
}

int RunAllSizes(const QString& program)
{
    Out() << "Kelvra Qarn list road benchmark (Qt " << qVersion() << ", " << QGuiApplication::platformName()
          << ")\n";
    Out().flush();
    auto runChild = [&program](const QStringList& arguments, QString* output) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, arguments);
        const bool ok =
            child.waitForFinished(-1) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        *output = QString::fromUtf8(child.readAllStandardOutput());
        return ok;
    };
    QVector<QPair<int, double>> perRow;
    for (int rows : {10000, 100000}) {
        QString timing, memory;
        const bool timed = runChild({QStringLiteral("--rows"), QString::number(rows)}, &timing);
        Out() << timing;
        if (!timed || !runChild({QStringLiteral("--rows"), QString::number(rows), QStringLiteral("--memory")},
                                &memory)) {
            Out() << memory << "size " << rows << " failed\n";
            return 1;
        }
        const QStringList fields = memory.trimmed().split(QLatin1Char(' '));
        const double peakMb = fields.value(2).toDouble() / 1024.0;
        const double roadBytes = fields.value(3).toDouble() * 1024.0;
        Out() << QStringLiteral(
                     "  memory, the road alone in a fresh process: peak %1 MB; the road added %2 MB = "
                     "%3 bytes per row\n")
                     .arg(peakMb, 0, 'f', 1)
                     .arg(roadBytes / 1048576.0, 0, 'f', 1)
                     .arg(roadBytes / rows, 0, 'f', 0);
        perRow.append({rows, roadBytes / rows});
        Out().flush();
    }
    if (perRow.size() == 2 && perRow.at(0).second > 0) {
        Out() << QStringLiteral("memory per row: %1 bytes at %2 rows, %3 bytes at %4 rows (ratio %5; linear "
                                "growth keeps it near 1)\n")
                     .arg(perRow.at(0).second, 0, 'f', 0)
                     .arg(perRow.at(0).first)
                     .arg(perRow.at(1).second, 0, 'f', 0)
                     .arg(perRow.at(1).first)
                     .arg(perRow.at(1).second / perRow.at(0).second, 0, 'f', 2);
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterResultTableMetaTypes();

    const QStringList arguments = app.arguments();
    const int rowsAt = arguments.indexOf(QStringLiteral("--rows"));
    if (rowsAt < 0)
        return RunAllSizes(QCoreApplication::applicationFilePath());

    bool ok = false;
    const int rows = arguments.value(rowsAt + 1).toInt(&ok);
    if (!ok || rows <= 0) {
        std::fprintf(stderr, "usage: %s [--rows N [--memory]]\n", argv[0]);
        return 2;
    }
    if (arguments.contains(QStringLiteral("--memory")))
        return MeasureMemory(rows);
#ifdef __GLIBC__
    // Keep freed memory in the process, so that the repeated runs measure the work of the road and not
    // the kernel handing out fresh pages (costly on virtual machines). The first run shows that cost.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
#endif
    return RunOneSize(rows);
}

#include "bench_listroad.moc"
