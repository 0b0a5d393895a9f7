// Real engines for online tests: a private PostgreSQL (a fresh data folder, fsync off), a Redis
// without persistence and N game server copies, each a child of the test on a free loopback port,
// all stopped (and the folder removed) when the fixture goes. Never the machine's own services.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pellamo::test {

/// One child process; killed (SIGKILL) and reaped when it goes out of scope unless stopped.
class ChildProcess {
public:
    struct Launch {
        std::vector<std::string> argv;
        std::string logPath;         // stderr (and stdout without a pipe) go here
        bool pipeStdout = false;     // read the first lines with ReadLine
        bool asPostgresUser = false; // when running as root (PostgreSQL refuses root)
    };
    ChildProcess() = default;
    explicit ChildProcess(const Launch& launch);
    ChildProcess(ChildProcess&& o) noexcept;
    ChildProcess& operator=(ChildProcess&& o) noexcept;
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    bool Running();
    /// The next line on stdout within `timeoutMs`; false on timeout or end.
    bool ReadLine(std::string& line, int timeoutMs);
    /// Sends `sig`, waits up to `graceMs` for the end, then SIGKILLs. Answers the wait status.
    int Stop(int sig, int graceMs);
    /// Waits for the end (for a child that ends by itself, like initdb); answers the exit code.
    int Wait();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

class OnlineEngines {
public:
    struct Options {
        int servers = 2;
        std::vector<std::string> serverArgs; // extra flags for every copy
    };

    /// Why online tests cannot run here ("" when they can): PostgreSQL's server binaries, Redis
    /// or pellamo-server missing.
    static std::string WhyUnavailable();

    OnlineEngines();
    explicit OnlineEngines(Options options);
    ~OnlineEngines();
    OnlineEngines(const OnlineEngines&) = delete;
    OnlineEngines& operator=(const OnlineEngines&) = delete;

    size_t ServerCount() const { return servers_.size(); }
    /// "http://127.0.0.1:PORT" of copy i.
    const std::string& ServerUrl(size_t i) const { return urls_.at(i); }
    int ServerPort(size_t i) const;
    std::string PgConnInfo() const;
    int PgPort() const { return pgPort_; }
    int RedisPort() const { return redisPort_; }
    const std::string& Dir() const { return dir_; }

    /// Kills copy i at once (SIGKILL), as a crash would.
    void KillServer(size_t i);
    /// Starts copy i again (on a new port).
    void StartServer(size_t i);
    /// Stops Redis or starts it again on the same port.
    void StopRedis();
    void StartRedis();

private:
    void StartPostgres();

    Options options_;
    std::string dir_;
    int pgPort_ = 0;
    int redisPort_ = 0;
    ChildProcess postgres_;
    ChildProcess redis_;
    std::vector<ChildProcess> servers_;
    std::vector<std::string> urls_;
};

/// A free loopback TCP port (bound and released; the caller takes it at once).
int FreeLoopbackPort();
/// Where PostgreSQL's server binaries are ("" when absent); PELLAMO_PG_BIN overrides.
std::string PostgresBinDir();

} // namespace pellamo::test

/// Skips the test, saying why, when the engines are not installed.
#define PELLAMO_NEED_ONLINE_ENGINES()                                                                                  \
    do {                                                                                                               \
        const std::string why = ::pellamo::test::OnlineEngines::WhyUnavailable();                                      \
        if (!why.empty()) GTEST_SKIP() << why;                                                                         \
    } while (false)
