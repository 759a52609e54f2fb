// Times the road of a long list reply through the client: reply body -> envelope -> result table ->
// item model -> search filter -> table view, and what a user does with the list once it is shown: a search
// keystroke, a click on a column header, a refresh. Every figure is printed as a ratio to its reference:
//   road and its stages      QJsonDocument::fromJson on the same bytes (the floor: the road parses them);
//   refresh over a shown list the road on a new screen;
//   search keystroke          the stock QSortFilterProxyModel regular-expression filter over all columns;
//   header sort               the stock QSortFilterProxyModel sort of the same column of the same model;
//   memory per row            the same road at 100,000 rows (linear growth keeps it at 1);
//   refresh and sort peaks    the road's peak and the stock sort's peak.
// The longest stall after a refresh (the longest single turn of the event loop while the replaced list is
// freed) is printed in milliseconds: the window must keep answering, whatever the parse costs.
//
// Without arguments it runs, per list shape and size, one child process for the times and one for the
// memory, so that each peak is its own.

#include "BenchSupport.h"
#include "api/Endpoints.h"
#include "api/ListWorker.h"
#include "kit/DisplayForm.h"
#include "kit/ModelFilter.h"
#include "kit/TableHelpers.h"
#if __has_include("kit/ModelDisposer.h")
#include "kit/ModelDisposer.h"
#define KELVRA_BENCH_HAS_DISPOSER 1
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <functional>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <time.h>
#include <vector>

namespace {

// ---- list shapes -------------------------------------------------------------------------------------

struct Shape
{
    QString name;
    ListColumns columns;
    QString keystroke; // a search that matches a few rows, in a middle column
    int sortColumn;    // a text column with many equal cells, so the order of ties counts
    std::function<QString(int rows)> reply;
};

quint32 gSeed = 12345;
quint32 Next(quint32 bound)
{
    gSeed = gSeed * 1664525u + 1013904223u;
    return (gSeed >> 8) % bound;
}

void AppendMember(QString& text, const char* key, const QString& value, bool quoted)
{
    if (!text.endsWith(QLatin1Char('{')))
        text += QLatin1Char(',');
    text += QLatin1Char('"') + QLatin1String(key) + QLatin1String("\":");
    if (quoted)
        text += QLatin1Char('"') + value + QLatin1Char('"');
    else
        text += value;
}

// The user list as the server sends it: nine text members per row.
QString UsersReply(int rows)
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

    gSeed = 12345;
    QString text;
    text.reserve(rows * 230 + 64);
    text += QLatin1String("{\"Status\":true,\"Message\":\"\",\"Info\":[");
    for (int row = 0; row < rows; ++row) {
        const QString firstName = QLatin1String(first[Next(13)]);
        const QString lastName = QLatin1String(last[Next(50)]);
        if (row > 0)
            text += QLatin1Char(',');
        text += QLatin1Char('{');
        AppendMember(text, "UserID", QString::number(100000 + row), true);
        AppendMember(text, "FirstName", firstName, true);
        AppendMember(text, "LastName", lastName, true);
        AppendMember(text, "Email",
                     QStringLiteral("%1.%2%3@example.com")
                         .arg(firstName.toLower(), lastName.toLower().remove(QLatin1Char(' ')))
                         .arg(row),
                     true);
        AppendMember(text, "Title", QLatin1String(titles[Next(6)]), true);
        AppendMember(text, "Site", QStringLiteral("Site %1").arg(Next(400)), true);
        AppendMember(text, "City", QLatin1String(cities[Next(10)]), true);
        AppendMember(
            text, "Phone",
            QStringLiteral("+27 %1 %2 %3").arg(10 + Next(80)).arg(100 + Next(900)).arg(1000 + Next(9000)),
            true);
        AppendMember(text, "Role", QLatin1String(roles[Next(4)]), true);
        text += QLatin1Char('}');
    }
    text += QLatin1String("]}");
    return text;
}

