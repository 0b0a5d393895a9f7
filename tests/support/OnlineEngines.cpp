/*
 * Runs PostgreSQL, Redis and the game servers as child processes for one fixture. The fixture's
 * constructor brings them up in dependency order: the database on a copied template, then Redis,
 * then the servers, which get both ports on their command lines and report their own address on
 * stdout. A child handle owns a process id and perhaps a pipe end, with -1 meaning none, so
 * reaping, moving and destroying can't act twice on one process. Failures surface as exceptions,
 * often carrying the tail of the child's log.
 */
#include "support/OnlineEngines.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef PELLAMO_SERVER_EXE
#define PELLAMO_SERVER_EXE ""
#endif

namespace pellamo::test {
namespace fs = std::filesystem;

namespace {

bool RunningAsRoot() {
    return geteuid() == 0;
}

// Null when there is no such account. The result points to storage owned by the C library, which a
// later lookup may overwrite.
const passwd* PostgresUser() {
    return getpwnam("postgres");
}

std::string TempRoot() {
    return fs::temp_directory_path().string();
}

// Keeps the last 2000 bytes, so a 5000-byte log is returned from offset 3000. A log that can't be
// opened gives an empty string, so building an error message never fails on it.
std::string LogTail(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string s = ss.str();
    return s.size() > 2000 ? s.substr(s.size() - 2000) : s;
}

// Success means that something accepts connections on the port, not that the engine answers
// queries yet. Each attempt takes a fresh socket, because one whose connect failed isn't reliably
// reusable.
bool WaitForPort(int port, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (ok) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Does nothing unless root: otherwise the children run as the same user that made the path.
void ChownToPostgres(const std::string& path) {
    if (!RunningAsRoot()) return;
    const passwd* pw = PostgresUser();
    if (!pw || chown(path.c_str(), pw->pw_uid, pw->pw_gid) != 0)
        throw std::runtime_error("cannot hand " + path + " to postgres");
}

int RunToEnd(const ChildProcess::Launch& launch) {
    ChildProcess p(launch);
    return p.Wait();
}

// initdb costs seconds; every fixture copies one template made once per machine and version.
std::string PostgresTemplate(const std::string& bin) {
    // The name keeps users and versions apart: for user id 0 and /usr/lib/postgresql/16/bin, the
    // parent folder's name is 16 and the base ends in pellamo-pg-template-0-16.
    const std::string base = TempRoot() + "/pellamo-pg-template-" + std::to_string(geteuid()) + "-" +
                             fs::path(bin).parent_path().filename().string();
    // The marker is written last, so its presence means initdb finished; the data folder alone
    // would not prove that.
    const std::string ready = base + "/ready";
    if (fs::exists(ready)) return base + "/data";
    // The lock file sits beside the folder, not in it, because remove_all below would delete it
    // while it is held.
    const std::string lockPath = base + ".lock";
    const int lock = open(lockPath.c_str(), O_CREAT | O_RDWR, 0600);
    if (lock < 0 || flock(lock, LOCK_EX) != 0) throw std::runtime_error("cannot lock the PostgreSQL template");
    // Checked again under the lock: another test process may have built the template while this
    // one waited.
    if (!fs::exists(ready)) {
        // Clears what an interrupted attempt left, since initdb refuses a data folder that isn't
        // empty.
        fs::remove_all(base);
        fs::create_directories(base);
        chmod(base.c_str(), 0755);
        ChownToPostgres(base);
        const int code = RunToEnd({{bin + "/initdb", "-D", base + "/data", "-A", "trust", "-U", "postgres", "--no-sync",
                                    "--no-locale", "-E", "UTF8"},
                                   base + "/initdb.log",
                                   false,
                                   true});
        if (code != 0) {
            close(lock);
            throw std::runtime_error("initdb failed: " + LogTail(base + "/initdb.log"));
        }
        std::ofstream(ready) << "ok\n";
    }
    close(lock);
    return base + "/data";
}

} // namespace

// ----- ChildProcess -----

ChildProcess::ChildProcess(const Launch& launch) {
    int pipeFds[2] = {-1, -1};
    if (launch.pipeStdout && pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    // Append mode lets successive children share a log: the template copy and PostgreSQL both
    // write pg.log, and a restarted server adds to its earlier output.
    const int log = open(launch.logPath.c_str(), O_CREAT | O_WRONLY | O_APPEND, 0644);
    if (log < 0) throw std::runtime_error("cannot open " + launch.logPath);
    // Looked up before the fork, so a missing account becomes an exception in the parent rather
    // than a silent exit of the child.
    const passwd* pw = launch.asPostgresUser && RunningAsRoot() ? PostgresUser() : nullptr;
    if (launch.asPostgresUser && RunningAsRoot() && !pw)
        throw std::runtime_error("no postgres user to run PostgreSQL as");
    std::vector<char*> argv;
    // These pointers borrow the strings in launch, which stay alive until execv; the null pointer
    // after them ends the list as execv requires.
    for (const std::string& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(log, STDERR_FILENO);
        dup2(launch.pipeStdout ? pipeFds[1] : log, STDOUT_FILENO);
        const int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, STDIN_FILENO);
        // The groups must change before the user: once setuid has given up root, the process may
        // no longer set them.
        if (pw && (setgid(pw->pw_gid) != 0 || initgroups(pw->pw_name, pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0))
            _exit(126);
        // After the user change (which clears it): the child dies with the test, never outlives it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent ended before prctl took effect, the death signal will never come; an
        // orphan adopted by process 1 ends itself here.
        if (getppid() == 1) _exit(125);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output
        // inherited from the test; Wait reports 127.
        _exit(127);
    }
    close(log);
    if (launch.pipeStdout) {
        // The parent must drop its copy of the write end, or ReadLine would never see the end of
        // the stream after the child exits.
        close(pipeFds[1]);
        out_ = pipeFds[0];
    }
    pid_ = pid;
}

ChildProcess::ChildProcess(ChildProcess&& o) noexcept : pid_(o.pid_), out_(o.out_), buffer_(std::move(o.buffer_)) {
    o.pid_ = -1;
    o.out_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& o) noexcept {
    if (this != &o) {
        // Ends the child held so far before its id is overwritten. Restarting a server and
        // assigning an empty ChildProcess both rely on this.
        if (pid_ > 0) Stop(SIGKILL, 0);
        if (out_ >= 0) close(out_);
        pid_ = o.pid_;
        out_ = o.out_;
        buffer_ = std::move(o.buffer_);
        o.pid_ = -1;
        o.out_ = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) Stop(SIGKILL, 0);
    if (out_ >= 0) close(out_);
}

bool ChildProcess::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    // A finished child is reaped here and its status dropped, so a later Stop answers 0 and a
    // later Wait answers -1.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

bool ChildProcess::ReadLine(std::string& line, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Buffered text is served before the pipe is read. If one read brings "a\nserver ht", this
        // call answers "a" and "server ht" waits for the rest of its line.
        const size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        if (out_ < 0) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the time left is computed anew
        // and decides.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[512];
        const ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0) {
            close(out_);
            out_ = -1;
            return false;
        }
        buffer_.append(buf, static_cast<size_t>(n));
    }
}

// Answers the raw wait status, not an exit code: exit code 1 reads as 256, death by SIGKILL as 9.
// With graceMs 0 the loop is skipped and SIGKILL follows at once. The id is cleared after reaping,
// because the system may give the number to another process.
int ChildProcess::Stop(int sig, int graceMs) {
    if (pid_ <= 0) return 0;
    kill(pid_, sig);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
}

int ChildProcess::Wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    // A death by signal maps to 128 plus its number, as in shells: SIGKILL gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// ----- helpers -----

int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then writes the chosen port back into the same
    // address.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        close(fd);
        throw std::runtime_error("no free port");
    }
    close(fd);
    return ntohs(a.sin_port);
}

