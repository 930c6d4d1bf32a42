// The settings store under faults it cannot prevent: the process killed in the middle of a flush,
// a data folder it may not write, and a disk that takes no more bytes. Each runs in a child
// process, so a kill, a dropped privilege or a file-size limit never reaches the test runner.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "base_log_capture.h"

namespace sprig {
namespace {

namespace fs = std::filesystem;

constexpr int kKillTrials = 200;
constexpr int kSlots = 32;
constexpr uid_t kNobody = 65534;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool writeFully(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string readUntilClosed(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

class StoreFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        KeyValueStore::reset();
        std::string pattern = (fs::temp_directory_path() / "lb-store-faults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dir_ = root_ / "letterbloom";
    }
    void TearDown() override {
        KeyValueStore::reset();
        chmod(dir_.c_str(), 0755);
        fs::remove_all(root_);
    }

    static KeyValueStore& store() { return KeyValueStore::getInstance(); }
    // What the next launch sees.
    void relaunch() {
        KeyValueStore::reset();
        store().setDataDirectory(dir_.string());
    }
    std::vector<std::string> filesInDataFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs `body` in a child with the write end of a pipe; gives back what it wrote and its exit status.
    static std::pair<std::string, int> inChild(const std::function<void(int out)>& body) {
        int fds[2];
        if (pipe(fds) != 0) return {"pipe failed", -1};
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            body(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        std::string text = readUntilClosed(fds[0]);
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        return {text, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

    testing::LogCapture log_;
    fs::path root_, dir_;
};

// The child keeps counting: every round sets the counter and one of a ring of slots to the round's
// number, flushes, and reports the number once the flush has returned. Whatever instant the kill
// lands on, the next launch must read one whole earlier state: the counter at least the last
// reported one, and every slot as it was when that counter was written.
TEST_F(StoreFaultTest, KilledDuringFlushesNeverLosesAFlushedValue) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> killAfterMicroseconds(200, 30000);
    int lostValues = 0, unreadableFiles = 0, lastCounter = -1, killsInsideAWrite = 0;
    for (int trial = 0; trial < kKillTrials; ++trial) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            KeyValueStore::reset();
            store().setDataDirectory(dir_.string());
            for (int round = store().getInt("counter", -1) + 1;; ++round) {
                store().setInt("counter", round);
                store().setInt("slot-" + std::to_string(round % kSlots), round);
                store().setString("trail", std::string(static_cast<std::size_t>(round % 97), 'x'));
                if (store().flush() && write(fds[1], &round, sizeof round) != sizeof round) _exit(1);
            }
        }
        close(fds[1]);
        // The kill waits for the child's first flush, so that on a loaded machine it still lands
        // among flushes rather than while the child is starting.
        int reported = lastCounter;
        if (int round; read(fds[0], &round, sizeof round) == sizeof round) reported = round;
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        for (int round; read(fds[0], &round, sizeof round) == sizeof round;) reported = round;
        close(fds[0]);
        // A temporary beside the file means the kill landed between its creation and the rename.
        if (fs::exists(dir_) && filesInDataFolder().size() > 1) ++killsInsideAWrite;

        log_.lines.clear();
        relaunch();
        const int counter = store().getInt("counter", -1);
        if (!log_.lines.empty()) ++unreadableFiles;
        if (counter < reported) ++lostValues;
        for (int slot = 0; slot < kSlots && counter >= 0; ++slot) {
            const int newest = counter - ((counter - slot) % kSlots + kSlots) % kSlots;
            if (newest >= 0 && store().getInt("slot-" + std::to_string(slot), -1) != newest) ++lostValues;
        }
        lastCounter = std::max(counter, reported);
    }
    EXPECT_EQ(lostValues, 0);
    EXPECT_EQ(unreadableFiles, 0);
    EXPECT_GT(lastCounter, kKillTrials);  // the kills landed while flushes were going on
    RecordProperty("kill_trials", kKillTrials);
    RecordProperty("flushes_completed", lastCounter + 1);
    RecordProperty("kills_inside_a_write", killsInsideAWrite);
    // A kill between creating the temporary file and renaming it leaves the temporary behind; the
    // next flush that succeeds clears such leftovers, so they never pile up.
    relaunch();
    store().setInt("counter", lastCounter + 1);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"settings.xml"});
}

// Root ignores permission bits, so the child gives up root before it touches the folder.
TEST_F(StoreFaultTest, ReadOnlyFolderKeepsReadingAndRunsOnFromMemoryWithOneLogLine) {
    relaunch();
    store().setInt("coins", 1);
    ASSERT_TRUE(store().flush());
    const std::string before = readWhole(dir_ / "settings.xml");
    ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
    if (geteuid() == 0) {  // the folder and file become the unprivileged user's, as on a real device
        ASSERT_EQ(chown(dir_.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown((dir_ / "settings.xml").c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);

    const auto [report, status] = inChild([this](int out) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        std::vector<std::string> lines;
        setLogListener([&](const std::string& line) { lines.push_back(line); });
        relaunch();
        std::string text = "coins=" + std::to_string(store().getInt("coins")) + "\n";
        for (int coins = 2; coins <= 4; ++coins) {
            store().setInt("coins", coins);
            text += "flush=" + std::to_string(store().flush()) + "\n";
        }
        text += "coins=" + std::to_string(store().getInt("coins")) + "\n";
        for (const std::string& line : lines) text += "log:" + line + "\n";
        writeFully(out, text);
    });
    ASSERT_EQ(status, 0) << report;
    EXPECT_EQ(report.rfind("coins=1\nflush=0\nflush=0\nflush=0\ncoins=4\nlog:", 0), 0u) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 6) << "one log line for three failed flushes";
    EXPECT_NE(report.find(dir_.string() + "/settings.xml"), std::string::npos) << report;
    EXPECT_NE(report.find("Permission denied"), std::string::npos) << report;
    EXPECT_EQ(readWhole(dir_ / "settings.xml"), before);
}

// A file that exists but cannot be read (here mode 0000) is never written over: the game runs on
// defaults, and writing resumes once a grown-up has made the file readable (its values come back)
// or has moved it away (this run's values are written).
TEST_F(StoreFaultTest, UnreadableFileIsNeverOverwrittenAndWritingResumesOnceItIsReadableOrGone) {
    const std::string stored =
        "<store><entry key=\"background_music\" type=\"bool\" value=\"false\"/>"
        "<entry key=\"coins\" type=\"int\" value=\"42\"/><entry key=\"score\" type=\"int\" value=\"9\"/></store>";
    for (const bool madeReadable : {true, false}) {
        SCOPED_TRACE(madeReadable ? "made readable" : "moved away");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "settings.xml", std::ios::binary) << stored;
        ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
        if (geteuid() == 0) {  // the folder and file become the unprivileged user's, as on a real device
            ASSERT_EQ(chown(dir_.c_str(), kNobody, kNobody), 0);
            ASSERT_EQ(chown((dir_ / "settings.xml").c_str(), kNobody, kNobody), 0);
        }
        ASSERT_EQ(chmod((dir_ / "settings.xml").c_str(), 0000), 0);

        const auto [report, status] = inChild([this, madeReadable](int out) {
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
            std::vector<std::string> lines;
            setLogListener([&](const std::string& line) { lines.push_back(line); });
            relaunch();
            std::string text = "music=" + std::to_string(store().getBool("background_music", true)) + "\n";
            store().setBool("background_music", true);  // the start-up default
            store().setInt("coins", 0);
            text += "flush=" + std::to_string(store().flush()) + "\n";
            text += "flush=" + std::to_string(store().flush()) + "\n";
            const std::string path = (dir_ / "settings.xml").string();
            if (madeReadable ? chmod(path.c_str(), 0600) != 0 : rename(path.c_str(), (path + ".moved").c_str()) != 0)
                _exit(4);
            store().setInt("score", 10);
            text += "flush=" + std::to_string(store().flush()) + "\n";
            for (const std::string& line : lines) text += "log:" + line + "\n";
            writeFully(out, text);
        });
        ASSERT_EQ(status, 0) << report;
        EXPECT_EQ(report.rfind("music=1\nflush=0\nflush=0\nflush=1\nlog:", 0), 0u) << report;
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 6) << "one line when blocked, one when it resumes";
        EXPECT_NE(report.find("Permission denied"), std::string::npos) << report;

        chmod((dir_ / "settings.xml").c_str(), 0644);
        relaunch();
        EXPECT_EQ(store().getInt("score"), 10);  // the change made after writing resumed
        EXPECT_EQ(store().getBool("background_music"), !madeReadable);
        EXPECT_EQ(store().getInt("coins"), madeReadable ? 42 : 0);
        if (!madeReadable) EXPECT_EQ(readWhole(dir_ / "settings.xml.moved"), stored);
    }
}