// A text of 20 to 80 characters from a small vocabulary, some of it outside ASCII.
QString Words(int minimum, int maximum)
{
    static const char* const words[] = {
        "pump",        "valve",    "meter",    "sensor",  "gateway",  "north",     "south",   "east",
        "west",        "Zürich",   "Kraków",   "São",     "Paulo",    "Ærø",       "Øst",     "İzmir",
        "Þórshöfn",    "Malmö",    "station",  "reserve", "tank",     "inlet",     "outlet",  "main",
        "backup",      "line",     "feeder",   "東京",    "大阪",     "Москва",    "Αθήνα",   "block",
        "unit",        "cabinet",  "roof",     "yard",    "borehole", "reservoir", "turbine", "panel",
        "string",      "array",    "inverter", "battery", "bank",     "level",     "flow",    "pressure",
        "temperature", "humidity", "wind",     "solar",   "grid",     "load"};
    const int target = minimum + int(Next(quint32(maximum - minimum + 1)));
    QString text;
    while (text.size() < target) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QString::fromUtf8(words[Next(sizeof(words) / sizeof(words[0]))]);
    }
    text.truncate(maximum);
    return text.trimmed();
}

// A device-like list: integers (also negative), flags, texts of 20-80 characters, non-ASCII text.
QString MixedReply(int rows)
{
    gSeed = 4242;
    QString text;
    text.reserve(rows * 400 + 64);
    text += QLatin1String("{\"Status\":true,\"Message\":\"\",\"Info\":[");
    for (int row = 0; row < rows; ++row) {
        if (row > 0)
            text += QLatin1Char(',');
        text += QLatin1Char('{');
        AppendMember(text, "DeviceID", QString::number(500000 + row), false);
        AppendMember(text, "Name", Words(20, 40), true);
        AppendMember(text, "Description", Words(20, 80), true);
        AppendMember(text, "Enabled", Next(3) ? QStringLiteral("true") : QStringLiteral("false"), false);
        AppendMember(text, "Readings", QString::number(Next(5000000)), false);
        AppendMember(text, "Site", Words(20, 30), true);
        AppendMember(text, "Online", Next(2) ? QStringLiteral("true") : QStringLiteral("false"), false);
        AppendMember(text, "Offset", QString::number(int(Next(20001)) - 10000), false);
        AppendMember(text, "Notes", Words(20, 80), true);
        text += QLatin1Char('}');
    }
    text += QLatin1String("]}");
    return text;
}

Shape MakeShape(const QString& name)
{
    Shape shape;
    shape.name = name;
    if (name == QLatin1String("mixed")) {
        shape.columns = {{QStringLiteral("DeviceID"), ListColumn::Integer},
                         {QStringLiteral("Name"), ListColumn::Text},
                         {QStringLiteral("Description"), ListColumn::Text},
                         {QStringLiteral("Enabled"), ListColumn::Flag},
                         {QStringLiteral("Readings"), ListColumn::Integer},
                         {QStringLiteral("Site"), ListColumn::Text},
                         {QStringLiteral("Online"), ListColumn::Flag},
                         {QStringLiteral("Offset"), ListColumn::Integer},
                         {QStringLiteral("Notes"), ListColumn::Text}};
        shape.keystroke = QStringLiteral("kraków tank");
        shape.sortColumn = 3; // Enabled: two values, so nearly every comparison is a tie
        shape.reply = MixedReply;
        return shape;
    }
    for (const char* key :
         {"UserID", "FirstName", "LastName", "Email", "Title", "Site", "City", "Phone", "Role"})
        shape.columns.append({QLatin1String(key), ListColumn::Text});
    // Matches about one row in fifty, so nearly every row is searched in full.
    shape.keystroke = QStringLiteral("ndlovu");
    shape.sortColumn = 2; // LastName: fifty values
    shape.reply = UsersReply;
    return shape;
}

