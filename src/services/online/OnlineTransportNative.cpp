// OnlineTransport natively: cpp-httplib on worker threads.
#include "services/online/OnlineTransport.h"

#include <httplib.h>
#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/core/ProcessLocal.h"
#include "platform/sdk/HttpTransfer.h"
#include "services/online/SseParser.h"

namespace pellamo {
namespace {
// Writes to a connection the server has shut fail with EPIPE instead of ending the game.
void HoldSigpipe() {
    // The mask belongs to the calling thread alone, so each thread that writes to a socket calls
    // this before its first connection.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

// The read timeout bounds the wait for more bytes: requests pass kRequestSeconds, and streams pass
// the longer kStreamSilenceSeconds, so a quiet stream ends with an error. Redirects are not
// followed; a 302 comes back as an ordinary status that is not ok.
std::unique_ptr<httplib::Client> MakeClient(const platform::HttpAddress& address, double readSeconds) {
    auto client = std::make_unique<httplib::Client>(address.Origin());
    client->set_tcp_nodelay(true);
    client->set_keep_alive(true);
    client->set_connection_timeout(std::chrono::milliseconds(2000));
    client->set_read_timeout(std::chrono::duration<double>(readSeconds));
    client->set_write_timeout(std::chrono::duration<double>(OnlineTransport::kRequestSeconds));
    client->set_follow_location(false);
    client->set_decompress(false);
    client->enable_server_certificate_verification(true);
    return client;
}

struct Job {
    std::string method, url, body, bearer;
    OnlineTransport::Done done;
};

// The one request worker: jobs in order, one kept-alive connection per server copy.
class RequestWorker {
public:
    void Push(Job job) {
        std::lock_guard lock(mutex_);
        // The thread starts with the first job, and again with the first job after Stop, which
        // leaves thread_ not joinable. Clearing stop_ here keeps the new thread from returning at
        // once.
        if (!thread_.joinable()) {
            stop_ = false;
            thread_ = std::thread([this] { Run(); });
        }
        jobs_.push_back(std::move(job));
        wake_.notify_one();
    }

    // Drops the waiting jobs and breaks off the exchange under way, then waits for the thread. The
    // join is outside the lock because Run needs mutex_ to see stop_. The clients go last, once no
    // thread uses them. It must not be called from the worker itself.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            jobs_.clear();
            if (current_) current_->stop();
            wake_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
        thread_ = std::thread();
        clients_.clear();
    }

private:
    void Run() {
        HoldSigpipe();
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
                // Checked before the queue is read, so stopping wins over jobs that still wait.
                if (stop_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            OnlineReply reply = Exchange(job);
            {
                std::lock_guard lock(mutex_);
                // An exchange that Stop cut short ends here, and its `done` is never called.
                if (stop_) return;
            }
            platform::MainThread::Post([done = std::move(job.done), reply = std::move(reply)]() mutable {
                if (done) done(std::move(reply));
            });
        }
    }

    // Runs one job to its end on the worker thread. Failures come back as status 0 with a reason,
    // while an answer such as 404 keeps its status and body and gets an error text as well.
    OnlineReply Exchange(const Job& job) {
        OnlineReply reply;
        const auto address = platform::HttpAddress::Parse(job.url);
        if (!address) return {0, {}, platform::HttpAddress::Refusal(job.url)};
        // Keyed by origin, so different paths on one server copy share a connection. This is a
        // reference to the map's slot, which the reset below empties for the next request to
        // refill.
        auto& client = clients_[address->Origin()];
        if (!client) client = MakeClient(*address, OnlineTransport::kRequestSeconds);
        {
            // Lets Stop reach the client while send blocks this thread.
            std::lock_guard lock(mutex_);
            current_ = client.get();
        }
        httplib::Request req;
        req.method = job.method;
        req.path = address->target;
        req.headers.emplace("Accept", "application/json");
        if (!job.bearer.empty()) req.headers.emplace("Authorization", "Bearer " + job.bearer);
        if (job.method == "POST") {
            req.body = job.body;
            req.headers.emplace("Content-Type", "application/json");
        }
        bool tooLarge = false;
        req.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
            // Sets the flag and returns false in one step, which makes httplib cancel the
            // transfer. With 4,194,000 bytes held, a chunk of 1,000 would pass the limit of
            // 4,194,304 and is refused whole.
            if (reply.body.size() + size > OnlineTransport::kMaxReplyBytes) return !(tooLarge = true);
            reply.body.append(data, size);
            return true;
        };
        req.response_handler = [&](const httplib::Response& r) {
            reply.status = r.status;
            return true;
        };
        const auto res = client->send(req);
        {
            // Must come before the reset below, or Stop could call into a client that has been
            // destroyed.
            std::lock_guard lock(mutex_);
            current_ = nullptr;
        }
        // The status may already read 200 when the body breaks off, so it goes back to 0 and the
        // partial body is dropped. tooLarge is asked first because httplib itself would only
        // report a cancelled request.
        if (!res || tooLarge) {
            reply.status = 0;
            reply.body.clear();
            reply.error = tooLarge ? "answer too large" : httplib::to_string(res.error());
            client.reset(); // a fresh connection next time
            return reply;
        }
        reply.status = res->status;
        if (!reply.ok()) reply.error = "status " + std::to_string(reply.status);
        return reply;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::thread thread_;
    bool stop_ = false;
    httplib::Client* current_ = nullptr;
    std::map<std::string, std::unique_ptr<httplib::Client>> clients_; ///< worker thread only
};

// One event stream on its own thread.
struct Stream {
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    httplib::Client* client = nullptr;
    std::thread thread;