std::string PostgresBinDir() {
    // The override is returned as given, without looking for the binaries in it.
    if (const char* env = std::getenv("PELLAMO_PG_BIN"); env && *env) return env;
    std::string best;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const std::string bin = entry.path().string() + "/bin";
        // Paths are compared as text, so .../16/bin wins over .../15/bin. A missing parent folder
        // only sets the error code and leaves nothing to iterate.
        if (fs::exists(bin + "/postgres") && fs::exists(bin + "/initdb") && bin > best) best = bin;
    }
    return best;
}

// ----- OnlineEngines -----

std::string OnlineEngines::WhyUnavailable() {
    if (PostgresBinDir().empty()) return "PostgreSQL's server (postgres, initdb) is not installed";
    if (!fs::exists("/usr/bin/redis-server")) return "redis-server is not installed";
    if (std::string(PELLAMO_SERVER_EXE).empty() || !fs::exists(PELLAMO_SERVER_EXE))
        return "pellamo-server is not built";
    if (RunningAsRoot() && !PostgresUser()) return "running as root without a postgres user";
    return "";
}

OnlineEngines::OnlineEngines() : OnlineEngines(Options{}) {}

OnlineEngines::OnlineEngines(Options options) : options_(std::move(options)) {
    const std::string why = WhyUnavailable();
    if (!why.empty()) throw std::runtime_error(why);
    std::string pattern = TempRoot() + "/pellamo-online-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    try {
        chmod(dir_.c_str(), 0755);
        ChownToPostgres(dir_);
        StartPostgres();
        redisPort_ = FreeLoopbackPort();
        StartRedis();
        // Both lists get their full size first, because StartServer reaches its slot through at().
        servers_.resize(static_cast<size_t>(options_.servers));
        urls_.resize(servers_.size());
        for (size_t i = 0; i < servers_.size(); ++i) StartServer(i);
    } catch (...) {
        // The children go with their members; the folder would stay behind.
        servers_.clear();
        // The destructor doesn't run when the constructor throws, so the children are killed here,
        // before their folder is removed.
        redis_ = ChildProcess();
        postgres_ = ChildProcess();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        throw;
    }
}