// ---- measuring ----------------------------------------------------------------------------------------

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

// Sets the peak resident size back to the current one, so that the next peak is that of the next step.
bool ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The fastest of the runs: on a shared or virtual machine other work only ever adds to a run, so the
// fastest one is the closest to the work itself (medians moved by a third from one run to the next there).
double Fastest(const QVector<double>& values)
{
    return values.isEmpty() ? 0 : *std::min_element(values.begin(), values.end());
}

// A list worker whose stages can be timed one by one; it is never sent.
class BenchListWorker : public ListWorker
{
    Q_OBJECT

public:
    BenchListWorker(QObject* parent, const ListColumns& columns)
        : ListWorker(parent, Endpoint::GET_USERS, columns)
    {
    }

    void Envelope(const QByteArray& body) { ParseEnvelope(body); }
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
    explicit BenchScreen(const ListColumns& columns)
        : DisplayForm(nullptr, QString(), QString()), worker(new BenchListWorker(this, columns))
    {
        connect(worker, &BenchListWorker::ListReady, this, &BenchScreen::AllItemsReady);
        resize(1386, 617);
        show();
    }
    using DisplayForm::AllItemsReady;
    QTableView* View() const { return findChild<QTableView*>(QStringLiteral("tbDisplayFormAll")); }
    BenchListWorker* worker;
};

// The processor time this thread has used, in milliseconds: unlike the clock, it leaves out the time the
// thread waited for a core of a loaded machine.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The longest single turn of the event loop while a screen frees what it left to the event loop: while a
// turn runs, the window answers nothing.
struct Stall
{
    double wall = 0;      // by the clock
    double processor = 0; // the most processor time one turn took
    void Add(const Stall& other)
    {
        wall = std::max(wall, other.wall);
        processor = std::max(processor, other.processor);
    }
};

// Lets a screen finish what it left to the event loop (freeing a replaced list), off the clock.
Stall Drain(QObject* screen)
{
    Stall longest;
    auto turn = [&longest](const std::function<void()>& step) {
        const double processorBefore = ThreadMilliseconds();
        const double wall = Milliseconds(step);
        longest.Add({wall, ThreadMilliseconds() - processorBefore});
    };
#ifdef KELVRA_BENCH_HAS_DISPOSER
    for (auto* disposer : screen->findChildren<ModelDisposer*>()) {
        while (!disposer->IsIdle())
            turn([] { QCoreApplication::processEvents(); });
    }
#else
    Q_UNUSED(screen);
#endif
    turn(SettleEvents);
    return longest;
}

// The source rows of a proxy, top to bottom.
QVector<int> ProxyOrder(const QSortFilterProxyModel& proxy)
{
    QVector<int> rows;
    rows.reserve(proxy.rowCount());
    for (int row = 0; row < proxy.rowCount(); ++row)
        rows.append(proxy.mapToSource(proxy.index(row, 0)).row());
    return rows;
}

struct Line
{
    QString label;
    double value;
    QString unit;
    double reference; // <= 0: none
    QString referenceName;
};

void Print(const Line& line)
{
    QString ratio;
    if (line.reference > 0)
        ratio = QStringLiteral("%1 x %2").arg(line.value / line.reference, 6, 'f', 2).arg(line.referenceName);
    Out() << QStringLiteral("  %1 %2 %3   %4\n")
                 .arg(line.label, -52)
                 .arg(line.value, 9, 'f', 1)
                 .arg(line.unit, -3)
                 .arg(ratio);
}

