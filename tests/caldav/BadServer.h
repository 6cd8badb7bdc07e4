// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A server that misbehaves as a calendar server might: it accepts and never
// answers, sends a body without end, answers garbage, or redirects in a
// circle. A thread of the test's serves it on 127.0.0.1 on a free port.

#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tindra::test {

// Plays a faulty HTTP server for the client under test. The constructor binds the socket and
// starts one thread, which takes connections in turn, stores the head of each request and then
// answers as the chosen Way says. The test's thread reads the stored heads through Requests(), so
// that list is shared under a mutex, while the held connections and the hop count belong to the
// serving thread until it is joined. Destruction raises the stop flag, joins the thread and closes
// the sockets after that, in this order.
class BadServer
{
public:
    enum class Way
    {
        Hang,
        Endless,
        Garbage,
        RedirectLoop,
        RedirectElsewhere // to the location given
    };

    explicit BadServer(Way way, std::string location = {})
        : way_(way), location_(std::move(location))
    {
        // The port in the zeroed address stays 0, so bind() lets the kernel choose a free one.
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener_, 16);
        // Reads back the port the kernel chose, since Url() needs it. The socket already listens
        // by now, so a client that connects before the thread first polls waits in the backlog.
        socklen_t len = sizeof a;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~BadServer()
    {
        stop_ = true;
        // Joined before the sockets are closed, because until then the thread may still poll the
        // listener or add to held_.
        thread_.join();
        for (const int c : held_)
            ::close(c);
        ::close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/cal/"; }

private:
    void Serve()
    {
        while (!stop_) {
            // Waits at most 50 ms at a time, so that an idle server sees stop_ soon and the
            // destructor's join returns.
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int c = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                continue;
            const std::string request = ReadRequest(c);
            {
                // Stored before the answer goes out, so a test finds the request even when the
                // server never replies to it.
                std::lock_guard lock(mutex_);
                requests_.push_back(request);
            }
            Answer(c);
        }
    }

public:
    // The requests' heads as they came, for what a client sent where.
    std::vector<std::string> Requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    static std::string ReadRequest(int c)
    {
        std::string got;
        char buf[4096];
        while (got.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0)
                break;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        // With no blank line found, find() gives npos and substr() returns whatever came before
        // the client stopped or two seconds passed in silence.
        return got.substr(0, got.find("\r\n\r\n"));
    }
    static void Send(int c, const std::string& text)
    {
        (void)!::send(c, text.data(), text.size(), MSG_NOSIGNAL);
    }
    void Answer(int c)
    {
        switch (way_) {
        case Way::Hang:
            held_.push_back(c); // open, and silent, until the test ends
            return;
        case Way::Endless: {
            Send(c, "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
                    "Connection: close\r\n\r\n<d:multistatus xmlns:d=\"DAV:\">");
            // A gigabyte, or until the client hangs up.
            const std::string chunk(1 << 16, 'x');
            for (std::size_t sent = 0; sent < (std::size_t(1) << 30) && !stop_;
                 sent += chunk.size())
                if (::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0)
                    break;
            break;
        }
        case Way::Garbage: {
            // The length sent with it is right, so the reply arrives whole and it is the XML that
            // fails.
            const std::string body = "<d:multistatus xmlns:d=\"DAV:\"><d:response><<<&&";
            Send(c, "HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
                    "Content-Length: " +
                        std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            break;
        }
        case Way::RedirectElsewhere:
            Send(c, "HTTP/1.1 301 Moved Permanently\r\nLocation: " + location_ +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        case Way::RedirectLoop:
            // The count makes the target alternate: the first reply points to /cal/a/, the second
            // to /cal/, the third to /cal/a/ again.
            Send(c, "HTTP/1.1 301 Moved Permanently\r\nLocation: " + Url() +
                        (++hops_ % 2 ? "a/" : "") +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            break;
        }
        ::close(c);
    }

    Way way_;
    std::string location_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    int listener_ = -1;
    int port_ = 0;
    int hops_ = 0;
    std::vector<int> held_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace tindra::test
