// Entry point of the Windows GUI program: turns the wide command line into an argument vector in the
// local 8-bit encoding and runs main with it.
#include <QByteArray>
#include <QString>

#include <vector>

#include <windows.h>

#include <shellapi.h> // needs the types of windows.h

int main(int argc, char* argv[]);

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int argc = 0;
    LPWSTR* wideArgv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!wideArgv)
        return 1;

    // The strings must outlive main, which keeps pointers to them in the application object.
    std::vector<QByteArray> arguments;
    arguments.reserve(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i)
        arguments.push_back(QString::fromWCharArray(wideArgv[i]).toLocal8Bit());
    LocalFree(wideArgv);

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (QByteArray& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    return main(argc, argv.data());
}