int RunTimes(const Shape& shape, int rows)
{
    const int repeats = rows >= 500000 ? 3 : 7;
    const int sortRepeats = rows >= 500000 ? 1 : 3;
    const QString reply = shape.reply(rows);
    const QByteArray bytes = reply.toUtf8();
    Out() << QStringLiteral("%1 rows, %2 shape: %3 MB of JSON (%4 bytes per row); fastest of %5 runs after a "
                            "first one\n")
                 .arg(rows)
                 .arg(shape.name)
                 .arg(bytes.size() / 1048576.0, 0, 'f', 1)
                 .arg(bytes.size() / rows)
                 .arg(repeats);

    auto parse = [&] {
        QJsonDocument document;
        const double ms = Milliseconds([&] { document = QJsonDocument::fromJson(bytes); });
        return ms;
    };

    // The first run of this process pays for fresh memory pages; the runs after it measure the work.
    parse();
    {
        BenchScreen screen(shape.columns);
        SettleEvents();
        screen.worker->ProcessReplyBody(bytes);
        SettleEvents();
        if (screen.ListModel()->rowCount() != rows) {
            Out() << "  ERROR: the screen does not show every row\n";
            return 1;
        }
        Drain(&screen);
    }

    QVector<double> parseRuns, envelope, table, model, itemsAlone, road, refresh, screenSort;
    // The longest turn of the event loop once a refresh has shown its list, over every run: what the user
    // meets while the replaced list is freed.
    Stall stallAfterRefresh;
    for (int i = 0; i < repeats; ++i) {
        parseRuns << parse();

        BenchListWorker worker(nullptr, shape.columns);
        ResultTable result;
        envelope << Milliseconds([&] { worker.Envelope(bytes); });
        table << Milliseconds([&] { result = worker.Table(); });
        {
            std::unique_ptr<QStandardItemModel> items;
            model << Milliseconds([&] { items.reset(CreateTableModel(result)); });
        }
        {
            // The floor of the item model: one plain item per cell, made and nothing else.
            std::vector<std::unique_ptr<QStandardItem>> cells;
            cells.reserve(size_t(result->size()) * size_t(shape.columns.size()));
            itemsAlone << Milliseconds([&] {
                for (int row = 1; row < result->size(); ++row) {
                    for (const QString& text : result->at(row))
                        cells.emplace_back(new QStandardItem(text));
                }
            });
        }
        result.reset();

        BenchScreen screen(shape.columns);
        SettleEvents();
        // The road: the reply as the transport hands it over, until the list is on screen.
        road << Milliseconds([&] {
            screen.worker->ProcessReplyBody(bytes);
            SettleEvents();
        });
        // A refresh: the same road over the shown list, which it replaces.
        refresh << Milliseconds([&] {
            screen.worker->ProcessReplyBody(bytes);
            SettleEvents();
        });
        stallAfterRefresh.Add(Drain(&screen));
        if (i < sortRepeats && !qEnvironmentVariableIsSet("KELVRA_BENCH_ROAD_ONLY")) {
            // A click on the column header, until the sorted list is on screen.
            screenSort << Milliseconds([&] {
                screen.View()->horizontalHeader()->setSortIndicator(shape.sortColumn, Qt::AscendingOrder);
                SettleEvents();
            });
        }
    }
    const double parseMs = Fastest(parseRuns);
    const double roadMs = Fastest(road);
    // For profiling the road alone.
    if (qEnvironmentVariableIsSet("KELVRA_BENCH_ROAD_ONLY")) {
        Out() << QStringLiteral("  parse %1 road %2 envelope %3 table %4 model %5 refresh %6 stall %7 ms\n")
                     .arg(parseMs)
                     .arg(roadMs)
                     .arg(Fastest(envelope))
                     .arg(Fastest(table))
                     .arg(Fastest(model))
                     .arg(Fastest(refresh))
                     .arg(stallAfterRefresh.wall);
        return 0;
    }

    // Search and sort, ModelFilter against the stock proxy, each on the same model from the same state.
    BenchListWorker worker(nullptr, shape.columns);
    worker.Envelope(bytes);
    std::unique_ptr<QStandardItemModel> items(CreateTableModel(worker.Table()));
    worker.Envelope(QByteArray());

    auto keystroke = [&](const QString& text, int sortColumn, double* oursMs, double* stockMs, int* shown) {
        QVector<double> ours, stock;
        bool same = true;
        for (int i = 0; i < repeats; ++i) {
            ModelFilter filterModel;
            filterModel.setSourceModel(items.get());
            if (sortColumn >= 0)
                filterModel.sort(sortColumn);
            filterModel.rowCount();
            ours << Milliseconds([&] {
                filterModel.SetFilter(text);
                filterModel.rowCount();
            });
            QSortFilterProxyModel stockModel;
            stockModel.setSourceModel(items.get());
            stockModel.setFilterKeyColumn(-1);
            stockModel.setFilterCaseSensitivity(Qt::CaseInsensitive);
            if (sortColumn >= 0)
                stockModel.sort(sortColumn);
            stockModel.rowCount();
            stock << Milliseconds([&] {
                stockModel.setFilterRegExp(text);
                stockModel.rowCount();
            });
            same = same && ProxyOrder(filterModel) == ProxyOrder(stockModel);
            *shown = filterModel.rowCount();
        }
        *oursMs = Fastest(ours);
        *stockMs = Fastest(stock);
        return same;
    };
    double keyOurs = 0, keyStock = 0;
    int keyShown = 0;
    double sortedKeyOurs = 0, sortedKeyStock = 0;
    if (!keystroke(shape.keystroke, -1, &keyOurs, &keyStock, &keyShown) ||
        !keystroke(shape.keystroke, shape.sortColumn, &sortedKeyOurs, &sortedKeyStock, &keyShown)) {
        Out() << "  ERROR: the search filter and the stock filter disagree\n";
        return 1;
    }

    QVector<double> sortOurs, sortStock;
    bool sameOrder = true;
    for (int i = 0; i < sortRepeats; ++i) {
        ModelFilter filterModel;
        filterModel.setSourceModel(items.get());
        filterModel.rowCount();
        QSortFilterProxyModel stockModel;
        stockModel.setSourceModel(items.get());
        stockModel.rowCount();
        // Two clicks: ascending by one column, then descending by another, so the second sort starts from
        // the order of the first and keeps it among equal cells.
        sortOurs << Milliseconds([&] {
            filterModel.sort(shape.sortColumn, Qt::AscendingOrder);
            filterModel.sort(1, Qt::DescendingOrder);
        });
        sortStock << Milliseconds([&] {
            stockModel.sort(shape.sortColumn, Qt::AscendingOrder);
            stockModel.sort(1, Qt::DescendingOrder);
        });
        sameOrder = sameOrder && ProxyOrder(filterModel) == ProxyOrder(stockModel);
    }
    if (!sameOrder) {
        Out() << "  ERROR: the sorted orders differ from the stock proxy's\n";
        return 1;
    }

    const QString parseName = QStringLiteral("the bare parse");
    Print({QStringLiteral("bare QJsonDocument::fromJson (reference)"), parseMs, QStringLiteral("ms"), 0, {}});
    Print({QStringLiteral("road, reply body to shown list (target <= 2.5)"), roadMs, QStringLiteral("ms"),
           parseMs, parseName});
    Print({QStringLiteral("  envelope (ManagementAPIWorker::ParseEnvelope)"), Fastest(envelope),
           QStringLiteral("ms"), parseMs, parseName});
    Print({QStringLiteral("  result table (ListWorker::BuildTable)"), Fastest(table), QStringLiteral("ms"),
           parseMs, parseName});
    Print({QStringLiteral("  item model (CreateTableModel)"), Fastest(model), QStringLiteral("ms"), parseMs,
           parseName});
    Print({QStringLiteral("    of which the plain items alone (the floor)"), Fastest(itemsAlone),
           QStringLiteral("ms"), parseMs, parseName});
    const double rest = roadMs - Fastest(envelope) - Fastest(table) - Fastest(model);
    Print({QStringLiteral("  the rest: freeing the reply, filter, view"), rest, QStringLiteral("ms"), parseMs,
           parseName});
    Print({QStringLiteral("refresh over the shown list (target <= 1.1)"), Fastest(refresh),
           QStringLiteral("ms"), roadMs, QStringLiteral("the road")});
    Print({QStringLiteral("longest stall after a refresh, of all runs (target <= 100)"),
           stallAfterRefresh.wall,
           QStringLiteral("ms"),
           0,
           {}});
    Print({QStringLiteral("  the most processor time of one of its turns"),
           stallAfterRefresh.processor,
           QStringLiteral("ms"),
           0,
           {}});
    Print({QStringLiteral("search \"%1\", %2 rows (target <= 0.5)").arg(shape.keystroke).arg(keyShown),
           keyOurs, QStringLiteral("ms"), keyStock, QStringLiteral("the stock filter")});
    Print({QStringLiteral("  stock QSortFilterProxyModel filter (reference)"),
           keyStock,
           QStringLiteral("ms"),
           0,
           {}});
    Print({QStringLiteral("  the same search on a list sorted by a column"), sortedKeyOurs,
           QStringLiteral("ms"), sortedKeyStock, QStringLiteral("the stock filter, sorted")});
    Print({QStringLiteral("two header sorts, ModelFilter (target <= 0.25)"), Fastest(sortOurs),
           QStringLiteral("ms"), Fastest(sortStock), QStringLiteral("the stock sort")});
    Print({QStringLiteral("  stock QSortFilterProxyModel::sort (reference)"),
           Fastest(sortStock),
           QStringLiteral("ms"),
           0,
           {}});
    Print({QStringLiteral("  one header click on the screen, sorted list shown"), Fastest(screenSort),
           QStringLiteral("ms"), Fastest(sortStock) / 2, QStringLiteral("one stock sort")});
    Out().flush();
    return 0;
}