// A file-size limit stands in for a full disk: writes past it fail as they would with no space.
TEST_F(StoreFaultTest, FullDiskKeepsTheOldFileAndRunsOnFromMemoryWithOneLogLine) {
    relaunch();
    store().setInt("coins", 1);
    ASSERT_TRUE(store().flush());
    const std::string before = readWhole(dir_ / "settings.xml");

    const auto [report, status] = inChild([this, &before](int out) {
        const rlimit limit{before.size() + 64, before.size() + 64};
        signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        std::vector<std::string> lines;
        setLogListener([&](const std::string& line) { lines.push_back(line); });
        relaunch();
        std::string text;
        for (int round = 0; round < 3; ++round) {
            store().setString("drawing", std::string(4096, 'a' + round));
            text += "flush=" + std::to_string(store().flush()) + "\n";
        }
        text += "coins=" + std::to_string(store().getInt("coins")) + "\n";
        text += "drawing=" + store().getString("drawing").substr(0, 3) + "\n";
        for (const std::string& line : lines) text += "log:" + line + "\n";
        writeFully(out, text);
    });
    ASSERT_EQ(status, 0) << report;
    EXPECT_EQ(report.rfind("flush=0\nflush=0\nflush=0\ncoins=1\ndrawing=ccc\nlog:", 0), 0u) << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 6) << "one log line for three failed flushes";
    EXPECT_NE(report.find("File too large"), std::string::npos) << report;
    EXPECT_EQ(readWhole(dir_ / "settings.xml"), before);
    EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"settings.xml"});  // the partial temporary is gone
}

}  // namespace
}  // namespace sprig
