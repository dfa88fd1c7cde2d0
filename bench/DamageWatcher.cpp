// Watches what the X server draws, for bench/startup.sh: a damage object on
// the root window (which takes in every window on the screen) reports each
// rectangle drawn. Prints "ready" once watching, then one line per rectangle,
// "damage NS X Y W H", NS the wall-clock time of its arrival in nanoseconds.
// Runs until it is ended.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

long long nowNs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

} // namespace

int main()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "damage watcher: no X display\n");
        return 1;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!extension || !extension->present) {
        std::fprintf(stderr, "damage watcher: the X server has no DAMAGE extension\n");
        return 1;
    }
    // The extension answers only once its version has been agreed.
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    xcb_damage_create(connection, damage, root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // A round trip, so that the damage object exists before "ready".
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("ready\n");
    const int notify = extension->first_event + XCB_DAMAGE_NOTIFY;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
        if ((event->response_type & 0x7f) != notify)
            continue;
        const auto* drawn = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
        std::printf(
            "damage %lld %d %d %d %d\n", nowNs(), drawn->area.x, drawn->area.y, drawn->area.width, drawn->area.height);
    }
    return 0;
}
