#include "tests/program/terminal.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>
// openpty() and login_tty(): glibc's headers, FreeBSD's, then those of
// macOS, NetBSD and OpenBSD.
#if __has_include(<pty.h>)
#include <pty.h>
#include <utmp.h>
#elif __has_include(<libutil.h>)
#include <libutil.h>
#else
#include <util.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Gives a shell-style code: an exit status as is, a signal as 128 plus its number (SIGINT, 2,
// gives 130), and -1 for anything else, such as a stop.
int encoded(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// select(), not poll(): macOS's poll() does not support terminal devices.
// The descriptors here are a handful, far below FD_SETSIZE.
bool readable(int fd, int timeout_ms)
{
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(fd, &ready);
    // Splits milliseconds into seconds and microseconds: 1250 ms gives {1, 250000}.
    timeval limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
    // True only when bytes or an end of file are waiting; a timeout (0) and a select() error (-1)
    // both give false.
    return select(fd + 1, &ready, nullptr, nullptr, &limit) > 0;
}

// pipe2() is missing on macOS.
void make_pipe(int fds[2])
{
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    // Close-on-exec keeps these pipe ends out of any program a child execs.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
}

void write_all(int fd, std::string_view bytes)
{
    // write() may take only part of the bytes, so it loops; EINTR retries, while zero or an error
    // throws.
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error("write to the terminal failed");
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// Runs a binary of this build, through the emulator where there is one.
// Only in a forked child of this single-threaded test.
[[noreturn]] void exec_binary(const char* binary, const std::vector<std::string>& arguments = {})
{
    // The emulator's command, split on whitespace, comes before the binary; natively it is empty
    // and the binary itself is argv[0], which execvp() looks up on PATH.
    std::istringstream emulator(PRIMEBENCH_EMULATOR);
    std::vector<std::string> words;
    for (std::string word; emulator >> word;)
        words.push_back(word);
    words.push_back(binary);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp() fails; 127 is the shell's code for a command that could not run.
    _exit(127);
}

// The shell's side: runs the program as a job of its own, reports its pid,
// hands it the terminal on request and exits with its encoded status.
[[noreturn]] void be_shell(int slave, int go, int report, int control, const Launch& launch)
{
    // login_tty() starts a new session with the slave as controlling terminal and as descriptors
    // 0, 1 and 2; its failure exits with 120.
    if (login_tty(slave) != 0)
        _exit(120);
    // With SIGTTOU ignored, this shell can call tcsetpgrp() without being stopped while its group
    // is not in the foreground.
    signal(SIGTTOU, SIG_IGN);
    const pid_t job = fork();
    if (job == 0) {
        // The child and the parent both set the group and the foreground, so neither depends on
        // which of them runs first.
        setpgid(0, 0);
        if (!launch.background)
            tcsetpgrp(0, getpid());
        // Ignored signals stay ignored across exec, so the program gets the default back.
        signal(SIGTTOU, SIG_DFL);
        if (launch.poll_as_on_macos)
            setenv("LD_PRELOAD", POLL_STAND_IN, 1);
        // When both are set, this second setenv() overwrites the first, and only REFUSE_THREADS is
        // preloaded.
        if (launch.threads_refused)
            setenv("LD_PRELOAD", REFUSE_THREADS, 1);
        char byte;
        // Blocks until the constructor writes "g" or closes the pipe, so typed-ahead keys are
        // echoed before the program runs.
        while (read(go, &byte, 1) < 0 && errno == EINTR) {
        }
        if (!launch.shell_command.empty()) {
            // Gives the shell command, as $PRIMEBENCH, the program with the emulator in front
            // where there is one.
            setenv("PRIMEBENCH", command_for(launch.program).c_str(), 1);
            execl("/bin/sh", "sh", "-c", launch.shell_command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        exec_binary(launch.program);
    }
    setpgid(job, job);
    if (!launch.background)
        tcsetpgrp(0, job);
    // The constructor blocks reading this pid; a short write exits with 121, and the constructor
    // then throws on its short read.
    if (write(report, &job, sizeof job) != sizeof job)
        _exit(121);
    for (;;) {
        int status;
        // Polls every 10 ms instead of blocking, so control requests are served meanwhile; once
        // the job ends, the shell retakes the foreground and exits with the job's encoded status.
        if (waitpid(job, &status, WNOHANG) == job) {
            tcsetpgrp(0, getpgrp());
            _exit(encoded(status));
        }
        char byte;
        // Each byte from hand_over_terminal() makes the job the foreground group, as fg would.
        if (readable(control, 10) && read(control, &byte, 1) == 1)
            tcsetpgrp(0, job);
    }
}

} // namespace

Terminal::Terminal(Launch launch)
{
    // 24 rows by launch.columns columns.
    winsize size{24, launch.columns, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0)
        throw std::runtime_error("openpty failed");
    // initial_ keeps the settings from before the program, including any kernel_local_flags added,
    // for later comparison.
    tcgetattr(slave_, &initial_);
    if (launch.kernel_local_flags != 0) {
        initial_.c_lflag |= launch.kernel_local_flags;
        tcsetattr(slave_, TCSANOW, &initial_);
    }
    int go[2], report[2], control[2];
    make_pipe(go);
    make_pipe(report);
    make_pipe(control);
    shell_ = fork();
    if (shell_ == 0) {
        close(master_);
        be_shell(slave_, go[0], report[1], control[0], launch);
    }
    // Closes the ends that only the shell uses.
    close(go[0]);
    close(report[1]);
    close(control[0]);
    control_ = control[1];
    // Returns only once the shell has forked the job and set its group, so program_ is usable with
    // kill() and /proc from here on.
    if (read(report[0], &program_, sizeof program_) != sizeof program_)
        throw std::runtime_error("the shell did not start the program");
    close(report[0]);
    // A nonblocking master lets read_available() drain until read() fails with EAGAIN instead of
    // blocking.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    if (!launch.typed_ahead.empty()) {
        // While the program is still held at the go pipe, the terminal's echo of these keys is
        // read into echo_, keeping it out of output_.
        write_all(master_, launch.typed_ahead);
        read_available(echo_, 300);
    }
    write_all(go[1], "g");
    close(go[1]);
}

Terminal::~Terminal()
{
    // exit_code_ stays -1 until wait_for_exit() reaps the shell; until then, both processes are
    // killed and the shell is reaped.
    if (exit_code_ < 0) {
        kill(program_, SIGKILL);
        kill(shell_, SIGKILL);
        waitpid(shell_, nullptr, 0);
    }
    close(master_);
    close(slave_);
    close(control_);
}

void Terminal::type(std::string_view keys)
{
    write_all(master_, keys);
}

void Terminal::read_available(std::string& into, int timeout_ms)
{
    // Waits up to timeout_ms only for the first bytes, then reads until read() returns 0 or -1.
    if (!readable(master_, timeout_ms))
        return;
    char buffer[4096];
    ssize_t n;
    const size_t before = into.size();
    while ((n = read(master_, buffer, sizeof buffer)) > 0)
        into.append(buffer, static_cast<size_t>(n));
    // Searches only this call's bytes. The gap since the previous dot-bearing read (the first one
    // measured from construction) is recorded, and the largest is kept: gaps of 400 and 900 ms
    // give 900.
    if (into.find('.', before) != std::string::npos) {
        const auto now = Clock::now();
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(now - last_dot_).count();
        checkpoint_ms_ = std::max(checkpoint_ms_, static_cast<int>(gap));
        last_dot_ = now;
    }
}

bool Terminal::waited_too_long(Clock::time_point start, int timeout_ms) const
{
    // The limit grows with the measured pace: 20000 ms with checkpoint_ms_ at 900 allows 22700 ms.
    // It is reread on every check, so it can grow during a wait.
    return Clock::now() - start > std::chrono::milliseconds(timeout_ms + 3 * checkpoint_ms_);
}

testing::AssertionResult Terminal::wait_for(std::string_view text, int times, int timeout_ms)
{
    const auto start = Clock::now();
    // Counts over the whole output, so matches seen before this call count too.
    while (count_of(output_, text) < times) {
        if (waited_too_long(start, timeout_ms))
            return testing::AssertionFailure() << testing::PrintToString(std::string(text)) << " seen "
                                               << count_of(output_, text) << " of " << times
                                               << " times; the program wrote, at the end: " << tail_of(output_);
        read_available(output_, 20);
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult Terminal::wait_for_exit(int timeout_ms)
{
    const auto start = Clock::now();
    for (;;) {
        read_available(output_, 10);
        int status;
        // The shell exits only after the program, carrying its status; a set exit_code_ also tells
        // the destructor not to kill.
        if (waitpid(shell_, &status, WNOHANG) == shell_) {
            exit_code_ = encoded(status);
            // A zero-timeout read picks up what was written just before the exit.
            read_available(output_, 0);
            return testing::AssertionSuccess();
        }
        if (waited_too_long(start, timeout_ms))
            return testing::AssertionFailure() << "the program did not exit; it wrote, at the end: " << tail_of(output_);
    }
}

testing::AssertionResult Terminal::type_until_exit(std::string_view keys, int timeout_ms)
{
    const auto start = Clock::now();
    // Echo off in the terminal's settings is taken as the sign that the program listens for keys.
    const auto listening = [this] { return (settings().c_lflag & ECHO) == 0; };
    for (;;) {
        if (!wait_until(listening, timeout_ms))
            return testing::AssertionFailure() << "the program never turned the echo off; it wrote: " << tail_of(output_);
        type(keys);
        // Each try waits a second for the exit, so the keys are typed again about every second.
        if (wait_for_exit(1000))
            return testing::AssertionSuccess();
        if (waited_too_long(start, timeout_ms))
            return testing::AssertionFailure() << "typed " << testing::PrintToString(std::string(keys))
                                               << " every second, and the program did not exit; it wrote, at the end: "
                                               << tail_of(output_);
    }
}

char Terminal::state() const
{
    // The file begins with the pid, the name and the state letter, read here word by word; an
    // unreadable file leaves state empty, giving '?'.
    std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    return state.empty() ? '?' : state[0];
}

long Terminal::cpu_ticks_during(int ms) const
{
    const long before = cpu_ticks_of(program_);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return cpu_ticks_of(program_) - before;
}

void Terminal::hand_over_terminal()
{
    // The shell's loop sees this byte within about 10 ms.
    write_all(control_, "f");
}

termios Terminal::settings() const
{
    termios now{};
    // Read through the slave the test keeps open, so the settings can be seen from outside the
    // program.
    tcgetattr(slave_, &now);
    return now;
}

void Terminal::clear_local_flags(tcflag_t flags)
{
    termios now = settings();
    now.c_lflag &= ~flags;
    tcsetattr(slave_, TCSANOW, &now);
}

bool same_settings(const termios& a, const termios& b)
{
    // Leaves only PENDIN and FLUSHO out of the local flags; every other field and all control
    // characters must match exactly.
    const tcflag_t theirs = ~KERNEL_LOCAL_FLAGS;
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           (a.c_lflag & theirs) == (b.c_lflag & theirs) && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string pseudo_terminal_missing()
{
    // Probed once per process; the cached reason is empty where openpty() works.
    static const std::string why = [] {
        int master = -1, slave = -1;
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            return std::string("no pseudo-terminal here (openpty: ") + std::strerror(errno) +
                   "): mount devpts on /dev/pts to run this test";
        close(master);
        close(slave);
        return std::string();
    }();
    return why;
}

bool proc_readings(const char* check)
{
    // Checked once, but the skip line is printed on every call that finds no /proc.
    static const bool present = access("/proc/self/stat", R_OK) == 0;
    if (!present)
        std::printf("skipped: %s: no /proc on this system\n", check);
    return present;
}

long cpu_ticks_of(pid_t pid)
{
    // Fields 14 and 15 of /proc/PID/stat: user and system time. The name in
    // field 2 has no spaces here.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    long user = -1, system = 0;
    // Skips 13 fields; when the file is missing or short, user stays -1 and the result is -1.
    for (int i = 1; i <= 13; ++i)
        stat >> field;
    stat >> user >> system;
    return user < 0 ? -1 : user + system;
}

double cpu_seconds_of(pid_t pid)
{
    const long ticks = cpu_ticks_of(pid);
    // Ticks divided by ticks per second: 250 ticks at 100 Hz give 2.5 s.
    return ticks < 0 ? -1 : static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string command_for(const char* binary)
{
    const std::string emulator = PRIMEBENCH_EMULATOR;
    return emulator.empty() ? binary : emulator + " " + binary;
}

int count_of(const std::string& text, std::string_view what)
{
    int n = 0;
    // Each search resumes past the last match, so matches do not overlap: "..." occurs once in
    // "....".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

std::string without_slowed_line(const std::string& output)
{
    const size_t at = output.find("primebench: this run was slowed while it ran: ");
    // When the marker is absent, find() from npos also gives npos, so the output comes back whole;
    // otherwise the line goes with its newline.
    const size_t end = output.find('\n', at);
    if (at == std::string::npos || end == std::string::npos)
        return output;
    return output.substr(0, at) + output.substr(end + 1);
}

std::string tail_of(const std::string& output)
{
    constexpr size_t SHOWN = 300;
    if (output.size() <= SHOWN)
        return testing::PrintToString(output);
    // Keeps the last 300 bytes, with "..." marking the cut.
    return "..." + testing::PrintToString(output.substr(output.size() - SHOWN));
}

bool wait_until(const std::function<bool()>& done, int timeout_ms)
{
    // done is tested at least once, even with a timeout of 0.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

Detached run_detached(int timeout_ms, const std::vector<std::string>& arguments, const char* binary,
                      const std::function<void(pid_t)>& meanwhile, int ignored)
{
    int out[2], err[2];
    make_pipe(out);
    make_pipe(err);
    const pid_t child = fork();
    if (child == 0) {
        setsid(); // no controlling terminal from here on
        if (ignored != 0)
            signal(ignored, SIG_IGN);
        // Standard input from /dev/null, so any read sees an end of file at once.
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        exec_binary(binary, arguments);
    }
    // With the write ends closed here, each pipe reaches its end once the child's side closes
    // them.
    close(out[1]);
    close(err[1]);
    Detached result{"", "", -1};
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms) * (EMULATED ? 5 : 1);
    struct Stream {
        int fd;
        std::string* into;
    } streams[] = {{out[0], &result.output}, {err[0], &result.errors}};
    char buffer[4096];
    // Until both pipes are at their end.
    while (streams[0].fd >= 0 || streams[1].fd >= 0) {
        fd_set ready;
        FD_ZERO(&ready);
        int top = -1;
        for (const Stream& s : streams) {
            if (s.fd >= 0) {
                FD_SET(s.fd, &ready);
                top = std::max(top, s.fd);
            }
        }
        timeval limit{0, 100000};
        if (select(top + 1, &ready, nullptr, nullptr, &limit) > 0) {
            for (Stream& s : streams) {
                if (s.fd < 0 || !FD_ISSET(s.fd, &ready))
                    continue;
                const ssize_t n = read(s.fd, buffer, sizeof buffer);
                if (n > 0) {
                    s.into->append(buffer, static_cast<size_t>(n));
                } else {
                    close(s.fd);
                    s.fd = -1;
                }
            }
        }
        if (Clock::now() > deadline) {
            // The child is killed after the deadline; waitpid() below then reaps it, and encoded()
            // gives 137, that is 128 plus SIGKILL's 9.
            kill(child, SIGKILL);
            break;
        }
        if (meanwhile)
            meanwhile(child);
    }
    for (const Stream& s : streams)
        if (s.fd >= 0)
            close(s.fd);
    int status;
    waitpid(child, &status, 0);
    result.exit_code = encoded(status);
    return result;
}