    // Wakes the thread from its opening delay or breaks off its read, then joins it. The join is
    // outside the lock because ReadStream takes the same mutex on its way out.
    void End() {
        {
            std::lock_guard lock(mutex);
            stop = true;
            if (client) client->stop();
            wake.notify_all();
        }
        if (thread.joinable()) thread.join();
    }
    bool Stopped() {
        std::lock_guard lock(mutex);
        return stop;
    }
};

struct StreamCallbacks {
    OnlineTransport::OnOpen open;
    OnlineTransport::OnEvent event;
    OnlineTransport::OnClosed closed;
};

// `mutex` guards `live` and `next`. Being in `live` is what lets a stream's callbacks run; a
// stream whose connection has ended stays there until CloseStream or Shutdown.
struct Streams {
    std::mutex mutex;
    std::map<int, std::shared_ptr<Stream>> live;
    int next = 1;
    std::atomic<int> generation{0};
};

Streams& AllStreams() {
    static Streams streams;
    return streams;
}

RequestWorker& Worker() {
    static platform::ProcessLocal<RequestWorker> worker([](RequestWorker&) { OnlineTransport::Shutdown(); });
    return *worker;
}

// Posts `job` to the main thread, where it runs only while the stream is still open.
void PostIfOpen(int handle, std::function<void()> job) {
    platform::MainThread::Post([handle, job = std::move(job)] {
        {
            // Looked up when the job runs, not when it is posted, so events already queued when
            // the stream is closed are dropped. The lock is released before job(), which may
            // itself call CloseStream.
            std::lock_guard lock(AllStreams().mutex);
            if (!AllStreams().live.count(handle)) return;
        }
        job();
    });
}

// Serves one connection: waits out the delay, connects, posts open and the events, and finally
// posts closed with the reason. It does not reconnect. The arguments are copies because the thread
// outlives the call to OpenStream.
void ReadStream(int handle, std::shared_ptr<Stream> s, std::string url, std::string lastId, std::string bearer,
                double delay, std::shared_ptr<StreamCallbacks> cb) {
    HoldSigpipe();
    {
        std::unique_lock lock(s->mutex);
        s->wake.wait_for(lock, std::chrono::duration<double>(delay), [&] { return s->stop; });
        if (s->stop) return;
    }
    const auto address = platform::HttpAddress::Parse(url);
    if (!address) {
        PostIfOpen(handle, [cb, why = platform::HttpAddress::Refusal(url)] { cb->closed(why); });
        return;
    }
    auto client = MakeClient(*address, OnlineTransport::kStreamSilenceSeconds);
    {
        // Testing `stop` and publishing the client under one lock leaves no gap: End either finds
        // the client to stop, or this thread sees `stop` and leaves.
        std::lock_guard lock(s->mutex);
        if (s->stop) return;
        s->client = client.get();
    }
    httplib::Request req;
    req.method = "GET";
    req.path = address->target;
    req.headers.emplace("Accept", "text/event-stream");
    req.headers.emplace("Cache-Control", "no-cache");
    if (!lastId.empty()) req.headers.emplace("Last-Event-ID", lastId);
    if (!bearer.empty()) req.headers.emplace("Authorization", "Bearer " + bearer);
    SseParser parser;
    int status = 0;
    req.response_handler = [&](const httplib::Response& r) {
        status = r.status;
        // Returning false cancels before the body is read, so an error page never reaches the
        // parser and `open` is not called.
        if (status != 200) return false;
        PostIfOpen(handle, [cb] { cb->open(); });
        return true;
    };
    req.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
        // A chunk may complete several events or none; the parser keeps an unfinished line for the
        // next chunk.
        for (auto& e : parser.Feed(std::string_view(data, size)))
            PostIfOpen(handle, [cb, e = std::move(e)]() mutable { cb->event(std::move(e)); });
        return !parser.broken() && !s->Stopped();
    };
    const auto res = client->send(req);
    {
        std::lock_guard lock(s->mutex);
        s->client = nullptr;
    }
    if (s->Stopped()) return;
    // The status comes first because a refused answer also leaves an error in res: a 401 should
    // read "status 401", not a cancelled request.
    std::string why = status && status != 200 ? "status " + std::to_string(status)
                      : parser.broken()       ? "stream event too large"
                      : res                   ? "stream ended"
                                              : httplib::to_string(res.error());
    PostIfOpen(handle, [cb, why] { cb->closed(why); });
}
} // namespace