OnlineEngines::~OnlineEngines() {
    // Servers go first, while the database and Redis they use are still up.
    for (ChildProcess& s : servers_) s.Stop(SIGTERM, 2000);
    redis_.Stop(SIGTERM, 2000);
    // Immediate shutdown: nothing here is worth a checkpoint.
    postgres_.Stop(SIGQUIT, 3000);
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void OnlineEngines::StartPostgres() {
    const std::string bin = PostgresBinDir();
    const std::string data = dir_ + "/pg";
    // The copy runs as the postgres user and -a keeps modes, since PostgreSQL insists on owning
    // its data folder and on tight permissions.
    const int code = RunToEnd({{"/bin/cp", "-a", PostgresTemplate(bin), data}, dir_ + "/pg.log", false, true});
    if (code != 0) throw std::runtime_error("cannot copy the PostgreSQL template");
    pgPort_ = FreeLoopbackPort();
    // The Unix socket goes into the fixture's folder through -k, away from the default place. The
    // durability settings trade crash safety for speed.
    postgres_ = ChildProcess({{bin + "/postgres", "-D", data, "-p", std::to_string(pgPort_), "-k", dir_, "-c",
                               "listen_addresses=127.0.0.1", "-c", "fsync=off", "-c", "synchronous_commit=off", "-c",
                               "full_page_writes=off", "-c", "max_connections=200", "-c", "shared_buffers=32MB"},
                              dir_ + "/pg.log",
                              false,
                              true});
    if (!WaitForPort(pgPort_, 15000))
        throw std::runtime_error("PostgreSQL did not start: " + LogTail(dir_ + "/pg.log"));
}

void OnlineEngines::StartRedis() {
    // The port is the one the constructor picked, so a restart stays reachable for running
    // servers; the keys are gone, as nothing was saved.
    redis_ = ChildProcess({{"/usr/bin/redis-server", "--port", std::to_string(redisPort_), "--bind", "127.0.0.1",
                            "--save", "", "--appendonly", "no", "--protected-mode", "yes"},
                           dir_ + "/redis.log",
                           false,
                           false});
    if (!WaitForPort(redisPort_, 10000))
        throw std::runtime_error("Redis did not start: " + LogTail(dir_ + "/redis.log"));
}

void OnlineEngines::StopRedis() {
    redis_.Stop(SIGKILL, 0);
}

std::string OnlineEngines::PgConnInfo() const {
    return "host=127.0.0.1 port=" + std::to_string(pgPort_) + " user=postgres dbname=postgres";
}

int OnlineEngines::ServerPort(size_t i) const {
    const std::string& url = urls_.at(i);
    return std::atoi(url.substr(url.rfind(':') + 1).c_str());
}

void OnlineEngines::KillServer(size_t i) {
    servers_.at(i).Stop(SIGKILL, 0);
}

void OnlineEngines::StartServer(size_t i) {
    const std::string log = dir_ + "/server-" + std::to_string(i) + ".log";
    std::vector<std::string> argv{PELLAMO_SERVER_EXE,
                                  "--port",
                                  "0",
                                  "--pg",
                                  PgConnInfo(),
                                  "--redis",
                                  "127.0.0.1:" + std::to_string(redisPort_),
                                  "--threads",
                                  "48",
                                  "--db-pool",
                                  "8"};
    argv.insert(argv.end(), options_.serverArgs.begin(), options_.serverArgs.end());
    // Assigning over a slot kills a copy still running there. Stdout is piped to read the address,
    // so the log holds stderr only.
    servers_.at(i) = ChildProcess({argv, log, true, false});
    std::string line;
    // The 20 seconds apply to each line, not to the whole start; lines before the address are
    // skipped.
    while (servers_[i].ReadLine(line, 20000)) {
        if (line.rfind("server http://", 0) == 0) {
            urls_[i] = line.substr(7);
            return;
        }
    }
    throw std::runtime_error("server copy did not start: " + LogTail(log));
}

} // namespace pellamo::test