// The peaks of one process, each above what was resident when its step began: the road on a new screen,
// a refresh over the shown list, then a header sort by ModelFilter and by the stock proxy.
int RunMemory(const Shape& shape, int rows)
{
    const QByteArray bytes = shape.reply(rows).toUtf8();
    auto peakAbove = [](const std::function<void()>& step) {
#ifdef __GLIBC__
        // Free memory goes back to the system first, so that the step's peak counts what it allocates.
        malloc_trim(0);
#endif
        ResetPeak();
        const qint64 before = ProcStatusKb("VmRSS");
        step();
        return (ProcStatusKb("VmHWM") - before) * 1024;
    };
    BenchScreen screen(shape.columns);
    SettleEvents();
    const qint64 road = peakAbove([&] {
        screen.worker->ProcessReplyBody(bytes);
        SettleEvents();
    });
    if (screen.ListModel()->rowCount() != rows)
        return 1;
    const qint64 refresh = peakAbove([&] {
        screen.worker->ProcessReplyBody(bytes);
        SettleEvents();
        Drain(&screen);
    });
    QSortFilterProxyModel stock;
    stock.setSourceModel(screen.ListModel());
    stock.rowCount();
    ModelFilter ours;
    ours.setSourceModel(screen.ListModel());
    ours.rowCount();
    const qint64 oursSort = peakAbove([&] { ours.sort(shape.sortColumn); });
    const qint64 stockSort = peakAbove([&] { stock.sort(shape.sortColumn); });
    Out() << QStringLiteral("memory %1 %2 %3 %4 %5\n")
                 .arg(road)
                 .arg(refresh)
                 .arg(oursSort)
                 .arg(stockSort)
                 .arg(bytes.size());
    Out().flush();
    return 0;
}