void OnlineTransport::Send(const std::string& method, const std::string& url, const std::string& jsonBody,
                           const std::string& bearer, Done done) {
    Worker().Push({method, url, jsonBody, bearer, std::move(done)});
}

int OnlineTransport::OpenStream(const std::string& url, const std::string& lastEventId, const std::string& bearer,
                                double delaySeconds, OnOpen open, OnEvent event, OnClosed closed) {
    (void)Worker(); // registers the reset
    auto cb = std::make_shared<StreamCallbacks>(StreamCallbacks{std::move(open), std::move(event), std::move(closed)});
    auto stream = std::make_shared<Stream>();
    auto& all = AllStreams();
    // Held until the thread is stored, so whoever finds the stream in `live` also finds a thread
    // to join.
    std::lock_guard lock(all.mutex);
    const int handle = all.next++;
    all.live[handle] = stream;
    stream->thread = std::thread(ReadStream, handle, stream, url, lastEventId, bearer, delaySeconds, cb);
    return handle;
}

void OnlineTransport::CloseStream(int handle) {
    std::shared_ptr<Stream> stream;
    {
        auto& all = AllStreams();
        std::lock_guard lock(all.mutex);
        const auto it = all.live.find(handle);
        if (it == all.live.end()) return;
        stream = it->second;
        // Erasing first silences callbacks still queued; End then blocks until the reading thread
        // has returned.
        all.live.erase(it);
    }
    stream->End();
}

// Both sides can be used again afterwards. `next` is not reset, so an old handle cannot match a
// later stream.
void OnlineTransport::Shutdown() {
    std::map<int, std::shared_ptr<Stream>> live;
    {
        auto& all = AllStreams();
        std::lock_guard lock(all.mutex);
        live.swap(all.live);
    }
    for (auto& [handle, stream] : live) stream->End();
    Worker().Stop();
}

} // namespace pellamo
