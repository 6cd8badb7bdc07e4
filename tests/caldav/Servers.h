// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real calendar servers for the tests, each on 127.0.0.1 on a free port with
// a storage folder of its own: Debian's Radicale (with a user and password)
// and Xandikos (without). A server is ready once its port accepts, and can be
// stopped and started again on the same port and storage.

#include "TestDesktop.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Starts outside programs (Radicale, Xandikos, openssl, curl) with posix_spawn and talks to them
// over loopback HTTP. FreePort picks a port before a server starts, and Accepts probes it so that
// starting and stopping can wait for the port to change state. Run blocks until its command ends
// and hands back the output, while Spawn returns at once with a process id that EndProcess later
// ends and reaps. Server and UntrustedTlsServer build on these: their constructors prepare files,
// start the process and wait, and their destructors end it.
extern char** environ;

namespace tindra::test {

// Binding with sin_port left at 0 makes the kernel choose an unused port, and getsockname then
// reads back which one. The result is in host byte order.
inline int FreePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// A probe by connecting: true means something is listening on the port at this moment. The
// connection is closed at once and no data is sent.
inline bool Accepts(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

struct Output
{
    // Stays -1 when the command could not be started. Otherwise it is the exit status, or 128 plus
    // the signal number for a killed process: SIGTERM, 15, gives 143.
    int Code = -1;
    std::string Out;
};

// Runs a command with its standard input from text and its output (standard
// output and error together) captured.
inline Output Run(const std::vector<std::string>& command, const std::string& input = {},
                  const std::vector<std::string>& extraEnv = {})
{
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    // The child must not keep its own copy of the writing end of its input, or it would never see
    // the end of that input.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // argv wants writable char pointers, so they point into this copy, which has to live until the
    // spawn call has returned.
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The first of a name is the one a program sees: the given ones replace.
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name keeps its '=', so an extra "LANG=C" replaces LANG but leaves LANGUAGE alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        if (std::none_of(extraEnv.begin(), extraEnv.end(),
                         [&](const std::string& x) { return x.rfind(name, 0) == 0; }))
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    Output result;
    if (spawned == 0) {
        (void)!::write(in[1], input.data(), input.size());
    }
    ::close(in[1]);
    char buf[4096];
    // The read returns 0 only when no process holds the writing end any more, which is why the
    // parent closed its own out[1] above. Waiting for the process comes after, since a child
    // blocked on a full pipe would never exit.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        result.Out.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid)
        result.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Starts a command in the background, its output into a log; its process id.
inline pid_t Spawn(std::vector<std::string> command, const std::string& log)
{
    std::vector<char*> argv;
    for (std::string& a : command)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Appending keeps the log of an earlier run when a server is started again with the same file.
    // The duplicate onto 2 has to follow this action, since it copies whatever 1 is by then.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Ends the process with SIGTERM and waits for it, so no zombie is left. Clearing the caller's pid
// makes a second call do nothing. The check for 0 or less matters because kill would take such a
// value as a process group, 0 being the test's own.
inline void EndProcess(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

class Server
{
public:
    enum class Kind
    {
        Radicale,
        Xandikos
    };
    static constexpr const char* User = "tester";
    static constexpr const char* Password = "secret";

    // The port is chosen once, here, and written into Radicale's config, so later calls of Start
    // reuse it. The user file and config must be complete before Start runs.
    Server(Kind kind, const std::filesystem::path& folder)
        : kind_(kind), folder_(folder), port_(FreePort())
    {
        std::filesystem::create_directories(folder_ / "storage");
        if (kind_ == Kind::Radicale) {
            // The -m option writes MD5 hashes, matching htpasswd_encryption in the config below;
            // the two must change together.
            Run({"htpasswd", "-m", "-b", "-c", (folder_ / "users").string(), User, Password});
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the server reads it.
            std::ofstream(folder_ / "config")
                << "[server]\nhosts = 127.0.0.1:" << port_ << "\n"
                << "[auth]\ntype = htpasswd\nhtpasswd_filename = " << (folder_ / "users").string()
                << "\nhtpasswd_encryption = md5\n"
                << "[storage]\nfilesystem_folder = " << (folder_ / "storage").string() << "\n"
                << "[rights]\ntype = owner_only\n";
        }
        Start();
    }
    ~Server() { Stop(); }

    // Overwrites pid_, so a running server has to be stopped first. The wait lets the caller send
    // requests right after.
    void Start()
    {
        std::vector<std::string> command =
            kind_ == Kind::Radicale
                ? std::vector<std::string>{"/usr/bin/python3", "-m", "radicale", "--config",
                                           (folder_ / "config").string()}
                : std::vector<std::string>{
                      "xandikos", "--defaults", "-d", (folder_ / "storage").string(),
                      "-l",       "127.0.0.1",  "-p", std::to_string(port_)};
        pid_ = Spawn(command, (folder_ / "server.log").string());
        WaitUntil([&] { return Accepts(port_); }, std::chrono::seconds(30));
    }
    // Does nothing when no process is running, so a test may stop the server itself before the
    // destructor does. Waiting for the port to refuse connections keeps a following Start from
    // taking the old listener for the new one.
    void Stop()
    {
        if (pid_ <= 0)
            return;
        EndProcess(pid_);
        WaitUntil([&] { return !Accepts(port_); }, std::chrono::seconds(30));
    }

    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    bool Auth() const { return kind_ == Kind::Radicale; }
    const char* Name() const { return kind_ == Kind::Radicale ? "Radicale" : "Xandikos"; }
    // The calendar the tests use: Radicale's made with MKCALENDAR, Xandikos's
    // own default calendar.
    std::string Calendar()
    {
        if (kind_ == Kind::Xandikos)
            return Root() + "user/calendars/calendar/";
        // The path begins with the user's name because the owner_only rights give a user only the
        // collections under that name. The status of MKCALENDAR is dropped, so the address comes
        // back whether or not the calendar was there before.
        const std::string url = Root() + User + "/work/";
        Curl({"-X", "MKCALENDAR", url});
        return url;
    }
    // curl with this server's credentials; the HTTP status it got.
    int Curl(std::vector<std::string> args, const std::string& input = {})
    {
        // The body is thrown away and -s silences progress and errors, leaving the status as the
        // whole output: "201" becomes 201. Without an HTTP answer curl prints 000, and the result
        // is 0.
        std::vector<std::string> command{"curl", "-s", "-o", "/dev/null", "-w", "%{http_code}"};
        if (Auth())
            command.insert(command.end(), {"-u", std::string(User) + ":" + Password});
        command.insert(command.end(), args.begin(), args.end());
        return std::atoi(Run(command, input).Out.c_str());
    }
    int Put(const std::string& url, const std::string& body)
    {
        // The body travels through standard input, named by @-. With --data-binary curl sends it
        // unchanged, keeping the line breaks that plain --data would strip and iCalendar depends
        // on.
        return Curl({"-X", "PUT", "--data-binary", "@-", "-H", "Content-Type: text/calendar", url},
                    body);
    }
    int Delete(const std::string& url) { return Curl({"-X", "DELETE", url}); }

private:
    Kind kind_;
    std::filesystem::path folder_;
    int port_;
    pid_t pid_ = 0;
};

// An HTTPS server whose certificate no one signed, as a man in the middle
// would offer: openssl's own, on loopback.
class UntrustedTlsServer
{
public:
    // The folder must already exist, as nothing here creates it. The -nodes option leaves the key
    // without a passphrase, so s_server can start with no one to type it.
    explicit UntrustedTlsServer(const std::filesystem::path& folder) : port_(FreePort())
    {
        const std::string key = (folder / "key.pem").string(),
                          cert = (folder / "cert.pem").string();
        Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
             cert, "-days", "1", "-subj", "/CN=127.0.0.1"});
        pid_ = Spawn({"openssl", "s_server", "-quiet", "-www", "-accept",
                      "127.0.0.1:" + std::to_string(port_), "-cert", cert, "-key", key},
                     (folder / "tls.log").string());
        WaitUntil([&] { return Accepts(port_); }, std::chrono::seconds(30));
    }
    ~UntrustedTlsServer() { EndProcess(pid_); }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/cal/"; }

private:
    int port_;
    pid_t pid_ = 0;
};

} // namespace tindra::test
