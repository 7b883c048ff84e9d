#include "ui/startup/StartUp.h"

#include "app/SettingsPersistence.h"
#include "platform/Path.h"
#include "platform/PosixFileSystem.h"
#include "platform/StopSignal.h"
#include "platform/qt/QSettingsStore.h"
#include "ui/AppIcon.h"
#include "ui/DefaultColormapFilter.h"
#include "ui/MorphSession.h"
#include "ui/Translations.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace quarvel {

namespace {

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Without a display and without an explicit platform plugin, Qt would abort
// while connecting to the window system.
bool displayAvailable()
{
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM");
}

QtMessageHandler g_defaultHandler = nullptr;

// While the application connects to the window system, a fatal failure
// (a display that cannot be reached) ends the program with a plain message
// and an exit code instead of an abort.
void reportStartFailure(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        g_defaultHandler(type, context, text);
        return;
    }
    // no tr: what goes to a terminal stays English
    std::fprintf(stderr, "quarvel: cannot open the window: %s\n", qPrintable(text));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

// The start folder named on the command line (`quarvel [FOLDER]`, as a file
// manager's "Open With" passes it), made absolute and ending with the
// separator; nothing when none is given. Qt has taken its own options out of
// argv by now. A name that is not a folder ends the program with a message.
struct StartArguments
{
    std::optional<std::string> folder;
    bool usable = true;
};

StartArguments startArguments(int argc, char** argv, FileSystem& fs)
{
    StartArguments arguments;
    if (argc <= 1)
        return arguments;
    if (argc > 2) {
        // no tr: what goes to a terminal stays English
        std::fputs("quarvel: usage: quarvel [FOLDER]\n", stderr);
        arguments.usable = false;
        return arguments;
    }
    const std::string given = argv[1];
    if (given.empty() || !fs.folderExists(given)) {
        // no tr: what goes to a terminal stays English
        std::fprintf(stderr, "quarvel: '%s' is not a folder\n", given.c_str());
        arguments.usable = false;
        return arguments;
    }
    // "quarvel ." stores the folder itself, without a "." component.
    arguments.folder = normalizedFolder(absolutePathIn(currentFolder(), given));
    return arguments;
}

} // namespace

int startQuarvel(int argc, char** argv)
{
    if (!displayAvailable()) {
        // no tr: what goes to a terminal stays English
        std::fputs("quarvel: no display to show the window on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set); use quarvel-cli without a display\n",
                   stderr);
        return EXIT_FAILURE;
    }
    g_defaultHandler = qInstallMessageHandler(reportStartFailure);
    QApplication application(argc, argv);
    qInstallMessageHandler(g_defaultHandler);
    PosixFileSystem fileSystem;
    const StartArguments arguments = startArguments(argc, argv, fileSystem);
    if (!arguments.usable)
        return 2;
    QCoreApplication::setOrganizationName(QString::fromLatin1(kCompanyKey));
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
    QApplication::setWindowIcon(applicationIcon());
    installTranslations(application);
    DefaultColormapFilter::installOnApplication();

    // SIGINT and SIGTERM (a desktop session that ends, Ctrl+C in a terminal)
    // close the window the ordinary way, so the settings are saved.
    installStopSignalHandlers();
    QSettingsStore store;
    const int code = runMorphSession(store, fileSystem, stopSignalWakeFd(), arguments.folder);
    store.flush();
    return stopSignalled() ? 128 + stopSignalNumber() : code;
}

} // namespace quarvel