int RunAll(const QString& program, const QStringList& shapes, const QList<int>& sizes)
{
    Out() << "Kelvra Qarn list road benchmark (Qt " << qVersion() << ", " << QGuiApplication::platformName()
          << ", " << QThread::idealThreadCount() << " logical cores)\n";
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
    bool ok = true;
    for (const QString& shapeName : shapes) {
        double roadPerRowAt100k = 0;
        for (int rows : sizes) {
            const QStringList common{QStringLiteral("--shape"), shapeName, QStringLiteral("--rows"),
                                     QString::number(rows)};
            QString timing, memory;
            ok = runChild(common, &timing) && ok;
            Out() << timing;
            if (!runChild(common + QStringList{QStringLiteral("--memory")}, &memory)) {
                Out() << memory << "  ERROR: the memory run failed\n";
                ok = false;
                continue;
            }
            const QStringList fields = memory.trimmed().split(QLatin1Char(' '));
            const double road = fields.value(1).toDouble();
            const double refresh = fields.value(2).toDouble();
            const double oursSort = fields.value(3).toDouble();
            const double stockSort = fields.value(4).toDouble();
            const double json = fields.value(5).toDouble();
            const double perRow = road / rows;
            if (rows == 100000)
                roadPerRowAt100k = perRow;
            const double mb = 1048576.0;
            Print({QStringLiteral("peak memory of the road, MB"), road / mb, QStringLiteral("MB"), json / mb,
                   QStringLiteral("the JSON bytes")});
            Print({QStringLiteral("  per row, bytes"), perRow, QStringLiteral("B"), roadPerRowAt100k,
                   QStringLiteral("per row at 100,000 rows")});
            Print({QStringLiteral("peak memory of the refresh, MB"), refresh / mb, QStringLiteral("MB"),
                   road / mb, QStringLiteral("the road's peak")});
            Print({QStringLiteral("peak memory of a header sort, MB"), oursSort / mb, QStringLiteral("MB"),
                   stockSort / mb, QStringLiteral("the stock sort's peak")});
            Print({QStringLiteral("  stock sort's peak (reference)"),
                   stockSort / mb,
                   QStringLiteral("MB"),
                   0,
                   {}});
            Out().flush();
        }
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    OffscreenUnlessAsked();
    QApplication app(argc, argv);
    RegisterResultTableMetaTypes();

    const QStringList arguments = app.arguments();
    auto option = [&arguments](const char* name) {
        const int at = arguments.indexOf(QLatin1String(name));
        return at < 0 ? QString() : arguments.value(at + 1);
    };
    const QString shapeName = option("--shape");
    const QString rowsText = option("--rows");
    if (rowsText.isEmpty()) {
        QStringList shapes{QStringLiteral("users"), QStringLiteral("mixed")};
        if (!shapeName.isEmpty())
            shapes = QStringList{shapeName};
        QList<int> sizes{100000, 1000000};
        const QString sizesText = option("--sizes");
        if (!sizesText.isEmpty()) {
            sizes.clear();
            for (const QString& size : sizesText.split(QLatin1Char(',')))
                sizes.append(size.toInt());
        }
        return RunAll(QCoreApplication::applicationFilePath(), shapes, sizes);
    }

    bool ok = false;
    const int rows = rowsText.toInt(&ok);
    if (!ok || rows <= 0) {
        std::fprintf(stderr, "usage: %s [--shape users|mixed] [--sizes N,M | --rows N [--memory]]\n",
                     argv[0]);
        return 2;
    }
    const Shape shape = MakeShape(shapeName.isEmpty() ? QStringLiteral("users") : shapeName);
    if (arguments.contains(QStringLiteral("--memory")))
        return RunMemory(shape, rows);
#ifdef __GLIBC__
    if (!qEnvironmentVariableIsSet("KELVRA_BENCH_DEFAULT_MALLOC")) {
        // Keep freed memory in the process, so that the repeated runs measure the work of the road and not
        // the kernel handing out fresh pages (costly on virtual machines).
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
    }
#endif
    return RunTimes(shape, rows);
}

#include "bench_listroad.moc"
