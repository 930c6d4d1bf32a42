// How long a program takes from its launch to the first picture it shows that is not one flat
// colour: starts the command, then looks at every new top-level window on $DISPLAY until one of
// them holds two colours, and prints the seconds since the launch. A look at a 1024 x 768 window
// takes under a millisecond and the next comes a millisecond later, so the figure is at most
// some 2 ms late; looking more often would take the X server from the program being timed.
//   letterbloom_first_frame [--timeout S] -- COMMAND [ARG...]
// The command is ended (SIGTERM, then SIGKILL) once the picture is seen. Exit status 1 when it
// shows nothing but flat colour before the timeout or ends first.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr long kPollNanoseconds = 1000000;
constexpr double kDefaultTimeout = 30;
constexpr double kGraceForExit = 3;

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The screen's pixels fetched through shared memory: a whole-screen grab costs a fraction of a
// millisecond this way, against several over the socket, so the poll stays fine-grained.
class ScreenGrabber {
public:
    explicit ScreenGrabber(Display* display) : display_(display) {
        const int screen = DefaultScreen(display);
        visual_ = DefaultVisual(display, screen);
        depth_ = DefaultDepth(display, screen);
        width_ = DisplayWidth(display, screen);
        height_ = DisplayHeight(display, screen);
        root_ = RootWindow(display, screen);
        if (!XShmQueryExtension(display)) return;
        shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(width_) * height_ * 4, IPC_CREAT | 0600);
        if (shm_.shmid < 0) return;
        shm_.shmaddr = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        // Marked for removal at once, so that no segment outlives this program however it ends.
        const bool attached = shm_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &shm_);
        XSync(display, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);
        shared_ = attached;
    }
    ~ScreenGrabber() {
        if (!shared_) return;
        XShmDetach(display_, &shm_);
        shmdt(shm_.shmaddr);
    }

    // Whether the screen inside the rectangle holds more than one colour.
    bool showsMoreThanOneColour(Rect area) const {
        area = clipped(area);
        if (area.width <= 0 || area.height <= 0) return false;
        XImage* image = grab(area);
        if (!image) return false;
        const bool varied = varies(*image);
        if (shared_) image->data = nullptr;  // the segment is ours, not the image's
        XDestroyImage(image);
        return varied;
    }

private:
    Rect clipped(Rect r) const {
        const int right = std::min(r.x + r.width, width_), top = std::min(r.y + r.height, height_);
        r.x = std::max(r.x, 0);
        r.y = std::max(r.y, 0);
        r.width = right - r.x;
        r.height = top - r.y;
        return r;
    }

    XImage* grab(Rect area) const {
        if (!shared_) return XGetImage(display_, root_, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
        XImage* image = XShmCreateImage(display_, visual_, depth_, ZPixmap, shm_.shmaddr,
                                        const_cast<XShmSegmentInfo*>(&shm_), area.width, area.height);
        if (image && !XShmGetImage(display_, root_, image, area.x, area.y, AllPlanes)) {
            image->data = nullptr;
            XDestroyImage(image);
            return nullptr;
        }
        return image;
    }

    static bool varies(const XImage& image) {
        const unsigned long mask = image.red_mask | image.green_mask | image.blue_mask;
        const unsigned long first = XGetPixel(const_cast<XImage*>(&image), 0, 0) & mask;
        if (image.bits_per_pixel == 32) {
            for (int y = 0; y < image.height; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(image.data + y * image.bytes_per_line);
                for (int x = 0; x < image.width; ++x)
                    if ((row[x] & mask) != first) return true;
            }
            return false;
        }
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if ((XGetPixel(const_cast<XImage*>(&image), x, y) & mask) != first) return true;
        return false;
    }

    Display* display_;
    Visual* visual_ = nullptr;
    Window root_ = 0;
    int depth_ = 0, width_ = 0, height_ = 0;
    XShmSegmentInfo shm_{};
    bool shared_ = false;
};

// The viewable top-level windows, less those that were there before the launch.
std::vector<Rect> newWindows(Display* display, const std::set<Window>& before) {
    std::vector<Rect> result;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return result;
    for (unsigned i = 0; i < count; ++i) {
        if (before.count(children[i])) continue;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
        if (attributes.map_state != IsViewable || attributes.c_class != InputOutput) continue;
        result.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
    }
    if (children) XFree(children);
    return result;
}

std::set<Window> topLevelWindows(Display* display) {
    std::set<Window> result;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        result.insert(children, children + count);
    if (children) XFree(children);
    return result;
}

// A window the program destroys between two looks makes a request fail; that is no error here.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

void stop(pid_t child) {
    kill(child, SIGTERM);
    const double deadline = now() + kGraceForExit;
    while (now() < deadline) {
        if (waitpid(child, nullptr, WNOHANG) == child) return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Launches the command and looks until a new window shows two colours: the seconds it took.
std::optional<double> watch(Display* display, const std::set<Window>& before, char** command, double timeout,
                            bool& ended) {
    const ScreenGrabber screen(display);
    const double launched = now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("first_frame: fork");
        ended = true;
        return std::nullopt;
    }
    if (child == 0) {
        execvp(command[0], command);
        std::fprintf(stderr, "first_frame: cannot run %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }
    const timespec pause{0, kPollNanoseconds};
    while (now() - launched < timeout) {
        const std::vector<Rect> windows = newWindows(display, before);
        if (std::any_of(windows.begin(), windows.end(), [&](const Rect& w) { return screen.showsMoreThanOneColour(w); })) {
            const double seen = now() - launched;
            stop(child);
            return seen;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            ended = true;
            return std::nullopt;
        }
        nanosleep(&pause, nullptr);
    }
    stop(child);
    return std::nullopt;
}

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--timeout SECONDS] -- COMMAND [ARG...]\n", program);
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    double timeout = kDefaultTimeout;
    int first = 1;
    for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
        if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc && std::atof(argv[first + 1]) > 0)
            timeout = std::atof(argv[++first]);
        else
            return usage(argv[0]);
    }
    if (first + 1 >= argc) return usage(argv[0]);
    char** command = argv + first + 1;

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_frame: cannot open the display %s\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "(unset)");
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    const std::set<Window> before = topLevelWindows(display);
    bool ended = false;
    const std::optional<double> seen = watch(display, before, command, timeout, ended);
    XCloseDisplay(display);
    if (!seen) {
        std::fprintf(stderr, "first_frame: %s %s\n", command[0],
                     ended ? "ended before showing a picture" : "showed no picture before the timeout");
        return 1;
    }
    std::printf("%.4f\n", *seen);
    return 0;
}
