#include "Display.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#ifdef TALLYVANE_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace tv {

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::vector<std::string> split(std::string_view list)
{
    std::vector<std::string> names;
    while (!list.empty()) {
        const auto end = list.find(';');
        std::string name(list.substr(0, end));
        // "xcb:option=value" names the platform before the colon.
        name = name.substr(0, name.find(':'));
        if (!name.empty())
            names.push_back(name);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    }
    return names;
}

std::vector<std::string> platforms(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return split(argv[i + 1]);
    if (const std::string chosen = environment("QT_QPA_PLATFORM"); !chosen.empty())
        return split(chosen);
    if (environment("XDG_SESSION_TYPE") == "wayland")
        return { "wayland", "xcb" };
    return { "xcb" };
}

bool connects(const std::string& socketPath)
{
    sockaddr_un address {};
    if (socketPath.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

bool waylandAvailable()
{
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty())
        name = "wayland-0";
    if (name.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        name = runtime + "/" + name;
    }
    return connects(name);
}

bool xAvailable(int argc, char** argv)
{
    std::string display = environment("DISPLAY");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0)
            display = argv[i + 1];
    if (display.empty())
        return false;
#ifdef TALLYVANE_HAVE_XCB
    // The connection the platform would make, authorisation included.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
#else
    return true;
#endif
}

bool reportingMissingDisplay = false;
QtMessageHandler usualHandler = nullptr;

void endWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && reportingMissingDisplay) {
        std::fprintf(stderr, "%s\n%s\n", kNoDisplayMessage, qPrintable(message));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (usualHandler)
        usualHandler(type, context, message);
}

} // namespace

bool DisplayAvailable(int argc, char** argv)
{
    for (const std::string& platform : platforms(argc, argv)) {
        if (platform == "xcb") {
            if (xAvailable(argc, argv))
                return true;
        } else if (platform.starts_with("wayland")) {
            if (waylandAvailable())
                return true;
        } else {
            // offscreen, minimal, vnc, linuxfb, eglfs…: the platform itself
            // reports what it lacks.
            return true;
        }
    }
    return false;
}

void ReportMissingDisplay(bool during)
{
    reportingMissingDisplay = during;
    if (during)
        usualHandler = qInstallMessageHandler(endWithoutDisplay);
    else
        qInstallMessageHandler(usualHandler);
}

} // namespace tv
