#pragma once
// GameProcess: the real game executable running headless on the automation channel, talked to
// line by line (one command out, one JSON answer back), so a test can look at the state before it
// decides the next move. Standard error goes to a file beside the data folder.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

class GameProcess {
public:
    /// Starts the game with `args` (flags after the program name) and the extra environment
    /// variables `env` (name, value); check Running() afterwards.
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& stderrFile,
                const std::vector<std::pair<std::string, std::string>>& env = {}) {
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            if (FILE* err = std::fopen(stderrFile.c_str(), "w")) dup2(fileno(err), 2);
            close(toGame[1]);
            close(fromGame[0]);
            for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(PELLAMO_GAME_EXE)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(PELLAMO_GAME_EXE, argv.data());
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        in_ = fdopen(toGame[1], "w");
        out_ = fdopen(fromGame[0], "r");
    }
    ~GameProcess() {
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// The game's process id (-1 when it did not start), for a watchdog that ends a hung game.
    pid_t pid() const { return pid_; }

    /// True when the process started and its pipes are open.
    bool Running() const { return pid_ > 0 && in_ && out_; }

    /// Sends one command and answers the game's JSON reply (null JSON when the game is gone).
    nlohmann::json Command(const std::string& line) {
        if (!Running()) return nullptr;
        std::fputs((line + "\n").c_str(), in_);
        std::fflush(in_);
        std::string answer;
        for (int c = std::fgetc(out_); c != EOF && c != '\n'; c = std::fgetc(out_))
            answer.push_back(static_cast<char>(c));
        if (answer.empty()) return nullptr;
        return nlohmann::json::parse(answer, nullptr, false);
    }

    /// Sends one command without waiting for its answer (the game works through it meanwhile).
    void Send(const std::string& line) {
        if (!Running()) return;
        std::fputs((line + "\n").c_str(), in_);
        std::fflush(in_);
    }

    /// Kills the game at once (SIGKILL: no quit path, no save) and reaps it.
    void Kill() {
        if (pid_ <= 0 || waited_) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        waited_ = true;
    }

    /// Closes the game's input and answers its exit code (-1 when it did not exit normally).
    int Finish() {
        if (in_) {
            std::fclose(in_);
            in_ = nullptr;
        }
        if (pid_ <= 0) return -1; // never started: waitpid(-1) would reap some other child
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    bool waited_ = false;
};
