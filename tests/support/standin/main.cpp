// The stand-in management API server: a loopback HTTP server with sample records, so that the
// client can be run and tried without the real server.
#include "FakeApiServer.h"
#include "StandinResponder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

// Prefers a sample-data.json next to the executable, so a copy run from its build or install
// folder finds its data there, and otherwise falls back to the path compiled in through
// KELVRA_STANDIN_SOURCE_DATA. Only the file's existence is checked here; reading and parsing it
// are left to LoadData.
QString defaultDataFile()
{
    const QString besideBinary = QCoreApplication::applicationDirPath() + QStringLiteral("/sample-data.json");
    if (QFileInfo::exists(besideBinary))
        return besideBinary;
    return QStringLiteral(KELVRA_STANDIN_SOURCE_DATA);
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object must exist before the options are built, because the default for
    // --data calls applicationDirPath and process() reads the arguments from the application.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvra-standin-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in management API server on the loopback interface."));
    parser.addHelpOption();
    // A port of 0 lets the system pick a free port; the port actually chosen is reported through
    // --port-file and through the "listening on" line.
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("File to write the port number to."),
                                            QStringLiteral("F"));
    const QCommandLineOption keyOption(QStringLiteral("api-key"),
                                       QStringLiteral("API key that requests must carry."),
                                       QStringLiteral("KEY"), QStringLiteral("standin-key"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Sample data file."),
                                        QStringLiteral("FILE"), defaultDataFile());
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                           QStringLiteral("Print the method and path of every request."));
    parser.addOptions({portOption, portFileOption, keyOption, dataOption, verboseOption});
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    // toUInt clears portOk on text that is not a number or is negative, and anything above 65535
    // is refused as well, so the quint16 cast further down cannot truncate. Exit code 2 marks bad
    // arguments and 1 marks a failure at run time.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        err << "invalid port: " << parser.value(portOption) << "\n";
        return 2;
    }
    if (parser.value(keyOption).isEmpty()) {
        err << "the API key must not be empty\n";
        return 2;
    }

    QString error;
    // An empty object counts as failure, with the reason left in error, so a data file whose
    // top-level object is empty is refused too.
    const QJsonObject data = StandinResponder::LoadData(parser.value(dataOption), &error);
    if (data.isEmpty()) {
        err << error << "\n";
        return 1;
    }

    FakeApiServer server;
    // The responder is a temporary that is destroyed at the end of this statement, so only what
    // InstallOn leaves in the server outlives it.
    StandinResponder(parser.value(keyOption), data).InstallOn(server);
    if (!server.start(quint16(port))) {
        err << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    // The file is written only after start succeeded, and server.port() gives the port actually
    // bound, which differs from the requested one whenever 0 was given.
    if (parser.isSet(portFileOption)) {
        // Written in one step, so a waiting script never reads a half-written file.
        QSaveFile file(parser.value(portFileOption));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(server.port()) + '\n') < 0 ||
            !file.commit()) {
            err << "cannot write the port file " << parser.value(portFileOption) << "\n";
            return 1;
        }
    }

    if (parser.isSet(verboseOption)) {
        // Method and path only: bodies and headers carry passwords, keys and tokens.
        QObject::connect(&server, &FakeApiServer::requestReceived, [](const RecordedRequest& request) {
            std::fprintf(stdout, "%s %s\n", request.method.constData(), request.path.constData());
            // Flushing after each line lets a reader on a pipe see requests as they arrive instead
            // of when the buffer fills.
            std::fflush(stdout);
        });
    }

    // Without this flush, a script that waits for this line on a pipe could block until the buffer
    // fills.
    std::fprintf(stdout, "listening on %s\n", qPrintable(server.baseUrl()));
    std::fflush(stdout);
    // The server answers requests from inside this event loop, which runs until the process is
    // stopped.
    return app.exec();
}
