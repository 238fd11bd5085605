#pragma once
// What a start of the shell shows to someone outside the process, each with the moment it was
// seen (CLOCK_MONOTONIC): the files of the installation it opens, writes and renames into place
// (inotify), and on the X display it runs on, the windows mapped and every region drawn
// (the X DAMAGE extension on the root window, which takes in the drawing into every window).
#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bench {

long long monotonicNowNs();

struct SeenEvent {
    enum class Kind { Open, Written, MovedIn, Map, Damage };
    Kind kind = Kind::Open;
    long long ns = 0;
    std::string file;  // Open, Written, MovedIn: relative to the installation
    int x = 0, y = 0, width = 0, height = 0;  // Map: the window; Damage: the bounding box
    unsigned window = 0;                      // Map
};

class OutsideWatch {
  public:
    // Watches the folders given with the prefix their files are told with ({DIR/lib, "lib/"}),
    // and the X display `display` (":99"); nothing is watched on X when it is empty.
    OutsideWatch(const std::vector<std::pair<std::filesystem::path, std::string>>& folders,
                 const std::string& display);
    ~OutsideWatch();
    OutsideWatch(const OutsideWatch&) = delete;
    OutsideWatch& operator=(const OutsideWatch&) = delete;

    // False when inotify or the display could not be watched.
    bool watching() const { return ready_; }
    // Forgets what was seen so far (before a start).
    void clear();
    // What was seen so far, in order.
    std::vector<SeenEvent> events();
    // The size of the X screen (0 when there is no display).
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

  private:
    void loop();
    void readInotify();
    void readX();
    void note(SeenEvent e);

    int inotify_ = -1;
    std::vector<std::pair<int, std::string>> watches_;  // descriptor, folder prefix
    void* x_ = nullptr;                                 // xcb_connection_t
    unsigned damageEventBase_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    int stopPipe_[2] = {-1, -1};
    bool ready_ = false;
    std::mutex mutex_;
    std::vector<SeenEvent> events_;
    std::thread thread_;
};

}  // namespace bench
