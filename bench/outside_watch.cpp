/*
 * Records, on a background thread, the file events that inotify reports for the given folders and,
 * when a display is named, the window maps and drawn regions that X reports, each stamped with
 * monotonic nanoseconds. The constructor opens inotify and a stop pipe, adds one watch per folder,
 * and on X creates a damage object on the root window. Only when every step succeeds does it set
 * ready_ and start loop(). loop() waits on the stop pipe, inotify and the X socket and passes each
 * event to note(), which appends under mutex_ so that events() and clear() can run on another
 * thread.
 */
#include "outside_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace bench {

long long monotonicNowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds are scaled to nanoseconds before adding: 2 s and 500 ns give 2000000500.
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

namespace {

// Turns the opaque x_ back into the connection type that the xcb calls take.
xcb_connection_t* xcb(void* x) {
    return static_cast<xcb_connection_t*>(x);
}

}  // namespace

OutsideWatch::OutsideWatch(
    const std::vector<std::pair<std::filesystem::path, std::string>>& folders,
    const std::string& display) {
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // An early return leaves ready_ false and starts no thread; the destructor still closes
    // whatever was opened, since unopened descriptors stay -1.
    if (inotify_ < 0 || pipe(stopPipe_) != 0) return;
    const uint32_t mask = IN_OPEN | IN_CLOSE_WRITE | IN_MOVED_TO;
    for (const auto& [folder, prefix] : folders)
        watches_.emplace_back(inotify_add_watch(inotify_, folder.c_str(), mask), prefix);
    for (const auto& [descriptor, prefix] : watches_)
        if (descriptor < 0) return;

    if (!display.empty()) {
        xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
        // x_ is set before the error check, so the destructor disconnects even a connection that
        // failed.
        x_ = c;
        if (xcb_connection_has_error(c)) return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        screenWidth_ = screen->width_in_pixels;
        screenHeight_ = screen->height_in_pixels;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
        if (damage == nullptr || !damage->present) return;
        // first_event is the base event code; damage notifications arrive as this base plus
        // XCB_DAMAGE_NOTIFY, which readX compares against.
        damageEventBase_ = damage->first_event;
        // The version exchange is waited for but its reply is only freed.
        free(xcb_damage_query_version_reply(
            c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));
        // Raw rectangles: every drawing is told as it happens, nothing needs subtracting.
        xcb_damage_create(c, xcb_generate_id(c), screen->root,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        // Substructure notify on the root delivers a MapNotify for each window mapped directly
        // under it.
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &events);
        xcb_flush(c);
    }
    ready_ = true;
    // The thread starts last, after every field it reads has been set.
    thread_ = std::thread([this] { loop(); });
}

OutsideWatch::~OutsideWatch() {
    if (thread_.joinable()) {
        const char stop = 1;
        // The byte makes the pipe readable, so poll in loop() returns and loop exits before the
        // join.
        if (write(stopPipe_[1], &stop, 1) == 1) thread_.join();
    }
    if (x_) xcb_disconnect(xcb(x_));
    for (int fd : {inotify_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0) close(fd);
}

void OutsideWatch::clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

std::vector<SeenEvent> OutsideWatch::events() {
    std::lock_guard lock(mutex_);
    return events_;
}

void OutsideWatch::note(SeenEvent e) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
}

void OutsideWatch::loop() {
    for (;;) {
        if (x_) readX();  // events xcb read already wait in its queue, not on the socket
        pollfd fds[3] = {{stopPipe_[0], POLLIN, 0}, {inotify_, POLLIN, 0}, {-1, POLLIN, 0}};
        if (x_) fds[2].fd = xcb_get_file_descriptor(xcb(x_));
        // An infinite timeout blocks until something is readable; a failed poll, such as one
        // interrupted by a signal, just waits again.
        if (poll(fds, 3, -1) < 0) continue;
        // The stop request wins over any events still pending.
        if (fds[0].revents) return;
        // Readiness of the X descriptor is not checked here; the next turn's readX drains it.
        if (fds[1].revents) readInotify();
    }
}

void OutsideWatch::readInotify() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t got = read(inotify_, buffer, sizeof buffer);
        // The descriptor is non-blocking, so once the queue is empty read fails instead of waiting
        // and the drain ends.
        if (got <= 0) return;
        // One timestamp covers every event in the same read.
        const long long now = monotonicNowNs();
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            // Each record is the fixed header followed by e->len name bytes, so the offset
            // advances past both.
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            // Events without a name, which concern the watched folder itself, are skipped.
            if (e->len == 0) continue;
            SeenEvent seen;
            seen.ns = now;
            // Open is tested first, then Written; any other mask is taken as MovedIn.
            seen.kind = e->mask & IN_OPEN          ? SeenEvent::Kind::Open
                        : e->mask & IN_CLOSE_WRITE ? SeenEvent::Kind::Written
                                                   : SeenEvent::Kind::MovedIn;
            for (const auto& [descriptor, prefix] : watches_)
                if (descriptor == e->wd) seen.file = prefix + e->name;
            note(std::move(seen));
        }
    }
}

void OutsideWatch::readX() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(xcb(x_))) {
        const long long now = monotonicNowNs();
        // The top bit only marks events sent by another client, so it is cleared before comparing
        // codes.
        const unsigned type = event->response_type & 0x7F;
        SeenEvent seen;
        seen.ns = now;
        if (type == damageEventBase_ + XCB_DAMAGE_NOTIFY) {
            const auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            seen.kind = SeenEvent::Kind::Damage;
            seen.x = d->area.x;
            seen.y = d->area.y;
            seen.width = d->area.width;
            seen.height = d->area.height;
            note(seen);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(event);
            seen.kind = SeenEvent::Kind::Map;
            seen.window = m->window;
            // A blocking round trip; if the window is already gone the reply is null and the map
            // is noted with zero geometry.
            if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(
                    xcb(x_), xcb_get_geometry(xcb(x_), m->window), nullptr)) {
                seen.x = g->x;
                seen.y = g->y;
                seen.width = g->width;
                seen.height = g->height;
                free(g);
            }
            note(seen);
        }
        free(event);
    }
}

}  // namespace bench
